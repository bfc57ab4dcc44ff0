/*
 * Summarizes a Report. It gives a name for each verdict, counts the lines that carry a given
 * verdict, derives the exit status from the count of problems, and finds a line by its check name.
 */
#include "vpicheck/check_report.h"

#include <cstddef>
#include <iterator>

namespace vpicheck {

const char* VerdictName(Verdict verdict) {
  // The names are indexed by the order of Verdict's enumerators, so a new enumerator needs its
  // name added here. An out-of-range value yields "?".
  static constexpr const char* kNames[] = {"ok", "warning", "PROBLEM", "skipped"};
  const auto index = static_cast<size_t>(verdict);
  return index < std::size(kNames) ? kNames[index] : "?";
}

int CountVerdicts(const Report& report, Verdict verdict) {
  int count = 0;
  for (const CheckLine& line : report.lines) count += line.verdict == verdict ? 1 : 0;
  return count;
}

int ExitStatus(const Report& report) {
  return CountVerdicts(report, Verdict::kProblem) == 0 ? 0 : 1;
}

const CheckLine* FindLine(const Report& report, const std::string& check) {
  for (const CheckLine& line : report.lines) {
    if (line.check == check) return &line;
  }
  return nullptr;
}

}  // namespace vpicheck
