// The outcome of a site check: one line per check, in the order they ran,
// each with what was checked, the verdict, what was found, and the fix.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vpicheck {

enum class Verdict { kOk, kWarning, kProblem, kSkipped };

struct CheckLine {
  std::string check;  // "driver", "host library", "video library", "station 1", "connect 1"
  Verdict verdict = Verdict::kOk;
  std::string detail;              // what was found
  std::string fix;                 // what to do about it; empty when nothing is to be done
  std::vector<std::string> notes;  // lines shown under it (ignored lines of a file)
  std::vector<std::pair<std::string, std::string>> facts;  // for tools: name, value
};

struct Report {
  std::string directory;
  std::string layout;
  std::vector<CheckLine> lines;
};

// "ok", "warning", "PROBLEM", "skipped".
const char* VerdictName(Verdict verdict);
int CountVerdicts(const Report& report, Verdict verdict);
// The program's exit status: 0 when no check found a problem, else 1.
int ExitStatus(const Report& report);

// The line of `check` in `report`, or null.
const CheckLine* FindLine(const Report& report, const std::string& check);

}  // namespace vpicheck
