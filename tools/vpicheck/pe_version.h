// The version resource of a PE image: the fixed file and product versions and
// the first string table's ProductName, ProductVersion and FileVersion.
#pragma once

#include <string>

#include "vpicheck/byte_view.h"
#include "vpicheck/pe_image.h"

namespace vpicheck {

struct PeVersion {
  bool present = false;
  std::string fixedFileVersion;  // "1.0.0.0" from the fixed block
  std::string productName;
  std::string productVersion;
  std::string fileVersion;
};

// Finds the version resource and reads it. An image without one gives
// `present` false and true; a resource tree or block that points outside
// the file gives false with the reason.
bool ReadPeVersion(const ByteView& bytes, const PeImage& image, PeVersion* version,
                   std::string* error);

}  // namespace vpicheck
