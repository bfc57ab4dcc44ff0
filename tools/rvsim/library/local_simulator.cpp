/*
 * Builds the process's single simulator on first use and configures it from the file named by
 * RVSIM_CONFIG, falling back to the built-in default when the variable is unset, empty or names a
 * file that cannot be used.
 */
#include "library/local_simulator.h"

#include <cstdio>
#include <cstdlib>

namespace rvsim {
namespace {

void ConfigureFromEnvironment(Simulator& sim) {
  std::lock_guard<ReadWriteLock> lock(sim.mutex);
  const char* path = std::getenv("RVSIM_CONFIG");
  if (path == nullptr || *path == '\0') {
    Configure(sim, nullptr);
    return;
  }
  if (ConfigureFromFile(sim, path)) return;
  // The file's error is saved before the default configuration runs and is put back afterwards, so
  // configError still names what went wrong with the file.
  const std::string error = sim.configError;
  Configure(sim, nullptr);
  sim.configError = error;
  std::fprintf(stderr, "rvsim: %s: %s; using the built-in server\n", path, error.c_str());
}

}  // namespace

Simulator& TheSimulator() {
  static Simulator* const sim = [] {
    auto* fresh = new Simulator;  // lives as long as the process: exports may run at exit
    ConfigureFromEnvironment(*fresh);
    return fresh;
  }();
  return *sim;
}

}  // namespace rvsim
