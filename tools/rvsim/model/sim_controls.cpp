/*
 * Implements the simulator's controls that are not library calls, each taking the simulator's lock
 * for its own span. ChangeLock guards anything that alters the model and wakes watchers when it
 * lets go; ReadLock guards snapshots. Changes bump sim.revision so that a watcher can tell a
 * snapshot is stale. Trace reads also take traceMutex, because library calls holding the shared
 * lock may still be appending to the trace.
 */
#include "model/sim_controls.h"

#include <mutex>

#include "model/fault_text.h"

namespace rvsim {

// Configure clears configError through ConfigureWith on success and sets it on a refusal, so
// copying it gives "" or the reason.
bool Reconfigure(Simulator& sim, const char* text, std::string* error) {
  ChangeLock lock(sim);
  const bool ok = Configure(sim, text);
  *error = sim.configError;
  return ok;
}

// CheckConfig runs before the lock is taken, since it only reads the caller's config. A refusal
// records the error and touches nothing else, though watchers are still woken when the lock goes.
bool Reconfigure(Simulator& sim, const ServerConfig& config, std::string* error) {
  error->clear();
  const bool ok = CheckConfig(config, error);
  ChangeLock lock(sim);
  if (ok) {
    ConfigureWith(sim, config);
  } else {
    sim.configError = *error;
  }
  return ok;
}

std::string ConfigError(Simulator& sim) {
  ReadLock lock(sim.mutex);
  return sim.configError;
}

void AddFault(Simulator& sim, const FaultSpec& fault) {
  ChangeLock lock(sim);
  sim.faults.Add(fault);
  ++sim.revision;
}

// From call 1 for ever (count -1); perMillion makes each call a chance rather than a count.
void AddRandomFault(Simulator& sim, const std::string& function, int perMillion, int32_t result) {
  if (perMillion <= 0) return;
  FaultSpec fault{function, 1, -1, result};
  fault.perMillion = perMillion;
  AddFault(sim, fault);
}

namespace {

// A result rule for every host and for no set time keeps its first wording.
std::string PlainResultText(const FaultSpec& fault) {
  // A `from` below 1 is shown as 1: {NTRVHideVideo, 1, 2, 0} reads "NTRVHideVideo answers 0 from
  // call 1 for 2 call(s)".
  std::string line = fault.function + " answers " + std::to_string(fault.result);
  if (fault.perMillion > 0) {
    return line + " at " + std::to_string(fault.perMillion) + " per million";
  }
  return line + " from call " + std::to_string(fault.from < 1 ? 1 : fault.from) + " for " +
         (fault.count < 0 ? std::string("ever") : std::to_string(fault.count) + " call(s)");
}

}  // namespace

// Rules are copied under the shared lock and formatted after it is let go. A line that would not
// fit, counting its newline, ends the text: with max 10 and a 12-byte first line the result is "".
std::string FaultText(Simulator& sim, size_t max) {
  std::vector<FaultStanding> standing;
  {
    ReadLock lock(sim.mutex);
    standing = sim.faults.Standing();
  }
  std::string text;
  for (const FaultStanding& rule : standing) {
    const FaultSpec& fault = rule.fault;
    const bool plain = fault.kind == FaultKind::kResult && fault.host.empty() && fault.seconds <= 0;
    const std::string line = plain ? PlainResultText(fault) : FaultStandingText(rule);
    if (text.size() + line.size() + 1 > max) break;
    text += line + "\n";
  }
  return text;
}

// The configuration is copied out first; ConfigureWith then rebuilds the server, the
// configuration's own fault lines, the trace and the counters from that copy.
void Reset(Simulator& sim) {
  ChangeLock lock(sim);
  const ServerConfig config = sim.server.Config();
  ConfigureWith(sim, config);
}

void ClearFaults(Simulator& sim) {
  ChangeLock lock(sim);
  sim.faults.Clear();
  ++sim.revision;
}

void ClearTrace(Simulator& sim) {
  ChangeLock lock(sim);
  sim.trace.Clear();
  ++sim.revision;
}

// The revision moves only when the switch actually changes.
void SetTracing(Simulator& sim, bool on) {
  ChangeLock lock(sim);
  if (sim.tracing != on) ++sim.revision;
  sim.tracing = on;
}

SimStats Stats(Simulator& sim) {
  ReadLock lock(sim.mutex);
  return {sim.callCount.Total(), sim.badHandleCalls.Total(), sim.server.OpenCount(), sim.tracing,
          sim.revision};
}

// An offset at or past the end still reports `total`; substr clamps `max` to what remains.
std::string TraceSlice(Simulator& sim, size_t offset, size_t max, size_t* total) {
  ReadLock lock(sim.mutex);
  std::lock_guard<std::mutex> trace(sim.traceMutex);
  const std::string& text = sim.trace.Text();
  *total = text.size();
  if (offset >= text.size()) return std::string();
  return text.substr(offset, max);
}

std::vector<int32_t> HandlesOf(Simulator& sim, Owner owner) {
  ReadLock lock(sim.mutex);
  return sim.server.HandlesOf(owner);
}

// The windows and the revision are read under one lock, so they always belong together.
std::vector<RvSimWindow> WallSnapshot(Simulator& sim, uint64_t* revision) {
  ReadLock lock(sim.mutex);
  std::vector<RvSimWindow> windows(static_cast<size_t>(sim.server.OpenCount()));
  sim.server.Wall(windows.data(), static_cast<int>(windows.size()));
  *revision = sim.revision;
  return windows;
}

std::vector<FaultSpec> FaultList(Simulator& sim) {
  ReadLock lock(sim.mutex);
  return sim.faults.Specs();
}

ServerConfig CurrentConfig(Simulator& sim) {
  ReadLock lock(sim.mutex);
  return sim.server.Config();
}

// NextSeq and the lines are read under both locks, so no line can slip in between them.
std::vector<TraceLine> TraceSince(Simulator& sim, uint64_t since, size_t max, uint64_t* next) {
  ReadLock lock(sim.mutex);
  std::lock_guard<std::mutex> trace(sim.traceMutex);
  *next = sim.trace.NextSeq();
  return sim.trace.LinesSince(since, max);
}

}  // namespace rvsim
