// The stations whose initialization files lie in the host's folder: every
// darAZO%02d.int, and the names that look like one but no station reads.
#pragma once

#include <string>
#include <vector>

namespace vpicheck {

struct StationEntry {
  int station;
  std::string fileName;  // as the folder spells it
};

struct StationList {
  std::vector<StationEntry> stations;  // ascending
  std::vector<std::string> strays;     // e.g. "darAZO1.int": station 1 reads darAZO01.int
};

// `caseMatters` false for a Windows site, where "DARAZO01.INT" is station 1's.
StationList FindStations(const std::string& folder, bool caseMatters);

// "darAZO%02d.int" for `station`, by the driver's rule.
std::string StationFileName(int station);

}  // namespace vpicheck
