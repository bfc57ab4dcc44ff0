/*
 * Copies a fault rule field by field between the model's FaultSpec and the wire FaultRequest,
 * turning the kind and drop point into bytes and back.
 */
#include "proto/fault_request.h"

namespace rvproto {

FaultRequest FaultRequestOf(const rvsim::FaultSpec& fault) {
  // The first five members are filled by position, so this depends on FaultRequest declaring
  // function, from, count, result, perMillion in that order.
  FaultRequest request{fault.function, fault.from, fault.count, fault.result, fault.perMillion};
  request.kind = static_cast<uint8_t>(fault.kind);
  request.delayMs = fault.delayMs;
  request.jitterMs = fault.jitterMs;
  request.drop = static_cast<uint8_t>(fault.drop);
  request.seconds = fault.seconds;
  request.host = fault.host;
  return request;
}

rvsim::FaultSpec FaultSpecOf(const FaultRequest& request) {
  rvsim::FaultSpec fault{request.function, request.from, request.count, request.result};
  fault.perMillion = request.perMillion;
  // These casts are not range-checked here; decoding kAddFaultRule already refuses a kind above
  // kLastFaultKind or a drop above 1.
  fault.kind = static_cast<rvsim::FaultKind>(request.kind);
  fault.delayMs = request.delayMs;
  fault.jitterMs = request.jitterMs;
  fault.drop = static_cast<rvsim::DropPoint>(request.drop);
  fault.seconds = request.seconds;
  fault.host = request.host;
  return fault;
}

}  // namespace rvproto
