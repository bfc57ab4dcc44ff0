/*
 * Reads a PE image's export names and its imported libraries with their functions, resolving every
 * address through RvaToOffset from the parsed headers. Exports come from the names table the
 * export directory points to. Imports walk descriptors until one has neither a name nor a bound
 * table, and for each they read its thunk list up to a zero thunk. Counts of names, functions and
 * libraries are capped so that a looping or oversized table ends with an error.
 */
#include "vpicheck/pe_tables.h"

namespace vpicheck {
namespace {

constexpr uint32_t kExportDirectorySize = 40;
constexpr uint32_t kImportDescriptorSize = 20;

bool NameAt(const ByteView& bytes, const PeImage& image, uint32_t rva, std::string* name) {
  uint64_t offset = 0;
  // Only the name's first byte is mapped here; how far the name runs is left to bytes.Text, with
  // kPeLongestName as its limit.
  return RvaToOffset(bytes, image, rva, 1, &offset) && bytes.Text(offset, kPeLongestName, name);
}

bool ReadThunk(const ByteView& bytes, uint64_t at, bool wide, uint64_t* value) {
  // A PE32+ image has 8-byte thunks; a PE32 thunk is 4 bytes and is widened.
  if (wide) return bytes.U64(at, value);
  uint32_t narrow = 0;
  if (!bytes.U32(at, &narrow)) return false;
  *value = narrow;
  return true;
}

// One thunk's function: its name, or "#N" when imported by ordinal.
bool ThunkFunction(const ByteView& bytes, const PeImage& image, uint64_t thunk, bool wide,
                   std::string* function) {
  // The top bit of the thunk marks an import by ordinal, whose low 16 bits are the ordinal:
  // 0x80000005 in a PE32 image gives "#5".
  const uint64_t ordinalFlag = wide ? (1ull << 63) : (1ull << 31);
  if ((thunk & ordinalFlag) != 0) {
    *function = "#" + std::to_string(thunk & 0xFFFF);
    return true;
  }
  // Otherwise the thunk is the address of a 2-byte hint followed by the name, hence the + 2.
  return NameAt(bytes, image, static_cast<uint32_t>(thunk & 0x7FFFFFFF) + 2, function);
}

bool ReadImportFunctions(const ByteView& bytes, const PeImage& image, uint32_t thunksRva,
                         const std::vector<PeImport>& imports, PeImport* import,
                         std::string* error) {
  const bool wide = image.magic == kPeMagic64;
  const uint32_t step = wide ? 8 : 4;
  // Counted over every library: a hostile table cannot repeat one list forever.
  size_t taken = 0;
  for (const PeImport& earlier : imports) taken += earlier.functions.size();
  // If earlier libraries already took 65530 functions, this one can add only 6 before the error
  // below.
  for (uint32_t index = 0; taken + index < kPeMostNames; ++index) {
    uint64_t at = 0;
    uint64_t thunk = 0;
    if (!RvaToOffset(bytes, image, thunksRva + index * step, step, &at) ||
        !ReadThunk(bytes, at, wide, &thunk)) {
      *error = "the imports from " + import->library + " lie outside the file";
      return false;
    }
    // A zero thunk ends this library's list.
    if (thunk == 0) return true;
    std::string function;
    if (!ThunkFunction(bytes, image, thunk, wide, &function)) {
      *error = "an import name from " + import->library + " lies outside the file";
      return false;
    }
    import->functions.push_back(function);
  }
  *error = "the import table names more than " + std::to_string(kPeMostNames) + " functions";
  return false;
}

}  // namespace

bool ReadPeExports(const ByteView& bytes, const PeImage& image, std::vector<std::string>* names,
                   std::string* error) {
  names->clear();
  const PeDirectory& directory = image.directories[kPeExportDirectory];
  if (directory.rva == 0) return true;
  uint64_t at = 0;
  uint32_t count = 0;
  uint32_t namesRva = 0;
  // The name count is read at offset 24 of the export directory and the address of the names table
  // at offset 32.
  if (!RvaToOffset(bytes, image, directory.rva, kExportDirectorySize, &at) ||
      !bytes.U32(at + 24, &count) || !bytes.U32(at + 32, &namesRva)) {
    *error = "the export table lies outside the file";
    return false;
  }
  if (count > kPeMostNames) {
    *error = "the export table claims " + std::to_string(count) + " names";
    return false;
  }
  for (uint32_t index = 0; index < count; ++index) {
    uint64_t entry = 0;
    uint32_t nameRva = 0;
    std::string name;
    // Each names-table entry is a 4-byte address of one name.
    if (!RvaToOffset(bytes, image, namesRva + 4 * index, 4, &entry) ||
        !bytes.U32(entry, &nameRva) || !NameAt(bytes, image, nameRva, &name)) {
      *error = "an export name lies outside the file";
      return false;
    }
    names->push_back(name);
  }
  return true;
}

bool ReadPeImports(const ByteView& bytes, const PeImage& image, std::vector<PeImport>* imports,
                   std::string* error) {
  imports->clear();
  const PeDirectory& directory = image.directories[kPeImportDirectory];
  if (directory.rva == 0) return true;
  // Reaching 4096 descriptors without an end marker falls through to the "no end" error.
  for (uint32_t index = 0; index < kPeMostImportLibraries; ++index) {
    uint64_t at = 0;
    uint32_t lookup = 0;
    uint32_t nameRva = 0;
    uint32_t bound = 0;
    if (!RvaToOffset(bytes, image, directory.rva + index * kImportDescriptorSize,
                     kImportDescriptorSize, &at) ||
        !bytes.U32(at, &lookup) || !bytes.U32(at + 12, &nameRva) || !bytes.U32(at + 16, &bound)) {
      *error = "the import table lies outside the file";
      return false;
    }
    // A descriptor with neither a name nor a bound table marks the end of the list.
    if (nameRva == 0 && bound == 0) return true;
    PeImport import;
    if (!NameAt(bytes, image, nameRva, &import.library)) {
      *error = "an imported library's name lies outside the file";
      return false;
    }
    // The lookup table is preferred; when it is zero the bound table is read instead.
    if (!ReadImportFunctions(bytes, image, lookup != 0 ? lookup : bound, *imports, &import,
                             error)) {
      return false;
    }
    imports->push_back(import);
  }
  *error = "the import table has no end";
  return false;
}

}  // namespace vpicheck
