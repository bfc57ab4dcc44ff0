// The likely cause of an open that failed, found by trying the server named
// in the host name ourselves: "host:port" (or "[v6]:port") is resolved and
// connected to over TCP; a bare name is only resolved.
#pragma once

#include <string>

namespace vpicheck {

enum class ProbeOutcome {
  kNameUnknown,  // the name does not resolve
  kRefused,      // the machine answers, nothing listens on the port
  kNoAnswer,     // no answer within the timeout (off, unreachable, filtered)
  kAccepted,     // something listens on the port
  kResolved,     // a bare name that resolves (no port to try)
};

struct ProbeResult {
  ProbeOutcome outcome;
  std::string host;
  std::string port;  // empty for a bare name
};

constexpr int kProbeTimeoutMs = 2000;

ProbeResult ProbeServer(const std::string& hostName, int timeoutMs);

// The cause and the fix to show for `probe`.
std::string ProbeCause(const ProbeResult& probe);
std::string ProbeFix(const ProbeResult& probe);

}  // namespace vpicheck
