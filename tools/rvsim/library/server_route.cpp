/*
 * Decides whether a host name is served in this process or by a network server, and with what
 * host, port and name to open. The settings are parsed once from environment texts through
 * NumberOr, which turns anything but a whole in-range decimal into that setting's default.
 * RouteFor checks the process-wide network switch first, then applies the configured server before
 * looking for a "host:port" in the name. SplitHostPort serves both routes, so the configured
 * server may carry its own port.
 */
#include "library/server_route.h"

#include <atomic>
#include <cstdlib>

#include "proto/protocol.h"

namespace rvsim {
namespace {

// A whole decimal number from `low` to `high`; `fallback` otherwise.
long NumberOr(const char* text, long low, long high, long fallback) {
  // The leading-digit test rejects signs and spaces that strtol would accept, so "-5" or " 80"
  // give the fallback.
  if (text == nullptr || *text < '0' || *text > '9') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Trailing text fails ("80x"), and so does a value out of range: "99999" as a port gives the
  // fallback.
  if (*end != '\0' || value < low || value > high) return fallback;
  return value;
}

// Starts true; atomic so it can be read and set without a lock.
std::atomic<bool> networkAllowed{true};

}  // namespace

NetworkSettings SettingsFrom(const char* server, const char* port, const char* connectTimeoutMs,
                             const char* callTimeoutMs) {
  NetworkSettings settings;
  settings.server = server == nullptr ? "" : server;
  settings.port = static_cast<uint16_t>(NumberOr(port, 1, 65535, kDefaultPort));
  settings.connectTimeoutMs =
      static_cast<int>(NumberOr(connectTimeoutMs, 1, kLongestTimeoutMs, kDefaultTimeoutMs));
  settings.callTimeoutMs =
      static_cast<int>(NumberOr(callTimeoutMs, 1, kLongestTimeoutMs, kDefaultTimeoutMs));
  return settings;
}

const NetworkSettings& Settings() {
  // A function-local static: the environment is read on the first call only, and later changes to
  // it are ignored.
  static const NetworkSettings settings =
      SettingsFrom(std::getenv("RVSIM_SERVER"), std::getenv("RVSIM_PORT"),
                   std::getenv("RVSIM_CONNECT_TIMEOUT_MS"), std::getenv("RVSIM_CALL_TIMEOUT_MS"));
  return settings;
}

bool SplitHostPort(const std::string& text, std::string* host, uint16_t* port) {
  // rfind splits at the last colon, so "[::1]:47470" keeps the colons inside the brackets; a colon
  // at 0 leaves no host.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  // Port 0 lies outside 1..65535, so it marks failure here.
  const long number = NumberOr(text.c_str() + colon + 1, 1, 65535, 0);
  if (number == 0) return false;
  std::string name = text.substr(0, colon);
  // "[::1]" becomes "::1"; "[]" is too short and stays as it is.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  *host = name;
  *port = static_cast<uint16_t>(number);
  return true;
}

ServerRoute RouteFor(const char* hostName) {
  if (!networkAllowed) return ServerRoute();
  return RouteFor(hostName, Settings());
}

ServerRoute RouteFor(const char* hostName, const NetworkSettings& settings) {
  ServerRoute route;
  if (hostName == nullptr) return route;
  if (!settings.server.empty()) {
    route.network = true;
    // A server set without a valid port, such as "simbox", takes RVSIM_PORT or its default.
    if (!SplitHostPort(settings.server, &route.host, &route.port)) {
      route.host = settings.server;
      route.port = settings.port;
    }
    // The open carries the server's own host, not hostName, whenever a server is set.
    route.openName = route.host;
    return route;
  }
  // On a failed split, host and port keep their defaults of empty and 0.
  route.network = SplitHostPort(hostName, &route.host, &route.port);
  if (route.network) route.openName = route.host;
  return route;
}

void SetNetworkAllowed(bool allowed) {
  networkAllowed = allowed;
}

}  // namespace rvsim
