/*
 * Converts a library call's arguments to a wire request and back, then carries an answer's outputs
 * to the caller. RequestFor runs on the calling side. ArgsFor runs on the serving side, where the
 * caller's out-pointers become the server's own buffers. StoreResults runs back on the calling
 * side once the answer has arrived.
 */
#include "proto/call_wire.h"

#include <cstring>

#include "model/fixed_text.h"

namespace rvproto {

CallRequest RequestFor(uint8_t function, const rvsim::CallArgs& args) {
  CallRequest call;
  call.function = function;
  call.handle = args.handle;
  call.value = args.number;
  call.byte = args.byte;
  std::memcpy(call.rect, args.rect, sizeof call.rect);
  // A function number past the list falls back to the handle shape, so no out or text flag is set
  // here; encoding such a request still fails in CallFields.
  const VideoArgs shape =
      function < kVideoFunctionCount ? kVideoFunctionArgs[function] : VideoArgs::kHandle;
  if (shape == VideoArgs::kCountOut) call.hasOut = args.count != nullptr;
  if (shape == VideoArgs::kSourceOut) call.hasOut = args.info != nullptr;
  if (shape == VideoArgs::kHostName || shape == VideoArgs::kText) {
    call.hasText = args.text != nullptr;
    // strnlen stops at kMaxCallText, so a longer text is cut to exactly that many bytes and stays
    // within the encoder's limit.
    if (args.text != nullptr) call.text.assign(args.text, ::strnlen(args.text, kMaxCallText));
  }
  return call;
}

rvsim::CallArgs ArgsFor(const CallRequest& call, uint8_t* count, VideoSourceInfo* info) {
  rvsim::CallArgs args;
  args.text = call.hasText ? call.text.c_str() : nullptr;
  args.handle = call.handle;
  args.number = call.value;
  args.byte = call.byte;
  std::memcpy(args.rect, call.rect, sizeof args.rect);
  args.count = call.hasOut ? count : nullptr;
  args.info = call.hasOut ? info : nullptr;
  return args;
}

void StoreResults(const CallAnswer& answer, const rvsim::CallArgs& args) {
  // Only a result of 1 counts as success; on any other result the caller's places are left
  // untouched.
  if (answer.result != 1) return;
  if (args.count != nullptr) *args.count = answer.count;
  if (args.info != nullptr) {
    std::memset(args.info, 0, sizeof *args.info);
    args.info->id = answer.sourceId;
    rvsim::StoreWholeText(args.info->name, answer.sourceName.c_str());
  }
}

}  // namespace rvproto
