/*
 * Keeps one byte block per station number and passes every slot call to the driver's entry point
 * together with the current station's block. QueryInfo must first succeed with a positive instance
 * size, because SelectStation allocates nothing before that. Block, Data and Call then act on the
 * station selected last. Blocks stay in the map for the session's life, so going back to a station
 * finds what the driver left in its block.
 */
#include "vpihost/driver_session.h"

#include <cstring>

namespace vpihost {

int32_t DriverSession::QueryInfo(VpiDriverInfo* info) {
  const int32_t result = Call(kSlotDriverInfo, info);
  // A failing call, or a size of zero or less, keeps the size already known.
  if (result == VPI_OK && info->instanceSize > 0) instanceSize_ = info->instanceSize;
  return result;
}

bool DriverSession::SelectStation(int number) {
  if (number < 0 || number > kMaxStation || instanceSize_ <= 0) return false;
  auto found = blocks_.find(number);
  if (found == blocks_.end()) {
    std::vector<unsigned char> block(static_cast<size_t>(instanceSize_), 0);
    // The driver prints this field in its log lines; a host fills it in.
    if (block.size() == sizeof(DriverData)) {
      const int32_t stationNumber = number;
      std::memcpy(block.data() + offsetof(DriverData, stationNumber), &stationNumber,
                  sizeof stationNumber);
    }
    blocks_.emplace(number, std::move(block));
  }
  station_ = number;
  return true;
}

unsigned char* DriverSession::Block() {
  auto found = blocks_.find(station_);
  return found != blocks_.end() ? found->second.data() : nullptr;
}

const DriverData* DriverSession::Data() {
  auto found = blocks_.find(station_);
  if (found == blocks_.end() || found->second.size() != sizeof(DriverData)) return nullptr;
  return reinterpret_cast<const DriverData*>(found->second.data());
}

int32_t DriverSession::Call(uint32_t slot, void* request) {
  VpiCall call{};
  call.driverData = reinterpret_cast<DriverData*>(Block());
  call.function = slot;
  // Before any station is selected, the call goes out as station 0 with a null block.
  call.station = station_ < 0 ? 0 : station_;
  call.request = request;
  return entry_(&call);
}

int32_t DriverSession::Parse(const std::string& address, int32_t requestedType, VpiRequest* out) {
  std::vector<char> text(address.begin(), address.end());
  text.push_back('\0');
  VpiRequest request{};
  request.addressText = text.data();
  request.requestedType = requestedType;
  const int32_t result = Call(kSlotParser, &request);
  // The pointer into the local copy is cleared before the request is handed back, so `out` never
  // points at freed memory.
  request.addressText = nullptr;
  if (out != nullptr) *out = request;
  return result;
}

}  // namespace vpihost
