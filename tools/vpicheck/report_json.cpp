#include "vpicheck/report_json.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <string>

namespace vpicheck {
namespace {

// The verdict as a JSON value: its name in lower case.
std::string VerdictKey(Verdict verdict) {
  std::string key = VerdictName(verdict);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

nlohmann::json LineJson(const CheckLine& line) {
  nlohmann::json facts = nlohmann::json::object();
  for (const auto& fact : line.facts) facts[fact.first] = fact.second;
  return {{"check", line.check},   {"verdict", VerdictKey(line.verdict)},
          {"detail", line.detail}, {"fix", line.fix},
          {"notes", line.notes},   {"facts", facts}};
}

}  // namespace

std::string ReportJson(const Report& report) {
  nlohmann::json checks = nlohmann::json::array();
  for (const CheckLine& line : report.lines) checks.push_back(LineJson(line));
  const nlohmann::json document = {{"directory", report.directory},
                                   {"layout", report.layout},
                                   {"problems", CountVerdicts(report, Verdict::kProblem)},
                                   {"warnings", CountVerdicts(report, Verdict::kWarning)},
                                   {"checks", checks}};
  // Texts from files are not trusted to be UTF-8: replace what is not.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace vpicheck
