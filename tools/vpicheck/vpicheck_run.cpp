/*
 * Runs the tool: it parses the options, picks the layout, takes the search list from the
 * environment unless --search gave one, runs the site check and writes the report as text or JSON.
 * A bad option writes the reason and the usage text to err and returns kExitUsage.
 */
#include "vpicheck/vpicheck_run.h"

#include <cstdlib>

#include "vpicheck/report_json.h"
#include "vpicheck/report_text.h"
#include "vpicheck/site_check.h"
#include "vpicheck/site_options.h"

namespace vpicheck {

int RunVpicheck(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  SiteOptions options;
  std::string error;
  if (!ParseSiteOptions(argc, argv, &options, &error)) {
    err << "vpicheck: " << error << "\n" << UsageText();
    return kExitUsage;
  }
  if (options.help) {
    out << UsageText();
    return 0;
  }
  // A --layout overrides the build's own layout.
  const SiteLayout& layout = options.layout != nullptr ? *options.layout : PlatformLayout();
  // An unset variable gives an empty search list rather than an error.
  if (!options.searchGiven) {
    const char* list = std::getenv(layout.searchVariable);
    options.searchList = list != nullptr ? list : "";
  }
  const Report report = RunSiteCheck(options);
  out << (options.json ? ReportJson(report) : ReportText(report));
  // The exit status is derived from the report by ExitStatus.
  return ExitStatus(report);
}

}  // namespace vpicheck
