/*
 * Parses vpicheck's command line into SiteOptions and supplies its usage text. Each argument is
 * tried first as a flag; otherwise it must be an option that takes a value, whose value is the
 * next argument. An unknown option, a missing value or a bad value stops the parse with a message
 * in `error`, which ParseSiteOptions clears first because TakeValue judges success by `error`
 * staying empty.
 */
#include "vpicheck/site_options.h"

#include <cstdlib>

namespace vpicheck {
namespace {

bool ParseStation(const std::string& text, int* station) {
  // At most three digits keeps atoi from overflowing; "007" is accepted as 7.
  if (text.empty() || text.size() > 3 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  *station = std::atoi(text.c_str());
  // The parsed number must still not exceed kLargestStation.
  return *station <= kLargestStation;
}

// The option `name` that takes a value: `value` is the next argument.
bool TakeValue(const std::string& name, const char* value, SiteOptions* options,
               std::string* error) {
  if (name == "--dir") {
    options->directory = value;
  } else if (name == "--driver") {
    options->driverPath = value;
  } else if (name == "--search") {
    options->searchGiven = true;
    options->searchList = value;
  } else if (name == "--layout") {
    // An unknown name leaves the layout null and sets the error that ends the parse.
    options->layout = LayoutNamed(value);
    if (options->layout == nullptr) *error = "--layout takes windows or linux";
  } else {
    int station = 0;
    if (!ParseStation(value, &station)) {
      *error = "--station takes a number from 0 to " + std::to_string(kLargestStation);
    }
    options->stations.push_back(station);
  }
  // Success is judged by `error` staying empty, which holds only because ParseSiteOptions clears
  // it first.
  return error->empty();
}

bool TakesValue(const std::string& name) {
  return name == "--dir" || name == "--driver" || name == "--search" || name == "--layout" ||
         name == "--station";
}

bool TakeFlag(const std::string& name, SiteOptions* options) {
  if (name == "--connect") options->connect = true;
  if (name == "--json") options->json = true;
  if (name == "--help" || name == "-h") options->help = true;
  // True only for the four names handled above, so anything else goes on to the value options.
  return name == "--connect" || name == "--json" || name == "--help" || name == "-h";
}

}  // namespace

bool ParseSiteOptions(int argc, const char* const* argv, SiteOptions* options, std::string* error) {
  error->clear();
  // Index 0 is the program's own name and is skipped.
  for (int index = 1; index < argc; ++index) {
    const std::string name = argv[index];
    if (TakeFlag(name, options)) continue;
    if (!TakesValue(name)) {
      *error = "unknown option " + name;
      return false;
    }
    // An option that takes a value but is the last argument fails here.
    if (index + 1 >= argc) {
      *error = name + " needs a value";
      return false;
    }
    // The value is the next argument whatever it looks like, so "--dir --json" makes "--json" the
    // folder.
    if (!TakeValue(name, argv[++index], options, error)) return false;
  }
  return true;
}

std::string UsageText() {
  return "usage: vpicheck [--dir DIR] [--station N]... [--connect] [--json]\n"
         "                [--driver FILE] [--search LIST] [--layout windows|linux]\n"
         "Checks a host's folder for the driver: the driver file, the host's library,\n"
         "the video library, each station's initialization file and, with --connect,\n"
         "one connection per station to its video server. One line per check; exit\n"
         "status 0 when nothing is wrong, 1 when a check found a problem, 2 on a bad\n"
         "option.\n"
         "  --dir DIR        the host's folder (default: the current one)\n"
         "  --station N      check station N only (repeatable; default: every\n"
         "                   darAZO%02d.int in the folder)\n"
         "  --connect        open one connection per station through the video library\n"
         "  --json           the report as JSON\n"
         "  --driver FILE    the driver file, when not in the host's folder\n"
         "  --search LIST    folders searched after the host's folder (default: PATH,\n"
         "                   on Linux LD_LIBRARY_PATH)\n"
         "  --layout NAME    check a windows or a linux site (default: this build's)\n";
}

}  // namespace vpicheck
