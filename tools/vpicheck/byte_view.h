// A file's bytes and bounded reads of them: every read names its offset and
// size and fails, rather than reads past the end, when they do not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vpicheck {

// Larger files are not read: no library or initialization file comes near.
constexpr uint64_t kLargestFile = 256ull * 1024 * 1024;

enum class LoadResult { kLoaded, kMissing, kUnreadable, kTooLarge };

// Reads the whole file at `path` into `bytes`.
LoadResult LoadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);

class ByteView {
 public:
  explicit ByteView(const std::vector<uint8_t>& bytes) : data_(bytes.data()), size_(bytes.size()) {}

  size_t size() const { return size_; }
  // True when `length` bytes at `offset` lie inside the file.
  bool Has(uint64_t offset, uint64_t length) const;
  // Little-endian reads; false (and `value` untouched) past the end.
  bool U8(uint64_t offset, uint8_t* value) const;
  bool U16(uint64_t offset, uint16_t* value) const;
  bool U32(uint64_t offset, uint32_t* value) const;
  bool U64(uint64_t offset, uint64_t* value) const;
  // A NUL-terminated text at `offset` of at most `limit` characters; false
  // when no NUL ends it within the limit and the file.
  bool Text(uint64_t offset, size_t limit, std::string* text) const;
  // A NUL-terminated UTF-16LE text before `end`, as ASCII ('?' for others).
  bool WideText(uint64_t offset, uint64_t end, std::string* text, uint64_t* after) const;

 private:
  template <typename T>
  bool Read(uint64_t offset, T* value) const;

  const uint8_t* data_;
  size_t size_;
};

}  // namespace vpicheck
