// The library calls, one generic body for all: a host name that goes to the
// network opens a connection there, and the calls on its handle go to that
// server; every other call is the model's call on the process's simulator,
// with every window owned by the process itself.
#include "library/ntrv_exports.h"

#include "library/local_simulator.h"
#include "library/remote_calls.h"
#include "model/ntrv_calls.h"

namespace {

// The call at `function` goes to its server, or else to the model.
int32_t Serve(VideoFunction function, const rvsim::CallArgs& args) {
  const int position = VideoPosition(function);
  int32_t result = 0;
  if (rvsim::RemoteLibraryCall(position, args, &result)) return result;
  return rvsim::CallByNumber(rvsim::TheSimulator(), rvsim::kLocalOwner, position, args);
}

}  // namespace

// Per shape: the parameter list of the export, and how its arguments fill
// the generic CallArgs `call`.
#define RVSIM_PARAMS_kHostName const char* hostName
#define RVSIM_FILL_kHostName call.text = hostName
#define RVSIM_PARAMS_kHandle int32_t handle
#define RVSIM_FILL_kHandle call.handle = handle
#define RVSIM_PARAMS_kCountOut int32_t handle, uint8_t *count
#define RVSIM_FILL_kCountOut \
  call.handle = handle;      \
  call.count = count
#define RVSIM_PARAMS_kSourceOut int32_t handle, uint8_t index, VideoSourceInfo *info
#define RVSIM_FILL_kSourceOut \
  call.handle = handle;       \
  call.byte = index;          \
  call.info = info
#define RVSIM_PARAMS_kNumber int32_t handle, int32_t number
#define RVSIM_FILL_kNumber \
  call.handle = handle;    \
  call.number = number
#define RVSIM_PARAMS_kByte int32_t handle, uint8_t byte
#define RVSIM_FILL_kByte \
  call.handle = handle;  \
  call.byte = byte
#define RVSIM_PARAMS_kRect int32_t handle, int16_t x, int16_t y, int16_t width, int16_t height
#define RVSIM_FILL_kRect \
  call.handle = handle;  \
  call.rect[0] = x;      \
  call.rect[1] = y;      \
  call.rect[2] = width;  \
  call.rect[3] = height
#define RVSIM_PARAMS_kText int32_t handle, const char *text
#define RVSIM_FILL_kText \
  call.handle = handle;  \
  call.text = text

extern "C" {

#define RVSIM_DEFINE_EXPORT(name, field, type, args)                         \
  int32_t VPI_STDCALL name(RVSIM_PARAMS_##args) {                            \
    rvsim::CallArgs call;                                                    \
    RVSIM_FILL_##args;                                                       \
    return Serve(VideoFunction::field, call);                                \
  }                                                                          \
  static_assert(std::is_same_v<std::remove_pointer_t<type>, decltype(name)>, \
                #name " has the list's type");
VPI_VIDEO_FUNCTIONS(RVSIM_DEFINE_EXPORT)
#undef RVSIM_DEFINE_EXPORT

}  // extern "C"
