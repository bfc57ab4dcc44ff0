// The video library the driver binds, by the name the loader searches for.
#include "platform/platform.h"

namespace vpi::platform {

const char* VideoLibraryFileName() {
  return "rvideo.dll";
}

}  // namespace vpi::platform
