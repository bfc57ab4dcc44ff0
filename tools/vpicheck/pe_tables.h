// The export and import tables of a PE image, every entry read through
// checked offsets; a table that points outside the file is an error.
#pragma once

#include <string>
#include <vector>

#include "vpicheck/byte_view.h"
#include "vpicheck/pe_image.h"

namespace vpicheck {

constexpr uint32_t kPeMostNames = 65536;  // exports, or imports of all libraries together
constexpr uint32_t kPeMostImportLibraries = 4096;
constexpr size_t kPeLongestName = 4096;

// The functions one library supplies to the image: names, or "#N" for an
// import by ordinal N.
struct PeImport {
  std::string library;
  std::vector<std::string> functions;
};

// The names the image exports (none when it has no export table).
bool ReadPeExports(const ByteView& bytes, const PeImage& image, std::vector<std::string>* names,
                   std::string* error);

// The libraries and functions the image imports.
bool ReadPeImports(const ByteView& bytes, const PeImage& image, std::vector<PeImport>* imports,
                   std::string* error);

}  // namespace vpicheck
