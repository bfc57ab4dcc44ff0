// The slot functions of VpiFunc, one per function number.
#pragma once

#include <cstdint>

#include "core/vpi_records.h"

namespace vpi {

using SlotFunction = int32_t (*)(VpiCall* call);

constexpr uint32_t kSlotCount = 18;
extern const SlotFunction VpiFunc[kSlotCount];

}  // namespace vpi
