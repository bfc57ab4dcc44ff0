// Each station's initialization file: present, readable, and the host name
// the driver takes from it, with the reason each other line is ignored.
#pragma once

#include <string>
#include <vector>

#include "vpicheck/check_report.h"
#include "vpicheck/site_options.h"

namespace vpicheck {

struct StationFacts {
  int station;
  bool hasHostName;  // a non-empty host name the driver takes
  std::string hostName;
};

// The stations to check: those given, else every file in the folder. A line
// for the folder's files (none found, or names no station reads) is added
// to `lines` when there is something to say.
std::vector<StationFacts> CheckStations(const SiteOptions& options, const SiteLayout& layout,
                                        std::vector<CheckLine>* lines);

}  // namespace vpicheck
