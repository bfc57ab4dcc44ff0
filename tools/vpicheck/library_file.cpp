/*
 * Turns a path into a LibraryState and a LibraryFile summary. The file's bytes are loaded and
 * parsed as PE or ELF, according to the layout's format. The parsed file is then judged against
 * what the host process can load. A load failure gives kMissing or kUnreadable, and a parse
 * failure gives kDamaged. A parsed file of the wrong bitness, machine or type gives kWrongKind,
 * with the reason string explaining each case. LibraryFix maps the same states to advice.
 */
#include "vpicheck/library_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "vpicheck/byte_view.h"
#include "vpicheck/elf_file.h"
#include "vpicheck/pe_file.h"

namespace vpicheck {
namespace {

LibraryState JudgePe(const PeFile& pe, LibraryFile* library, std::string* reason) {
  // Exports, imports and version are copied before the judgement, so callers see them even for a
  // file of the wrong kind.
  const bool wide = pe.image.magic == kPeMagic64;
  const bool dll = (pe.image.characteristics & kPeFlagDll) != 0;
  library->kind = std::string(wide ? "64-bit " : "32-bit ") + (dll ? "DLL" : "program") + " (" +
                  PeMachineName(pe.image.machine) + ")";
  library->exports = pe.exports;
  library->imports = pe.imports;
  library->version = pe.version;
  // Only a 32-bit i386 image passes. A 64-bit DLL gets "a 64-bit DLL (...), but the host is a
  // 32-bit x86 process".
  if (wide || pe.image.machine != kPeMachineI386) {
    *reason = "a " + library->kind + ", but the host is a 32-bit x86 process";
    return LibraryState::kWrongKind;
  }
  if (!dll) {
    *reason = "a " + library->kind + ", not a DLL";
    return LibraryState::kWrongKind;
  }
  return LibraryState::kUsable;
}

LibraryState JudgeElf(const SiteLayout& layout, const ElfFile& elf, LibraryFile* library,
                      std::string* reason) {
  const bool shared = elf.type == kElfSharedObject;
  library->kind = std::string(elf.elfClass == kElfClass64 ? "64-bit" : "32-bit") + " ELF " +
                  (shared ? "shared object" : "file of type " + std::to_string(elf.type)) + " (" +
                  ElfMachineName(elf.machine) + ")";
  library->exports = elf.exports;
  // The ELF class must equal the layout's class, which is 32 or 64 bits.
  if (elf.elfClass != layout.elfClass) {
    *reason = "a " + library->kind + ", but the host is a " +
              (layout.elfClass == kElfClass64 ? "64" : "32") + "-bit process";
    return LibraryState::kWrongKind;
  }
  if (!shared) {
    *reason = "a " + library->kind + ", not a shared object";
    return LibraryState::kWrongKind;
  }
  return LibraryState::kUsable;
}

LibraryState LoadState(LoadResult result, const std::string& path, std::string* reason) {
  std::error_code failure;
  // A missing result counts as not found only when the path also fails the existence test. Every
  // other load failure is reported as unreadable.
  if (result == LoadResult::kMissing && !std::filesystem::exists(path, failure)) {
    *reason = "not found";
    return LibraryState::kMissing;
  }
  *reason = result == LoadResult::kTooLarge ? "larger than any library (over 256 MiB)"
                                            : "present but cannot be read";
  return LibraryState::kUnreadable;
}

}  // namespace

LibraryState ReadLibraryFile(const SiteLayout& layout, const std::string& path,
                             LibraryFile* library, std::string* reason) {
  *library = LibraryFile{};
  library->path = path;
  std::vector<uint8_t> bytes;
  const LoadResult loaded = LoadFileBytes(path, &bytes);
  // A load failure returns before any parsing, with the reason set by LoadState.
  if (loaded != LoadResult::kLoaded) return LoadState(loaded, path, reason);
  const ByteView view(bytes);
  if (layout.format == BinaryFormat::kPe) {
    PeFile pe;
    // On a parse failure, the parser has already written the reason.
    if (!ReadPeFile(view, &pe, reason)) return LibraryState::kDamaged;
    return JudgePe(pe, library, reason);
  }
  ElfFile elf;
  if (!ReadElfFile(view, &elf, reason)) return LibraryState::kDamaged;
  return JudgeElf(layout, elf, library, reason);
}

// Advice by state: a damaged file and one of the wrong kind both call for replacing it.
std::string LibraryFix(LibraryState state, const std::string& name, const std::string& source) {
  switch (state) {
    case LibraryState::kUsable:
      return "";
    case LibraryState::kMissing:
      return "put " + name + " from " + source + " there";
    case LibraryState::kUnreadable:
      return "give the host's account read access to " + name + ", or copy it anew from " + source;
    case LibraryState::kDamaged:
    case LibraryState::kWrongKind:
      return "replace " + name + " with the one from " + source;
  }
  // Reached only for a value outside the enumerators.
  return "";
}

// An exact, case-sensitive match.
bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace vpicheck
