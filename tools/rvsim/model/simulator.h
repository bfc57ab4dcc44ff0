// A simulated video server with its faults, trace and counters under one
// lock, and the gates every library call passes through: calls that change
// the simulator hold the lock whole, calls that only read share it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "model/call_trace.h"
#include "model/change_signal.h"
#include "model/fault_rules.h"
#include "model/read_write_lock.h"
#include "model/thread_slots.h"
#include "model/video_server.h"

namespace rvsim {

struct Simulator {
  // Held whole to change any member below, shared to read them. Holders of a
  // shared lock may also add to the trace (under traceMutex) and the counts.
  ReadWriteLock mutex;
  VideoServer server;
  FaultRules faults;
  CallTrace trace;
  std::mutex traceMutex;  // for the trace while the lock is shared
  SpreadCount callCount;
  SpreadCount badHandleCalls;
  ChangeSignal changes;  // raised after every change and every call served
  std::string configError;
  bool tracing = true;  // kept across configurations
  // Bumped on every change of the wall (connections and their windows), the
  // configuration, the fault rules, the tracing switch and a cleared trace;
  // not by calls that change nothing. Watchers compare it to coalesce.
  uint64_t revision = 0;
};

// The library calls the calling thread has made, ever (no lock needed).
int& ThreadCallCount();

// "delay 312ms", "drop after": how the trace marks a call a rule covered;
// "" for a result rule (the answer shows it).
std::string FaultMark(const FaultHit& hit);

// The simulator held whole for a change; its watcher is woken once it is let go.
class ChangeLock {
 public:
  explicit ChangeLock(Simulator& sim) : sim_(sim) { sim_.mutex.lock(); }
  ~ChangeLock() {
    sim_.mutex.unlock();
    sim_.changes.Raise();
  }
  ChangeLock(const ChangeLock&) = delete;
  ChangeLock& operator=(const ChangeLock&) = delete;

 private:
  Simulator& sim_;
};

// The simulator shared with other readers.
using ReadLock = std::shared_lock<ReadWriteLock>;

// Replaces the server with `text` (null: the built-in default) and clears
// connections, faults, counters and the trace. A malformed text changes
// nothing (the configuration in force stays, with its connections);
// `configError` says why, and the result is false. The caller holds sim.mutex.
bool Configure(Simulator& sim, const char* text);

// Replaces the server with `config` (already read) as Configure does. The
// caller holds sim.mutex.
void ConfigureWith(Simulator& sim, const ServerConfig& config);

// Configures from the file at `path` (at most 1 MiB) as Configure does; an
// unreadable file changes nothing either, with "cannot read PATH" in
// `configError`.
// The caller holds sim.mutex.
bool ConfigureFromFile(Simulator& sim, const char* path);

// "1,2,3": the numeric arguments of a call as the trace shows them.
std::string Numbers(std::initializer_list<long long> values);

// The fault a rule made of the calling thread's last library call, for the
// network server to act on (a late answer, none, a closed connection); set
// by every call, `faulted` false when no rule covered it.
struct CallFault {
  bool faulted = false;
  FaultHit hit;
};
CallFault& ThreadCallFault();

// Adds the trace line of a call when tracing is on; `arguments()` builds its
// argument text only then, so an untraced call makes no text at all.
// The caller holds sim.mutex, whole or shared.
template <typename Arguments>
void TraceCall(Simulator& sim, const char* function, Arguments arguments, int32_t result,
               const CallFault* fault = nullptr) {
  if (!sim.tracing) return;
  const std::string text = arguments();
  const std::string mark = fault != nullptr && fault->faulted ? FaultMark(fault->hit) : "";
  std::lock_guard<std::mutex> lock(sim.traceMutex);
  sim.trace.Add(function, text, result, mark);
}

// Checks the call against the fault rules and records what it met in
// ThreadCallFault(). The in-process library has no connection to lose or
// answer to withhold: silence and drop rules pass its calls by.
// The caller holds sim.mutex whole.
CallFault GateCall(Simulator& sim, Owner owner, const char* function, const char* host);

// True when the call's work is to be done under `fault`.
bool DoesWork(const CallFault& fault);

// Counts a call, for the simulator and for the calling thread. The caller
// holds sim.mutex.
void CountCall(Simulator& sim);

// The call's result, once a delay the in-process library met is slept out
// (the network server answers late instead); call with the lock let go.
int32_t AnswerWhenDue(const CallFault& fault, Owner owner, int32_t result);

// One library call that names no connection (the open of `host`): counted,
// faulted or served by `work(sim)`, then traced.
template <typename Arguments, typename Work>
int32_t ServeCall(Simulator& sim, Owner owner, const char* host, const char* function,
                  Arguments arguments, Work work) {
  CallFault fault;
  int32_t result = 0;
  {
    ChangeLock lock(sim);
    CountCall(sim);
    fault = GateCall(sim, owner, function, host);
    if (DoesWork(fault)) {
      result = work(sim);
    } else if (fault.hit.kind == FaultKind::kResult) {
      result = fault.hit.result;
    }
    TraceCall(sim, function, arguments, result, &fault);
  }
  return AnswerWhenDue(fault, owner, result);
}

// One library call on a connection: a handle that is not open for `owner` is
// counted as a bad handle and fails with 0; otherwise `work(sim, window)`
// serves it. A window that changed (or went) bumps the revision.
template <typename Arguments, typename Work>
int32_t ServeWindowCall(Simulator& sim, Owner owner, const char* function, int32_t handle,
                        Arguments arguments, Work work) {
  CallFault fault;
  int32_t result = 0;
  {
    ChangeLock lock(sim);
    CountCall(sim);
    RvSimWindow* window = sim.server.Window(handle, owner);
    if (window == nullptr) sim.badHandleCalls.Add();
    fault = GateCall(sim, owner, function, sim.server.HostOf(handle, owner));
    if (!DoesWork(fault)) {
      if (fault.hit.kind == FaultKind::kResult) result = fault.hit.result;
    } else if (window != nullptr) {
      const RvSimWindow before = *window;
      result = work(sim, *window);
      const RvSimWindow* after = sim.server.Window(handle, owner);
      if (after == nullptr || !SameWindow(before, *after)) ++sim.revision;
    }
    TraceCall(sim, function, arguments, result, &fault);
  }
  return AnswerWhenDue(fault, owner, result);
}

// A call on a connection that only reads: as ServeWindowCall, but
// `work(const Simulator&, const RvSimWindow&)` runs beside other reads under
// the shared lock. While fault rules stand (each call counts against them) it
// goes through ServeWindowCall.
template <typename Arguments, typename Work>
int32_t ServeWindowRead(Simulator& sim, Owner owner, const char* function, int32_t handle,
                        Arguments arguments, Work work) {
  int32_t result = 0;
  {
    ReadLock lock(sim.mutex);
    ThreadCallFault() = CallFault();
    if (!sim.faults.Empty()) {
      lock.unlock();
      return ServeWindowCall(sim, owner, function, handle, arguments, work);
    }
    CountCall(sim);
    const RvSimWindow* window = sim.server.Window(handle, owner);
    if (window == nullptr) sim.badHandleCalls.Add();
    if (window != nullptr) result = work(static_cast<const Simulator&>(sim), *window);
    TraceCall(sim, function, arguments, result);
  }
  sim.changes.Raise();
  return result;
}

}  // namespace rvsim
