// One session through a video library, as the driver makes it: the library
// loaded from its path, the eighteen functions bound by name, then one
// connection opened, its sources read and the connection closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/video_library.h"

namespace vpicheck {

struct VideoFunctions {
  OpenVideoConnectionFn open;
  CloseVideoConnectionFn close;
  GetNumVideoSourcesFn count;
  GetVideoSourceInfoFn info;
};

// Loads the library at `path` and binds every function of
// kVideoFunctionNames; false with the reason when one is missing or the
// library does not load. The library stays loaded.
bool BindVideoFunctions(const std::string& path, VideoFunctions* functions, std::string* reason);

struct SessionResult {
  int32_t handle = kInvalidHandle;
  bool opened = false;
  bool countRead = false;
  int sourceCount = 0;
  std::vector<std::string> sources;
  bool closed = false;
  double milliseconds = 0;  // from the open's start to the close's end
};

SessionResult RunVideoSession(const VideoFunctions& functions, const std::string& hostName);

}  // namespace vpicheck
