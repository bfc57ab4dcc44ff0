/*
 * HandleRequest decodes one payload, enforces the hello handshake and routes the request. A
 * library call goes through Dispatch to the simulator by function number; any other known kind
 * goes through ServeControl to a LocalControls over the same simulator. SessionState carries what
 * persists between requests: the greeting, pending configuration chunks, the last request's name,
 * the request count, and the address and refusal that opens use. Failures become error answers
 * carrying the request's tag, and only handshake failures ask the connection to close.
 */
#include "server/request_handler.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/video_library.h"
#include "model/fault_text.h"
#include "model/local_controls.h"
#include "model/ntrv_calls.h"
#include "proto/call_wire.h"
#include "proto/fault_request.h"

namespace rvsimd {
namespace {

using rvproto::Answer;
using rvproto::CallRequest;
using rvproto::ErrorCode;
using rvproto::Kind;
using rvproto::Request;
using rvsim::Simulator;

const char* const kServerName = "rvsimd";

bool IsRequestKind(Kind kind) {
  // Relies on the request kinds being contiguous values from kHello to kAddFaultRule.
  return kind >= Kind::kHello && kind <= Kind::kAddFaultRule;
}

const char* ControlName(Kind kind) {
  // By kind, from 0x00; the call (0x02) has the function's own name.
  static constexpr const char* kNames[] = {"?",         "hello",        "?",
                                           "wall",      "trace",        "clear trace",
                                           "add fault", "clear faults", "configure",
                                           "stats",     "set tracing",  "add random fault",
                                           "reset",     "faults",       "add fault rule"};
  // A kind past the table's end gets "?".
  const auto index = static_cast<size_t>(kind);
  return index < std::size(kNames) ? kNames[index] : "?";
}

// One library call, found by its position in the list; the caller has
// checked that it is one. An open learns how the client reached the server.
int32_t Dispatch(Simulator& sim, SessionState& session, const CallRequest& call,
                 rvproto::CallAnswer* out) {
  VideoSourceInfo info{};
  // ArgsFor points the call's outputs at out->count and at info, which is copied into the answer
  // after the call.
  rvsim::CallArgs args = rvproto::ArgsFor(call, &out->count, &info);
  // context outlives CallByNumber, and only an open gets it; refusal is cleared first so that a
  // refused open leaves only its own reason for the connection to log.
  const rvsim::OpenContext context{session.reachedAs.c_str(), &session.refusal};
  if (call.function == VideoPosition(VideoFunction::OpenVideoConnection)) {
    session.refusal.clear();
    args.context = &context;
  }
  const int32_t result = rvsim::CallByNumber(sim, session.id, call.function, args);
  out->sourceId = info.id;
  // strnlen is bounded to sizeof - 1, so a name missing its terminator is cut instead of read
  // past.
  out->sourceName.assign(info.name, ::strnlen(info.name, sizeof info.name - 1));
  return result;
}

void Hello(const SessionState& session, Answer* answer) {
  answer->hello.version = rvproto::kVersion;
  answer->hello.session = session.id;
  answer->hello.name = kServerName;
}

void Wall(rvsim::Controls& controls, uint32_t first, Answer* answer) {
  std::vector<RvSimWindow> windows;
  controls.Wall(&windows, &answer->wall.revision);
  // Clamping start returns an empty page when first is past the end: with 10 windows and first 12,
  // start and end are both 10, and total is still 10.
  const size_t start = std::min<size_t>(first, windows.size());
  const size_t end = std::min(windows.size(), start + rvproto::kWallPageWindows);
  // Counts saturate at 65535 to fit the 16-bit fields.
  answer->wall.total = static_cast<uint16_t>(std::min<size_t>(windows.size(), UINT16_MAX));
  answer->wall.first = static_cast<uint16_t>(std::min<size_t>(start, UINT16_MAX));
  answer->wall.windows.assign(windows.begin() + static_cast<std::ptrdiff_t>(start),
                              windows.begin() + static_cast<std::ptrdiff_t>(end));
}

void Trace(rvsim::Controls& controls, uint32_t offset, Answer* answer) {
  size_t total = 0;
  // Returns up to kMaxChunkText of trace from offset; total tells the client where the trace ends,
  // so it can ask for the next chunk.
  controls.ReadTrace(offset, rvproto::kMaxChunkText, &answer->trace.text, &total);
  answer->trace.total = static_cast<uint32_t>(total);
  answer->trace.offset = offset;
}

// Keeps chunks until the last, then applies the whole text.
bool Configure(rvsim::Controls& controls, SessionState& session, const Request& request,
               Answer* answer) {
  // Overflow discards every chunk so far, and the caller answers kConfigTooLarge.
  if (session.pendingConfig.size() + request.text.size() > rvproto::kMaxConfigText) {
    session.pendingConfig.clear();
    return false;
  }
  session.pendingConfig += request.text;
  // Chunks without the flag are only stored; the chunk with the flag applies the whole text and
  // empties the store.
  answer->configure.applied = request.flag;
  if (!request.flag) return true;
  std::string error;
  const bool ok = controls.Configure(session.pendingConfig.c_str(), &error);
  session.pendingConfig.clear();
  answer->configure.status = ok ? 0 : -1;
  // The error text is cut to kMaxCallText.
  answer->configure.error = error.substr(0, rvproto::kMaxCallText);
  return true;
}

void Stats(rvsim::Controls& controls, const ServerCounters& counters, Answer* answer) {
  rvsim::SimStats stats{};
  controls.Stats(&stats);
  answer->stats.callCount = stats.callCount;
  answer->stats.badHandleCalls = stats.badHandleCalls;
  answer->stats.openWindows = stats.openWindows;
  answer->stats.tracing = stats.tracing;
  answer->stats.revision = stats.revision;
  answer->stats.clientConnections = counters.clientConnections;
  answer->stats.refusedConnections = counters.refusedConnections;
}

// A fault rule of any kind, held to the rule text's limits.
void AddFaultRule(rvsim::Controls& controls, const Request& request, Answer* answer) {
  const rvsim::FaultSpec fault = rvproto::FaultSpecOf(request.fault);
  std::string error;
  // An invalid rule adds nothing and replaces the answer with a malformed error naming the reason.
  if (!rvsim::CheckFaultRule(fault, &error)) {
    *answer = rvproto::ErrorFor(request.tag, ErrorCode::kMalformed, "fault rule: " + error);
    return;
  }
  controls.AddFault(fault);
}

// A control request, served by the simulator's own controls.
void ServeControl(rvsim::Controls& controls, SessionState& session, const ServerCounters& counters,
                  const Request& request, Answer* answer) {
  const rvproto::FaultRequest& fault = request.fault;
  switch (request.kind) {
    case Kind::kWall:
      Wall(controls, request.offset, answer);
      break;
    case Kind::kTrace:
      Trace(controls, request.offset, answer);
      break;
    case Kind::kClearTrace:
      controls.ClearTrace();
      break;
    case Kind::kAddFault:
      controls.AddFault({fault.function, fault.from, fault.count, fault.result});
      break;
    case Kind::kAddRandomFault:
      controls.AddRandomFault(fault.function, fault.perMillion, fault.result);
      break;
    case Kind::kAddFaultRule:
      AddFaultRule(controls, request, answer);
      break;
    case Kind::kClearFaults:
      controls.ClearFaults();
      break;
    case Kind::kReset:
      controls.Reset();
      break;
    case Kind::kFaults:
      controls.FaultText(rvproto::kMaxChunkText, &answer->faults);
      break;
    case Kind::kConfigure:
      if (!Configure(controls, session, request, answer)) {
        *answer =
            rvproto::ErrorFor(request.tag, ErrorCode::kConfigTooLarge, "configuration over 1 MiB");
      }
      break;
    case Kind::kStats:
      Stats(controls, counters, answer);
      break;
    case Kind::kSetTracing:
      controls.SetTracing(request.flag);
      break;
    // kHello and kCall never reach this switch; kinds with no case keep the bare answer
    // HandleRequest set (kind and tag).
    default:
      break;
  }
}

// A decoded request after the hello.
void Serve(Simulator& sim, SessionState& session, const ServerCounters& counters,
           const Request& request, Answer* answer) {
  if (request.kind == Kind::kCall) {
    // The function number is checked before Dispatch uses it.
    if (!rvsim::IsVideoFunction(request.call.function)) {
      *answer = rvproto::ErrorFor(request.tag, ErrorCode::kMalformed, "no such library function");
      return;
    }
    answer->call.function = request.call.function;
    answer->call.result = Dispatch(sim, session, request.call, &answer->call);
    return;
  }
  // A LocalControls is built per request over the shared simulator.
  rvsim::LocalControls controls(sim);
  ServeControl(controls, session, counters, request, answer);
}

}  // namespace

Outcome HandleRequest(Simulator& sim, SessionState& session, const ServerCounters& counters,
                      const uint8_t* payload, size_t size, Answer* answer) {
  Request request;
  const bool decoded = rvproto::DecodeRequest(payload, size, &request);
  // Counted before any check, so refused and malformed requests count too.
  ++session.callsServed;
  // Enforces the handshake: before the greeting only a hello passes, and after it a hello is
  // refused as a second one.
  if (!session.greeted || request.kind == Kind::kHello) {
    if (request.kind != Kind::kHello || session.greeted || !decoded) {
      session.lastCall = "hello";
      // Greeted gives "second hello"; not greeted but decoded means another kind came first; not
      // decoded gives "malformed hello".
      const char* why = session.greeted ? "second hello"
                        : decoded       ? "hello expected first"
                                        : "malformed hello";
      *answer = rvproto::ErrorFor(request.tag, ErrorCode::kNoHello, why);
      return Outcome::kClose;
    }
    // The client's version range must contain kVersion, or the connection closes.
    if (request.hello.lowestVersion > rvproto::kVersion ||
        request.hello.highestVersion < rvproto::kVersion) {
      *answer = rvproto::ErrorFor(request.tag, ErrorCode::kVersion, "this server speaks version 1");
      return Outcome::kClose;
    }
  }
  // Checked before decoding success, so an unknown kind gets kUnknownKind even when decoding
  // failed; the connection stays open.
  if (!IsRequestKind(request.kind)) {
    *answer = rvproto::ErrorFor(request.tag, ErrorCode::kUnknownKind, "unknown request kind");
    return Outcome::kContinue;
  }
  if (!decoded) {
    *answer = rvproto::ErrorFor(request.tag, ErrorCode::kMalformed, "malformed request");
    return Outcome::kContinue;
  }
  // Only requests that get served here get this answer; error answers take their kind and tag from
  // ErrorFor.
  answer->kind = request.kind;
  answer->tag = request.tag;
  if (request.kind == Kind::kHello) {
    session.greeted = true;
    session.lastCall = "hello";
    Hello(session, answer);
    return Outcome::kContinue;
  }
  // This name is what Info reports as the session's last call.
  session.lastCall = request.kind != Kind::kCall ? ControlName(request.kind)
                     : rvsim::IsVideoFunction(request.call.function)
                         ? kVideoFunctionNames[request.call.function]
                         : "?";
  Serve(sim, session, counters, request, answer);
  return Outcome::kContinue;
}

}  // namespace rvsimd
