// vpicheck: checks a host's folder for the driver, its libraries and the
// stations' files.
#include <iostream>

#include "vpicheck/vpicheck_run.h"

int main(int argc, char** argv) {
  return vpicheck::RunVpicheck(argc, argv, std::cout, std::cerr);
}
