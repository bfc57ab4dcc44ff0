// The driver file: found, a library the host can load, exporting VpiMain
// alone, and (Windows build) its version resource.
#pragma once

#include "vpicheck/check_report.h"
#include "vpicheck/library_file.h"
#include "vpicheck/site_options.h"

namespace vpicheck {

struct DriverFacts {
  LibraryState state = LibraryState::kMissing;
  LibraryFile file;
};

CheckLine CheckDriver(const SiteOptions& options, const SiteLayout& layout, DriverFacts* driver);

}  // namespace vpicheck
