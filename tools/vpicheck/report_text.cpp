/*
 * Renders a Report as plain text: a heading with the folder and layout, a padded line per check
 * with its fix after "->" and its notes indented below, and a closing count of problems and
 * warnings from CountVerdicts.
 */
#include "vpicheck/report_text.h"

namespace vpicheck {
namespace {

// Pads but never cuts, so a check name longer than 14 characters pushes its detail further right.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string ReportText(const Report& report) {
  std::string text = "vpicheck: " + report.directory + " (" + report.layout + " site)\n";
  for (const CheckLine& line : report.lines) {
    text += Padded(VerdictName(line.verdict), 8) + Padded(line.check, 14) + line.detail;
    // A line with an empty fix gets no arrow.
    if (!line.fix.empty()) text += " -> " + line.fix;
    text += "\n";
    for (const std::string& note : line.notes) text += "          " + note + "\n";
  }
  const int problems = CountVerdicts(report, Verdict::kProblem);
  const int warnings = CountVerdicts(report, Verdict::kWarning);
  text += "vpicheck: " + std::to_string(problems) + " problem(s), " + std::to_string(warnings) +
          " warning(s)\n";
  return text;
}

}  // namespace vpicheck
