// The library's RvSim controls as a test or the console uses them: one
// scenario run against the simulator in this process and against a network
// server the controls are aimed at. Each control must act on the server the
// calls go to, and report its errors the same way in both modes.
#include <gtest/gtest.h>

#include <string>

#include "library/rvsim.h"
#include "model/sim_controls.h"
#include "server_run.h"
#include "sim/video_library_api.h"

namespace rvsimdtest {
namespace {

const simtest::VideoLibraryApi& api = simtest::Api();
constexpr int32_t kFaulted = 0x100;

// `host` is the name an open of this mode's server takes.
void ControlsScenario(const std::string& host, const char* mode) {
  SCOPED_TRACE(mode);
  ASSERT_EQ(RvSimConfigure("source 7 Gate\nsource 8 Yard\n"), 0);
  const int32_t handle = api.open(host.c_str());
  ASSERT_GT(handle, 0);
  EXPECT_EQ(RvSimConfigure("source 9 Dock\nbogus directive\n"), -1);
  EXPECT_NE(std::string(RvSimConfigError()).find("line 2: unknown directive 'bogus'"),
            std::string::npos)
      << RvSimConfigError();
  uint8_t count = 0;
  EXPECT_EQ(api.numSources(handle, &count), 1) << "the configuration in force stayed";
  EXPECT_EQ(count, 2);
  ASSERT_EQ(api.select(handle, 7), 1);

  RvSimAddRandomFault("NTRVHideVideo", 1000000, kFaulted);
  RvSimAddRandomFault("NTRVHideVideo", 0, kFaulted);
  EXPECT_STREQ(RvSimFaults(), "NTRVHideVideo answers 256 at 1000000 per million\n")
      << "a chance of 0 adds no rule";
  EXPECT_EQ(api.hide(handle), kFaulted) << "every call fails at a million per million";
  EXPECT_EQ(api.motion(handle), 1) << "another function is untouched";
  RvSimClearFaults();
  EXPECT_STREQ(RvSimFaults(), "");
  EXPECT_EQ(api.hide(handle), 1);

  RvSimAddFault("NTRVMotionVideo", 1, 1, kFaulted);
  EXPECT_STREQ(RvSimFaults(), "NTRVMotionVideo answers 256 from call 1 for 1 call(s)\n");
  EXPECT_EQ(api.motion(handle), kFaulted);
  EXPECT_EQ(api.motion(handle), 1) << "a window of one call";

  RvSimAddFault("*", 1, -1, kFaulted);
  RvSimReset();
  EXPECT_EQ(RvSimOpenConnections(), 0) << "a reset drops every connection";
  EXPECT_STREQ(RvSimFaults(), "");
  const int32_t again = api.open(host.c_str());
  ASSERT_GT(again, 0);
  EXPECT_EQ(api.numSources(again, &count), 1);
  EXPECT_EQ(count, 2) << "and keeps the configuration";
  EXPECT_EQ(api.close(again), 1);
  EXPECT_EQ(RvSimOpenConnections(), 0);
}

TEST(LibraryControls, OneScenarioInProcessAndOverTheNetwork) {
  ASSERT_EQ(RvSimUseServer(nullptr), 0);
  ControlsScenario("simulator", "in-process");
  ASSERT_EQ(RvSimConfigure(nullptr), 0);

  ServerRun server;
  const std::string address = "localhost:" + std::to_string(server.Port());
  ASSERT_EQ(RvSimUseServer(address.c_str()), 1);
  ControlsScenario(address, "network");

  // What was aimed at the server never reached this process's simulator.
  RvSimAddRandomFault("*", 1000000, kFaulted);
  EXPECT_EQ(rvsim::FaultList(server.Sim()).size(), 1u) << "the rule stands on the server";
  EXPECT_EQ(RvSimConfigure("bogus\n"), -1);
  ASSERT_EQ(RvSimUseServer(nullptr), 0);
  EXPECT_STREQ(RvSimConfigError(), "") << "the in-process configuration was never refused";
  const int32_t local = api.open("simulator");
  ASSERT_GT(local, 0);
  EXPECT_EQ(api.hide(local), 1) << "the random fault went to the server only";
  EXPECT_EQ(api.close(local), 1);
}

}  // namespace
}  // namespace rvsimdtest
