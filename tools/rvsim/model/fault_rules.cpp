/*
 * Holds fault rules in a list and checks each library call against them. Check drops expired timed
 * rules, counts the call against every rule aimed at its function and host, takes the hit from the
 * first rule that covers it, and removes counted rules whose window has passed. Random rules and
 * delay jitter draw from one xorshift state that Clear resets to kSeed, so the same calls replay
 * the same choices after a Clear. Standing reports the calls and seconds each live rule has left.
 */
#include "model/fault_rules.h"

namespace rvsim {
namespace {

bool InWindow(const FaultSpec& fault, long long call) {
  // A from below 1 counts as 1. The window is from..from+count-1, and a negative count never ends:
  // from 2 with count 3 covers calls 2, 3 and 4.
  const long long from = fault.from < 1 ? 1 : fault.from;
  if (call < from) return false;
  return fault.count < 0 || call < from + fault.count;
}

// No later call falls in the window any more.
bool Spent(const FaultSpec& fault, long long call) {
  const long long from = fault.from < 1 ? 1 : fault.from;
  // With from 2 and count 3, a rule is spent once call 4 is counted, so it is erased right after
  // its last covered call.
  return fault.count >= 0 && call >= from + fault.count - 1;
}

bool Timed(const FaultSpec& fault) {
  return fault.seconds > 0;
}

bool Aims(const FaultSpec& fault, const char* function, const char* host) {
  if (fault.function != "*" && fault.function != function) return false;
  // A rule naming a host never matches a call made without one.
  return fault.host.empty() || (host != nullptr && fault.host == host);
}

}  // namespace

void FaultRules::Add(const FaultSpec& fault, Clock::time_point now) {
  // until is computed for every rule but consulted only when seconds > 0.
  Rule rule{fault, 0, now + std::chrono::seconds(fault.seconds)};
  if (fault.perMillion > 0) {
    // A random rule gets an unbounded window, so only the chance decides.
    rule.fault.from = 1;
    rule.fault.count = -1;
  }
  rules_.push_back(rule);
}

void FaultRules::Clear() {
  rules_.clear();
  draw_ = kSeed;
}

// Every random choice draws from one xorshift sequence shared by every rule.
uint64_t FaultRules::Draw() {
  draw_ ^= draw_ << 13;
  draw_ ^= draw_ >> 7;
  draw_ ^= draw_ << 17;
  return draw_;
}

bool FaultRules::Covers(const Rule& rule) {
  if (rule.fault.perMillion <= 0) return InWindow(rule.fault, rule.calls);
  // perMillion 250000 covers about one call in four.
  return static_cast<int>(Draw() % 1000000u) < rule.fault.perMillion;
}

FaultHit FaultRules::HitOf(const FaultSpec& fault) {
  FaultHit hit;
  hit.kind = fault.kind;
  hit.result = fault.result;
  hit.drop = fault.drop;
  hit.delayMs = fault.delayMs;
  if (fault.kind == FaultKind::kDelay && fault.jitterMs > 0) {
    // The span 2j+1 gives offsets from -j to j: a delay of 100 with jitter 30 gives 70 to 130,
    // clamped at 0.
    const uint64_t span = 2 * static_cast<uint64_t>(fault.jitterMs) + 1;
    hit.delayMs += static_cast<int>(Draw() % span) - fault.jitterMs;
    if (hit.delayMs < 0) hit.delayMs = 0;
  }
  return hit;
}

bool FaultRules::Check(const char* function, const char* host, FaultHit* hit,
                       Clock::time_point now) {
  bool found = false;
  for (auto it = rules_.begin(); it != rules_.end();) {
    Rule& rule = *it;
    if (Timed(rule.fault) && now >= rule.until) {
      it = rules_.erase(it);
      continue;
    }
    if (!Aims(rule.fault, function, host)) {
      ++it;
      continue;
    }
    ++rule.calls;
    // Every aimed rule counts the call even after a hit is found, so its window still advances;
    // rules after the hit draw no random number.
    if (!found && Covers(rule)) {
      *hit = HitOf(rule.fault);
      found = true;
    }
    const bool spent = rule.fault.perMillion <= 0 && Spent(rule.fault, rule.calls);
    it = spent ? rules_.erase(it) : it + 1;
  }
  return found;
}

bool FaultRules::Check(const char* function, int32_t* result) {
  FaultHit hit;
  // The host is null here, so rules bound to a host never match.
  if (!Check(function, nullptr, &hit)) return false;
  *result = hit.result;
  return true;
}

std::vector<FaultSpec> FaultRules::Specs(Clock::time_point now) const {
  std::vector<FaultSpec> specs;
  for (const FaultStanding& standing : Standing(now)) specs.push_back(standing.fault);
  return specs;
}

std::vector<FaultStanding> FaultRules::Standing(Clock::time_point now) const {
  std::vector<FaultStanding> list;
  for (const Rule& rule : rules_) {
    if (Timed(rule.fault) && now >= rule.until) continue;
    FaultStanding standing{rule.fault, -1, 0};
    if (rule.fault.perMillion <= 0 && rule.fault.count >= 0) {
      const long long from = rule.fault.from < 1 ? 1 : rule.fault.from;
      // With from 2 and count 3, one counted call gives 3 left; before any call the sum would give
      // 4, so it is capped at count.
      standing.callsLeft = from + rule.fault.count - 1 - rule.calls;
      if (standing.callsLeft > rule.fault.count) standing.callsLeft = rule.fault.count;
    }
    if (Timed(rule.fault)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(rule.until - now);
      // Rounds up to whole seconds: 1500 ms left shows as 2.
      standing.secondsLeft = static_cast<int>((left.count() + 999) / 1000);
    }
    list.push_back(standing);
  }
  return list;
}

}  // namespace rvsim
