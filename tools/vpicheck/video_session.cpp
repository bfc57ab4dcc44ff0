/*
 * Loads a video library the way the driver does and runs one session through it.
 * BindVideoFunctions must succeed first: it resolves every name in kVideoFunctionNames but keeps
 * only the first four pointers, as open, close, count and info, so those four must lead that list
 * in this order. RunVideoSession then opens a connection, counts and names its sources and closes
 * it, timing the whole session.
 */
#include "vpicheck/video_session.h"

#include <algorithm>
#include <chrono>

#include "platform/platform.h"

namespace vpicheck {
namespace {

template <typename Fn>
Fn As(void* symbol) {
  return reinterpret_cast<Fn>(symbol);
}

std::string SourceName(const VideoSourceInfo& info) {
  // The name may fill kSourceNameSize with no NUL, so the end is searched for within the field.
  const char* end = std::find(info.name, info.name + kSourceNameSize, '\0');
  return std::string(info.name, end);
}

void ReadSources(const VideoFunctions& functions, SessionResult* result) {
  uint8_t count = 0;
  // If the count call fails, no sources are read and sourceCount stays 0.
  result->countRead = CallSucceeded(functions.count(result->handle, &count));
  if (!result->countRead) return;
  result->sourceCount = count;
  for (int index = 0; index < count; ++index) {
    VideoSourceInfo info{};
    // A source whose info call fails is listed as "?", so the list keeps one entry per index.
    if (!CallSucceeded(functions.info(result->handle, static_cast<uint8_t>(index), &info))) {
      result->sources.push_back("?");
      continue;
    }
    result->sources.push_back(SourceName(info));
  }
}

}  // namespace

bool BindVideoFunctions(const std::string& path, VideoFunctions* functions, std::string* reason) {
  uint32_t systemError = 0;
  // On failure, the system's error code goes into the reason.
  vpi::platform::LibraryHandle library = vpi::platform::OpenLibrary(path.c_str(), &systemError);
  if (library == nullptr) {
    *reason = path + " does not load (system error " + std::to_string(systemError) + ")";
    return false;
  }
  void* symbols[kVideoFunctionCount] = {};
  std::string missing;
  // Every name is looked up even after one is missing, so the reason names all of the missing
  // ones.
  for (int index = 0; index < kVideoFunctionCount; ++index) {
    symbols[index] = vpi::platform::LibrarySymbol(library, kVideoFunctionNames[index]);
    if (symbols[index] == nullptr)
      missing += (missing.empty() ? "" : ", ") + std::string(kVideoFunctionNames[index]);
  }
  if (!missing.empty()) {
    *reason = "binding failed: the library lacks " + missing;
    return false;
  }
  functions->open = As<OpenVideoConnectionFn>(symbols[0]);
  functions->close = As<CloseVideoConnectionFn>(symbols[1]);
  functions->count = As<GetNumVideoSourcesFn>(symbols[2]);
  functions->info = As<GetVideoSourceInfoFn>(symbols[3]);
  return true;
}

SessionResult RunVideoSession(const VideoFunctions& functions, const std::string& hostName) {
  SessionResult result;
  const auto start = std::chrono::steady_clock::now();
  // The timer starts before the open, so a failed open is timed too.
  result.handle = functions.open(hostName.c_str());
  result.opened = OpenSucceeded(result.handle);
  // Close is called only after a successful open; closed stays false otherwise.
  if (result.opened) {
    ReadSources(functions, &result);
    result.closed = CallSucceeded(functions.close(result.handle));
  }
  const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
  result.milliseconds = taken.count();
  return result;
}

}  // namespace vpicheck
