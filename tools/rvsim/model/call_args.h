// The arguments of any library call in one plain struct: a call's shape
// (VideoArgs, from the list in core/video_library.h) says which fields it
// uses; the others stay as they are. The exports, the wire codec and the
// server all pass calls in this form.
#pragma once

#include <cstdint>

#include "core/video_library.h"
#include "model/video_server.h"

namespace rvsim {

struct CallArgs {
  const char* text = nullptr;            // kHostName, kText: as the caller gave it, maybe null
  int32_t handle = 0;                    // every shape but kHostName
  int32_t number = 0;                    // kNumber
  uint8_t byte = 0;                      // kByte; kSourceOut: the index
  int16_t rect[4] = {};                  // kRect: x, y, width, height
  uint8_t* count = nullptr;              // kCountOut: where the count goes, maybe null
  VideoSourceInfo* info = nullptr;       // kSourceOut: where the record goes, maybe null
  const OpenContext* context = nullptr;  // kHostName: how the open reached the server
};

}  // namespace rvsim
