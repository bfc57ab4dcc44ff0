// Network fault rules through the library's calls as the driver binds them,
// against a server in the test: one list of cases, each a rule, the call it
// hits, what the caller sees, and what is left on both sides afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "library/rvsim.h"
#include "model/sim_controls.h"
#include "server_run.h"
#include "sim/video_library_api.h"

namespace rvsimdtest {
namespace {

const simtest::VideoLibraryApi& api = simtest::Api();

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
  // Whole milliseconds, rounded down, so the later checks of at least 200 and 100 ms do not pass
  // early.
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Calls `work` until it answers `want`, for at most `seconds`.
template <typename Work>
bool Eventually(Work work, int want, int seconds = 20) {
  // The deadline is fixed once; `work` is polled every 20 ms and true is returned at the first
  // match.
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    if (work() == want) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Each test has its own server, and the library is aimed at it for the whole test.
class NetworkFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    address_ = "localhost:" + std::to_string(server_.Port());
    ASSERT_EQ(RvSimUseServer(address_.c_str()), 1);
    // The connections the library's controls open themselves; later checks expect the count to
    // fall back to exactly this.
    controlConnections_ = Connections();
  }
  void TearDown() override {
    // Faults are cleared while the library still points at the server, so the rules set on the
    // server are the ones removed.
    RvSimClearFaults();
    RvSimUseServer(nullptr);
  }
  int32_t Open() { return api.open(address_.c_str()); }
  // Reads the server's simulator directly, not through the library under test.
  int ServerWindows() { return rvsim::Stats(server_.Sim()).openWindows; }
  int Connections() {
    return static_cast<int>(server_.OnServer(
        [](rvsimd::Server& server) { return server.counters().clientConnections; }));
  }
  // The server holds no connection but the controls' own, polled for.
  bool OnlyTheControlsConnected() {
    return Eventually([&] { return Connections(); }, controlConnections_);
  }

