/*
 * Finds the likely cause of a failed open by repeating the contact with Boost.Asio. The host name
 * is split into host and port and resolved synchronously. When a port is given, it is connected to
 * asynchronously, with the io_context run for a bounded time. The outcome then selects a cause
 * sentence and a fix. The fix table is indexed by the outcome's enumerator value, so it depends on
 * ProbeOutcome's order.
 */
#include "vpicheck/connect_probe.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>
#include <iterator>

namespace vpicheck {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// "host:port", "[v6]:port" or a bare name.
void SplitName(const std::string& name, std::string* host, std::string* port) {
  const size_t colon = name.rfind(':');
  const bool bracketed = !name.empty() && name[0] == '[';
  const size_t close = name.find(']');
  // A bracketed form keeps the colons inside the brackets: "[::1]:8000" gives host "::1" and port
  // "8000", and "[::1]" gives an empty port.
  if (bracketed && close != std::string::npos) {
    *host = name.substr(1, close - 1);
    *port = close + 1 < name.size() && name[close + 1] == ':' ? name.substr(close + 2) : "";
    return;
  }
  // A second colon, as in an unbracketed "fe80::1", makes find and rfind differ, so the whole name
  // becomes a bare host with no port.
  if (colon == std::string::npos || name.find(':') != colon) {
    *host = name;
    port->clear();
    return;
  }
  *host = name.substr(0, colon);
  *port = name.substr(colon + 1);
}

// The handler only sets done and records the error code. restart clears a stopped state left by
// earlier work, so run_for can run the handler within timeoutMs.
ProbeOutcome TryConnect(asio::io_context& io, const tcp::resolver::results_type& endpoints,
                        int timeoutMs) {
  tcp::socket socket(io);
  bool done = false;
  boost::system::error_code result;
  asio::async_connect(socket, endpoints,
                      [&](const boost::system::error_code& error, const tcp::endpoint&) {
                        done = true;
                        result = error;
                      });
  io.restart();
  io.run_for(std::chrono::milliseconds(timeoutMs));
  if (!done) {
    // Cancelled, and its handler run here while what it writes still lives.
    socket.close();
    io.restart();
    io.run();
    // A timeout counts as no answer.
    return ProbeOutcome::kNoAnswer;
  }
  if (!result) return ProbeOutcome::kAccepted;
  // Only a refusal is told apart; every other connect error is reported as no answer.
  return result == asio::error::connection_refused ? ProbeOutcome::kRefused
                                                   : ProbeOutcome::kNoAnswer;
}

}  // namespace

ProbeResult ProbeServer(const std::string& hostName, int timeoutMs) {
  // Starts as kNameUnknown, so any resolve failure returns the result without setting it again.
  ProbeResult probe{ProbeOutcome::kNameUnknown, "", ""};
  SplitName(hostName, &probe.host, &probe.port);
  asio::io_context io;
  tcp::resolver resolver(io);
  boost::system::error_code failure;
  const auto endpoints =
      resolver.resolve(probe.host, probe.port.empty() ? "0" : probe.port, failure);
  if (failure || endpoints.empty()) return probe;
  probe.outcome =
      probe.port.empty() ? ProbeOutcome::kResolved : TryConnect(io, endpoints, timeoutMs);
  return probe;
}

std::string ProbeCause(const ProbeResult& probe) {
  const std::string where = probe.port.empty() ? probe.host : probe.host + ":" + probe.port;
  switch (probe.outcome) {
    case ProbeOutcome::kNameUnknown:
      return "name unknown: " + probe.host + " does not resolve";
    case ProbeOutcome::kRefused:
      return "refused: " + probe.host + " answers, but nothing listens on port " + probe.port;
    case ProbeOutcome::kNoAnswer:
      // The text uses the constant in whole seconds, so 2000 gives "2 s".
      return "nothing answers at " + where + " within " + std::to_string(kProbeTimeoutMs / 1000) +
             " s";
    case ProbeOutcome::kAccepted:
      return where + " accepts connections, but its server refused the open";
    case ProbeOutcome::kResolved:
      return probe.host + " resolves, but the video library could not open it";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

std::string ProbeFix(const ProbeResult& probe) {
  // By outcome, in the order of ProbeOutcome.
  static constexpr const char* kFixes[] = {
      "check the HostName line's spelling, or the site's name service (DNS, hosts file)",
      "start the video server, or correct the port in the HostName line",
      "check that the server is on and reachable from here (network, firewall)",
      "the server does not serve that name or is full: see its log",
      "check that the video server is on and serves that name (see its log)",
  };
  // An out-of-range outcome gives an empty fix.
  const auto index = static_cast<size_t>(probe.outcome);
  return index < std::size(kFixes) ? kFixes[index] : "";
}

}  // namespace vpicheck
