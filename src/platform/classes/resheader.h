#pragma once
// The 16-bit resource header in front of the form stream of a binary form
// file: $FF, the type 10 (RCDATA), the upper-case name ending in a NUL, the
// memory flags $1030 and the length of the stream that follows.
#include <cstdint>
#include <string_view>

#include "platform/rtl/streams.h"

namespace brevan {

constexpr uint16_t ResourceMemoryFlags = 0x1030;

// Reads a header and leaves the stream just after it; raises EReadError
// "Invalid stream format" when the stream does not start with one.
void ReadResourceHeader(TStream& stream);
// Skips a header if there is one; otherwise goes back to where it started.
bool SkipResourceHeader(TStream& stream);

// Writes a header whose length is filled in by Finish once the
// form stream has been written after it.
class TResourceHeaderWriter {
 public:
  TResourceHeaderWriter(TStream& stream, std::string_view name);
  void Finish();

 private:
  TStream& stream_;
  int64_t lengthPos_;
};

}  // namespace brevan
