// The simulator's own defaults, in one place: the port it serves on, how long
// the network library waits, the wall it draws and what a fresh server holds.
#pragma once

#include <cstdint>

namespace rvsim {

// The port a server listens on and a client reaches when none is named.
constexpr uint16_t kDefaultPort = 47470;

// How long the network library waits for a connect (with its hello) and for
// each call, unless the environment says otherwise; and the longest it accepts.
constexpr int kDefaultTimeoutMs = 2000;
constexpr int kLongestTimeoutMs = 600000;

// The wall the page draws: three columns and two rows of 640 x 480 regions.
constexpr int kWallColumns = 3;
constexpr int kWallRows = 2;
constexpr int kRegionWidth = 640;
constexpr int kRegionHeight = 480;

// A fresh server has one source per region of the wall.
constexpr int kDefaultSources = kWallColumns * kWallRows;

// Connections a server takes at once, unless its configuration says otherwise.
constexpr int kDefaultConnectionLimit = 16;
constexpr int kMaxConnectionLimit = 1024;

}  // namespace rvsim
