// The report for tools, as JSON: {"directory", "layout", "problems",
// "warnings", "checks": [{"check", "verdict", "detail", "fix", "notes",
// "facts": {name: value}}]}.
#pragma once

#include <string>

#include "vpicheck/check_report.h"

namespace vpicheck {

std::string ReportJson(const Report& report);

}  // namespace vpicheck
