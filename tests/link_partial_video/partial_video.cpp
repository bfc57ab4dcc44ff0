// A video library that exports every function of the list but the last, for
// the binding tests. Only the names matter: a failed binding calls none of
// them. Every function is defined here; the export list the build writes
// (partial_video.def, partial_video.map) leaves the last one out.
#include "core/video_library.h"
#include "platform/abi.h"

extern "C" {
#define PARTIAL_FUNCTION(name, field, type, args) \
  VPI_EXPORT int name() {                         \
    return 0;                                     \
  }
VPI_VIDEO_FUNCTIONS(PARTIAL_FUNCTION)
#undef PARTIAL_FUNCTION
}
