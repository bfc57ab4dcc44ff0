// The controls of a simulator that are not library calls, as plain functions
// on the model: configuration, faults, trace, counters and the wall. Each
// takes the simulator's lock (the caller must not hold it). LocalControls
// (local_controls.h) serves the Controls interface with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/simulator.h"

namespace rvsim {

// Configure under the lock; on a refused text `error` says which line ("" when
// taken).
bool Reconfigure(Simulator& sim, const char* text, std::string* error);
// ConfigureWith under the lock, for a configuration already read, held to
// CheckConfig's rules first: refused, it changes nothing and `error` (as the
// simulator's configError) says why.
bool Reconfigure(Simulator& sim, const ServerConfig& config, std::string* error);
// Why the last configuration was refused, "" when taken.
std::string ConfigError(Simulator& sim);
// A fault rule, counted or random (FaultSpec::perMillion).
void AddFault(Simulator& sim, const FaultSpec& fault);
// A random rule for `function` (or "*"); a chance of 0 or less adds none.
void AddRandomFault(Simulator& sim, const std::string& function, int perMillion, int32_t result);
// Drops every connection, fault rule, counter and the trace, and keeps the
// configuration (its own fault lines stand again).
void Reset(Simulator& sim);
void ClearFaults(Simulator& sim);
void ClearTrace(Simulator& sim);
void SetTracing(Simulator& sim, bool on);
SimStats Stats(Simulator& sim);

// At most `max` bytes of the trace from `offset`; `total` gets its whole size.
std::string TraceSlice(Simulator& sim, size_t offset, size_t max, size_t* total);

// The handles `owner` holds, oldest first.
std::vector<int32_t> HandlesOf(Simulator& sim, Owner owner);

// The open windows, oldest first, and the revision they belong to.
std::vector<RvSimWindow> WallSnapshot(Simulator& sim, uint64_t* revision);

// The fault rules standing and the configuration in force.
std::vector<FaultSpec> FaultList(Simulator& sim);
// The rules standing as text, one line each, whole lines of at most `max`
// bytes in all: "NTRVHideVideo answers 0 from call 1 for 2 call(s)" for a
// plain result rule, the rule's text and what is left of it for the others
// ("delay * 300 jitter 100 for 30s (28s left)").
std::string FaultText(Simulator& sim, size_t max);
ServerConfig CurrentConfig(Simulator& sim);

// Up to `max` trace lines numbered `since` on, oldest first; `next` gets the
// number the next line will have.
std::vector<TraceLine> TraceSince(Simulator& sim, uint64_t since, size_t max, uint64_t* next);

}  // namespace rvsim
