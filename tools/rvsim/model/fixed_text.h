// Texts are stored into the library's fixed-size fields only whole: a text
// that does not fit with its NUL leaves the field as it was.
#pragma once

#include <cstddef>
#include <cstring>

namespace rvsim {

template <size_t N>
bool StoreWholeText(char (&field)[N], const char* text) {
  if (text == nullptr) return false;
  const size_t length = ::strnlen(text, N);
  if (length == N) return false;
  std::memcpy(field, text, length + 1);
  return true;
}

// The text in `field`, read no further than the field's end.
template <size_t N>
size_t FieldLength(const char (&field)[N]) {
  return ::strnlen(field, N);
}

}  // namespace rvsim
