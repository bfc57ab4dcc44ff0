// Small synthetic PE images for the site check's tests: a 32- or 64-bit
// DLL or program with the exports, imports and version resource asked for,
// laid out as a linker would (one section holding every table).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vpicheck_test {

struct PeLayout {
  uint16_t machine = 0x014C;  // i386
  bool wide = false;          // PE32+
  bool dll = true;
  std::vector<std::string> exports;
  std::vector<std::pair<std::string, std::vector<std::string>>> imports;  // "#N": by ordinal
  std::string productName;  // empty: no version resource
  std::string productVersion;
};

std::vector<uint8_t> BuildPe(const PeLayout& layout);

// The eighteen video functions, and the host library's four.
std::vector<std::string> VideoExports();
std::vector<std::string> HostExports();

// A 32-bit driver image as the site expects it: VpiMain, QELPRO.dll's four
// functions imported, the version resource of `version`.
PeLayout DriverLayout(const std::string& version);

}  // namespace vpicheck_test
