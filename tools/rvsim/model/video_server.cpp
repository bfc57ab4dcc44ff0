/*
 * Keeps the simulated server's open connections in opening order, each a window with its owner and
 * the host name it was opened with, and answers lookups by handle and owner. Open asks Refusal
 * first: an unaccepted host, a full connection limit or spent handles give -1 and a message.
 * Otherwise handles count up from kFirstHandle and are not reused until Reset. Every lookup
 * matches both handle and owner, so a handle held by another owner is not found.
 */
#include "model/video_server.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace rvsim {
namespace {

// Host names compare without regard to case, as names on a network do.
bool SameHost(const char* a, const char* b) {
  // The loop stops when either name ends, and both must end together: "LocalHost" matches
  // "localhost", "local" does not.
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

RvSimWindow FreshWindow(int32_t handle) {
  RvSimWindow window;
  // Zeroing first leaves the unused bytes of sourceName and caption at 0, which SameWindow's
  // memcmp over the whole arrays compares.
  std::memset(&window, 0, sizeof window);
  window.handle = handle;
  window.sourceId = -1;
  window.brightness = kDefaultPicture;
  window.contrast = kDefaultPicture;
  window.saturation = kDefaultPicture;
  window.state = RVSIM_HIDDEN;
  return window;
}

}  // namespace

bool SameWindow(const RvSimWindow& a, const RvSimWindow& b) {
  // Field by field rather than one memcmp, so struct padding plays no part; the text arrays
  // compare whole, bytes after the NUL included.
  return a.handle == b.handle && a.sourceId == b.sourceId &&
         std::memcmp(a.sourceName, b.sourceName, sizeof a.sourceName) == 0 && a.x == b.x &&
         a.y == b.y && a.width == b.width && a.height == b.height && a.zoomX == b.zoomX &&
         a.zoomY == b.zoomY && a.zoomWidth == b.zoomWidth && a.zoomHeight == b.zoomHeight &&
         a.zOrder == b.zOrder && std::memcmp(a.caption, b.caption, sizeof a.caption) == 0 &&
         a.colorKey == b.colorKey && a.insertionMode == b.insertionMode &&
         a.brightness == b.brightness && a.contrast == b.contrast && a.saturation == b.saturation &&
         a.hue == b.hue && a.state == b.state;
}

void VideoServer::Reset(const ServerConfig& config) {
  config_ = config;
  connections_.clear();
  nextHandle_ = kFirstHandle;
}

// A null host is never accepted; the reached address counts only when it is switched on and
// non-empty.
bool VideoServer::AcceptsHost(const char* hostName, const char* reachedAs) const {
  if (hostName == nullptr) return false;
  for (const std::string& host : config_.hosts) {
    if (SameHost(host.c_str(), hostName)) return true;
  }
  return config_.servesReachedAddress && reachedAs != nullptr && *reachedAs != '\0' &&
         SameHost(reachedAs, hostName);
}

// "" means the open may go ahead. The checks run in order host, limit, handles, so a limit of 0
// refuses every accepted host. The INT32_MAX check keeps nextHandle_++ in Open from overflowing.
std::string VideoServer::Refusal(const char* hostName, const char* reachedAs) const {
  if (!AcceptsHost(hostName, reachedAs)) {
    std::string served;
    for (const std::string& host : config_.hosts) served += (served.empty() ? "" : ", ") + host;
    if (config_.servesReachedAddress && reachedAs != nullptr && *reachedAs != '\0') {
      served += (served.empty() ? "" : ", ") + std::string(reachedAs);
    }
    return std::string("unknown host name \"") + (hostName == nullptr ? "(null)" : hostName) +
           "\" (served: " + served + ")";
  }
  if (OpenCount() >= config_.connectionLimit) {
    return "connection limit reached: " + std::to_string(OpenCount()) + " open, limit " +
           std::to_string(config_.connectionLimit) + " (the configuration's 'limit' line)";
  }
  if (nextHandle_ == INT32_MAX) return "every handle of this configuration is spent";
  return "";
}

int32_t VideoServer::Open(const char* hostName, Owner owner, const OpenContext* context) {
  const char* reachedAs = context == nullptr ? nullptr : context->reachedAs;
  const std::string refusal = Refusal(hostName, reachedAs);
  if (!refusal.empty()) {
    // The message reaches the caller only when a context with somewhere to put it was given.
    if (context != nullptr && context->refusal != nullptr) *context->refusal = refusal;
    return -1;
  }
  connections_.push_back({FreshWindow(nextHandle_), owner, hostName == nullptr ? "" : hostName});
  return nextHandle_++;
}

bool VideoServer::Close(int32_t handle, Owner owner) {
  for (auto it = connections_.begin(); it != connections_.end(); ++it) {
    if (it->window.handle == handle && it->owner == owner) {
      connections_.erase(it);
      return true;
    }
  }
  return false;
}

int VideoServer::CloseAllOf(Owner owner) {
  const size_t before = connections_.size();
  connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                    [owner](const Connection& c) { return c.owner == owner; }),
                     connections_.end());
  // The count of connections removed, 0 when the owner held none.
  return static_cast<int>(before - connections_.size());
}

const char* VideoServer::HostOf(int32_t handle, Owner owner) const {
  for (const Connection& connection : connections_) {
    if (connection.window.handle == handle && connection.owner == owner) {
      // The pointer lives in the connection's string and stays good only until connections_
      // changes.
      return connection.host.c_str();
    }
  }
  return nullptr;
}

// The pointer points into connections_; opening or closing a connection may invalidate it, which
// is why ServeWindowCall looks the window up again after its work.
RvSimWindow* VideoServer::Window(int32_t handle, Owner owner) {
  for (Connection& connection : connections_) {
    if (connection.window.handle == handle && connection.owner == owner) return &connection.window;
  }
  return nullptr;
}

std::vector<int32_t> VideoServer::HandlesOf(Owner owner) const {
  std::vector<int32_t> handles;
  for (const Connection& connection : connections_) {
    if (connection.owner == owner) handles.push_back(connection.window.handle);
  }
  return handles;
}

const SourceEntry* VideoServer::SourceById(int32_t id) const {
  for (const SourceEntry& source : config_.sources) {
    if (source.id == id) return &source;
  }
  return nullptr;
}

// Copies at most `capacity` windows, none when `windows` is null, and always returns the full open
// count so a caller can size its buffer.
int VideoServer::Wall(RvSimWindow* windows, int capacity) const {
  const int open = OpenCount();
  for (int i = 0; i < open && i < capacity && windows != nullptr; ++i) {
    windows[i] = connections_[i].window;
  }
  return open;
}

}  // namespace rvsim
