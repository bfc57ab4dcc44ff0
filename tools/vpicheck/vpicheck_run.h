// The program: options read, the environment's search list taken, the check
// run and its report written; the exit status.
#pragma once

#include <ostream>

namespace vpicheck {

int RunVpicheck(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace vpicheck
