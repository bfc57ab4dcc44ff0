// With --connect: per station, one connection to its host through the video
// library found, the source count and names read, the connection closed and
// the time taken; a failed open names its likely cause.
#pragma once

#include "vpicheck/check_report.h"
#include "vpicheck/site_options.h"
#include "vpicheck/station_check.h"
#include "vpicheck/video_library_check.h"

namespace vpicheck {

CheckLine CheckConnection(const SiteLayout& layout, const VideoFacts& video,
                          const StationFacts& station);

}  // namespace vpicheck
