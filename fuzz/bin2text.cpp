// Converts arbitrary bytes (behind a resource header or bare) to text. Text
// that reads back must, after one more round, stand still.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/classes/converters.h"
#include "platform/classes/resheader.h"
#include "platform/rtl/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brevan;
  TReadOnlyMemoryStream in(data, static_cast<int64_t>(size));
  SkipResourceHeader(in);
  const auto start = static_cast<size_t>(in.Position());
  std::string text;
  try {
    BinaryToText({reinterpret_cast<const char*>(data) + start, size - start}, text);
  } catch (const Exception&) {
    return 0;
  }
  // Names and identifiers in a stream may hold any bytes, so the text need
  // not parse, nor read back as the same names ("A\rB" reads as "A").
  std::string binary, text2, binary2, text3;
  try {
    TextToBinary(text, binary, nullptr, true);
  } catch (const EParserError&) {
    return 0;
  }
  BinaryToText(binary, text2);
  TextToBinary(text2, binary2, nullptr, true);
  BinaryToText(binary2, text3);
  if (text3 != text2) __builtin_trap();
  return 0;
}
