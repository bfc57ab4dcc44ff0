/*
 * Parses a PE image's headers into a PeImage: the MZ header leads to the PE signature, then the
 * file header, the optional header, its data directories and the section table. Each read goes
 * through ByteView, and a short read stops parsing with a reason. RvaToOffset then uses the
 * headers size and the sections' raw data to turn an address into a file offset, which the table
 * readers rely on for every access.
 */
#include "vpicheck/pe_image.h"

#include <cstdio>

namespace vpicheck {
namespace {

constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
// Each section header is 40 bytes; ReadSection takes the virtual size, virtual address, raw size
// and raw offset from its offsets 8 to 20.
constexpr uint64_t kSectionHeaderSize = 40;

bool ReadSection(const ByteView& bytes, uint64_t at, PeSection* section) {
  return bytes.U32(at + 8, &section->virtualSize) && bytes.U32(at + 12, &section->virtualAddress) &&
         bytes.U32(at + 16, &section->rawSize) && bytes.U32(at + 20, &section->rawOffset);
}

bool ReadDirectories(const ByteView& bytes, uint64_t optional, PeImage* image, std::string* error) {
  // The directory count sits 16 bytes further in a PE32+ header, whose wider fields push it from
  // 92 to 108.
  const uint64_t countAt = optional + (image->magic == kPeMagic64 ? 108 : 92);
  uint32_t count = 0;
  if (!bytes.U32(countAt, &count)) {
    *error = "the optional header is cut short";
    return false;
  }
  for (uint32_t index = 0; index < kPeDirectoryCount; ++index) {
    PeDirectory& directory = image->directories[index];
    directory = PeDirectory{0, 0};
    // Directories past the header's count stay {0, 0}, so the table readers see an rva of 0 and
    // treat that table as absent.
    if (index >= count) continue;
    // Each directory is 8 bytes, an rva then a size, right after the count.
    const uint64_t at = countAt + 4 + 8ull * index;
    if (!bytes.U32(at, &directory.rva) || !bytes.U32(at + 4, &directory.size)) {
      *error = "the data directories are cut short";
      return false;
    }
  }
  return true;
}

bool ReadSections(const ByteView& bytes, uint64_t first, uint16_t count, PeImage* image,
                  std::string* error) {
  // Rejecting a large count before the loop bounds the reads and the vector's growth however big
  // the header's number is.
  if (count > kPeMostSections) {
    *error = "the header claims " + std::to_string(count) + " sections";
    return false;
  }
  image->sections.clear();
  for (uint16_t index = 0; index < count; ++index) {
    PeSection section{};
    // The table starts where the header says its optional header ends, so a claimed optionalSize
    // is followed even when it differs from the usual one.
    if (!ReadSection(bytes, first + kSectionHeaderSize * index, &section)) {
      *error = "the section table is cut short";
      return false;
    }
    image->sections.push_back(section);
  }
  return true;
}

bool InSpan(uint32_t rva, uint32_t length, uint32_t start, uint32_t size) {
  // Subtractions instead of rva + length keep the test from wrapping; with start 0x1000 and size
  // 0x200, rva 0x11F0 fits a length of 0x10 but not 0x11.
  return rva >= start && rva - start <= size && length <= size - (rva - start);
}

}  // namespace

bool ReadPeImage(const ByteView& bytes, PeImage* image, std::string* error) {
  uint16_t mz = 0;
  uint32_t peAt = 0;
  uint32_t signature = 0;
  // The offset of the PE signature is read from 0x3C, once the first two bytes have matched the MZ
  // value.
  if (!bytes.U16(0, &mz) || mz != 0x5A4D || !bytes.U32(0x3C, &peAt)) {
    *error = "not a Windows image (no MZ header)";
    return false;
  }
  if (!bytes.U32(peAt, &signature) || signature != kPeSignature) {
    *error = "not a PE image (no PE signature where the MZ header points)";
    return false;
  }
  // Widened to 64 bits so a peAt near the top of the 32-bit range cannot wrap when the header
  // offsets are added.
  const uint64_t coff = static_cast<uint64_t>(peAt) + 4;
  uint16_t sectionCount = 0;
  uint16_t optionalSize = 0;
  if (!bytes.U16(coff, &image->machine) || !bytes.U16(coff + 2, &sectionCount) ||
      !bytes.U16(coff + 16, &optionalSize) || !bytes.U16(coff + 18, &image->characteristics)) {
    *error = "the file header is cut short";
    return false;
  }
  const uint64_t optional = coff + 20;
  // The headers size is read at offset 60 in both optional header kinds, before the kind is
  // checked.
  if (!bytes.U16(optional, &image->magic) || !bytes.U32(optional + 60, &image->headersSize)) {
    *error = "the optional header is cut short";
    return false;
  }
  if (image->magic != kPeMagic32 && image->magic != kPeMagic64) {
    *error = "unknown optional header kind";
    return false;
  }
  return ReadDirectories(bytes, optional, image, error) &&
         ReadSections(bytes, optional + optionalSize, sectionCount, image, error);
}

bool RvaToOffset(const ByteView& bytes, const PeImage& image, uint32_t rva, uint32_t length,
                 uint64_t* offset) {
  // Addresses inside the headers map one to one to file offsets.
  if (InSpan(rva, length, 0, image.headersSize)) {
    *offset = rva;
    return bytes.Has(*offset, length);
  }
  for (const PeSection& section : image.sections) {
    // The section's rawSize, not its virtualSize, bounds the match, so a span that lies partly in
    // memory not backed by file data does not map.
    if (!InSpan(rva, length, section.virtualAddress, section.rawSize)) continue;
    *offset = static_cast<uint64_t>(section.rawOffset) + (rva - section.virtualAddress);
    return bytes.Has(*offset, length);
  }
  return false;
}

std::string PeMachineName(uint16_t machine) {
  if (machine == kPeMachineI386) return "i386";
  if (machine == kPeMachineAmd64) return "x64 (AMD64)";
  if (machine == 0xAA64) return "ARM64";
  char text[16];
  // An unknown machine is shown as four hex digits, so 0x1C0 gives "0x01C0".
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(machine));
  return text;
}

}  // namespace vpicheck
