/*
 * Lists the station files in a folder. Each entry's name is tested for the darazo<digits>.int
 * shape, ignoring case, and its number is turned back into the driver's file name. The name is
 * kept as that station's when it matches that file name (case-sensitively or not), and as a stray
 * otherwise. Both lists are sorted before they are returned.
 */
#include "vpicheck/station_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "link/init_file_rules.h"
#include "vpicheck/site_options.h"

namespace vpicheck {
namespace {

constexpr char kPrefix[] = "darazo";
constexpr char kSuffix[] = ".int";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The station number a name of the darAZO...int form carries, or -1.
int NumberIn(const std::string& name) {
  // Prefix and suffix are compared in lower case, so any spelling's case passes this stage.
  const std::string lower = Lower(name);
  const size_t prefix = sizeof kPrefix - 1;
  const size_t suffix = sizeof kSuffix - 1;
  // At least one character must lie between the prefix and the suffix.
  if (lower.size() <= prefix + suffix || lower.compare(0, prefix, kPrefix) != 0 ||
      lower.compare(lower.size() - suffix, suffix, kSuffix) != 0) {
    return -1;
  }
  const std::string digits = lower.substr(prefix, lower.size() - prefix - suffix);
  // One to three digits only: "darAZO1.int" gives 1 and "darAZO007.int" gives 7; the caller's name
  // comparison then decides.
  if (digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atoi(digits.c_str());
}

}  // namespace

std::string StationFileName(int station) {
  char name[vpi::kInitFileNameSize];
  vpi::FormatInitFileName(station, name);
  return name;
}

StationList FindStations(const std::string& folder, bool caseMatters) {
  StationList list;
  std::error_code failure;
  std::filesystem::directory_iterator entries(folder, failure);
  // A folder that cannot be opened, or an error while iterating, ends the scan with what has been
  // gathered so far, and nothing is reported.
  for (; !failure && entries != std::filesystem::directory_iterator(); entries.increment(failure)) {
    const std::string name = entries->path().filename().string();
    const int station = NumberIn(name);
    // -1 marks a name of the wrong shape; numbers above kLargestStation are skipped as well.
    if (station < 0 || station > kLargestStation) continue;
    const std::string expected = StationFileName(station);
    // "darAZO1.int" reads as station 1, but the driver's name for it is darAZO01.int, so it
    // becomes a stray.
    if (caseMatters ? name == expected : Lower(name) == Lower(expected)) {
      list.stations.push_back({station, name});
    } else {
      list.strays.push_back(name);
    }
  }
  std::sort(list.stations.begin(), list.stations.end(),
            [](const StationEntry& a, const StationEntry& b) { return a.station < b.station; });
  std::sort(list.strays.begin(), list.strays.end());
  return list;
}

}  // namespace vpicheck
