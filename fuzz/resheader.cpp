// Reads arbitrary bytes as a resource header: a header leaves the stream
// inside the data, anything else leaves it where it was.
#include <cstddef>
#include <cstdint>

#include "platform/classes/resheader.h"
#include "platform/rtl/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brevan;
  TReadOnlyMemoryStream in(data, static_cast<int64_t>(size));
  const bool found = SkipResourceHeader(in);
  const int64_t at = in.Position();
  if (found ? (at < 10 || at > static_cast<int64_t>(size)) : at != 0) __builtin_trap();
  TReadOnlyMemoryStream again(data, static_cast<int64_t>(size));
  try {
    ReadResourceHeader(again);
    if (!found || again.Position() != at) __builtin_trap();
  } catch (const EReadError&) {
    if (found) __builtin_trap();
  }
  return 0;
}
