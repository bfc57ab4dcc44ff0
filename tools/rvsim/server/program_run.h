// The programs' outermost frame: what escapes as an exception ends the
// program with its name and the reason on stderr and exit status 1.
#pragma once

namespace rvsimd {

using ProgramBody = int (*)(int argc, char** argv);

int RunProgram(const char* name, ProgramBody body, int argc, char** argv);

}  // namespace rvsimd
