// The fault rule's text form: what it reads, what it refuses and why, and
// the rules it makes: aimed at a host, timed, with a drawn jitter.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "model/fault_rules.h"
#include "model/fault_text.h"

namespace rvsimdtest {
namespace {

using rvsim::FaultKind;
using rvsim::FaultRules;
using rvsim::FaultSpec;

// A rule text and the single form FaultRuleText writes back for it, clauses in a fixed order
// whatever order they were given in.
struct GoodLine {
  const char* text;
  const char* canonical;  // FaultRuleText of what was read
};

// Also round-trips: the canonical text must parse and write itself back unchanged, so writer and
// parser stay in step.
TEST(FaultRuleText, ReadsEachKindAndClauseAndWritesItBack) {
  const GoodLine lines[] = {
      {"result NTRVHideVideo 0", "result NTRVHideVideo 0"},
      {"result * -7 once", "result * -7 for 1 calls"},
      {"result NTRVSetHue 2 from 3 for 4 calls", "result NTRVSetHue 2 from 3 for 4 calls"},
      {"  delay   *  300 jitter 100 for 30s ", "delay * 300 jitter 100 for 30s"},
      {"delay NTRVSetZOrder 0", "delay NTRVSetZOrder 0"},
      {"silence NTRVSetZOrder once", "silence NTRVSetZOrder for 1 calls"},
      {"drop after NTRVSetVideoCaption host cam2", "drop after NTRVSetVideoCaption host cam2"},
      {"drop before * random 2500 for 5s", "drop before * random 2500 for 5s"},
      {"result * 1 host simulator for 2s for 3 calls from 2",
       "result * 1 from 2 for 3 calls for 2s host simulator"},
  };
  for (const GoodLine& line : lines) {
    // Blank output and a stale error, so the test sees that a good parse clears the error and
    // fills the fields.
    FaultSpec fault{"", 0, 0, 0};
    std::string error = "stale";
    ASSERT_TRUE(rvsim::ParseFaultRule(line.text, &fault, &error)) << line.text << ": " << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(rvsim::FaultRuleText(fault), line.canonical) << line.text;
    FaultSpec again{"", 0, 0, 0};
    ASSERT_TRUE(rvsim::ParseFaultRule(rvsim::FaultRuleText(fault), &again, &error)) << error;
    EXPECT_EQ(rvsim::FaultRuleText(again), line.canonical);
  }
}

TEST(FaultRuleText, FieldsOfARule) {
  FaultSpec fault{"", 0, 0, 0};
  std::string error;
  ASSERT_TRUE(rvsim::ParseFaultRule(
      "delay NTRVSetHue 250 jitter 50 from 2 for 3 calls host cam2 for 9s", &fault, &error));
  EXPECT_EQ(fault.kind, FaultKind::kDelay);
  EXPECT_EQ(fault.function, "NTRVSetHue");
  EXPECT_EQ(fault.delayMs, 250);
  EXPECT_EQ(fault.jitterMs, 50);
  EXPECT_EQ(fault.from, 2);
  EXPECT_EQ(fault.count, 3);
  EXPECT_EQ(fault.host, "cam2");
  EXPECT_EQ(fault.seconds, 9);
  // The same spec is reused, so the parse must overwrite every field: host goes back to "" and
  // count to -1 when neither is given.
  ASSERT_TRUE(rvsim::ParseFaultRule("drop after *", &fault, &error));
  EXPECT_EQ(fault.kind, FaultKind::kDrop);
  EXPECT_EQ(fault.drop, rvsim::DropPoint::kAfter);
  EXPECT_EQ(fault.count, -1);
  EXPECT_EQ(fault.host, "");
}

// A line that must be refused and the exact error text it produces.
struct BadLine {
  const char* text;
  const char* error;
};

TEST(FaultRuleText, RefusesWithWhy) {
  const BadLine lines[] = {
      {"", "empty rule"},
      {"stall * 3", "unknown kind 'stall' (result, delay, silence, drop)"},
      {"result", "no function (NTRV... or *)"},
      {"result NTRVNothing 0", "unknown function 'NTRVNothing'"},
      {"result * x", "result takes a number from -2147483648 to 2147483647, not 'x'"},
      {"delay * -1", "delay takes a number from 0 to 600000, not '-1'"},
      {"delay * 10 jitter", "jitter takes a number from 0 to 600000, not ''"},
      {"drop * once", "drop takes before or after"},
      {"silence * once once", "the count given twice"},
      {"silence * from 0", "from takes a number from 1 to 2147483647, not '0'"},
      {"silence * for 3", "for takes N calls or Ss"},
      {"silence * for 0s", "for Ss takes a number from 1 to 86400, not '0'"},
      {"silence * for 2s for 3s", "for Ss given twice"},
      {"silence * random 0", "random takes a number from 1 to 1000000, not '0'"},
      {"silence * random 5 once", "random takes no once, from or for N calls"},
      {"silence * host", "host takes a name"},
      {"silence * host a host b", "host given twice"},
      {"silence * soon", "unknown clause 'soon'"},
  };
  for (const BadLine& line : lines) {
    // "kept" shows that a refused line leaves the output spec as it was.
    FaultSpec fault{"kept", 1, 1, 1};
    std::string error;
    EXPECT_FALSE(rvsim::ParseFaultRule(line.text, &fault, &error)) << line.text;
    EXPECT_EQ(error, line.error) << line.text;
    EXPECT_EQ(fault.function, "kept") << line.text;
  }
}

// Parses a line the test expects to be good, recording a failure with the parser's error if it is
// not.
FaultSpec Rule(const char* text) {
  FaultSpec fault{"", 0, 0, 0};
  std::string error;
  EXPECT_TRUE(rvsim::ParseFaultRule(text, &fault, &error)) << text << ": " << error;
  return fault;
}

TEST(FaultRules, HostAimedRuleCoversOnlyThatHostsCalls) {
  FaultRules rules;
  // A host clause limits the rule to calls made for that host name.
  rules.Add(Rule("drop before * host cam2"));
  rvsim::FaultHit hit;
  EXPECT_FALSE(rules.Check("NTRVHideVideo", "cam1", &hit));
  // A call with no host name never matches a host-aimed rule.
  EXPECT_FALSE(rules.Check("NTRVHideVideo", nullptr, &hit));
  ASSERT_TRUE(rules.Check("NTRVHideVideo", "cam2", &hit));
  EXPECT_EQ(hit.kind, FaultKind::kDrop);
}

TEST(FaultRules, TimedRuleClearsItselfAndShowsWhatIsLeft) {
  using std::chrono::seconds;
  // A fixed start lets the test set the clock itself rather than wait.
  const FaultRules::Clock::time_point start{};
  FaultRules rules;
  // The rule lasts until 3 calls or 10 s, whichever ends it first.
  rules.Add(Rule("silence * for 3 calls for 10s"), start);
  ASSERT_EQ(rules.Standing(start + seconds(4)).size(), 1u);
  rvsim::FaultHit hit;
  EXPECT_TRUE(rules.Check("NTRVHideVideo", "x", &hit, start + seconds(4)));
  // Traced: one call of 3 used leaves 2, and 4 s of 10 leaves 6 s.
  const rvsim::FaultStanding left = rules.Standing(start + seconds(4)).front();
  EXPECT_EQ(left.callsLeft, 2);
  EXPECT_EQ(left.secondsLeft, 6);
  EXPECT_EQ(rvsim::FaultStandingText(left), "silence * for 3 calls for 10s (2 call(s), 6s left)");
  // At 10 s the time limit ends the rule with calls still unused, and the set is then empty.
  EXPECT_TRUE(rules.Standing(start + seconds(10)).empty());
  EXPECT_FALSE(rules.Check("NTRVHideVideo", "x", &hit, start + seconds(10)));
  EXPECT_TRUE(rules.Empty());
}

TEST(FaultRules, JitterStaysInItsSpanAndRepeatsAfterAClear) {
  FaultRules rules;
  // Each hit draws a delay within 100 ± 20 ms.
  rules.Add(Rule("delay * 100 jitter 20"));
  std::string first;
  bool varied = false;
  for (int i = 0; i < 50; ++i) {
    rvsim::FaultHit hit;
    ASSERT_TRUE(rules.Check("NTRVHideVideo", "x", &hit));
    EXPECT_GE(hit.delayMs, 80);
    EXPECT_LE(hit.delayMs, 120);
    varied = varied || hit.delayMs != 100;
    first += std::to_string(hit.delayMs) + ",";
  }
  // At least one of the 50 draws must differ from 100, so the jitter is really applied.
  EXPECT_TRUE(varied);
  rules.Clear();
  rules.Add(Rule("delay * 100 jitter 20"));
  std::string again;
  for (int i = 0; i < 50; ++i) {
    rvsim::FaultHit hit;
    ASSERT_TRUE(rules.Check("NTRVHideVideo", "x", &hit));
    again += std::to_string(hit.delayMs) + ",";
  }
  // After Clear and the same Add, the same 50 delays come back in the same order, so runs are
  // repeatable.
  EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace rvsimdtest
