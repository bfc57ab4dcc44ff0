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

  // Sent in chunks of kMaxChunkText; the server applies it with the last,
  // and its answer carries the refusal's text.
  bool Configure(const char* text, std::string* error) override;
  // Kept here from the last configuration's answer ("the video server ...
  // does not answer" when there was none).
  std::string ConfigError() override;

  // One request each (a rule with a chance is sent as a random rule).
  bool Reset() override;
  bool AddFault(const FaultSpec& fault) override;
  bool AddRandomFault(const std::string& function, int perMillion, int32_t result) override;
  bool ClearFaults() override;
  bool SetTracing(bool on) override;
  bool ClearTrace() override;
  bool Stats(SimStats* stats) override;
  bool FaultText(size_t max, std::string* text) override;
  // Read page by page from `offset`.
  bool ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) override;
  // Read page by page, again while the server's revision moves; this
  // process's own handles for the windows of its own connections.
  bool Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) override;

  // What the protocol does not carry. A configuration goes as text only:
  // refused, saying so. The configuration in force and the rules as records
  // have no request (the rules come as text, FaultText): false.
  bool ConfigureWith(const ServerConfig& config, std::string* error) override;
  bool CurrentConfig(ServerConfig* config) override;
  bool Faults(std::vector<FaultSpec>* faults) override;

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
