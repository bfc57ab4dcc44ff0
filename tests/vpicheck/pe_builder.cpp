/*
 * Builds a small PE image in memory: headers filling the first 0x200 bytes, then one section
 * mapped at RVA 0x1000 that holds the export directory, the import descriptors and the version
 * resource, each only when the layout asks for it. Blob grows the section's bytes with 4-byte
 * aligned reservations and turns offsets into RVAs. Each Place function reports its table's RVA so
 * that BuildPe can fill the data directories. WriteHeaders runs last because it needs the finished
 * section size.
 */
#include "pe_builder.h"

#include <algorithm>
#include <string>

#include "core/video_library.h"

namespace vpicheck_test {
namespace {

constexpr uint32_t kSectionRva = 0x1000;
// The headers are exactly kSectionFile bytes long and the section starts there, so a file offset
// is RVA - 0x1000 + 0x200.
constexpr uint32_t kSectionFile = 0x200;

// These write little-endian; Put32 and Put64 are built from Put16, and the vector must already be
// long enough.
void Put16(std::vector<uint8_t>* out, size_t at, uint32_t value) {
  (*out)[at] = static_cast<uint8_t>(value);
  (*out)[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>* out, size_t at, uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

void Put64(std::vector<uint8_t>* out, size_t at, uint64_t value) {
  Put32(out, at, static_cast<uint32_t>(value));
  Put32(out, at + 4, static_cast<uint32_t>(value >> 32));
}

// The section's bytes, growing; each piece's RVA is known when placed.
struct Blob {
  std::vector<uint8_t> bytes;
  uint32_t Rva(size_t at) const { return kSectionRva + static_cast<uint32_t>(at); }
  // Pads to a 4-byte boundary, appends zeros and returns the offset; offsets stay valid as the
  // vector grows, unlike iterators or pointers into it.
  size_t Reserve(size_t size) {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    const size_t at = bytes.size();
    bytes.resize(at + size, 0);
    return at;
  }
  // The reserve's extra zero byte is the string's terminator.
  size_t Text(const std::string& text) {
    const size_t at = Reserve(text.size() + 1);
    for (size_t index = 0; index < text.size(); ++index)
      bytes[at + index] = static_cast<uint8_t>(text[index]);
    return at;
  }
};

// UTF-16LE for ASCII text, with a two-byte terminator: "ab" gives 61 00 62 00 00 00.
std::vector<uint8_t> Wide(const std::string& text) {
  std::vector<uint8_t> out;
  for (char c : text) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

void Pad4(std::vector<uint8_t>* out) {
  while (out->size() % 4 != 0) out->push_back(0);
}

// A version block: length, value length, type, key, value, children.
std::vector<uint8_t> VersionBlock(const std::string& key, const std::vector<uint8_t>& value,
                                  uint16_t valueLength, uint16_t type,
                                  const std::vector<std::vector<uint8_t>>& children) {
  // The six header bytes are filled last, once the whole block with its children is known.
  std::vector<uint8_t> out(6, 0);
  const std::vector<uint8_t> wideKey = Wide(key);
  out.insert(out.end(), wideKey.begin(), wideKey.end());
  Pad4(&out);
  out.insert(out.end(), value.begin(), value.end());
  for (const std::vector<uint8_t>& child : children) {
    Pad4(&out);
    out.insert(out.end(), child.begin(), child.end());
  }
  // The length is taken after the children, so it includes the padding between them but not any
  // padding a parent adds after the block.
  Put16(&out, 0, static_cast<uint32_t>(out.size()));
  Put16(&out, 2, valueLength);
  Put16(&out, 4, type);
  return out;
}

std::vector<uint8_t> VersionString(const std::string& key, const std::string& value) {
  const std::vector<uint8_t> wide = Wide(value);
  // For text (type 1) the value length counts characters including the terminator: "2.3.4" gives
  // 6.
  return VersionBlock(key, wide, static_cast<uint16_t>(value.size() + 1), 1, {});
}

std::vector<uint8_t> VersionResource(const PeLayout& layout) {
  // Offset 4 is the structure version; offset 8 is the high file-version word, where 0x10000 reads
  // as 1.0, and the low word stays zero, giving 1.0.0.0.
  std::vector<uint8_t> fixed(52, 0);
  Put32(&fixed, 0, 0xFEEF04BDu);
  Put32(&fixed, 4, 0x10000);
  Put32(&fixed, 8, 0x10000);  // 1.0.0.0
  // FileVersion and ProductVersion both take productVersion.
  const std::vector<uint8_t> table =
      VersionBlock("040904B0", {}, 0, 1,
                   {VersionString("FileVersion", layout.productVersion),
                    VersionString("ProductName", layout.productName),
                    VersionString("ProductVersion", layout.productVersion)});
  const std::vector<uint8_t> strings = VersionBlock("StringFileInfo", {}, 0, 1, {table});
  return VersionBlock("VS_VERSION_INFO", fixed, 52, 0, {strings});
}

void PlaceExports(const PeLayout& layout, Blob* blob, uint32_t* rva) {
  // Only NumberOfFunctions (20), NumberOfNames (24) and AddressOfNames (32) are set; the function
  // and ordinal table RVAs stay zero.
  const size_t directory = blob->Reserve(40);
  // The name pointer table is reserved before the strings, so each name lands after it and its RVA
  // can be stored in its slot.
  const size_t names = blob->Reserve(4 * layout.exports.size());
  Put32(&blob->bytes, directory + 20, static_cast<uint32_t>(layout.exports.size()));
  Put32(&blob->bytes, directory + 24, static_cast<uint32_t>(layout.exports.size()));
  Put32(&blob->bytes, directory + 32, blob->Rva(names));
  for (size_t index = 0; index < layout.exports.size(); ++index) {
    const size_t name = blob->Text(layout.exports[index]);
    Put32(&blob->bytes, names + 4 * index, blob->Rva(name));
  }
  *rva = blob->Rva(directory);
}

void PlaceImports(const PeLayout& layout, Blob* blob, uint32_t* rva) {
  // One 20-byte descriptor per library plus an all-zero one that ends the list.
  const size_t descriptors = blob->Reserve(20 * (layout.imports.size() + 1));
  const size_t step = layout.wide ? 8 : 4;
  for (size_t index = 0; index < layout.imports.size(); ++index) {
    const auto& import = layout.imports[index];
    // One thunk per function plus a zero entry that ends the array.
    const size_t thunks = blob->Reserve(step * (import.second.size() + 1));
    for (size_t entry = 0; entry < import.second.size(); ++entry) {
      const std::string& function = import.second[entry];
      uint64_t value = 0;
      // "#N" imports by ordinal: the top bit is set along with the number, so "#23" in a 32-bit
      // image gives 0x80000017.
      if (function[0] == '#') {
        value = std::stoul(function.substr(1)) | (layout.wide ? (1ull << 63) : (1ull << 31));
      } else {
        // A hint/name entry: a 2-byte hint left zero, the name, then a terminating zero.
        const size_t hint = blob->Reserve(2 + function.size() + 1);  // hint, then the name
        std::copy(function.begin(), function.end(),
                  blob->bytes.begin() + static_cast<long>(hint) + 2);
        value = blob->Rva(hint);
      }
      if (layout.wide) {
        Put64(&blob->bytes, thunks + step * entry, value);
      } else {
        Put32(&blob->bytes, thunks + step * entry, static_cast<uint32_t>(value));
      }
    }
    const size_t at = descriptors + 20 * index;
    // OriginalFirstThunk (offset 0) and FirstThunk (offset 16) point at the same array; the
    // library name's RVA goes at offset 12.
    Put32(&blob->bytes, at, blob->Rva(thunks));
    Put32(&blob->bytes, at + 12, blob->Rva(blob->Text(import.first)));
    Put32(&blob->bytes, at + 16, blob->Rva(thunks));
  }
  *rva = blob->Rva(descriptors);
}

// The resource tree (type 16, name 1, language 0x409) and the version data
// last, so that the image ends with it.
void PlaceVersion(const PeLayout& layout, Blob* blob, uint32_t* rva, uint32_t* size) {
  // Three levels, each a 16-byte directory with one 8-byte entry (72 bytes), then the 16-byte data
  // entry at root + 72.
  const size_t root = blob->Reserve(16 + 8 + 16 + 8 + 16 + 8 + 16);
  // Offsets inside the resource tree are relative to root, not RVAs.
  const uint32_t base = static_cast<uint32_t>(root);
  for (int level = 0; level < 3; ++level) {
    const size_t directory = root + 24 * static_cast<size_t>(level);
    Put16(&blob->bytes, directory + 14, 1);
    const uint32_t id = level == 0 ? 16 : level == 1 ? 1 : 0x409;
    Put32(&blob->bytes, directory + 16, id);
    const uint32_t next = static_cast<uint32_t>(directory + 24) - base;
    // The high bit marks a subdirectory for levels 0 and 1, while level 2 points at the data
    // entry; level 0 gives 24 | 0x80000000.
    Put32(&blob->bytes, directory + 20, level < 2 ? (next | 0x80000000u) : next);
  }
  const std::vector<uint8_t> data = VersionResource(layout);
  const size_t at = blob->Reserve(data.size());
  std::copy(data.begin(), data.end(), blob->bytes.begin() + static_cast<long>(at));
  const size_t entry = root + 72;
  // Unlike the tree's offsets, the data entry holds a real RVA, followed by the data's size.
  Put32(&blob->bytes, entry, blob->Rva(at));
  Put32(&blob->bytes, entry + 4, static_cast<uint32_t>(data.size()));
  *rva = blob->Rva(root);
  *size = static_cast<uint32_t>(blob->bytes.size() - root);
}

void WriteHeaders(const PeLayout& layout, uint32_t sectionSize, const uint32_t (&directories)[3][2],
                  std::vector<uint8_t>* out) {
  // Layout: MZ, e_lfanew 0x40 at 0x3C, PE signature at 0x40, COFF header at 0x44, optional header
  // at 0x58, then the section header.
  out->assign(kSectionFile, 0);
  Put16(out, 0, 0x5A4D);
  Put32(out, 0x3C, 0x40);
  Put32(out, 0x40, 0x00004550);
  const size_t coff = 0x44;
  const uint16_t optionalSize = layout.wide ? 240 : 224;
  Put16(out, coff, layout.machine);
  Put16(out, coff + 2, 1);
  Put16(out, coff + 16, optionalSize);
  // 0x0102 marks an executable image for a 32-bit machine; 0x2000 adds the DLL flag.
  Put16(out, coff + 18, 0x0102 | (layout.dll ? 0x2000 : 0));
  const size_t optional = coff + 20;
  Put16(out, optional, layout.wide ? 0x20B : 0x10B);
  // Offset 60 is SizeOfHeaders in both PE32 and PE32+.
  Put32(out, optional + 60, kSectionFile);
  // NumberOfRvaAndSizes sits at 92 in PE32 and 108 in PE32+; only the export, import and resource
  // directories are written, and the other thirteen stay zero.
  const size_t countAt = optional + (layout.wide ? 108 : 92);
  Put32(out, countAt, 16);
  for (int index = 0; index < 3; ++index) {
    Put32(out, countAt + 4 + 8 * static_cast<size_t>(index), directories[index][0]);
    Put32(out, countAt + 8 + 8 * static_cast<size_t>(index), directories[index][1]);
  }
  // 224 or 240 bytes hold the 16 directories, so the section header starts at 0x138 or 0x148, well
  // inside the 0x200-byte headers.
  const size_t section = optional + optionalSize;
  Put32(out, section + 8, sectionSize);
  Put32(out, section + 12, kSectionRva);
  Put32(out, section + 16, sectionSize);
  Put32(out, section + 20, kSectionFile);
}

}  // namespace

// The version resource is placed last so that its directory size, measured up to the blob's end,
// covers only the resource; an empty table leaves its directory zero.
std::vector<uint8_t> BuildPe(const PeLayout& layout) {
  Blob blob;
  uint32_t directories[3][2] = {};
  if (!layout.exports.empty()) PlaceExports(layout, &blob, &directories[0][0]);
  if (!layout.imports.empty()) PlaceImports(layout, &blob, &directories[1][0]);
  if (!layout.productName.empty())
    PlaceVersion(layout, &blob, &directories[2][0], &directories[2][1]);
  if (!layout.exports.empty()) directories[0][1] = 40;
  if (!layout.imports.empty())
    directories[1][1] = static_cast<uint32_t>(20 * (layout.imports.size() + 1));
  std::vector<uint8_t> out;
  WriteHeaders(layout, static_cast<uint32_t>(blob.bytes.size()), directories, &out);
  out.insert(out.end(), blob.bytes.begin(), blob.bytes.end());
  return out;
}

std::vector<std::string> VideoExports() {
  return std::vector<std::string>(kVideoFunctionNames, kVideoFunctionNames + kVideoFunctionCount);
}

std::vector<std::string> HostExports() {
  return {"err", "QelMkClient", "QelGetQelproVer", "QelRmClient"};
}

// KERNEL32.dll comes first, so QELPRO.dll is imports[1], which the reading tests check.
PeLayout DriverLayout(const std::string& version) {
  PeLayout layout;
  layout.exports = {"VpiMain"};
  layout.imports = {{"KERNEL32.dll", {"LoadLibraryA"}}, {"QELPRO.dll", HostExports()}};
  layout.productName = "VPIKDVTR";
  layout.productVersion = version;
  return layout;
}

}  // namespace vpicheck_test
