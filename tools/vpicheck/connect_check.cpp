/*
 * Builds the "connect N" line for one station. It first decides whether a connection can be tried
 * at all. It then binds the video library's functions from the file the video check found, runs
 * one session against the station's host, and turns the session's result into a verdict. After a
 * failed open it probes the host over TCP on its own, so the line can name a likely cause and fix.
 * Skips and bind failures return early, without a session.
 */
#include "vpicheck/connect_check.h"

#include <cstdio>

#include "vpicheck/connect_probe.h"
#include "vpicheck/video_session.h"

namespace vpicheck {
namespace {

std::string Milliseconds(double value) {
  char text[32];
  // Keeps one decimal place, so 12.34 becomes "12.3 ms".
  std::snprintf(text, sizeof text, "%.1f ms", value);
  return text;
}

// Why no connection is tried, or empty when one is.
std::string NotTried(const SiteLayout& layout, const VideoFacts& video,
                     const StationFacts& station) {
  // Compares addresses, so only the very object that PlatformLayout returns counts as this build's
  // layout. An equal copy would still be skipped.
  if (&layout != &PlatformLayout()) {
    return std::string("this build loads only ") + PlatformLayout().name + " libraries";
  }
  // A usable file that still lacks some functions is not tried either.
  if (video.state != LibraryState::kUsable || !video.missing.empty()) {
    return "no usable video library (above)";
  }
  if (!station.hasHostName) return "the station's file names no host (above)";
  return "";
}

std::string SourceList(const SessionResult& session) {
  std::string text;
  for (const std::string& name : session.sources) text += (text.empty() ? "" : ", ") + name;
  return text;
}

void JudgeSession(const SessionResult& session, const std::string& host, CheckLine* line) {
  const std::string taken = Milliseconds(session.milliseconds);
  // Drops the trailing " ms", so the fact is the bare number, e.g. "12.3".
  line->facts.push_back({"milliseconds", taken.substr(0, taken.size() - 3)});
  if (!session.opened) {
    // The probe runs only after a failed open. It resolves the name and may connect, with a
    // timeout of kProbeTimeoutMs, so this path takes longer than a success.
    const ProbeResult probe = ProbeServer(host, kProbeTimeoutMs);
    line->verdict = Verdict::kProblem;
    line->detail = "the open of \"" + host + "\" failed (answer " + std::to_string(session.handle) +
                   ") after " + taken + ": " + ProbeCause(probe);
    line->fix = ProbeFix(probe);
    return;
  }
  if (!session.countRead) {
    line->verdict = Verdict::kProblem;
    line->detail = "opened \"" + host + "\", but the source count could not be read";
    line->fix = "see the video server's log";
    return;
  }
  line->facts.push_back({"sources", SourceList(session)});
  line->detail = "opened \"" + host + "\": " + std::to_string(session.sourceCount) + " source(s)" +
                 (session.sources.empty() ? "" : " (" + SourceList(session) + ")") + ", " +
                 (session.closed ? "closed" : "the close failed") + ", in " + taken;
  // An open and read that worked but whose close failed is only a warning. Otherwise the verdict
  // keeps its default of ok and no fix is set.
  if (!session.closed) {
    line->verdict = Verdict::kWarning;
    line->fix = "the server may keep the connection open: see its log";
  }
}

}  // namespace

CheckLine CheckConnection(const SiteLayout& layout, const VideoFacts& video,
                          const StationFacts& station) {
  CheckLine line;
  line.check = "connect " + std::to_string(station.station);
  const std::string reason = NotTried(layout, video, station);
  if (!reason.empty()) {
    line.verdict = Verdict::kSkipped;
    line.detail = "not tried: " + reason;
    return line;
  }
  VideoFunctions functions{};
  std::string failure;
  if (!BindVideoFunctions(video.file.path, &functions, &failure)) {
    line.verdict = Verdict::kProblem;
    line.detail = failure;
    line.fix = "the library the driver would load does not bind: replace it";
    return line;
  }
  // The station file's host text is passed as it is. Only the probe splits it into host and port,
  // and only when the open fails.
  JudgeSession(RunVideoSession(functions, station.hostName), station.hostName, &line);
  return line;
}

}  // namespace vpicheck
