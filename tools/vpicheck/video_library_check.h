// The video library (rvideo.dll, on Linux librvideo.so): found by the
// search the driver's load makes, a library the host can load, exporting the
// eighteen functions the driver binds (kVideoFunctionNames); whether it is
// the simulator's.
#pragma once

#include <string>
#include <vector>

#include "vpicheck/check_report.h"
#include "vpicheck/library_file.h"
#include "vpicheck/site_options.h"

namespace vpicheck {

struct VideoFacts {
  LibraryState state = LibraryState::kMissing;
  LibraryFile file;
  std::vector<std::string> missing;  // of the eighteen
  bool simulator = false;
};

CheckLine CheckVideoLibrary(const SiteOptions& options, const SiteLayout& layout,
                            VideoFacts* video);

}  // namespace vpicheck
