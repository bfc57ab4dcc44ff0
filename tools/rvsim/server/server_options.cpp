/*
 * Turns rvsimd's argv into a CommandLine. --help, -h and --version set flags and take no value.
 * Every other option takes the next argument as its value, and numeric values must pass
 * ParseNumber's inclusive range check. Parsing stops at the first bad argument and puts the reason
 * in `error`. kUsage is the help text shown with these options.
 */
#include "server/server_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace rvsimd {
namespace {

// Accepts only a whole decimal number inside [low, high]. strtol must consume every character and
// must not overflow. "12ab" stops at 'a' and fails, and "" leaves end at text and fails. On
// failure `value` keeps what the caller put there.
bool ParseNumber(const char* text, long low, long high, long* value) {
  // strtol sets errno only when it fails, so a value left over from an earlier call would make
  // valid input look bad.
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

}  // namespace

const char* const kUsage =
    "usage: rvsimd [--port N] [--listen ADDR] [--config FILE] [--max-connections N]\n"
    "              [--timeout MS] [--http-port PORT [--http-listen ADDR] [--http-name NAME]\n"
    "              [--token TOKEN]]\n"
    "       rvsimd --version | --help\n"
    "  --port N             TCP port (default 47470; 0 picks a free one)\n"
    "  --listen ADDR        address to listen on (default 127.0.0.1)\n"
    "  --config FILE        the simulator's configuration file (default: built-in server)\n"
    "  --max-connections N  TCP connections open at once (default 64); the simulated\n"
    "                       server's own limit of open video connections is its\n"
    "                       configuration's 'limit' (default 16)\n"
    "  --timeout MS         a frame half sent or an answer not taken for this long\n"
    "                       ends the connection (default 5000)\n";

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
  // Index 0 is the program name. Flags do not stop the loop, so "--help --port x" still ends in an
  // error.
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
      out->help = true;
      continue;
    }
    if (std::strcmp(option, "--version") == 0) {
      out->version = true;
      continue;
    }
    // Every option except the flags above needs a value, so a last option with nothing after it
    // fails here, whether it is known or not.
    if (i + 1 >= argc) {
      *error = std::string("unknown option or missing value: ") + option;
      return false;
    }
    // The value is taken before the option is matched, so an unknown option swallows the next
    // argument and the error shows both.
    const char* value = argv[++i];
    long number = 0;
    // A known option whose value is out of range falls through to "bad option". For example
    // "--port 70000" gives "bad option: --port 70000". Port 0 is accepted.
    if (std::strcmp(option, "--port") == 0 && ParseNumber(value, 0, 65535, &number)) {
      out->server.port = static_cast<uint16_t>(number);
    } else if (std::strcmp(option, "--listen") == 0) {
      out->server.listen = value;
    } else if (std::strcmp(option, "--config") == 0) {
      out->configFile = value;
    } else if (std::strcmp(option, "--max-connections") == 0 &&
               ParseNumber(value, 1, 100000, &number)) {
      out->server.maxConnections = static_cast<int>(number);
    } else if (std::strcmp(option, "--timeout") == 0 && ParseNumber(value, 1, 3600000, &number)) {
      out->server.stallTimeout = std::chrono::milliseconds(number);
    } else {
      *error = std::string("bad option: ") + option + " " + value;
      return false;
    }
  }
  return true;
}

}  // namespace rvsimd
