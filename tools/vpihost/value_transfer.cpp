/*
 * Moves single values between the console and a driver session. A read picks a cell-sized or
 * text-sized buffer from the type, gives the driver a NUL-terminated copy of the address and that
 * buffer through the read slot, then checks the guard bytes behind the buffer and renders the
 * value as text. A write first encodes the user's text into a WriteBuffer, either a zeroed cell or
 * a NUL-terminated text, and SendWrite then points the request at whichever part matches its type.
 * Type discovery only asks the driver's parser and passes no value.
 */
#include "vpihost/value_transfer.h"

#include <algorithm>
#include <cstring>

#include "vpihost/result_names.h"

namespace vpihost {
namespace {

// A driver write into the 16 bytes past the payload is reported as an overrun when it changes any
// of them.
constexpr size_t kGuardSize = 16;
constexpr unsigned char kGuardByte = 0xA5;
constexpr size_t kCellSize = sizeof(VpiValue);

// A buffer handed to the driver, followed by guard bytes.
class GuardedBuffer {
 public:
  // The payload starts zeroed, so a short text stays NUL-terminated and unused cell bytes read as
  // 0; only the tail holds kGuardByte.
  explicit GuardedBuffer(size_t size) : size_(size), bytes_(size + kGuardSize, kGuardByte) {
    std::memset(bytes_.data(), 0, size);
  }
  void* data() { return bytes_.data(); }
  bool Overrun() const {
    for (size_t i = size_; i < bytes_.size(); ++i) {
      if (bytes_[i] != kGuardByte) return true;
    }
    return false;
  }
  VpiValue Cell() const {
    VpiValue cell;
    // Reads the first sizeof(VpiValue) bytes of the payload, whatever the buffer's size.
    std::memcpy(&cell, bytes_.data(), sizeof cell);
    return cell;
  }
  std::string Text() const {
    const char* text = reinterpret_cast<const char*>(bytes_.data());
    // Stops at the first NUL inside the payload, or takes all size_ bytes when there is none, so
    // the guard bytes are never read.
    return std::string(text, std::find(text, text + size_, '\0'));
  }

 private:
  size_t size_;
  std::vector<unsigned char> bytes_;
};

std::string ShowValue(const GuardedBuffer& buffer, int32_t type) {
  const VpiValue cell = buffer.Cell();
  switch (type) {
    case VPI_TYPE_INT32:
      return std::to_string(cell.value32);
    case VPI_TYPE_INT16:
    case VPI_TYPE_FLAG:
      // INT16 and FLAG share the 16-bit half of the cell.
      return std::to_string(cell.half.value16);
    case VPI_TYPE_TEXT:
      return buffer.Text();
    default:
      // For type 0 or any unlisted type both readings are shown, since which one the driver filled
      // is not known.
      return "value32 " + std::to_string(cell.value32) + ", value16 " +
             std::to_string(cell.half.value16);
  }
}

}  // namespace

int32_t DiscoverType(DriverSession* session, const std::string& address,
                     const std::vector<int32_t>& candidates) {
  for (int32_t type : candidates) {
    // The first candidate the parser accepts wins, so the list's order decides between types that
    // both parse.
    if (session->Parse(address, type, nullptr) == VPI_OK) return type;
  }
  return 0;
}

Transfer ReadValue(DriverSession* session, const std::string& address, int32_t type) {
  const bool cell = type == VPI_TYPE_INT16 || type == VPI_TYPE_INT32 || type == VPI_TYPE_FLAG;
  GuardedBuffer buffer(cell ? kCellSize : kHostTextSize);
  // A NUL-terminated copy of the address that lives until Call returns.
  std::vector<char> text(address.begin(), address.end());
  text.push_back('\0');
  VpiRequest request{};
  request.addressText = text.data();
  request.value = buffer.data();
  Transfer out;
  out.type = type;
  out.result = session->Call(kSlotRead, &request);
  // Checked whatever the result, so a failing call that still wrote too far is reported.
  out.overrun = buffer.Overrun();
  if (out.result == VPI_OK) {
    out.hasValue = true;
    out.value = ShowValue(buffer, type);
  }
  return out;
}

bool EncodeWriteValue(int32_t type, const std::string& valueText, WriteBuffer* out,
                      std::string* error) {
  long long number = 0;
  if (type == 0) {
    // For example, "300" lies in the 16-bit range and goes as INT16, while "abc" or "70000" goes
    // as TEXT.
    type = ParseInteger(valueText, -32768, 65535, &number) ? VPI_TYPE_INT16 : VPI_TYPE_TEXT;
  }
  out->type = type;
  // Both parts are reset so a reused WriteBuffer carries nothing over from an earlier value.
  out->cell = VpiValue{};
  out->text.clear();
  if (type == VPI_TYPE_TEXT) {
    out->text.assign(valueText.begin(), valueText.end());
    out->text.push_back('\0');
    return true;
  }
  if (type == VPI_TYPE_INT32) {
    if (!ParseInteger(valueText, INT32_MIN, UINT32_MAX, &number)) {
      *error = "\"" + valueText + "\" is not a 32-bit number";
      return false;
    }
    // Values above INT32_MAX wrap through uint32: 4294967295 becomes -1.
    out->cell.value32 = static_cast<int32_t>(static_cast<uint32_t>(number));
    return true;
  }
  // Every remaining type, FLAG included, is sent as a 16-bit cell.
  if (!ParseInteger(valueText, -32768, 65535, &number)) {
    *error = "\"" + valueText + "\" is not a 16-bit number (-32768 to 65535)";
    return false;
  }
  // The same wrap happens at 16 bits: 65535 is stored as -1 and 40000 as -25536.
  out->cell.half.value16 = static_cast<int16_t>(static_cast<uint16_t>(number));
  return true;
}

int32_t SendWrite(DriverSession* session, const std::string& address, WriteBuffer* value) {
  std::vector<char> text(address.begin(), address.end());
  text.push_back('\0');
  VpiRequest request{};
  request.addressText = text.data();
  request.valueType = value->type;
  // valueType tells the driver which of the two parts the pointer refers to.
  request.value = value->type == VPI_TYPE_TEXT ? static_cast<void*>(value->text.data())
                                               : static_cast<void*>(&value->cell);
  return session->Call(kSlotWrite, &request);
}

}  // namespace vpihost
