// The controls of a simulated video server that are not library calls:
// configuration, faults, trace, counters and the wall. One interface, served
// by the model in this process (LocalControls, model/local_controls.h) and by
// a network server (RemoteControls, library/remote_controls.h), so that the
// RvSim C API, the network server's requests and the REST API act alike.
//
// Every control answers false when it could not act: the server did not
// answer, or (for a configuration) refused the text, ConfigError saying why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/rvsim_window.h"
#include "model/sim_config.h"

namespace rvsim {

struct SimStats {
  int callCount;
  int badHandleCalls;
  int openWindows;
  bool tracing;
  uint64_t revision;
};

class Controls {
 public:
  virtual ~Controls() = default;

  // Replaces the server with `text` (null: the built-in server), dropping
  // every connection, fault, counter and the trace. Refused: false, nothing
  // changes, and `error` (as ConfigError after it) says why; "" when taken.
  virtual bool Configure(const char* text, std::string* error) = 0;
  // The same for a configuration already read (held to CheckConfig's rules).
  virtual bool ConfigureWith(const ServerConfig& config, std::string* error) = 0;
  // Why the last configuration was refused ("line 3: ..."), "" when taken.
  virtual std::string ConfigError() = 0;
  // The configuration in force; false where it cannot be read (the network
  // protocol carries no request for it).
  virtual bool CurrentConfig(ServerConfig* config) = 0;
  // Drops every connection, fault rule, counter and the trace, and keeps the
  // configuration (its own fault lines stand again).
  virtual bool Reset() = 0;

  // A rule as given: counted, or random when `fault.perMillion` > 0.
  virtual bool AddFault(const FaultSpec& fault) = 0;
  // A random rule for `function` (or "*"); a chance of 0 or less adds none.
  virtual bool AddRandomFault(const std::string& function, int perMillion, int32_t result) = 0;
  virtual bool ClearFaults() = 0;
  // The rules standing, oldest first; false where only their text can be
  // read (the network protocol sends the text).
  virtual bool Faults(std::vector<FaultSpec>* faults) = 0;
  // The rules standing as text, whole lines of at most `max` bytes in all:
  // "NTRVHideVideo answers 0 from call 1 for 2 call(s)".
  virtual bool FaultText(size_t max, std::string* text) = 0;

  virtual bool SetTracing(bool on) = 0;
  // At most `max` bytes of the trace from byte `offset`; `total` gets its
  // whole size.
  virtual bool ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) = 0;
  virtual bool ClearTrace() = 0;

  virtual bool Stats(SimStats* stats) = 0;
  // The open connections' windows, oldest first (one window a connection,
  // so also the list of connections by handle), and the revision they
  // belong to.
  virtual bool Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) = 0;
};

}  // namespace rvsim
