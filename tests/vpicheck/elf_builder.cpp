/*
 * Builds a minimal ELF image in memory: the file header, a string table of export names, a symbol
 * table with a null symbol followed by one global function symbol per export, then three section
 * headers (null, symbols, strings). Form carries the sizes and field offsets that differ between
 * the 32-bit class (kNarrow) and the 64-bit class (kWide), and Put writes each field little-endian
 * at the width asked for.
 */
#include "elf_builder.h"

#include <algorithm>

namespace vpicheck_test {
namespace {

// Writes the low byte first, so a value of 0x1234 with bytes 2 becomes 0x34 then 0x12; the vector
// must already hold at + bytes bytes, because Put never grows it.
void Put(std::vector<uint8_t>* out, size_t at, uint64_t value, int bytes) {
  for (int index = 0; index < bytes; ++index) {
    (*out)[at + static_cast<size_t>(index)] = static_cast<uint8_t>(value >> (8 * index));
  }
}

struct Form {
  // word is the width of addresses and sizes: 4 for 32-bit files and 8 for 64-bit files.
  size_t header, section, symbol;            // sizes
  size_t shoff, shentsize, shnum;            // in the header
  size_t type, offset, size, link, entsize;  // in a section header
  size_t info, index;                        // in a symbol
  int word;
};

// The 32-bit symbol keeps st_info at 12 and st_shndx at 14, while the 64-bit symbol moves them to
// 4 and 6.
constexpr Form kNarrow{52, 40, 16, 0x20, 0x2E, 0x30, 4, 0x10, 0x14, 0x18, 0x24, 12, 14, 4};
constexpr Form kWide{64, 64, 24, 0x28, 0x3A, 0x3C, 4, 0x18, 0x20, 0x28, 0x38, 4, 6, 8};

// Only type, offset, size, link and entsize are written; every other section field stays zero.
void PutSection(std::vector<uint8_t>* out, const Form& form, size_t at, uint32_t type,
                uint64_t offset, uint64_t size, uint32_t link, uint64_t entsize) {
  Put(out, at + form.type, type, 4);
  Put(out, at + form.offset, offset, form.word);
  Put(out, at + form.size, size, form.word);
  Put(out, at + form.link, link, 4);
  Put(out, at + form.entsize, entsize, form.word);
}

}  // namespace

std::vector<uint8_t> BuildElf(const ElfLayout& layout) {
  const Form& form = layout.wide ? kWide : kNarrow;
  // The leading NUL makes offset 0 the empty name, used by the null symbol; exports {"a","bc"}
  // give "\0a\0bc\0" and nameAt {1, 3}.
  std::string names(1, '\0');
  std::vector<size_t> nameAt;
  for (const std::string& name : layout.exports) {
    nameAt.push_back(names.size());
    names += name + '\0';
  }
  const size_t namesAt = form.header;
  // Rounds up to a multiple of 8, so a 52-byte header plus 7 name bytes gives 59, which becomes
  // 64.
  const size_t symbolsAt = (namesAt + names.size() + 7) & ~size_t{7};
  // The + 1 is the null symbol at index 0.
  const size_t symbolsSize = form.symbol * (layout.exports.size() + 1);
  const size_t sectionsAt = symbolsAt + symbolsSize;
  std::vector<uint8_t> out(sectionsAt + 3 * form.section, 0);
  // Class byte 2 means 64-bit and 1 means 32-bit, then little-endian data and version 1; the rest
  // of e_ident stays zero.
  const uint8_t ident[] = {0x7F, 'E', 'L', 'F', static_cast<uint8_t>(layout.wide ? 2 : 1), 1, 1};
  std::copy(ident, ident + sizeof ident, out.begin());
  Put(&out, 16, layout.type, 2);
  Put(&out, 18, layout.machine, 2);
  Put(&out, 20, 1, 4);
  Put(&out, form.shoff, sectionsAt, form.word);
  Put(&out, form.shentsize, form.section, 2);
  // e_shstrndx stays 0, so the sections carry no names.
  Put(&out, form.shnum, 3, 2);
  std::copy(names.begin(), names.end(), out.begin() + static_cast<long>(namesAt));
  for (size_t index = 0; index < layout.exports.size(); ++index) {
    const size_t at = symbolsAt + form.symbol * (index + 1);
    Put(&out, at, nameAt[index], 4);
    // 0x12 is STB_GLOBAL in the high nibble with STT_FUNC in the low one.
    Put(&out, at + form.info, 0x12, 1);  // global function
    Put(&out, at + form.index, 1, 2);    // defined
  }
  // Type 11 is SHT_DYNSYM, and link 2 names section 2, the SHT_STRTAB (type 3) written next, as
  // its string table.
  PutSection(&out, form, sectionsAt + form.section, 11, symbolsAt, symbolsSize, 2, form.symbol);
  PutSection(&out, form, sectionsAt + 2 * form.section, 3, namesAt, names.size(), 0, 0);
  return out;
}

}  // namespace vpicheck_test
