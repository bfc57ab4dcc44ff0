// Contract of the vendor's video control library: the source record and the
// functions the driver binds by name, in binding order (VPI_VIDEO_FUNCTIONS).
#pragma once

#include <cstdint>

#include "platform/abi.h"

#pragma pack(push, 1)
constexpr int kSourceNameSize = 80;  // a source name: 79 characters and its NUL

struct VideoSourceInfo {
  int32_t id;
  char name[kSourceNameSize];
};
#pragma pack(pop)
static_assert(sizeof(VideoSourceInfo) == 84, "source record is 84 bytes");

constexpr int32_t kInvalidHandle = -1;

using OpenVideoConnectionFn = int32_t(VPI_STDCALL*)(const char* hostName);
using CloseVideoConnectionFn = int32_t(VPI_STDCALL*)(int32_t handle);
using GetNumVideoSourcesFn = int32_t(VPI_STDCALL*)(int32_t handle, uint8_t* count);
using GetVideoSourceInfoFn = int32_t(VPI_STDCALL*)(int32_t handle, uint8_t index,
                                                   VideoSourceInfo* info);
using SelectVideoSourceFn = int32_t(VPI_STDCALL*)(int32_t handle, int32_t sourceId);
using MotionVideoFn = int32_t(VPI_STDCALL*)(int32_t handle);
using StillVideoFn = int32_t(VPI_STDCALL*)(int32_t handle);
using HideVideoFn = int32_t(VPI_STDCALL*)(int32_t handle);
using SetVideoPositionFn = int32_t(VPI_STDCALL*)(int32_t handle, int16_t x, int16_t y,
                                                 int16_t width, int16_t height);
using SetZOrderFn = int32_t(VPI_STDCALL*)(int32_t handle, int32_t zOrder);
using SetVideoCaptionFn = int32_t(VPI_STDCALL*)(int32_t handle, const char* caption);
using SetZoomFn = int32_t(VPI_STDCALL*)(int32_t handle, int16_t x, int16_t y, int16_t width,
                                        int16_t height);
using SetPictureFn = int32_t(VPI_STDCALL*)(int32_t handle, uint8_t value);
using ColorKeyFn = int32_t(VPI_STDCALL*)(int32_t handle, int32_t color);
using InsertionModeFn = int32_t(VPI_STDCALL*)(int32_t handle, uint8_t mode);

// The shape of a function's arguments, one of these few; the simulator's
// exports, its wire protocol and its server go by it.
enum class VideoArgs : uint8_t {
  kHostName,   // (hostName)
  kHandle,     // (handle)
  kCountOut,   // (handle, count out)
  kSourceOut,  // (handle, index, info out)
  kNumber,     // (handle, int32 number)
  kByte,       // (handle, byte)
  kRect,       // (handle, x, y, width, height)
  kText,       // (handle, text)
};

// The vendor library's functions, in binding order: the one list every other
// place is built from. X(export name, DriverData field, pointer type, shape).
// A function's position here is its number on the simulator's wire.
#define VPI_VIDEO_FUNCTIONS(X)                                                       \
  X(NTRVOpenVideoConnection, OpenVideoConnection, OpenVideoConnectionFn, kHostName)  \
  X(NTRVCloseVideoConnection, CloseVideoConnection, CloseVideoConnectionFn, kHandle) \
  X(NTRVGetNumVideoSources, GetNumVideoSources, GetNumVideoSourcesFn, kCountOut)     \
  X(NTRVGetVideoSourceInfo, GetVideoSourceInfo, GetVideoSourceInfoFn, kSourceOut)    \
  X(NTRVSelectVideoSource, SelectVideoSource, SelectVideoSourceFn, kNumber)          \
  X(NTRVMotionVideo, MotionVideo, MotionVideoFn, kHandle)                            \
  X(NTRVStillVideo, StillVideo, StillVideoFn, kHandle)                               \
  X(NTRVHideVideo, HideVideo, HideVideoFn, kHandle)                                  \
  X(NTRVSetVideoPosition, SetVideoPosition, SetVideoPositionFn, kRect)               \
  X(NTRVSetZOrder, SetZOrder, SetZOrderFn, kNumber)                                  \
  X(NTRVSetVideoCaption, SetVideoCaption, SetVideoCaptionFn, kText)                  \
  X(NTRVSetZoom, SetZoom, SetZoomFn, kRect)                                          \
  X(NTRVSetBrightness, SetBrightness, SetPictureFn, kByte)                           \
  X(NTRVSetContrast, SetContrast, SetPictureFn, kByte)                               \
  X(NTRVSetSaturation, SetSaturation, SetPictureFn, kByte)                           \
  X(NTRVSetHue, SetHue, SetPictureFn, kByte)                                         \
  X(NTRVColorKey, ColorKey, ColorKeyFn, kNumber)                                     \
  X(NTRVInsertionMode, InsertionMode, InsertionModeFn, kByte)

// A function's position in the list, named by its DriverData field
// (VideoFunction::SetHue).
enum class VideoFunction : uint8_t {
#define VPI_VIDEO_POSITION(name, field, type, args) field,
  VPI_VIDEO_FUNCTIONS(VPI_VIDEO_POSITION)
#undef VPI_VIDEO_POSITION
};

// Export names in binding order; the order of the pointers in DriverData.
inline constexpr const char* kVideoFunctionNames[] = {
#define VPI_VIDEO_NAME(name, field, type, args) #name,
    VPI_VIDEO_FUNCTIONS(VPI_VIDEO_NAME)
#undef VPI_VIDEO_NAME
};

constexpr int kVideoFunctionCount =
    static_cast<int>(sizeof kVideoFunctionNames / sizeof kVideoFunctionNames[0]);

// The shape of each function's arguments, in binding order.
inline constexpr VideoArgs kVideoFunctionArgs[kVideoFunctionCount] = {
#define VPI_VIDEO_ARGS(name, field, type, args) VideoArgs::args,
    VPI_VIDEO_FUNCTIONS(VPI_VIDEO_ARGS)
#undef VPI_VIDEO_ARGS
};

constexpr int VideoPosition(VideoFunction function) {
  return static_cast<int>(function);
}

constexpr const char* VideoFunctionName(VideoFunction function) {
  return kVideoFunctionNames[VideoPosition(function)];
}

// An open succeeds when it gives a handle: -1 is the library's failure, and
// 0 is refused as well, since 0 marks an empty connection slot.
inline bool OpenSucceeded(int32_t handle) {
  return handle != kInvalidHandle && handle != 0;
}

// A call succeeds when the low byte of its result is 1.
inline bool CallSucceeded(int32_t result) {
  return (result & 0xFF) == 1;
}
