// The site check: the driver, the host's library, the video library, each
// station's file and, with --connect, a connection per station, in order.
#pragma once

#include "vpicheck/check_report.h"
#include "vpicheck/site_options.h"

namespace vpicheck {

// `options.searchList` is used as given (main fills it from the layout's
// environment variable unless --search was given).
Report RunSiteCheck(const SiteOptions& options);

}  // namespace vpicheck
