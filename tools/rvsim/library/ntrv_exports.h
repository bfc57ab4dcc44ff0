// The vendor library's functions as the simulator exports them, one per entry
// of the list in core/video_library.h, each declared with the list's own
// pointer type. On 32-bit Windows they are stdcall and exported under their
// bare names (the build writes rvideo.def from the list); load them by name,
// as the driver does.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "core/video_library.h"
#include "platform/abi.h"

extern "C" {

#define RVSIM_DECLARE_EXPORT(name, field, type, args) VPI_EXPORT std::remove_pointer_t<type> name;
VPI_VIDEO_FUNCTIONS(RVSIM_DECLARE_EXPORT)
#undef RVSIM_DECLARE_EXPORT

}  // extern "C"
