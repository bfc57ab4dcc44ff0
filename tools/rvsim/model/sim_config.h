// The simulated server's configuration: accepted host names, video sources,
// the connection limit and standing faults, read from a small text format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/video_library.h"
#include "model/defaults.h"

namespace rvsim {

constexpr int kNameCapacity = kSourceNameSize;  // a source name and its NUL
constexpr int kMaxSources = 255;                // the source count travels in one byte

struct SourceEntry {
  int32_t id;
  std::string name;
};

// What a faulted call does: answer `result` without its work; answer after a
// delay (its work done); over the network, never answer, or lose the
// connection before or after its work.
enum class FaultKind : uint8_t { kResult = 0, kDelay = 1, kSilence = 2, kDrop = 3 };
enum class DropPoint : uint8_t { kBefore = 0, kAfter = 1 };

struct FaultSpec {
  std::string function;  // an NTRV function name, or "*"
  int from;              // 1 = the next call
  int count;             // < 0 = forever
  int32_t result;
  int perMillion = 0;  // > 0: each call fails with this chance in a million instead
  FaultKind kind = FaultKind::kResult;
  int delayMs = 0;   // kDelay
  int jitterMs = 0;  // kDelay: the delay varies by up to this much either way
  DropPoint drop = DropPoint::kBefore;
  std::string host{};  // only the calls of connections opened with this host name; "" all
  int seconds = 0;     // > 0: the rule clears itself this long after it was added
};

struct ServerConfig {
  std::vector<std::string> hosts;
  std::vector<SourceEntry> sources;
  int connectionLimit = kDefaultConnectionLimit;
  // Also serve, as a host name, the address a network client reached the
  // server on; off once the configuration names its hosts itself.
  bool servesReachedAddress = true;
  std::vector<FaultSpec> faults;
};

// Hosts "simulator" and "localhost", cameras "CAM1".."CAM6" with ids 101..106.
ServerConfig DefaultConfig();

// Parses `text`; on success fills `config` and returns true. On a malformed
// line returns false, leaves `config` alone and describes the line in `error`.
bool ParseConfig(const std::string& text, ServerConfig* config, std::string* error);

// The rules ParseConfig holds a text to, for a configuration built another
// way (the REST API's JSON): false, with `error` saying what is wrong, when a
// host name is empty or holds a blank, a source has no name, too long a name
// or another's id, there are too many sources, the limit is out of range or
// a fault names no library function.
bool CheckConfig(const ServerConfig& config, std::string* error);

// True for the names of the eighteen library functions.
bool IsLibraryFunction(const std::string& name);

}  // namespace rvsim
