/*
 * Maps each function number the host passes to VpiMain onto its slot function; VpiMain answers
 * VPI_FAILED for numbers of 18 or more and for the null entries 0, 8, 9 and 17.
 */
#include "entry/slot_table.h"

#include "address/browse_address.h"
#include "address/parser.h"
#include "entry/block_slots.h"
#include "entry/driver_info.h"
#include "exchange/single_read.h"
#include "exchange/single_write.h"
#include "link/close_ports.h"
#include "link/cold_start.h"
#include "link/warm_start.h"

namespace vpi {

// Indexed by the function number itself, so every entry must keep its position.
const SlotFunction VpiFunc[kSlotCount] = {
    nullptr,         // 0
    &ColdStart,      // 1
    &WarmStart,      // 2
    &SingleParser,   // 3
    &BlockParser,    // 4
    &SingleRead,     // 5
    &BlockRead,      // 6
    &SingleWrite,    // 7
    nullptr,         // 8
    nullptr,         // 9
    &BlockWrite,     // 10
    &CloseComm,      // 11
    &ClosePorts,     // 12
    &AnswerOk,       // 13
    &GetDriverInfo,  // 14
    &AnswerOk,       // 15
    &BrowseAddress,  // 16
    nullptr,         // 17
};

}  // namespace vpi
