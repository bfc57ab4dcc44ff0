// Injected failures: a rule makes one library function (or every one) answer
// a chosen result, answer late, stay silent or lose its connection, for a
// window of its calls counted from when it was added, or for a random share
// of its calls; optionally only for one host name, and only for some seconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "model/sim_config.h"

namespace rvsim {

// What the first rule covering a call makes of it.
struct FaultHit {
  FaultKind kind = FaultKind::kResult;
  int32_t result = 0;  // kResult
  int delayMs = 0;     // kDelay, its jitter drawn
  DropPoint drop = DropPoint::kBefore;
};

// A rule standing, with what is left of it.
struct FaultStanding {
  FaultSpec fault;
  long long callsLeft;  // < 0: no count (for ever, or random)
  int secondsLeft;      // 0: no time limit; else rounded up
};

class FaultRules {
 public:
  using Clock = std::chrono::steady_clock;

  // A window of calls, or with `perMillion` > 0 a chance in a million for
  // each call of `function` (or "*"); timed from `now` when `seconds` > 0.
  void Add(const FaultSpec& fault, Clock::time_point now = Clock::now());
  // Drops every rule; the random draws start again from their seed.
  void Clear();
  bool Empty() const { return rules_.empty(); }
  // The rules standing at `now`, in the order they were added.
  std::vector<FaultSpec> Specs(Clock::time_point now = Clock::now()) const;
  std::vector<FaultStanding> Standing(Clock::time_point now = Clock::now()) const;

  // Counts this call against every rule naming `function` (or "*") and the
  // connection's `host` (null: not known, only rules for every host); when
  // the first rule that covers it is found, describes it in `hit` and
  // returns true. A rule whose window or time has passed is dropped.
  bool Check(const char* function, const char* host, FaultHit* hit,
             Clock::time_point now = Clock::now());
  // As above for a result-only caller: any hit answers its result.
  bool Check(const char* function, int32_t* result);

 private:
  struct Rule {
    FaultSpec fault;
    long long calls;
    Clock::time_point until;  // when timed
  };
  bool Covers(const Rule& rule);
  uint64_t Draw();
  FaultHit HitOf(const FaultSpec& fault);

  std::vector<Rule> rules_;
  uint64_t draw_ = kSeed;
  static constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;
};

}  // namespace rvsim
