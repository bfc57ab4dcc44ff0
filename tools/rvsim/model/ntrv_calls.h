// The library calls as plain functions on a simulator, one behaviour each,
// named Call + the function's field in the list (core/video_library.h): each
// passes the gate (count, fault, trace) and does its work on the server for
// the connection's owner. Each takes the simulator's lock itself. The
// in-process library's exports and the network server both serve calls
// through CallByNumber, which finds the behaviour by the function's position.
#pragma once

#include <cstdint>

#include "core/video_library.h"
#include "model/call_args.h"
#include "model/simulator.h"

namespace rvsim {

int32_t CallOpenVideoConnection(Simulator& sim, Owner owner, const char* hostName,
                                const OpenContext* context = nullptr);
int32_t CallCloseVideoConnection(Simulator& sim, Owner owner, int32_t handle);
int32_t CallGetNumVideoSources(Simulator& sim, Owner owner, int32_t handle, uint8_t* count);
int32_t CallGetVideoSourceInfo(Simulator& sim, Owner owner, int32_t handle, uint8_t index,
                               VideoSourceInfo* info);
int32_t CallSelectVideoSource(Simulator& sim, Owner owner, int32_t handle, int32_t sourceId);
int32_t CallMotionVideo(Simulator& sim, Owner owner, int32_t handle);
int32_t CallStillVideo(Simulator& sim, Owner owner, int32_t handle);
int32_t CallHideVideo(Simulator& sim, Owner owner, int32_t handle);
int32_t CallSetVideoPosition(Simulator& sim, Owner owner, int32_t handle, int16_t x, int16_t y,
                             int16_t width, int16_t height);
int32_t CallSetZOrder(Simulator& sim, Owner owner, int32_t handle, int32_t zOrder);
int32_t CallSetVideoCaption(Simulator& sim, Owner owner, int32_t handle, const char* caption);
int32_t CallSetZoom(Simulator& sim, Owner owner, int32_t handle, int16_t x, int16_t y,
                    int16_t width, int16_t height);
int32_t CallSetBrightness(Simulator& sim, Owner owner, int32_t handle, uint8_t value);
int32_t CallSetContrast(Simulator& sim, Owner owner, int32_t handle, uint8_t value);
int32_t CallSetSaturation(Simulator& sim, Owner owner, int32_t handle, uint8_t value);
int32_t CallSetHue(Simulator& sim, Owner owner, int32_t handle, uint8_t value);
int32_t CallColorKey(Simulator& sim, Owner owner, int32_t handle, int32_t color);
int32_t CallInsertionMode(Simulator& sim, Owner owner, int32_t handle, uint8_t mode);

// Whether `function` is a position in the list.
bool IsVideoFunction(int function);

// The call at position `function` with the fields of its shape from `args`.
// A position past the list is no call: 0, and nothing counted or traced.
int32_t CallByNumber(Simulator& sim, Owner owner, int function, const CallArgs& args);

// Frees every window `owner` holds, as when its network connection drops;
// returns how many. Not a library call: neither counted nor traced.
int CloseOwner(Simulator& sim, Owner owner);

}  // namespace rvsim
