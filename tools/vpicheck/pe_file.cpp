/*
 * Reads a PE file's headers, then its exports, imports and version resource, stopping at the first
 * step that fails with that step's reason in `error`.
 */
#include "vpicheck/pe_file.h"

namespace vpicheck {

bool ReadPeFile(const ByteView& bytes, PeFile* pe, std::string* error) {
  return ReadPeImage(bytes, &pe->image, error) &&
         ReadPeExports(bytes, pe->image, &pe->exports, error) &&
         ReadPeImports(bytes, pe->image, &pe->imports, error) &&
         ReadPeVersion(bytes, pe->image, &pe->version, error);
}

}  // namespace vpicheck
