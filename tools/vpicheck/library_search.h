// Where a library is found by the search the driver's loader makes, kept
// simple: the host's folder, then each folder of the search list (PATH on
// Windows, LD_LIBRARY_PATH on Linux). The system folders Windows searches
// before PATH, and the Linux loader's cache, are not looked at.
#pragma once

#include <string>
#include <vector>

namespace vpicheck {

// "folder/name", with the separator the platform's paths use.
std::string PathIn(const std::string& folder, const std::string& name);

// The first place `name` exists: `folder`, then each entry of `searchList`
// split at `separator` (empty entries skipped). Empty when none holds it.
std::string FindLibrary(const std::string& folder, const std::string& searchList, char separator,
                        const std::string& name);

}  // namespace vpicheck
