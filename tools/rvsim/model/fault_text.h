// A fault rule as one line of text, the form the console, the C API
// (RvSimAddFaultRule) and the library README share:
//
//   result FUNCTION CODE        [clauses]   answer CODE without the call's work
//   delay FUNCTION MS [jitter MS] [clauses] answer after MS (± jitter) ms
//   silence FUNCTION            [clauses]   never answer (network only)
//   drop before|after FUNCTION  [clauses]   close the connection (network only)
//
// FUNCTION is an NTRV name or "*". Clauses, each at most once, any order:
//   once | from K | for N calls | random PER_MILLION | for Ss | host NAME
// "once" is the next call; "from K" counts from the rule's K-th call (1);
// without "for N calls" a counted rule stands for ever; "random" covers each
// call with that chance in a million instead; "for Ss" clears the rule S
// seconds after it was added; "host NAME" covers only connections opened
// with that host name.
#pragma once

#include <string>

#include "model/fault_rules.h"
#include "model/sim_config.h"

namespace rvsim {

constexpr int kMaxFaultDelayMs = 600000;
constexpr int kMaxFaultSeconds = 86400;
constexpr size_t kMaxFaultHostName = 100;

// Reads `text` into `fault`; false with `error` saying what is wrong.
bool ParseFaultRule(const std::string& text, FaultSpec* fault, std::string* error);

// False, with `error` saying why, for a rule built another way (the network
// request) that its text would not give: the text's limits hold for it.
bool CheckFaultRule(const FaultSpec& fault, std::string* error);

// The rule as a line ParseFaultRule reads back to the same rule.
std::string FaultRuleText(const FaultSpec& fault);

// The rule's line and what is left of it: "... (2 call(s) left, 12s left)".
std::string FaultStandingText(const FaultStanding& standing);

// "delay", "silence", ...: how the trace marks a faulted call.
const char* FaultKindName(FaultKind kind);

}  // namespace rvsim
