// What to check and how to say it: the command line of vpicheck.
#pragma once

#include <string>
#include <vector>

#include "vpicheck/site_layout.h"

namespace vpicheck {

struct SiteOptions {
  std::string directory = ".";  // the host's folder
  std::string driverPath;       // --driver; empty: the driver's name in the folder
  std::vector<int> stations;    // --station N, repeatable; empty: every file found
  bool connect = false;
  bool json = false;
  bool help = false;
  const SiteLayout* layout = nullptr;  // --layout; null: the build's own
  bool searchGiven = false;            // --search LIST given
  std::string searchList;              // else the layout's variable is read
};

constexpr int kExitUsage = 2;
constexpr int kLargestStation = 999;

// Reads argv[1..argc); false with the reason on a bad option.
bool ParseSiteOptions(int argc, const char* const* argv, SiteOptions* options, std::string* error);

std::string UsageText();

}  // namespace vpicheck
