// Where a host name goes under each form of RVSIM_SERVER and RVSIM_PORT: a
// server named without a port is reached on the protocol's port, unless
// RVSIM_PORT names another; the open asks the server for the name it was
// reached by, whatever the station's file says.
#include "library/server_route.h"

#include <gtest/gtest.h>

#include "proto/protocol.h"

namespace nettest {
namespace {

struct RouteCase {
  const char* server;  // RVSIM_SERVER, null when unset
  const char* port;    // RVSIM_PORT, null when unset
  const char* hostName;
  bool network;
  const char* host;
  uint16_t wantPort;
  const char* openName;
};

TEST(ServerRoute, EachFormReachesItsServerAndPort) {
  const uint16_t standard = rvsim::kDefaultPort;
  const RouteCase cases[] = {
      {"wallserver", nullptr, "simulator", true, "wallserver", standard, "wallserver"},
      {"localhost", "5123", "simulator", true, "localhost", 5123, "localhost"},
      {"localhost", "0", "simulator", true, "localhost", standard, "localhost"},
      {"localhost", "65536", "simulator", true, "localhost", standard, "localhost"},
      {"localhost", "12ab", "simulator", true, "localhost", standard, "localhost"},
      {"10.1.2.3:4000", "5123", "simulator", true, "10.1.2.3", 4000, "10.1.2.3"},
      {"[::1]:4000", nullptr, "cam", true, "::1", 4000, "::1"},
      {nullptr, "5123", "wallserver:4000", true, "wallserver", 4000, "wallserver"},
      {nullptr, "5123", "[::1]:4000", true, "::1", 4000, "::1"},
      {nullptr, "5123", "simulator", false, "", 0, ""},
      {nullptr, nullptr, "wallserver:", false, "", 0, ""},
      {nullptr, nullptr, "wallserver:99999", false, "", 0, ""},
  };
  for (const RouteCase& c : cases) {
    const rvsim::NetworkSettings settings = rvsim::SettingsFrom(c.server, c.port, nullptr, nullptr);
    const rvsim::ServerRoute route = rvsim::RouteFor(c.hostName, settings);
    const std::string label = std::string(c.server ? c.server : "(unset)") + " / " +
                              (c.port ? c.port : "(unset)") + " / " + c.hostName;
    EXPECT_EQ(route.network, c.network) << label;
    EXPECT_EQ(route.host, c.host) << label;
    EXPECT_EQ(route.port, c.wantPort) << label;
    EXPECT_EQ(route.openName, c.openName) << label;
  }
}

TEST(ServerRoute, TheDefaultPortIsTheProtocolsOwn) {
  EXPECT_EQ(rvsim::kDefaultPort, 47470) << "the port every README and rvsimd name";
  EXPECT_EQ(rvsim::SettingsFrom(nullptr, nullptr, nullptr, nullptr).port, rvsim::kDefaultPort);
}

}  // namespace
}  // namespace nettest
