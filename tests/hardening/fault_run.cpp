/*
 * Runs one command path against a freshly configured simulator and cold-started station, and
 * records what a single act call did: the block before and after, the parsed library trace, the
 * log lines, the call count, the open connections and the first invariant it broke. Optionally one
 * library call fails with a chosen result. The remaining helpers supply the failure values tried
 * for each function, name the first field where two driver blocks differ, and edit an expected
 * block into a window's hidden or shown state.
 */
#include "fault_run.h"

#include <cstddef>
#include <cstring>
#include <sstream>

#include "core/vpi_records.h"
#include "invariants.h"
#include "library/rvsim.h"

namespace hardening {
namespace {

// Splits each trace line at its last " = " and its first '(', keeping the text before the equals,
// the function name and the numeric result; "NTRVOpenVideoConnection(\"h\") = -1" gives that call
// text, "NTRVOpenVideoConnection" and -1.
std::vector<TraceLine> ParseTrace(const std::string& text) {
  std::vector<TraceLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The last " = " is taken so that an argument text containing " = " does not cut the call
    // short.
    const size_t equals = line.rfind(" = ");
    const size_t open = line.find('(');
    // Lines without a call or a result, such as blank ones, are skipped rather than parsed.
    if (equals == std::string::npos || open == std::string::npos) continue;
    lines.push_back(
        {line.substr(0, equals), line.substr(0, open), std::stol(line.substr(equals + 3))});
  }
  return lines;
}

struct FieldName {
  size_t offset;
  const char* name;
};

#define VPI_FIELD(field) \
  { offsetof(DriverData, field), #field }
// BlockDifference picks the last entry whose offset is at or below the differing byte, so these
// entries must stay in the struct's field order.
const FieldName kFields[] = {
    VPI_FIELD(connected),
    VPI_FIELD(windowShown),
    VPI_FIELD(connections),
    VPI_FIELD(regionMap),
    VPI_FIELD(numConnections),
    VPI_FIELD(numSources),
    VPI_FIELD(sources),
    VPI_FIELD(stationNumber),
    VPI_FIELD(reserved),
    VPI_FIELD(hostName),
    VPI_FIELD(address),
    VPI_FIELD(window),
    VPI_FIELD(source),
    VPI_FIELD(x),
    VPI_FIELD(y),
    VPI_FIELD(width),
    VPI_FIELD(height),
    VPI_FIELD(zOrder),
    VPI_FIELD(zoomX),
    VPI_FIELD(zoomY),
    VPI_FIELD(zoomWidth),
    VPI_FIELD(zoomHeight),
    VPI_FIELD(brightness),
    VPI_FIELD(contrast),
    VPI_FIELD(saturation),
    VPI_FIELD(hue),
    VPI_FIELD(mode),
    VPI_FIELD(color),
    VPI_FIELD(caption),
    VPI_FIELD(lastResult),
    VPI_FIELD(OpenVideoConnection),
};
#undef VPI_FIELD

}  // namespace

// With failAt at 0 or below, the path runs with no injected fault.
PathRun RunPath(const CommandPath& path, int failAt, int32_t failure) {
  PathRun run;
  vpitest::HostLogCapture log;
  if (RvSimConfigure(nullptr) != 0) {
    run.broken = "simulator refused its built-in configuration";
    return run;
  }
  vpitest::Station station;
  if (station.ColdStart() != VPI_OK) {
    run.broken = "cold start failed";
    return run;
  }
  path.setUp(station);
  // Trace and log are cleared after setUp, so only the act's own calls and lines are recorded.
  RvSimClearTrace();
  log.Clear();
  run.before = station.data();
  // Every function ("*") fails once, at its failAt-th call from here, answering failure in place
  // of its own result.
  if (failAt > 0) RvSimAddFault("*", failAt, 1, failure);
  // Taken before act so that CheckAfterCall and the call count compare against the state at the
  // start of the call.
  const vpifuzz::CallStart start = vpifuzz::BeginCall(station.data());
  run.result = path.act(station);
  run.after = station.data();
  run.trace = ParseTrace(RvSimTrace());
  // Level-8 lines are left out of the recorded log.
  for (const vpitest::LogLine& line : log.Lines()) {
    if (line.level != 8) run.log.push_back(line);
  }
  run.libraryCalls = RvSimThreadCallCount() - start.libraryCalls;
  run.openConnections = RvSimOpenConnections();
  run.broken = vpifuzz::CheckAfterCall(start, station.data(), run.result);
  // Guard bytes are checked only when no invariant has already been reported, so broken names the
  // first problem found.
  if (run.broken.empty() && !station.GuardsIntact()) run.broken = "guard bytes overwritten";
  // Faults are cleared so the next run starts without this one's fault.
  RvSimClearFaults();
  return run;
}

// Result values injected for each function: open tries -1 and 0, close tries 0, and every other
// function tries 0 and 0x100.
std::vector<int32_t> FailuresOf(const std::string& function) {
  if (function == "NTRVOpenVideoConnection") return {-1, 0};
  if (function == "NTRVCloseVideoConnection") return {0};
  return {0, 0x100};
}

// Gives "" when the blocks are byte-for-byte equal; otherwise the field holding the first
// differing byte and that byte's offset, or "?" when the byte lies before the first listed field.
std::string BlockDifference(const DriverData& expected, const DriverData& actual) {
  const auto* a = reinterpret_cast<const unsigned char*>(&expected);
  const auto* b = reinterpret_cast<const unsigned char*>(&actual);
  for (size_t at = 0; at < sizeof(DriverData); ++at) {
    if (a[at] == b[at]) continue;
    const char* name = "?";
    for (const FieldName& field : kFields) {
      if (field.offset <= at) name = field.name;
    }
    return std::string(name) + " (byte " + std::to_string(at) + ")";
  }
  return "";
}

// Edits an expected block to a hidden window: its shown flag and every region entry are cleared.
void ExpectHidden(DriverData* block, int window) {
  block->windowShown[window] = 0;
  for (int r = 0; r < kRegionCount; ++r) block->regionMap[window][r] = 0;
}

// Edits an expected block to a shown window, with exactly the regions flagged true set to 1.
void ExpectShown(DriverData* block, int window, const bool (&regions)[kRegionCount]) {
  block->windowShown[window] = 1;
  for (int r = 0; r < kRegionCount; ++r) block->regionMap[window][r] = regions[r] ? 1 : 0;
}

}  // namespace hardening
