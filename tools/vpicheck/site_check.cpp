#include "vpicheck/site_check.h"

#include "vpicheck/connect_check.h"
#include "vpicheck/driver_check.h"
#include "vpicheck/host_library_check.h"
#include "vpicheck/station_check.h"
#include "vpicheck/video_library_check.h"

namespace vpicheck {

// Runs every check in a fixed order and gathers each one's line into a Report, using the options'
// layout or else the build's own.
Report RunSiteCheck(const SiteOptions& options) {
  const SiteLayout& layout = options.layout != nullptr ? *options.layout : PlatformLayout();
  Report report;
  report.directory = options.directory;
  report.layout = layout.name;
  DriverFacts driver;
  // The driver check fills `driver`, which the host library check reads next, so the two must run
  // in this order.
  report.lines.push_back(CheckDriver(options, layout, &driver));
  report.lines.push_back(CheckHostLibrary(options, layout, driver));
  VideoFacts video;
  report.lines.push_back(CheckVideoLibrary(options, layout, &video));
  // The station check appends its own lines to the report and returns the facts the connection
  // checks need.
  const std::vector<StationFacts> stations = CheckStations(options, layout, &report.lines);
  // Connections are tried only with --connect, one per station fact returned.
  if (options.connect) {
    for (const StationFacts& station : stations) {
      report.lines.push_back(CheckConnection(layout, video, station));
    }
  }
  return report;
}

}  // namespace vpicheck
