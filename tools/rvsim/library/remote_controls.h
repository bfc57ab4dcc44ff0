// The controls of a network server (rvsimd) when RvSimUseServer aimed them
// there: the Controls interface over the wire, each control one request (or
// a few, for the paged wall and trace and a configuration in chunks) on a
// connection of its own, kept between controls and opened again when it
// fails. A server that does not answer makes each control answer false.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "library/server_link.h"
#include "library/server_route.h"
#include "model/controls.h"
#include "proto/messages.h"

namespace rvsim {

class RemoteControls : public Controls {
 public:
  // Aims the controls where an open of `hostName` goes: 0 for this process's
  // simulator, 1 for a network server that answered, -1 for one that did not.
  int Aim(const char* hostName);
  // True while the controls go to a network server.
  bool Active() const { return active_; }
  // "host:port" of that server, "" while the controls are this process's.
  std::string ServerName();

  bool Configure(const char* text, std::string* error) override;
  // The protocol carries a configuration as text only: refused, saying so.
  bool ConfigureWith(const ServerConfig& config, std::string* error) override;
  std::string ConfigError() override;
  // The protocol has no request for it: false.
  bool CurrentConfig(ServerConfig* config) override;
  bool Reset() override;
  bool AddFault(const FaultSpec& fault) override;
  bool AddRandomFault(const std::string& function, int perMillion, int32_t result) override;
  bool ClearFaults() override;
  // The protocol sends the rules as text (FaultText): false.
  bool Faults(std::vector<FaultSpec>* faults) override;
  bool FaultText(size_t max, std::string* text) override;
  bool SetTracing(bool on) override;
  bool ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) override;
  bool ClearTrace() override;
  bool Stats(SimStats* stats) override;
  // The server's windows, with this process's own handles for the windows
  // of its own connections.
  bool Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) override;

 private:
  // One exchange under the lock; a connection kept from before that fails
  // is opened again once.
  bool Ask(rvproto::Request& request, rvproto::Answer* answer);
  bool AskLocked(rvproto::Request& request, rvproto::Answer* answer);
  bool Simple(rvproto::Kind kind);
  // A counted or random fault rule, sent as `kind`.
  bool SendFault(rvproto::Kind kind, const rvproto::FaultRequest& fault);
  // The configuration in chunks: 0 taken, -1 refused or not answered.
  int SendConfigLocked(const char* text);
  bool WallLocked(std::vector<RvSimWindow>* windows, uint64_t* revision);

  std::mutex mutex_;
  std::atomic<bool> active_{false};
  ServerRoute route_;
  std::string name_;
  ServerLink link_;
  std::string configError_;  // why the last configuration was refused
};

RemoteControls& TheRemoteControls();

}  // namespace rvsim
