// The headers of a PE image (a Windows DLL or program): machine, flags, the
// optional header's kind, the data directories and the section table, and
// the mapping of a relative virtual address to its place in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vpicheck/byte_view.h"

namespace vpicheck {

constexpr uint16_t kPeMachineI386 = 0x014C;
constexpr uint16_t kPeMachineAmd64 = 0x8664;
constexpr uint16_t kPeFlagDll = 0x2000;
constexpr uint16_t kPeMagic32 = 0x10B;  // PE32: a 32-bit image
constexpr uint16_t kPeMagic64 = 0x20B;  // PE32+: a 64-bit image
constexpr int kPeExportDirectory = 0;
constexpr int kPeImportDirectory = 1;
constexpr int kPeResourceDirectory = 2;
constexpr int kPeDirectoryCount = 16;
constexpr uint16_t kPeMostSections = 96;  // the loader's own limit

struct PeSection {
  uint32_t virtualAddress;
  uint32_t virtualSize;
  uint32_t rawSize;
  uint32_t rawOffset;
};

struct PeDirectory {
  uint32_t rva;
  uint32_t size;
};

struct PeImage {
  uint16_t machine;
  uint16_t characteristics;
  uint16_t magic;
  uint32_t headersSize;
  PeDirectory directories[kPeDirectoryCount];
  std::vector<PeSection> sections;
};

// Reads the headers; false with the reason when `bytes` hold no PE image or
// its headers do not fit in the file.
bool ReadPeImage(const ByteView& bytes, PeImage* image, std::string* error);

// The file offset of `length` bytes at `rva`; false when they do not lie
// whole in the headers or in one section's data within the file.
bool RvaToOffset(const ByteView& bytes, const PeImage& image, uint32_t rva, uint32_t length,
                 uint64_t* offset);

// "i386", "x64 (AMD64)", "ARM64" or the number in hex.
std::string PeMachineName(uint16_t machine);

}  // namespace vpicheck
