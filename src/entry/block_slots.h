// The block slots, which the driver does not offer, and the slots that only
// answer.
#pragma once

#include <cstdint>

#include "core/vpi_records.h"

namespace vpi {

int32_t BlockParser(VpiCall* call);  // 4
int32_t BlockRead(VpiCall* call);    // 6
int32_t BlockWrite(VpiCall* call);   // 10
int32_t AnswerOk(VpiCall* call);     // 13 and 15

}  // namespace vpi
