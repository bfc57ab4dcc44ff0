// Slot 1: the cold start, which binds the platform's video library.
#pragma once

#include <cstdint>

#include "core/vpi_records.h"

namespace vpi {

int32_t ColdStart(VpiCall* call);

}  // namespace vpi
