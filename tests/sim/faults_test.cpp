/*
 * Tests of the simulator's fault rules, run through the bound library exports. RvSimAddFault takes
 * a function name or "*", the call number where the rule starts, counted from when it is added,
 * how many calls it fails (-1 for all), and the result it returns instead. RvSimAddRandomFault
 * fails a share of calls per million. The fixture resets the simulator before and after each test,
 * so each test starts with no rules.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "video_library_api.h"

namespace simtest {
namespace {

using Faults = SimulatorTest;

// Hide fails only its first call. Hue fails every call with 2, and the hue stays 0 because faulted
// calls apply nothing. Z-order fails from its third call on, so 2 is the last value applied.
TEST_F(Faults, OnceAlwaysAndFromTheNthCall) {
  const int32_t handle = Open();
  RvSimAddFault("NTRVHideVideo", 1, 1, 0);
  RvSimAddFault("NTRVSetHue", 1, -1, 2);
  RvSimAddFault("NTRVSetZOrder", 3, -1, 0);
  EXPECT_EQ(api.hide(handle), 0);
  EXPECT_EQ(api.hide(handle), 1);
  EXPECT_EQ(api.hide(handle), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(api.hue(handle, 9), 2) << i;
  EXPECT_EQ(WindowOf(handle).hue, 0);
  EXPECT_EQ(api.zOrder(handle, 1), 1);
  EXPECT_EQ(api.zOrder(handle, 2), 1);
  EXPECT_EQ(api.zOrder(handle, 3), 0);
  EXPECT_EQ(api.zOrder(handle, 4), 0);
  EXPECT_EQ(WindowOf(handle).zOrder, 2);
}

// Two calls come before the rule and do not count, so call 3 is the rule's first and passes, calls
// 4 and 5 fail, and call 6 passes and sets contrast to 6.
TEST_F(Faults, CallsAreCountedFromWhenTheRuleIsAdded) {
  const int32_t handle = Open();
  EXPECT_EQ(api.contrast(handle, 1), 1);
  EXPECT_EQ(api.contrast(handle, 2), 1);
  RvSimAddFault("NTRVSetContrast", 2, 2, 0);
  EXPECT_EQ(api.contrast(handle, 3), 1);
  EXPECT_EQ(api.contrast(handle, 4), 0);
  EXPECT_EQ(api.contrast(handle, 5), 0);
  EXPECT_EQ(api.contrast(handle, 6), 1);
  EXPECT_EQ(WindowOf(handle).contrast, 6);
}

// The star rule counts calls of any function; it was added first, so it wins on its second call,
// even though that select also matches the select rule.
TEST_F(Faults, StarCountsEveryFunctionAndFirstMatchingRuleWins) {
  const int32_t handle = Open();  // before the rules: not counted
  RvSimAddFault("*", 2, 1, 5);
  RvSimAddFault("NTRVMotionVideo", 1, -1, 0);
  RvSimAddFault("NTRVSelectVideoSource", 1, -1, 9);
  EXPECT_EQ(api.colorKey(handle, 1), 1);  // any call 1
  EXPECT_EQ(api.select(handle, 101), 5);  // any call 2: the star rule stands first
  EXPECT_EQ(api.select(handle, 101), 9);  // its own rule
  EXPECT_EQ(api.motion(handle), 0);
  RvSimClearFaults();
  EXPECT_EQ(api.select(handle, 102), 1);
  EXPECT_EQ(api.motion(handle), 1);
}

// A faulted call changes nothing: no connection is opened or closed, outputs keep what the caller
// put there, and the source, state and caption stay as they were.
TEST_F(Faults, FaultedCallChangesNothing) {
  RvSimAddFault("NTRVOpenVideoConnection", 1, 1, -1);
  EXPECT_EQ(Open(), -1);
  EXPECT_EQ(RvSimOpenConnections(), 0);
  const int32_t handle = Open();
  ASSERT_NE(handle, -1);

  RvSimAddFault("NTRVCloseVideoConnection", 1, 1, 0);
  EXPECT_EQ(api.close(handle), 0);
  EXPECT_EQ(RvSimOpenConnections(), 1);

  RvSimAddFault("NTRVGetNumVideoSources", 1, 1, 0);
  RvSimAddFault("NTRVGetVideoSourceInfo", 1, 1, 0);
  uint8_t count = 42;
  VideoSourceInfo info{};
  EXPECT_EQ(api.numSources(handle, &count), 0);
  EXPECT_EQ(count, 42);
  EXPECT_EQ(api.sourceInfo(handle, 0, &info), 0);
  EXPECT_EQ(info.id, 0);

  ASSERT_EQ(api.select(handle, 101), 1);
  RvSimAddFault("NTRVSelectVideoSource", 1, 1, 0);
  RvSimAddFault("NTRVMotionVideo", 1, 1, 0);
  RvSimAddFault("NTRVSetVideoCaption", 1, 1, 0);
  EXPECT_EQ(api.select(handle, 102), 0);
  EXPECT_EQ(api.motion(handle), 0);
  EXPECT_EQ(api.caption(handle, "new"), 0);
  const RvSimWindow window = WindowOf(handle);
  EXPECT_EQ(window.sourceId, 101);
  EXPECT_EQ(window.state, RVSIM_HIDDEN);
  EXPECT_STREQ(window.caption, "");
}

// The fault still answers 1, but the call is counted among the bad-handle calls.
TEST_F(Faults, FaultedCallOnABadHandleIsStillCountedAsBad) {
  RvSimAddFault("NTRVHideVideo", 1, -1, 1);
  EXPECT_EQ(api.hide(4242), 1);
  EXPECT_EQ(RvSimBadHandleCalls(), 1);
}

// Each configuration line holds a function, start, count and result. The third open fails, and the
// star rule, from call 1 for all calls, answers 1 even for the unknown handle 999.
TEST_F(Faults, ConfigurationCanCarryFaults) {
  ASSERT_EQ(RvSimConfigure("fault NTRVOpenVideoConnection 3 1 -1\n"
                           "fault * 1 -1 1\n"),
            0)
      << RvSimConfigError();
  EXPECT_NE(Open(), -1);
  EXPECT_NE(Open(), -1);
  EXPECT_EQ(Open(), -1);
  EXPECT_EQ(api.motion(999), 1);  // the star rule answers 1 even here
  RvSimAddFault("NTRVMotionVideo", 1, 1, 0);
  EXPECT_EQ(api.motion(999), 1);  // the earlier rule still comes first
}

// A share of 100000 per million is 10 %, so about 1000 of 10000 calls fail; the test accepts 800
// to 1200. A share of 1000000 fails every call. Adding the same rule after clearing must give the
// same sequence of answers.
TEST_F(Faults, RandomShareFailsAboutThatShareAndRepeatsAfterClearing) {
  const int32_t handle = Open();
  const auto answers = [&] {
    std::vector<int32_t> seen;
    seen.reserve(10000);
    for (int i = 0; i < 10000; ++i) seen.push_back(api.hue(handle, 1));
    return seen;
  };
  RvSimAddRandomFault("NTRVSetHue", 100000, 7);
  RvSimAddRandomFault("NTRVSetContrast", 1000000, 0);
  const std::vector<int32_t> first = answers();
  const auto failed = std::count(first.begin(), first.end(), 7);
  // Every answer is either the normal 1 or the fault's 7.
  EXPECT_EQ(std::count(first.begin(), first.end(), 1) + failed, 10000);
  EXPECT_GT(failed, 800);
  EXPECT_LT(failed, 1200);
  EXPECT_EQ(api.contrast(handle, 1), 0);  // its own rule, every call
  RvSimClearFaults();
  EXPECT_EQ(api.contrast(handle, 1), 1);
  RvSimAddRandomFault("NTRVSetHue", 100000, 7);
  EXPECT_EQ(answers(), first);
}

// The five calls on the other thread raise only the global count: 5 + 1 = 6 calls, but one for
// this thread.
TEST_F(Faults, ThreadCountsOnlyItsOwnCalls) {
  const int32_t handle = Open();
  const int mine = RvSimThreadCallCount();
  const int all = RvSimCallCount();
  std::thread other([&] {
    for (int i = 0; i < 5; ++i) api.hue(handle, 1);
  });
  other.join();
  api.hue(handle, 2);
  EXPECT_EQ(RvSimThreadCallCount(), mine + 1);
  EXPECT_EQ(RvSimCallCount(), all + 6);
}

// Reads share the simulator while a writer changes windows and rules: every
// call is counted and traced once, and a rule added midway fails reads too.
TEST_F(Faults, ReadsBesideWritesAreEachCountedTracedAndFaulted) {
  // Two readers query sources on their own handles while the writer changes captions and adds a
  // fault after its 51st caption.
  const int32_t writer = Open();
  const int32_t readers[2] = {Open(), Open()};
  uint8_t sources = 0;
  ASSERT_EQ(api.numSources(writer, &sources), 1);
  const int before = RvSimCallCount();
  constexpr int kReads = 2000;
  // Slot 0 is a normal answer with the right count, slot 1 a faulted 5, and slot 2 anything else.
  int answers[2][3] = {};  // per reader: answered 1, faulted 5, other
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kReads; ++i) {
        uint8_t count = 0;
        const int32_t result = api.numSources(readers[t], &count);
        ++answers[t][result == 1 && count == sources ? 0 : result == 5 ? 1 : 2];
      }
    });
  }
  for (int i = 0; i < 200; ++i) {
    api.caption(writer, i % 2 == 0 ? "even" : "odd");
    if (i == 50) RvSimAddFault("NTRVGetNumVideoSources", 1, 300, 5);
  }
  for (std::thread& thread : threads) thread.join();
  // 2 × 2000 reads plus 200 captions.
  EXPECT_EQ(RvSimCallCount(), before + 2 * kReads + 200);
  EXPECT_EQ(RvSimBadHandleCalls(), 0);
  const std::string trace = RvSimTrace();
  // Four trace lines come before the reads: three opens and one source query; after that comes one
  // line per call.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 4 + 2 * kReads + 200);
  for (int t = 0; t < 2; ++t) EXPECT_EQ(answers[t][2], 0) << "reader " << t;
  // The rule came while the readers ran or after: it failed its 300 calls or
  // fewer, and no others.
  EXPECT_LE(answers[0][1] + answers[1][1], 300);
  // The last caption is written at i = 199, which is odd.
  EXPECT_STREQ(WindowOf(writer).caption, "odd");
}

}  // namespace
}  // namespace simtest
