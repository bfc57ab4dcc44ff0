// What the site check needs of an ELF file (the Linux build's libraries): its
// class, type and machine, and the functions its dynamic symbol table
// exports, read with bounded, checked reads through the section headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vpicheck/byte_view.h"

namespace vpicheck {

constexpr uint8_t kElfClass32 = 1;
constexpr uint8_t kElfClass64 = 2;
constexpr uint16_t kElfSharedObject = 3;  // ET_DYN
constexpr uint16_t kElfMostSections = 4096;
constexpr uint64_t kElfMostSymbols = 1u << 20;

struct ElfFile {
  uint8_t elfClass = 0;
  uint16_t type = 0;
  uint16_t machine = 0;
  // Defined, global or weak, default or protected visibility.
  std::vector<std::string> exports;
};

// False with the reason when `bytes` hold no little-endian ELF file or its
// tables point outside it.
bool ReadElfFile(const ByteView& bytes, ElfFile* elf, std::string* error);

// "x86-64", "i386", "AArch64" or the number.
std::string ElfMachineName(uint16_t machine);

}  // namespace vpicheck