  ServerRun server_;
  std::string address_;
  int controlConnections_ = 0;
};

TEST_F(NetworkFaults, DelayAnswersLateWithItsWorkDone) {
  const int32_t handle = Open();
  ASSERT_GT(handle, 0);
  ASSERT_EQ(RvSimAddFaultRule("delay NTRVSetZOrder 200 once"), 0) << RvSimFaultError();
  const Clock::time_point start = Clock::now();
  // The call still succeeds: the delay only holds back the answer.
  EXPECT_EQ(api.zOrder(handle, 7), 1);
  EXPECT_GE(MillisecondsSince(start), 200);
  EXPECT_NE(std::string(RvSimTrace()).find(",7) = 1 [fault delay 200ms]"), std::string::npos)
      << RvSimTrace();
  EXPECT_EQ(api.hide(handle), 1) << "the connection goes on";
  EXPECT_EQ(api.close(handle), 1);
}

TEST_F(NetworkFaults, SilenceFailsTheCallWithinTheCallTimeout) {
  const int32_t handle = Open();
  ASSERT_GT(handle, 0);
  ASSERT_EQ(RvSimAddFaultRule("silence NTRVSetZOrder once"), 0) << RvSimFaultError();
  // Under silence no answer comes, so the call fails with 0 once the call timeout runs out, and
  // the connection is dropped.
  EXPECT_EQ(api.zOrder(handle, 7), 0);
  EXPECT_EQ(api.hide(handle), 0) << "the connection was dropped after its timeout";
  EXPECT_EQ(api.close(handle), 0);
  // Dropping the connection frees its windows on the server.
  EXPECT_TRUE(OnlyTheControlsConnected());
  EXPECT_EQ(ServerWindows(), 0);
  // The server is held off for one call timeout, the controls with it.
  EXPECT_TRUE(Eventually(
      [] { return std::string(RvSimTrace()).find("[fault silence]") != std::string::npos; }, 1))
      << RvSimTrace();
  const int32_t again = Open();
  EXPECT_GT(again, 0) << "a new open works once the server answered again";
  EXPECT_EQ(api.close(again), 1);
}

struct DropCase {
  const char* rule;
  const char* traced;  // the call's trace line ends so: its work done or not
};

TEST_F(NetworkFaults, DropBeforeAndAfterFailTheCallAndLeaveNothingBehind) {
  // With "before" the work is not done (= 0); with "after" it is done (= 1), yet the caller still
  // sees 0 because no answer arrives.
  const DropCase cases[] = {{"drop before NTRVSetZOrder once", ",7) = 0 [fault drop before]"},
                            {"drop after NTRVSetZOrder once", ",7) = 1 [fault drop after]"}};
  for (const DropCase& drop : cases) {
    SCOPED_TRACE(drop.rule);
    const int32_t handle = Open();
    ASSERT_GT(handle, 0);
    // Cleared so the trace match finds only this case's line.
    RvSimClearTrace();
    ASSERT_EQ(RvSimAddFaultRule(drop.rule), 0) << RvSimFaultError();
    EXPECT_EQ(api.zOrder(handle, 7), 0) << "an unconfirmed write fails";
    EXPECT_NE(std::string(RvSimTrace()).find(drop.traced), std::string::npos) << RvSimTrace();
    EXPECT_EQ(api.hide(handle), 0);
    // The dropped connection's handle is unknown from then on, so close also answers 0.
    EXPECT_EQ(api.close(handle), 0) << "the handle is forgotten";
    EXPECT_TRUE(OnlyTheControlsConnected());
    EXPECT_EQ(ServerWindows(), 0);
  }
}

TEST_F(NetworkFaults, TimedRuleClearsItself) {
  ASSERT_EQ(RvSimAddFaultRule("delay * 1 for 1s"), 0) << RvSimFaultError();
  // The listed rule is followed by its remaining time in parentheses, then disappears by itself.
  EXPECT_NE(std::string(RvSimFaults()).find("delay * 1 for 1s ("), std::string::npos)
      << RvSimFaults();
  EXPECT_TRUE(Eventually([] { return std::string(RvSimFaults()).empty() ? 1 : 0; }, 1));
}

TEST_F(NetworkFaults, HostAimedRuleFaultsOnlyThatHost) {
  // The same server under another name; the rule below matches by the host name the open used.
  const std::string other = "127.0.0.1:" + std::to_string(server_.Port());
  const int32_t aimed = Open();
  const int32_t spared = api.open(other.c_str());
  ASSERT_GT(aimed, 0);
  ASSERT_GT(spared, 0);
  ASSERT_EQ(RvSimAddFaultRule("result * 9 host localhost"), 0) << RvSimFaultError();
  EXPECT_EQ(api.hide(spared), 1);
  EXPECT_EQ(api.hide(aimed), 9);
  // Cleared before the closes so they are not answered with 9.
  RvSimClearFaults();
  EXPECT_EQ(api.close(aimed), 1);
  EXPECT_EQ(api.close(spared), 1);
}

TEST(InProcessFaults, SilenceAndDropAreRefusedDelaySleepsInTheCaller) {
  ASSERT_EQ(RvSimUseServer(nullptr), 0);
  ASSERT_EQ(RvSimConfigure(nullptr), 0);
  EXPECT_EQ(RvSimAddFaultRule("silence * once"), -1);
  EXPECT_STREQ(RvSimFaultError(),
               "silence needs a network server: this process's simulator has no connection to "
               "act on");
  EXPECT_EQ(RvSimAddFaultRule("drop after *"), -1);
  // An argument that is not a number is refused, and the error names it.
  EXPECT_EQ(RvSimAddFaultRule("delay * soon"), -1);
  EXPECT_STREQ(RvSimFaultError(), "delay takes a number from 0 to 600000, not 'soon'");
  const int32_t handle = api.open("simulator");
  ASSERT_GT(handle, 0);
  ASSERT_EQ(RvSimAddFaultRule("delay NTRVHideVideo 100 once"), 0) << RvSimFaultError();
  // A rule that is accepted clears the previous error text.
  EXPECT_STREQ(RvSimFaultError(), "");
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(api.hide(handle), 1);
  // In process, the delay is spent inside the caller's own call.
  EXPECT_GE(MillisecondsSince(start), 100);
  EXPECT_EQ(api.close(handle), 1);
}

}  // namespace
}  // namespace rvsimdtest
