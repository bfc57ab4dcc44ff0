/*
 * Keeps a map from "host:port" to the deadline until which that server is held off, guarded by one
 * mutex. MarkSilent sets the deadline one call timeout ahead, and MarkAnswered removes it. HeldOff
 * erases an expired entry when it reads it, so the next attempt probes the server afresh.
 */
#include "library/silent_servers.h"

#include "library/server_route.h"

namespace rvsim {

bool SilentServers::HeldOff(const std::string& server) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = heldUntil_.find(server);
  if (it == heldUntil_.end()) return false;
  if (MillisecondsLeft(it->second) > 0) return true;
  heldUntil_.erase(it);
  return false;
}

void SilentServers::MarkSilent(const std::string& server) {
  std::lock_guard<std::mutex> lock(mutex_);
  heldUntil_[server] = DeadlineIn(Settings().callTimeoutMs);
}

void SilentServers::MarkAnswered(const std::string& server) {
  std::lock_guard<std::mutex> lock(mutex_);
  heldUntil_.erase(server);
}

SilentServers& TheSilentServers() {
  static SilentServers servers;
  return servers;
}

}  // namespace rvsim
