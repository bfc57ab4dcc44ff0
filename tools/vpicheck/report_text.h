// The report for people: one line per check (verdict, check, what was
// found, and after "->" what to do), its notes indented under it, and a
// closing count.
#pragma once

#include <string>

#include "vpicheck/check_report.h"

namespace vpicheck {

std::string ReportText(const Report& report);

}  // namespace vpicheck
