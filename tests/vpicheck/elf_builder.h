// Small synthetic ELF files for the site check's tests: a shared object (or
// another type) of either class exporting the functions asked for through a
// dynamic symbol table, as the Linux build's libraries do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpicheck_test {

struct ElfLayout {
  bool wide = sizeof(void*) == 8;  // ELFCLASS64
  uint16_t type = 3;               // ET_DYN
  uint16_t machine = sizeof(void*) == 8 ? 62 : 3;
  std::vector<std::string> exports;
};

std::vector<uint8_t> BuildElf(const ElfLayout& layout);

}  // namespace vpicheck_test
