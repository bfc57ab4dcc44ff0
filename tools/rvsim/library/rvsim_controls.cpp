// The controls that tests and the host console use to set up and watch the
// process's simulated server, or the network server RvSimUseServer aimed
// them at: each picks the aimed implementation of the Controls interface
// and calls through it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "library/local_simulator.h"
#include "library/remote_controls.h"
#include "library/rvsim.h"
#include "library/server_route.h"
#include "model/fault_text.h"
#include "model/local_controls.h"
#include "proto/protocol.h"

namespace {

rvsim::Controls& LocalControls() {
  static auto* const controls = new rvsim::LocalControls(rvsim::TheSimulator());  // as TheSimulator
  return *controls;
}

// Where the controls go: the network server RvSimUseServer aimed them at, or
// this process's simulator.
rvsim::Controls& Aimed() {
  rvsim::RemoteControls& remote = rvsim::TheRemoteControls();
  if (remote.Active()) return remote;
  return LocalControls();
}

std::string& FaultError() {
  static thread_local std::string error;
  return error;
}

// A count of the aimed server, -1 when it does not answer.
int Count(int rvsim::SimStats::*field) {
  rvsim::SimStats stats;
  return Aimed().Stats(&stats) ? stats.*field : -1;
}

}  // namespace

extern "C" {

int RvSimConfigure(const char* config) {
  std::string error;
  return Aimed().Configure(config, &error) ? 0 : -1;
}

const char* RvSimConfigError(void) {
  static thread_local std::string text;
  text = Aimed().ConfigError();
  return text.c_str();
}

void RvSimAddFault(const char* function, int from, int count, int32_t result) {
  if (function != nullptr) Aimed().AddFault({function, from, count, result});
}

void RvSimAddRandomFault(const char* function, int perMillion, int32_t result) {
  if (function != nullptr) Aimed().AddRandomFault(function, perMillion, result);
}

int RvSimAddFaultRule(const char* text) {
  std::string& error = FaultError();
  rvsim::FaultSpec fault{"", 1, -1, 0};
  if (text == nullptr) {
    error = "no rule";
    return -1;
  }
  if (!rvsim::ParseFaultRule(text, &fault, &error)) return -1;
  const bool networkOnly =
      fault.kind == rvsim::FaultKind::kSilence || fault.kind == rvsim::FaultKind::kDrop;
  if (networkOnly && !rvsim::TheRemoteControls().Active()) {
    error = std::string(rvsim::FaultKindName(fault.kind)) +
            " needs a network server: this process's simulator has no connection to act on";
    return -1;
  }
  if (!Aimed().AddFault(fault)) {
    error = "the server did not take the rule (gone, or too old for this kind)";
    return -1;
  }
  return 0;
}

const char* RvSimFaultError(void) {
  return FaultError().c_str();
}

void RvSimReset(void) {
  Aimed().Reset();
}

const char* RvSimFaults(void) {
  static thread_local std::string text;
  if (!Aimed().FaultText(rvproto::kMaxChunkText, &text)) text.clear();
  return text.c_str();
}

void RvSimClearFaults(void) {
  Aimed().ClearFaults();
}

const char* RvSimTrace(void) {
  static thread_local std::string text;
  size_t total = 0;
  if (!Aimed().ReadTrace(0, SIZE_MAX, &text, &total)) text.clear();
  return text.c_str();
}

void RvSimClearTrace(void) {
  Aimed().ClearTrace();
}

void RvSimSetTracing(int on) {
  Aimed().SetTracing(on != 0);
}

int RvSimCallCount(void) {
  return Count(&rvsim::SimStats::callCount);
}

int RvSimThreadCallCount(void) {
  return rvsim::ThreadCallCount();
}

int RvSimBadHandleCalls(void) {
  return Count(&rvsim::SimStats::badHandleCalls);
}

int RvSimOpenConnections(void) {
  return Count(&rvsim::SimStats::openWindows);
}

int RvSimWall(RvSimWindow* windows, int capacity) {
  std::vector<RvSimWindow> wall;
  uint64_t revision = 0;
  if (!Aimed().Wall(&wall, &revision)) return -1;
  const int open = static_cast<int>(wall.size());
  if (windows != nullptr && capacity > 0)
    std::copy_n(wall.begin(), std::min(open, capacity), windows);
  return open;
}

int RvSimUseServer(const char* hostName) {
  return rvsim::TheRemoteControls().Aim(hostName);
}

int RvSimGoesToNetwork(const char* hostName) {
  return rvsim::RouteFor(hostName).network ? 1 : 0;
}

const char* RvSimServerName(void) {
  static thread_local std::string name;
  name = rvsim::TheRemoteControls().ServerName();
  return name.c_str();
}

void RvSimSetNetwork(int on) {
  rvsim::SetNetworkAllowed(on != 0);
}

}  // extern "C"
