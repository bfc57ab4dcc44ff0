/*
 * Reads a file into memory up to kLargestFile and gives bounds-checked reads over a byte buffer:
 * little-endian integers and NUL-ended narrow or 16-bit text. Every reader returns false instead
 * of reading past `size_`.
 */
#include "vpicheck/byte_view.h"

#include <cstdio>

namespace vpicheck {

LoadResult LoadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return LoadResult::kMissing;
  bytes->clear();
  uint8_t block[65536];
  LoadResult result = LoadResult::kLoaded;
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file);
    // The size is checked before inserting, so `bytes` never exceeds kLargestFile; on kTooLarge it
    // holds what was read up to that point.
    if (bytes->size() + got > kLargestFile) {
      result = LoadResult::kTooLarge;
      break;
    }
    bytes->insert(bytes->end(), block, block + got);
    // A short read ends the loop at end of file or on an error; ferror tells which.
    if (got < sizeof block) {
      if (std::ferror(file) != 0) result = LoadResult::kUnreadable;
      break;
    }
  }
  std::fclose(file);
  return result;
}

bool ByteView::Has(uint64_t offset, uint64_t length) const {
  // Written as a subtraction after offset <= size_ so that offset + length cannot overflow. With
  // size 10, offset 8 and length 4, 4 <= 2 fails.
  return offset <= size_ && length <= size_ - offset;
}

namespace {

// The `length` bytes at `data`, little-endian, into `value`'s type.
template <typename T>
T Little(const uint8_t* data, int length) {
  uint64_t value = 0;
  // Builds from the last byte down, so the bytes 0x34 0x12 give 0x1234 whatever the host's byte
  // order.
  for (int index = length - 1; index >= 0; --index) value = (value << 8) | data[index];
  return static_cast<T>(value);
}

}  // namespace

template <typename T>
bool ByteView::Read(uint64_t offset, T* value) const {
  if (!Has(offset, sizeof(T))) return false;
  *value = Little<T>(data_ + offset, static_cast<int>(sizeof(T)));
  return true;
}

bool ByteView::U8(uint64_t offset, uint8_t* value) const {
  return Read(offset, value);
}

bool ByteView::U16(uint64_t offset, uint16_t* value) const {
  return Read(offset, value);
}

bool ByteView::U32(uint64_t offset, uint32_t* value) const {
  return Read(offset, value);
}

bool ByteView::U64(uint64_t offset, uint64_t* value) const {
  return Read(offset, value);
}

bool ByteView::Text(uint64_t offset, size_t limit, std::string* text) const {
  text->clear();
  // True only when a NUL is found inside the data before the limit is passed; running off the end
  // or past the limit gives false with the partial text.
  for (uint64_t at = offset; at < size_ && text->size() <= limit; ++at) {
    if (data_[at] == 0) return true;
    text->push_back(static_cast<char>(data_[at]));
  }
  return false;
}

bool ByteView::WideText(uint64_t offset, uint64_t end, std::string* text, uint64_t* after) const {
  text->clear();
  // `end` is clamped so that a caller's bound cannot reach past the data.
  if (end > size_) end = size_;
  // at + 2 <= end leaves out an odd last byte; with no 16-bit NUL before it, the result is false.
  for (uint64_t at = offset; at + 2 <= end; at += 2) {
    const auto unit = Little<uint16_t>(data_ + at, 2);
    if (unit == 0) {
      *after = at + 2;
      return true;
    }
    text->push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  return false;
}

}  // namespace vpicheck
