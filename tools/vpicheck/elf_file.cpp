/*
 * Reads just enough of a little-endian ELF file to list its dynamic exports. ReadElfFile checks
 * the identification bytes, picks the 32- or 64-bit field layout and validates the section header
 * table. ReadExports then finds the dynamic symbol section and the string table it links to.
 * ReadSymbols walks the symbols and keeps the names that Exported accepts. Every read goes through
 * ByteView, so a truncated or inconsistent file ends in an error string rather than a read outside
 * the buffer.
 */
#include "vpicheck/elf_file.h"

namespace vpicheck {
namespace {

constexpr uint32_t kDynamicSymbols = 11;  // SHT_DYNSYM

// Where the fields lie in the 32-bit and the 64-bit forms.
struct ElfForm {
  bool wide;
  uint64_t sectionTable, sectionEntrySize, sectionCount;   // in the file header
  uint64_t sectionSize;                                    // one section header
  uint64_t offsetField, sizeField, linkField;              // in a section header
  uint64_t symbolSize, infoField, otherField, indexField;  // in a symbol
};

constexpr ElfForm kForm32{false, 0x20, 0x2E, 0x30, 0x28, 0x10, 0x14, 0x18, 16, 12, 13, 14};
constexpr ElfForm kForm64{true, 0x28, 0x3A, 0x3C, 0x40, 0x18, 0x20, 0x28, 24, 4, 5, 6};

// Address-sized fields take 8 bytes in the 64-bit form; otherwise 4 bytes are read and widened.
bool Word(const ByteView& bytes, const ElfForm& form, uint64_t at, uint64_t* value) {
  if (form.wide) return bytes.U64(at, value);
  uint32_t narrow = 0;
  if (!bytes.U32(at, &narrow)) return false;
  *value = narrow;
  return true;
}

struct Section {
  uint32_t type;
  uint64_t offset;
  uint64_t size;
  uint32_t link;
};

// The type lies at offset 4 in both forms, just after the name index.
bool ReadSection(const ByteView& bytes, const ElfForm& form, uint64_t at, Section* section) {
  return bytes.U32(at + 4, &section->type) &&
         Word(bytes, form, at + form.offsetField, &section->offset) &&
         Word(bytes, form, at + form.sizeField, &section->size) &&
         bytes.U32(at + form.linkField, &section->link);
}

struct SectionTable {
  uint64_t first;
  uint16_t count;
};

// Returns at the first header of that type. It returns true with type 0 when none exists, and
// false only when a header cannot be read.
bool FindSection(const ByteView& bytes, const ElfForm& form, const SectionTable& table,
                 uint32_t type, Section* found) {
  for (uint16_t index = 0; index < table.count; ++index) {
    if (!ReadSection(bytes, form, table.first + form.sectionSize * index, found)) return false;
    if (found->type == type) return true;
  }
  found->type = 0;
  return true;
}

bool Exported(uint8_t info, uint8_t other, uint16_t index) {
  const int binding = info >> 4;
  const int visibility = other & 3;
  const bool global = binding == 1 || binding == 2 || binding == 10;  // global, weak, unique
  // Section index 0 marks an undefined symbol, which is never counted as an export. The visibility
  // is taken from the low two bits of other.
  return index != 0 && global && (visibility == 0 || visibility == 3);
}

bool ReadSymbols(const ByteView& bytes, const ElfForm& form, const Section& symbols,
                 const Section& names, ElfFile* elf, std::string* error) {
  // The count rounds down, so a trailing partial entry is ignored. For example, a size of 100 in
  // the 64-bit form gives 4 symbols.
  const uint64_t count = symbols.size / form.symbolSize;
  if (count > kElfMostSymbols) {
    *error = "the dynamic symbol table claims " + std::to_string(count) + " symbols";
    return false;
  }
  for (uint64_t index = 0; index < count; ++index) {
    const uint64_t at = symbols.offset + index * form.symbolSize;
    uint32_t nameAt = 0;
    uint8_t info = 0, other = 0;
    uint16_t sectionIndex = 0;
    if (!bytes.U32(at, &nameAt) || !bytes.U8(at + form.infoField, &info) ||
        !bytes.U8(at + form.otherField, &other) ||
        !bytes.U16(at + form.indexField, &sectionIndex)) {
      *error = "a dynamic symbol lies outside the file";
      return false;
    }
    std::string name;
    // A name offset beyond the string table is skipped rather than reported.
    if (!Exported(info, other, sectionIndex) || nameAt >= names.size) continue;
    // The limit is the bytes left after the name's start, less one for the NUL, so the terminator
    // must lie inside the table. For example, a 20-byte table and nameAt 15 allow 4 characters.
    if (!bytes.Text(names.offset + nameAt, names.size - nameAt - 1, &name)) {
      *error = "a symbol name runs past its string table";
      return false;
    }
    // Empty names are dropped.
    if (!name.empty()) elf->exports.push_back(name);
  }
  return true;
}

bool ReadExports(const ByteView& bytes, const ElfForm& form, const SectionTable& table,
                 ElfFile* elf, std::string* error) {
  Section symbols{};
  Section names{};
  if (!FindSection(bytes, form, table, kDynamicSymbols, &symbols)) {
    *error = "the section table lies outside the file";
    return false;
  }
  // A file without a dynamic symbol section is accepted with an empty export list.
  if (symbols.type == 0) return true;  // nothing exported
  // Only the two tables read must lie in the file (a .bss section, say, need not).
  if (symbols.link >= table.count ||
      !ReadSection(bytes, form, table.first + form.sectionSize * symbols.link, &names) ||
      !bytes.Has(symbols.offset, symbols.size) || !bytes.Has(names.offset, names.size)) {
    *error = "the dynamic symbols or their names lie outside the file";
    return false;
  }
  return ReadSymbols(bytes, form, symbols, names, elf, error);
}

}  // namespace

bool ReadElfFile(const ByteView& bytes, ElfFile* elf, std::string* error) {
  uint32_t magic = 0;
  uint8_t data = 0;
  *elf = ElfFile{};
  if (!bytes.U32(0, &magic) || magic != 0x464C457Fu || !bytes.U8(4, &elf->elfClass) ||
      !bytes.U8(5, &data)) {
    *error = "not an ELF file";
    return false;
  }
  // Byte order 1 is little-endian, the only order ByteView reads.
  if ((elf->elfClass != kElfClass32 && elf->elfClass != kElfClass64) || data != 1) {
    *error = "an ELF file of an unknown class or byte order";
    return false;
  }
  const ElfForm& form = elf->elfClass == kElfClass64 ? kForm64 : kForm32;
  uint64_t first = 0;
  uint16_t entrySize = 0;
  SectionTable table{0, 0};
  if (!bytes.U16(16, &elf->type) || !bytes.U16(18, &elf->machine) ||
      !Word(bytes, form, form.sectionTable, &first) ||
      !bytes.U16(form.sectionEntrySize, &entrySize) ||
      !bytes.U16(form.sectionCount, &table.count)) {
    *error = "the ELF header is cut short";
    return false;
  }
  // Headers are located by form.sectionSize, so the file's entry size must equal it. The count cap
  // keeps the table at most 64 × 4096 bytes.
  if (table.count == 0 || table.count > kElfMostSections || entrySize != form.sectionSize) {
    *error = "no usable section headers: the exported symbols cannot be read";
    return false;
  }
  table.first = first;
  // Checking the whole table once here means each header that FindSection reads lies inside the
  // file.
  if (!bytes.Has(first, form.sectionSize * table.count)) {
    *error = "the section table lies outside the file";
    return false;
  }
  return ReadExports(bytes, form, table, elf, error);
}

std::string ElfMachineName(uint16_t machine) {
  if (machine == 62) return "x86-64";
  if (machine == 3) return "i386";
  if (machine == 183) return "AArch64";
  return "machine " + std::to_string(machine);
}

}  // namespace vpicheck
