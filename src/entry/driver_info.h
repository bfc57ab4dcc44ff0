// The driver's identity: its banner, and slot 14 that reports it.
#pragma once

#include <cstdint>

#include "core/vpi_records.h"

namespace vpi {

constexpr int kBannerLength = 359;
// Framed identity banner in code page 437, NUL-terminated.
extern const char* const kDriverBanner;

// Slot 14: the banner and the size of the instance block.
int32_t GetDriverInfo(VpiCall* call);

}  // namespace vpi
