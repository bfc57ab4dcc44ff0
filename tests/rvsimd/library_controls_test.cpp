// The library's RvSim controls as a test or the console uses them: one list
// of steps, each with its outcome, run against the simulator in this process
// and against a network server the controls are aimed at. Each control must
// act on the server the calls go to, and report its errors the same way in
// both modes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "library/rvsim.h"
#include "model/sim_controls.h"
#include "server_run.h"
#include "sim/video_library_api.h"

namespace rvsimdtest {
namespace {

const simtest::VideoLibraryApi& api = simtest::Api();
constexpr int32_t kFaulted = 0x100;
constexpr int kAny = INT_MIN;  // a control that answers nothing

enum class Act {
  kConfigure,       // RvSimConfigure(arg)
  kConfigError,     // RvSimConfigError() holds `want`
  kAddFault,        // RvSimAddFault(arg, a, b, kFaulted)
  kAddRandomFault,  // RvSimAddRandomFault(arg, a, kFaulted)
  kClearFaults,
  kFaults,  // RvSimFaults() is `want`
  kReset,
  kTrace,  // RvSimTrace() holds `want`, or is empty when `want` is ""
  kClearTrace,
  kSetTracing,  // RvSimSetTracing(a)
  kCallCount,
  kOpenConnections,
  kWall,  // RvSimWall: how many; the first is the step's open window, captioned `want`
  kOpen,  // an open of the mode's host name; the handle the next steps use
  kClose,
  kHide,
  kMotion,
  kSelect,      // source id a
  kCaption,     // arg
  kNumSources,  // and the count is a
};

struct Step {
  const char* what;
  Act act;
  const char* arg;
  int a;
  int b;
  int result;        // what the control or call answers; kAny for none
  const char* want;  // the text it gives, for the acts that give one
};

const std::vector<Step>& ControlScenarios() {
  static const std::vector<Step> steps = {
      {"a configuration is taken", Act::kConfigure, "source 7 Gate\nsource 8 Yard\n", 0, 0, 0, ""},
      {"and leaves no error", Act::kConfigError, "", 0, 0, kAny, ""},
      {"a window opens", Act::kOpen, "", 0, 0, kAny, ""},
      {"a malformed configuration is refused", Act::kConfigure, "source 9 Dock\nbogus directive\n",
       0, 0, -1, ""},
      {"which says the line", Act::kConfigError, "", 0, 0, kAny,
       "line 2: unknown directive 'bogus'"},
      {"the configuration in force stayed", Act::kNumSources, "", 2, 0, 1, ""},
      {"with its connection", Act::kOpenConnections, "", 0, 0, 1, ""},
      {"a source is selected", Act::kSelect, "", 7, 0, 1, ""},
      {"a random fault at a million per million", Act::kAddRandomFault, "NTRVHideVideo", 1000000, 0,
       kAny, ""},
      {"a chance of 0 adds no rule", Act::kAddRandomFault, "NTRVHideVideo", 0, 0, kAny, ""},
      {"the random rule is listed", Act::kFaults, "", 0, 0, kAny,
       "NTRVHideVideo answers 256 at 1000000 per million\n"},
      {"every call of its function fails", Act::kHide, "", 0, 0, kFaulted, ""},
      {"another function is untouched", Act::kMotion, "", 0, 0, 1, ""},
      {"faults are cleared", Act::kClearFaults, "", 0, 0, kAny, ""},
      {"none is listed", Act::kFaults, "", 0, 0, kAny, ""},
      {"the call works again", Act::kHide, "", 0, 0, 1, ""},
      {"a counted fault of one call", Act::kAddFault, "NTRVMotionVideo", 1, 1, kAny, ""},
      {"the counted rule is listed", Act::kFaults, "", 0, 0, kAny,
       "NTRVMotionVideo answers 256 from call 1 for 1 call(s)\n"},
      {"its call fails", Act::kMotion, "", 0, 0, kFaulted, ""},
      {"the next does not", Act::kMotion, "", 0, 0, 1, ""},
      {"a caption is set", Act::kCaption, "Gate 1", 0, 0, 1, ""},
      {"the wall shows the window", Act::kWall, "", 0, 0, 1, "Gate 1"},
      {"the trace shows the calls", Act::kTrace, "", 0, 0, kAny,
       "NTRVMotionVideo(1001) = 256\nNTRVMotionVideo(1001) = 1\n"
       "NTRVSetVideoCaption(1001,\"Gate 1\") = 1\n"},
      {"every call is counted", Act::kCallCount, "", 0, 0, 9, ""},
      {"the trace is cleared", Act::kClearTrace, "", 0, 0, kAny, ""},
      {"and is empty", Act::kTrace, "", 0, 0, kAny, ""},
      {"tracing is turned off", Act::kSetTracing, "", 0, 0, kAny, ""},
      {"a call while it is off", Act::kHide, "", 0, 0, 1, ""},
      {"leaves no line", Act::kTrace, "", 0, 0, kAny, ""},
      {"but is counted", Act::kCallCount, "", 0, 0, 10, ""},
      {"tracing is turned on", Act::kSetTracing, "", 1, 0, kAny, ""},
      {"a call traced again", Act::kMotion, "", 0, 0, 1, ""},
      {"shows in the trace", Act::kTrace, "", 0, 0, kAny, "NTRVMotionVideo(1001) = 1\n"},
      {"a standing rule for every call", Act::kAddFault, "*", 1, -1, kAny, ""},
      {"a reset", Act::kReset, "", 0, 0, kAny, ""},
      {"drops every connection", Act::kOpenConnections, "", 0, 0, 0, ""},
      {"and every rule", Act::kFaults, "", 0, 0, kAny, ""},
      {"and the counters", Act::kCallCount, "", 0, 0, 0, ""},
      {"and the trace", Act::kTrace, "", 0, 0, kAny, ""},
      {"and the wall", Act::kWall, "", 0, 0, 0, ""},
      {"a window opens again", Act::kOpen, "", 0, 0, kAny, ""},
      {"the configuration stayed", Act::kNumSources, "", 2, 0, 1, ""},
      {"the window closes", Act::kClose, "", 0, 0, 1, ""},
      {"none is open", Act::kOpenConnections, "", 0, 0, 0, ""},
      {"the built-in server", Act::kConfigure, nullptr, 0, 0, 0, ""},
      {"offers its six cameras", Act::kOpen, "", 0, 0, kAny, ""},
      {"six sources", Act::kNumSources, "", 6, 0, 1, ""},
  };
  return steps;
}

// Runs one step; `handle` is the window the last open gave.
void RunStep(const Step& step, const std::string& host, int32_t* handle) {
  SCOPED_TRACE(step.what);
  int result = kAny;
  std::string text = step.want;
  uint8_t count = 0;
  RvSimWindow wall[4] = {};
  switch (step.act) {
    case Act::kConfigure:
      result = RvSimConfigure(step.arg);
      break;
    case Act::kConfigError:
      text = RvSimConfigError();
      break;
    case Act::kAddFault:
      RvSimAddFault(step.arg, step.a, step.b, kFaulted);
      break;
    case Act::kAddRandomFault:
      RvSimAddRandomFault(step.arg, step.a, kFaulted);
      break;
    case Act::kClearFaults:
      RvSimClearFaults();
      break;
    case Act::kFaults:
      text = RvSimFaults();
      break;
    case Act::kReset:
      RvSimReset();
      break;
    case Act::kTrace:
      text = RvSimTrace();
      break;
    case Act::kClearTrace:
      RvSimClearTrace();
      break;
    case Act::kSetTracing:
      RvSimSetTracing(step.a);
      break;
    case Act::kCallCount:
      result = RvSimCallCount();
      break;
    case Act::kOpenConnections:
      result = RvSimOpenConnections();
      break;
    case Act::kWall:
      result = RvSimWall(wall, 4);
      if (result > 0) {
        EXPECT_EQ(wall[0].handle, *handle) << "the window under the handle its open gave";
        text = wall[0].caption;
      }
      break;
    case Act::kOpen:
      *handle = api.open(host.c_str());
      EXPECT_GT(*handle, 0);
      break;
    case Act::kClose:
      result = api.close(*handle);
      break;
    case Act::kHide:
      result = api.hide(*handle);
      break;
    case Act::kMotion:
      result = api.motion(*handle);
      break;
    case Act::kSelect:
      result = api.select(*handle, step.a);
      break;
    case Act::kCaption:
      result = api.caption(*handle, step.arg);
      break;
    case Act::kNumSources:
      result = api.numSources(*handle, &count);
      EXPECT_EQ(count, step.a);
      break;
  }
  EXPECT_EQ(result, step.result);
  const bool whole = step.act == Act::kFaults || std::string(step.want).empty();
  if (whole) {
    EXPECT_EQ(text, step.want);
  } else {
    EXPECT_NE(text.find(step.want), std::string::npos) << text;
  }
}

// `host` is the name an open of this mode's server takes.
void RunControlScenarios(const std::string& host) {
  int32_t handle = 0;
  for (const Step& step : ControlScenarios()) RunStep(step, host, &handle);
}

TEST(LibraryControls, ScenariosInProcess) {
  ASSERT_EQ(RvSimUseServer(nullptr), 0);
  RunControlScenarios("simulator");
}

TEST(LibraryControls, ScenariosOverTheNetwork) {
  ServerRun server;
  const std::string address = "localhost:" + std::to_string(server.Port());
  ASSERT_EQ(RvSimUseServer(address.c_str()), 1);
  RunControlScenarios(address);
  ASSERT_EQ(RvSimUseServer(nullptr), 0);
}

// What was aimed at the server never reached this process's simulator, and
// what this process's simulator holds is not the server's.
TEST(LibraryControls, AimedAtAServerNothingReachesThisProcess) {
  ASSERT_EQ(RvSimConfigure(nullptr), 0);
  const int32_t local = api.open("simulator");
  ASSERT_GT(local, 0);
  EXPECT_EQ(api.hide(-5), 0);
  ServerRun server;
  const std::string address = "localhost:" + std::to_string(server.Port());
  ASSERT_EQ(RvSimUseServer(address.c_str()), 1);
  EXPECT_EQ(RvSimBadHandleCalls(), 0) << "the bad handle was this process's";
  EXPECT_EQ(RvSimOpenConnections(), 0);
  RvSimAddRandomFault("*", 1000000, kFaulted);
  EXPECT_EQ(rvsim::FaultList(server.Sim()).size(), 1u) << "the rule stands on the server";
  EXPECT_EQ(RvSimConfigure("bogus\n"), -1);
  ASSERT_EQ(RvSimUseServer(nullptr), 0);
  EXPECT_STREQ(RvSimConfigError(), "") << "the in-process configuration was never refused";
  EXPECT_EQ(RvSimBadHandleCalls(), 1);
  EXPECT_EQ(api.hide(local), 1) << "the random fault went to the server only";
  EXPECT_EQ(api.close(local), 1);
}

}  // namespace
}  // namespace rvsimdtest
