#pragma once
// Texts handed out into buffers the caller owns.
#include <algorithm>
#include <cstring>
#include <string_view>

namespace brevan::win {

// Cut to fit and always terminated; answers the characters copied. No
// buffer or no room copies nothing.
inline size_t CopyToBuffer(std::string_view text, char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  const size_t n = std::min(size - 1, text.size());
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return n;
}

}  // namespace brevan::win
