/*
 * Holds the gates that the library-call templates in simulator.h run each call through: counting,
 * the fault check, the choice to do the work, and a delayed answer. It also loads configurations.
 * GateCall leaves its verdict in a thread_local, so the network server can act on the last call's
 * fault after the call returns. Configure and ConfigureFromFile parse first and call ConfigureWith
 * only on success, so a refused text leaves everything in force.
 */
#include "model/simulator.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace rvsim {
namespace {

constexpr std::streamsize kMaxConfigFile = 1 << 20;

bool ReadSmallFile(const char* path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The file is read whole before its size is checked, so a file over 1 MiB is refused after
  // reading.
  return !in.bad() && text->size() <= static_cast<size_t>(kMaxConfigFile);
}

}  // namespace

// Each thread bumps only its own copy, which is why no lock is needed.
int& ThreadCallCount() {
  thread_local int calls = 0;
  return calls;
}

CallFault& ThreadCallFault() {
  thread_local CallFault fault;
  return fault;
}

std::string FaultMark(const FaultHit& hit) {
  switch (hit.kind) {
    case FaultKind::kResult:
      return "";  // the result shows it; the trace of result rules keeps its form
    case FaultKind::kDelay:
      // {kDelay, delayMs 312} gives "delay 312ms".
      return "delay " + std::to_string(hit.delayMs) + "ms";
    case FaultKind::kSilence:
      return "silence";
    case FaultKind::kDrop:
      return hit.drop == DropPoint::kAfter ? "drop after" : "drop before";
  }
  return "?";
}

CallFault GateCall(Simulator& sim, Owner owner, const char* function, const char* host) {
  CallFault fault;
  fault.faulted = sim.faults.Check(function, host, &fault.hit);
  const bool networkOnly =
      fault.hit.kind == FaultKind::kSilence || fault.hit.kind == FaultKind::kDrop;
  // For the in-process library a silence or drop hit becomes no fault at all, and the call is
  // served normally.
  if (fault.faulted && networkOnly && owner == kLocalOwner) fault = CallFault();
  ThreadCallFault() = fault;
  return fault;
}

bool DoesWork(const CallFault& fault) {
  if (!fault.faulted) return true;
  // Result, silence and drop-before hits skip the work; delay and drop-after hits do it.
  switch (fault.hit.kind) {
    case FaultKind::kDelay:
      return true;
    case FaultKind::kDrop:
      return fault.hit.drop == DropPoint::kAfter;
    default:
      return false;
  }
}

void CountCall(Simulator& sim) {
  sim.callCount.Add();
  ++ThreadCallCount();
}

int32_t AnswerWhenDue(const CallFault& fault, Owner owner, int32_t result) {
  // Only local callers sleep here; for network callers the result comes back at once.
  if (owner == kLocalOwner && fault.faulted && fault.hit.kind == FaultKind::kDelay) {
    std::this_thread::sleep_for(std::chrono::milliseconds(fault.hit.delayMs));
  }
  return result;
}

bool Configure(Simulator& sim, const char* text) {
  ServerConfig config = DefaultConfig();
  std::string error;
  if (text != nullptr && !ParseConfig(text, &config, &error)) {
    sim.configError = error;  // the configuration in force stays, and all it holds
    return false;
  }
  ConfigureWith(sim, config);
  return true;
}

// Tracing is left as it was; everything else the configuration governs starts afresh, and the
// revision moves once.
void ConfigureWith(Simulator& sim, const ServerConfig& config) {
  sim.configError.clear();
  sim.server.Reset(config);
  sim.faults.Clear();
  for (const FaultSpec& fault : config.faults) sim.faults.Add(fault);
  sim.trace.Clear();
  sim.callCount.Clear();
  sim.badHandleCalls.Clear();
  ++sim.revision;
}

bool ConfigureFromFile(Simulator& sim, const char* path) {
  std::string text;
  if (!ReadSmallFile(path, &text)) {
    sim.configError = std::string("cannot read ") + path;
    return false;
  }
  return Configure(sim, text.c_str());
}

// {1, 2, 3} gives "1,2,3"; an empty list gives "".
std::string Numbers(std::initializer_list<long long> values) {
  std::string text;
  for (long long value : values) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

}  // namespace rvsim
