// What the site check needs of a PE file: its headers, exports, imports and
// version resource, all read with bounded, checked reads.
#pragma once

#include <string>
#include <vector>

#include "vpicheck/byte_view.h"
#include "vpicheck/pe_image.h"
#include "vpicheck/pe_tables.h"
#include "vpicheck/pe_version.h"

namespace vpicheck {

struct PeFile {
  PeImage image{};
  std::vector<std::string> exports;
  std::vector<PeImport> imports;
  PeVersion version;
};

// False with the reason when `bytes` hold no PE image or one of its tables
// points outside the file: a truncated or hostile file gives a reason.
bool ReadPeFile(const ByteView& bytes, PeFile* pe, std::string* error);

}  // namespace vpicheck
