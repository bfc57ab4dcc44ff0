// A library of the site read as its layout's format says (PE or ELF) and
// judged as one the host process can load: on Windows a 32-bit x86 DLL, on
// Linux a shared object of the host's word size.
#pragma once

#include <string>
#include <vector>

#include "vpicheck/pe_tables.h"
#include "vpicheck/pe_version.h"
#include "vpicheck/site_layout.h"

namespace vpicheck {

enum class LibraryState { kUsable, kMissing, kUnreadable, kDamaged, kWrongKind };

struct LibraryFile {
  std::string path;
  std::string kind;  // "32-bit DLL (i386)", "64-bit ELF shared object (x86-64)"
  std::vector<std::string> exports;
  std::vector<PeImport> imports;  // PE only
  PeVersion version;              // PE only
};

// Reads the file at `path`. Unless kUsable, `reason` says what is wrong.
LibraryState ReadLibraryFile(const SiteLayout& layout, const std::string& path,
                             LibraryFile* library, std::string* reason);

// What to do about a library in `state`: `name` is its file name, `source`
// where a good copy comes from.
std::string LibraryFix(LibraryState state, const std::string& name, const std::string& source);

// True when `names` holds `name`.
bool HasName(const std::vector<std::string>& names, const std::string& name);

}  // namespace vpicheck
