// Servers that let a deadline pass without answering. One silent server must
// not hold a host's thread for a timeout per call: once a server has failed
// to answer in time, every further call, connect and hello to it fails at
// once, without a byte sent, until it answers again or the hold-off (one
// call timeout, RVSIM_CALL_TIMEOUT_MS) has passed; the next attempt after
// that probes it afresh. A connection refused at once marks nothing.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "library/client_socket.h"

namespace rvsim {

class SilentServers {
 public:
  // True while `server` ("host:port") is held off.
  bool HeldOff(const std::string& server);
  // `server` was silent until a deadline passed: held off from now on.
  void MarkSilent(const std::string& server);
  // `server` answered: no longer held off.
  void MarkAnswered(const std::string& server);

 private:
  std::mutex mutex_;
  std::map<std::string, Deadline> heldUntil_;
};

// The process's record.
SilentServers& TheSilentServers();

}  // namespace rvsim
