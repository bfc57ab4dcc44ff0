// vpihost: a host console for the driver.
#include <iostream>

#include "vpihost/console_platform.h"
#include "vpihost/console_run.h"

int main(int argc, char** argv) {
  vpihost::RunOptions options;
  std::string error;
  // Bad options print the error and the usage text, then exit with status 2 before anything is
  // loaded or the terminal is prepared.
  if (!vpihost::ParseRunOptions(argc, argv, &options, &error)) {
    std::cerr << "vpihost: " << error << "\n" << vpihost::UsageText();
    return vpihost::kExitCannotStart;
  }
  vpihost::PrepareTerminalOutput();
  return vpihost::RunConsole(options, std::cin, vpihost::InputIsTerminal(), std::cout, std::cerr);
}
