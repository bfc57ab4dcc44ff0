// The host's library (QELPRO.dll, on Linux libqelpro.so): found by the
// loader's search and exporting every function the driver takes from it.
// The Windows driver names them in its import table, which is read; the
// Linux driver resolves them by name at run time, so there the list is the
// four names it asks for (kHostFunctionNames). The library is only read,
// never loaded.
#pragma once

#include "vpicheck/check_report.h"
#include "vpicheck/driver_check.h"
#include "vpicheck/site_options.h"

namespace vpicheck {

constexpr int kHostFunctionCount = 4;
inline constexpr const char* kHostFunctionNames[kHostFunctionCount] = {
    "err", "QelMkClient", "QelGetQelproVer", "QelRmClient"};

// The functions the driver takes from the host's library: from its import
// table where it has one naming the library, else kHostFunctionNames.
std::vector<std::string> NeededHostFunctions(const SiteLayout& layout, const DriverFacts& driver);

CheckLine CheckHostLibrary(const SiteOptions& options, const SiteLayout& layout,
                           const DriverFacts& driver);

}  // namespace vpicheck
