// A library call's arguments (the model's CallArgs) as a wire request and its
// answer back, by the function's shape: the library's network mode sends
// them, the server serves them.
#pragma once

#include <cstdint>

#include "model/call_args.h"
#include "proto/messages.h"

namespace rvproto {

// The request for the call at position `function` (a position in the list).
// Texts longer than kMaxCallText are cut there.
CallRequest RequestFor(uint8_t function, const rvsim::CallArgs& args);

// The arguments of `call` for the model; what the call gives out goes to
// `count` and `info`, when the request asks for it.
rvsim::CallArgs ArgsFor(const CallRequest& call, uint8_t* count, VideoSourceInfo* info);

// The answer's results to the places `args` names, when the call succeeded.
void StoreResults(const CallAnswer& answer, const rvsim::CallArgs& args);

}  // namespace rvproto
