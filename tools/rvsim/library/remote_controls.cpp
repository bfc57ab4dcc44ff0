#include "library/remote_controls.h"

#include <algorithm>
#include <vector>

#include "library/network_handles.h"
#include "proto/fault_request.h"

namespace rvsim {
namespace {

using Lock = std::lock_guard<std::mutex>;
using rvproto::Kind;

rvproto::Request RequestOf(Kind kind) {
  rvproto::Request request;
  request.kind = kind;
  return request;
}

// A wall read page by page is only whole when every page has one revision;
// a wall that keeps changing is given as the last try read it.
constexpr int kWallTries = 3;

// The whole lines at the start of `text` that fit in `max` bytes.
std::string WholeLines(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  const size_t end = max == 0 ? std::string::npos : text.rfind('\n', max - 1);
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

int RemoteControls::Aim(const char* hostName) {
  Lock lock(mutex_);
  const ServerRoute route = RouteFor(hostName);
  if (!route.network) {
    active_ = false;
    return 0;
  }
  const std::string name = route.host + ":" + std::to_string(route.port);
  if (name != name_) {
    link_.Close();
    route_ = route;
    name_ = name;
  }
  active_ = true;
  if (link_.IsOpen()) {
    rvproto::Request request = RequestOf(Kind::kStats);
    rvproto::Answer answer;
    return AskLocked(request, &answer) ? 1 : -1;
  }
  return link_.Connect(route_.host, route_.port) ? 1 : -1;
}

std::string RemoteControls::ServerName() {
  Lock lock(mutex_);
  return active_ ? name_ : "";
}

bool RemoteControls::Ask(rvproto::Request& request, rvproto::Answer* answer) {
  Lock lock(mutex_);
  return AskLocked(request, answer);
}

bool RemoteControls::AskLocked(rvproto::Request& request, rvproto::Answer* answer) {
  const bool kept = link_.IsOpen();
  if (!kept && !link_.Connect(route_.host, route_.port)) return false;
  if (link_.Exchange(request, answer)) return true;
  if (!kept || !link_.Connect(route_.host, route_.port)) return false;
  return link_.Exchange(request, answer);
}

bool RemoteControls::Simple(Kind kind) {
  rvproto::Request request = RequestOf(kind);
  rvproto::Answer answer;
  return Ask(request, &answer);
}

bool RemoteControls::Configure(const char* text, std::string* error) {
  Lock lock(mutex_);
  configError_.clear();
  const int status = SendConfigLocked(text);
  if (status != 0 && configError_.empty()) {
    configError_ = "the video server " + name_ + " does not answer";
  }
  *error = configError_;
  return status == 0;
}

// A configuration goes in chunks; the server applies it with the last one.
int RemoteControls::SendConfigLocked(const char* text) {
  const std::string whole = text == nullptr ? "" : text;
  size_t at = 0;
  do {
    rvproto::Request request = RequestOf(Kind::kConfigure);
    request.text = whole.substr(at, rvproto::kMaxChunkText);
    at += request.text.size();
    request.flag = at >= whole.size();
    rvproto::Answer answer;
    if (!AskLocked(request, &answer)) return -1;
    if (answer.configure.applied) {
      configError_ = answer.configure.error;
      return answer.configure.status;
    }
  } while (at < whole.size());
  return -1;
}

bool RemoteControls::ConfigureWith(const ServerConfig&, std::string* error) {
  Lock lock(mutex_);
  configError_ = "the video server " + name_ + " takes a configuration as text only";
  *error = configError_;
  return false;
}

std::string RemoteControls::ConfigError() {
  Lock lock(mutex_);
  return configError_;
}

bool RemoteControls::CurrentConfig(ServerConfig*) {
  return false;
}

bool RemoteControls::Reset() {
  return Simple(Kind::kReset);
}

bool RemoteControls::AddFault(const FaultSpec& fault) {
  const bool extended =
      fault.kind != FaultKind::kResult || !fault.host.empty() || fault.seconds > 0;
  if (extended) return SendFault(Kind::kAddFaultRule, rvproto::FaultRequestOf(fault));
  if (fault.perMillion > 0) {
    return SendFault(Kind::kAddRandomFault,
                     {fault.function, 1, -1, fault.result, fault.perMillion});
  }
  return SendFault(Kind::kAddFault, {fault.function, fault.from, fault.count, fault.result, 0});
}

bool RemoteControls::AddRandomFault(const std::string& function, int perMillion, int32_t result) {
  return SendFault(Kind::kAddRandomFault, {function, 1, -1, result, perMillion});
}

bool RemoteControls::SendFault(Kind kind, const rvproto::FaultRequest& fault) {
  rvproto::Request request = RequestOf(kind);
  request.fault = fault;
  rvproto::Answer answer;
  return Ask(request, &answer);
}

bool RemoteControls::ClearFaults() {
  return Simple(Kind::kClearFaults);
}

bool RemoteControls::Faults(std::vector<FaultSpec>*) {
  return false;
}

bool RemoteControls::FaultText(size_t max, std::string* text) {
  rvproto::Request request = RequestOf(Kind::kFaults);
  rvproto::Answer answer;
  if (!Ask(request, &answer)) return false;
  *text = WholeLines(answer.faults, max);
  return true;
}

bool RemoteControls::ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) {
  Lock lock(mutex_);
  text->clear();
  *total = 0;
  while (text->size() < max) {
    rvproto::Request request = RequestOf(Kind::kTrace);
    request.offset = static_cast<uint32_t>(offset + text->size());
    rvproto::Answer answer;
    if (!AskLocked(request, &answer)) return false;
    *total = answer.trace.total;
    text->append(answer.trace.text, 0, max - text->size());
    if (answer.trace.text.empty() || offset + text->size() >= *total) break;
  }
  return true;
}

bool RemoteControls::ClearTrace() {
  return Simple(Kind::kClearTrace);
}

bool RemoteControls::SetTracing(bool on) {
  rvproto::Request request = RequestOf(Kind::kSetTracing);
  request.flag = on;
  rvproto::Answer answer;
  return Ask(request, &answer);
}

bool RemoteControls::Stats(SimStats* stats) {
  rvproto::Request request = RequestOf(Kind::kStats);
  rvproto::Answer answer;
  if (!Ask(request, &answer)) return false;
  *stats = {answer.stats.callCount, answer.stats.badHandleCalls, answer.stats.openWindows,
            answer.stats.tracing, answer.stats.revision};
  return true;
}

bool RemoteControls::WallLocked(std::vector<RvSimWindow>* windows, uint64_t* revision) {
  for (int attempt = 0; attempt < kWallTries; ++attempt) {
    windows->clear();
    bool whole = true;
    for (;;) {
      rvproto::Request request = RequestOf(Kind::kWall);
      request.offset = static_cast<uint32_t>(windows->size());
      rvproto::Answer answer;
      if (!AskLocked(request, &answer)) return false;
      if (windows->empty()) *revision = answer.wall.revision;
      whole = whole && answer.wall.revision == *revision;
      windows->insert(windows->end(), answer.wall.windows.begin(), answer.wall.windows.end());
      if (answer.wall.windows.empty() || windows->size() >= answer.wall.total) break;
    }
    if (whole) break;
  }
  return true;
}

bool RemoteControls::Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) {
  std::string server;
  {
    Lock lock(mutex_);
    if (!WallLocked(windows, revision)) return false;
    server = name_;
  }
  for (RvSimWindow& window : *windows) {
    const int32_t own = TheNetworkHandles().LocalHandleOf(server, window.handle);
    if (own != 0) window.handle = own;
  }
  return true;
}

RemoteControls& TheRemoteControls() {
  static RemoteControls* const controls = new RemoteControls;  // as TheNetworkHandles
  return *controls;
}

}  // namespace rvsim
