/*
 * Reads, skips and writes the header that precedes a form stream. Writing takes two steps, because
 * the length is unknown until the form is out: the constructor leaves a zero length and Finish
 * goes back to fill it in, so the stream must be seekable.
 */
#include "platform/classes/resheader.h"

#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

namespace {
[[noreturn]] void fail() { throw EReadError("Invalid stream format"); }
}  // namespace

void ReadResourceHeader(TStream& stream) {
  uint8_t start[3];
  if (stream.Read(start, 3) != 3 || start[0] != 0xFF || start[1] != 10 || start[2] != 0) fail();
  // The name is at most 63 characters; a longer run without its NUL is no header.
  for (size_t n = 0;; ++n) {
    uint8_t c;
    // The byte at n equal to ResourceNameMax may still be the NUL; one further fails.
    if (n > ResourceNameMax || stream.Read(&c, 1) != 1) fail();
    if (c == 0) break;
  }
  // Flags and length are consumed without being checked.
  uint8_t rest[6];
  if (stream.Read(rest, 6) != 6) fail();
}

bool SkipResourceHeader(TStream& stream) {
  int64_t start = stream.Position();
  try {
    ReadResourceHeader(stream);
    return true;
  } catch (const EReadError&) {
    stream.SetPosition(start);
    return false;
  }
}

TResourceHeaderWriter::TResourceHeaderWriter(TStream& stream, std::string_view name)
    : stream_(stream) {
  std::string header = "\xFF\x0A";
  header.push_back('\0');
  // Cut at a NUL, since a reader would end the name there.
  std::string upper = UpperCase(name.substr(0, name.find('\0')));
  header += upper.substr(0, ResourceNameMax);
  header.push_back('\0');
  header.push_back(static_cast<char>(ResourceMemoryFlags & 0xFF));
  header.push_back(static_cast<char>(ResourceMemoryFlags >> 8));
  stream_.WriteBuffer(header.data(), static_cast<int64_t>(header.size()));
  lengthPos_ = stream_.Position();
  const uint32_t zero = 0;
  stream_.WriteBuffer(&zero, 4);
}

void TResourceHeaderWriter::Finish() {
  int64_t end = stream_.Position();
  // The 4 bytes of the length field itself do not count: lengthPos_ 20 and end 124 give 100.
  uint32_t length = static_cast<uint32_t>(end - lengthPos_ - 4);
  stream_.SetPosition(lengthPos_);
  stream_.WriteBuffer(&length, 4);
  stream_.SetPosition(end);
}

}  // namespace brevan
