/*
 * ByteWriter appends little-endian integers and length-prefixed texts to a caller's fixed buffer,
 * and ByteReader reads them back from a bounded byte range. Each keeps a sticky ok_ flag: after
 * the first failure, later writes do nothing and later reads return 0 or an empty string.
 */
#include "proto/wire_bytes.h"

#include <cstring>

namespace rvproto {

void ByteWriter::Put(uint64_t value, size_t bytes) {
  // Comparing the remaining room avoids the overflow that size_ + bytes could reach; size_ never
  // exceeds capacity_, so the subtraction cannot wrap.
  if (!ok_ || capacity_ - size_ < bytes) {
    ok_ = false;
    return;
  }
  // Byte i takes bits 8i to 8i+7, so U16(0x1234) stores 0x34 then 0x12.
  for (size_t i = 0; i < bytes; ++i) buffer_[size_ + i] = static_cast<uint8_t>(value >> (8 * i));
  size_ += bytes;
}

void ByteWriter::Text(const std::string& text, size_t max) {
  // The length kNullText is reserved for the null marker, so a text of that length is refused even
  // when max allows it.
  if (text.size() > max || text.size() >= kNullText) {
    ok_ = false;
    return;
  }
  U16(static_cast<uint16_t>(text.size()));
  if (!ok_ || capacity_ - size_ < text.size()) {
    ok_ = false;
    return;
  }
  if (!text.empty()) std::memcpy(buffer_ + size_, text.data(), text.size());
  size_ += text.size();
}

void ByteWriter::PatchU32(size_t offset, uint32_t value) {
  // Testing offset > size_ first keeps size_ - offset from wrapping.
  if (offset > size_ || size_ - offset < 4) {
    ok_ = false;
    return;
  }
  for (size_t i = 0; i < 4; ++i) buffer_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t ByteReader::Get(size_t bytes) {
  if (!ok_ || size_ - offset_ < bytes) {
    ok_ = false;
    return 0;
  }
  uint64_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data_[offset_ + i]) << (8 * i);
  offset_ += bytes;
  return value;
}

std::string ByteReader::Text(size_t max, bool* isNull) {
  const uint16_t length = U16();
  if (isNull != nullptr) *isNull = false;
  // Only a caller that passes isNull gets the marker as null; otherwise 0xFFFF is checked as an
  // ordinary length below.
  if (ok_ && length == kNullText && isNull != nullptr) {
    *isNull = true;
    return std::string();
  }
  if (!ok_ || length > max || size_ - offset_ < length) {
    ok_ = false;
    return std::string();
  }
  const char* start = reinterpret_cast<const char*>(data_ + offset_);
  // A text with an embedded NUL fails the reader without advancing offset_.
  if (std::memchr(start, '\0', length) != nullptr) {
    ok_ = false;
    return std::string();
  }
  offset_ += length;
  return std::string(start, length);
}

}  // namespace rvproto
