/*
 * Turns fault rules into their one-line text form and back. ParseFaultRule splits the text on
 * whitespace into a Reader, lets ReadKind take the kind, the function and the kind's arguments,
 * then hands the remaining words to ReadClause until none are left. Two flags shared across
 * clauses refuse a repeated count or start and forbid either beside random. FaultRuleText writes
 * the fields in a fixed order that the parser reads back. CheckFaultRule uses that round trip to
 * hold a rule built another way to the text's limits, and FaultStandingText appends what is left
 * of a standing rule.
 */
#include "model/fault_text.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <vector>

namespace rvsim {
namespace {

// A cursor over the rule's words; `error` points at the caller's string, which every failing
// reader fills through Fail.
struct Reader {
  std::vector<std::string> words;
  size_t next = 0;
  std::string* error;

  bool More() const { return next < words.size(); }
  // Past the last word this yields an empty string rather than failing, so a missing argument
  // reaches Number or a name check as "" and is refused there with a message naming what was
  // expected.
  std::string Word() { return More() ? words[next++] : std::string(); }
  bool Fail(const std::string& why) {
    *error = why;
    return false;
  }
  // A whole decimal number from `low` to `high`, `what` naming it in the error.
  bool Number(const std::string& word, long low, long high, const char* what, int* out) {
    // strtol sets errno only on failure, so it is cleared first; the later errno test then catches
    // an out-of-range value such as "99999999999999999999".
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    // The whole word must be digits (with an optional sign): "12x" stops `end` at 'x' and fails,
    // and since the base is 10, "0x10" reads as 0 with `end` at 'x' and fails too.
    if (word.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
      return Fail(std::string(what) + " takes a number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ", not '" + word + "'");
    }
    *out = static_cast<int>(value);
    return true;
  }
};

bool ReadFunction(Reader& in, FaultSpec* fault) {
  const std::string name = in.Word();
  if (name.empty()) return in.Fail("no function (NTRV... or *)");
  // "*" is accepted here as the every-function rule; any other name must be one the library knows.
  if (name != "*" && !IsLibraryFunction(name)) return in.Fail("unknown function '" + name + "'");
  fault->function = name;
  return true;
}

bool ReadKind(Reader& in, FaultSpec* fault) {
  const std::string kind = in.Word();
  // The "result" branch leaves `kind` as the rule starts it; only the other three kinds set it.
  if (kind == "result") {
    int result = 0;
    if (!ReadFunction(in, fault)) return false;
    if (!in.Number(in.Word(), INT32_MIN, INT32_MAX, "result", &result)) return false;
    fault->result = result;
    return true;
  }
  if (kind == "delay") {
    fault->kind = FaultKind::kDelay;
    if (!ReadFunction(in, fault)) return false;
    if (!in.Number(in.Word(), 0, kMaxFaultDelayMs, "delay", &fault->delayMs)) return false;
    // The jitter is optional, so the next word is only peeked at and is consumed only when it is
    // "jitter"; otherwise it is left for the clause loop.
    if (in.More() && in.words[in.next] == "jitter") {
      ++in.next;
      return in.Number(in.Word(), 0, kMaxFaultDelayMs, "jitter", &fault->jitterMs);
    }
    return true;
  }
  if (kind == "silence") {
    fault->kind = FaultKind::kSilence;
    return ReadFunction(in, fault);
  }
  if (kind == "drop") {
    fault->kind = FaultKind::kDrop;
    // For drop the point comes before the function, so "drop after *" reads "after" here and "*"
    // in ReadFunction.
    const std::string point = in.Word();
    if (point != "before" && point != "after") return in.Fail("drop takes before or after");
    fault->drop = point == "after" ? DropPoint::kAfter : DropPoint::kBefore;
    return ReadFunction(in, fault);
  }
  return in.Fail("unknown kind '" + kind + "' (result, delay, silence, drop)");
}

bool ReadFor(Reader& in, FaultSpec* fault, bool* counted) {
  const std::string amount = in.Word();
  // A word ending in 's' is a time: "30s" gives 30 seconds. A lone "s" would leave nothing to
  // parse, so it falls to the count path and fails there as a number.
  if (!amount.empty() && amount.back() == 's' && amount != "s") {
    // The time reader only accepts at least 1 second, so a positive `seconds` means a time was
    // already given.
    if (fault->seconds > 0) return in.Fail("for Ss given twice");
    return in.Number(amount.substr(0, amount.size() - 1), 1, kMaxFaultSeconds, "for Ss",
                     &fault->seconds);
  }
  if (*counted) return in.Fail("the count given twice");
  if (!in.Number(amount, 1, INT32_MAX, "for N calls", &fault->count)) return false;
  // "for 5 calls" needs the literal "calls" after the number; "for 5" alone fails here because
  // Word gives "".
  if (in.Word() != "calls") return in.Fail("for takes N calls or Ss");
  *counted = true;
  return true;
}

bool ReadClause(Reader& in, FaultSpec* fault, bool* counted, bool* started) {
  const std::string word = in.Word();
  // "once" and "for N calls" both set the count, so they share the `counted` flag and either one
  // blocks the other.
  if (word == "once") {
    if (*counted) return in.Fail("the count given twice");
    fault->count = 1;
    *counted = true;
    return true;
  }
  if (word == "from") {
    if (*started) return in.Fail("from given twice");
    *started = true;
    return in.Number(in.Word(), 1, INT32_MAX, "from", &fault->from);
  }
  if (word == "for") return ReadFor(in, fault, counted);
  if (word == "random") {
    // The random reader only accepts 1 to 1000000, so a positive perMillion means random was
    // already given.
    if (fault->perMillion > 0) return in.Fail("random given twice");
    return in.Number(in.Word(), 1, 1000000, "random", &fault->perMillion);
  }
  if (word == "host") {
    if (!fault->host.empty()) return in.Fail("host given twice");
    fault->host = in.Word();
    // Word returns "" when the line ends after "host", which is caught here rather than storing an
    // empty name.
    if (fault->host.empty()) return in.Fail("host takes a name");
    if (fault->host.size() > kMaxFaultHostName) return in.Fail("host name too long");
    return true;
  }
  return in.Fail("unknown clause '" + word + "'");
}

}  // namespace

bool ParseFaultRule(const std::string& text, FaultSpec* fault, std::string* error) {
  Reader in{{}, 0, error};
  std::istringstream words(text);
  // Any run of whitespace separates words, so extra spaces, tabs or a trailing newline do not
  // change the rule.
  for (std::string word; words >> word;) in.words.push_back(word);
  FaultSpec rule{"", 1, -1, 0};
  // A blank or all-whitespace line yields no words.
  if (!in.More()) return in.Fail("empty rule");
  if (!ReadKind(in, &rule)) return false;
  bool counted = false;
  bool started = false;
  while (in.More()) {
    if (!ReadClause(in, &rule, &counted, &started)) return false;
  }
  // A random rule counts no window, so once, from and for N calls are refused beside it; "for Ss"
  // still combines with random.
  if (rule.perMillion > 0 && (counted || started)) {
    return in.Fail("random takes no once, from or for N calls");
  }
  *fault = rule;
  error->clear();
  return true;
}

bool CheckFaultRule(const FaultSpec& fault, std::string* error) {
  FaultSpec read{"", 1, -1, 0};
  // A parse failure here reports the same range or name errors a typed line would give.
  if (!ParseFaultRule(FaultRuleText(fault), &read, error)) return false;
  // Comparing the two lines catches values the words cannot carry intact: a host " a" writes as
  // "host  a", reads back as "a", and the texts differ.
  if (FaultRuleText(read) != FaultRuleText(fault)) {
    *error = "not a rule the text form gives";
    return false;
  }
  return true;
}

const char* FaultKindName(FaultKind kind) {
  static constexpr const char* kNames[] = {"result", "delay", "silence", "drop"};
  const auto index = static_cast<size_t>(kind);
  // The name is indexed by the kind's underlying value; a value past the four names gives "?".
  return index < std::size(kNames) ? kNames[index] : "?";
}

std::string FaultRuleText(const FaultSpec& fault) {
  std::string text = FaultKindName(fault.kind);
  if (fault.kind == FaultKind::kDrop) {
    text += fault.drop == DropPoint::kAfter ? " after" : " before";
  }
  text += " " + fault.function;
  if (fault.kind == FaultKind::kResult) text += " " + std::to_string(fault.result);
  if (fault.kind == FaultKind::kDelay) {
    text += " " + std::to_string(fault.delayMs);
    if (fault.jitterMs > 0) text += " jitter " + std::to_string(fault.jitterMs);
  }
  if (fault.perMillion > 0) {
    text += " random " + std::to_string(fault.perMillion);
  } else {
    // A start of 1 or less, and a count below 0 (no count), are omitted, since the parser gives
    // those when the clauses are absent.
    if (fault.from > 1) text += " from " + std::to_string(fault.from);
    if (fault.count >= 0) text += " for " + std::to_string(fault.count) + " calls";
  }
  // A time is written as its own "for Ss" clause. For example a delay on "*" of 200 ms with 30
  // seconds gives "delay * 200 for 30s".
  if (fault.seconds > 0) text += " for " + std::to_string(fault.seconds) + "s";
  if (!fault.host.empty()) text += " host " + fault.host;
  return text;
}

std::string FaultStandingText(const FaultStanding& standing) {
  std::string text = FaultRuleText(standing.fault);
  std::string left;
  // With 2 calls and 12 seconds left this yields "... (2 call(s), 12s left)"; with neither left to
  // report, only the rule's line is returned.
  if (standing.callsLeft >= 0) left = std::to_string(standing.callsLeft) + " call(s)";
  if (standing.secondsLeft > 0) {
    left += (left.empty() ? "" : ", ") + std::to_string(standing.secondsLeft) + "s";
  }
  return left.empty() ? text : text + " (" + left + " left)";
}

}  // namespace rvsim
