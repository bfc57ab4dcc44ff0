/*
 * Loads the host libraries once per process from the test executable's directory, and gives each
 * test its own working directory. Libraries() keeps the loaded set in a function-local static.
 * ScratchDirectory changes the process's current directory, so files that tests write by relative
 * name land inside it for as long as it lives.
 */
#include "console_fixture.h"

#include <filesystem>
#include <random>
#include <sstream>

#include "vpihost/console_platform.h"

namespace consoletest {

namespace fs = std::filesystem;

const vpihost::HostLibraries& Libraries() {
  static vpihost::HostLibraries libraries = [] {
    vpihost::HostLibraries loaded;
    const vpihost::LibraryPaths paths =
        vpihost::FindLibraryPaths(vpihost::ExecutableDirectory(), "");
    std::string error;
    std::vector<std::string> warnings;
    // Load errors and warnings are dropped. A null vpiMain is the only sign of failure, and the
    // fixtures assert on it.
    if (!vpihost::LoadHostLibraries(paths, &loaded, &error, &warnings)) {
      loaded.vpiMain = nullptr;
    }
    return loaded;
  }();
  return libraries;
}

ScratchDirectory::ScratchDirectory() {
  static int counter = 0;
  previous_ = fs::current_path().string();
  // A random number joined with a per-process counter names the directory, so two scratch
  // directories in one process never share a name.
  const fs::path dir = fs::current_path() / "console-scratch" /
                       (std::to_string(std::random_device{}()) + "-" + std::to_string(++counter));
  fs::create_directories(dir);
  fs::current_path(dir);
  path_ = dir.string();
}

ScratchDirectory::~ScratchDirectory() {
  // Only the working directory is restored; the scratch directory and its files stay on disk.
  fs::current_path(previous_);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace consoletest
