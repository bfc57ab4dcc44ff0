#include "video_library_choice.h"

#include "platform/platform.h"

namespace vpitest {

const char* chosenVideoLibrary = nullptr;

}  // namespace vpitest

// Linked ahead of the platform library, this definition is the one the
// driver's objects bind; the platform's own is then never pulled in.
namespace vpi::platform {

const char* VideoLibraryFileName() {
  return vpitest::chosenVideoLibrary != nullptr ? vpitest::chosenVideoLibrary : VPI_VIDEO_FILE;
}

}  // namespace vpi::platform
