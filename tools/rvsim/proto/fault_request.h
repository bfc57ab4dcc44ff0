// A fault rule between the model's FaultSpec and the fields of its request
// (kAddFaultRule), both ways.
#pragma once

#include "model/sim_config.h"
#include "proto/messages.h"

namespace rvproto {

FaultRequest FaultRequestOf(const rvsim::FaultSpec& fault);
rvsim::FaultSpec FaultSpecOf(const FaultRequest& fault);

}  // namespace rvproto
