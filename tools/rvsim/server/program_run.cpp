/*
 * Runs a program body; a std::exception escaping it is printed as "name: reason" on stderr and
 * yields exit status 1.
 */
#include "server/program_run.h"

#include <cstdio>
#include <exception>

namespace rvsimd {

int RunProgram(const char* name, ProgramBody body, int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", name, failure.what());
    return 1;
  }
}

}  // namespace rvsimd
