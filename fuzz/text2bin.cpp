// Converts arbitrary text to the binary form. A stream the converter made
// must convert to text, and that text back to a stream that gives the same
// text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/classes/converters.h"
#include "platform/rtl/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brevan;
  std::string binary;
  try {
    TextToBinary({reinterpret_cast<const char*>(data), size}, binary, nullptr, size % 2 == 0);
  } catch (const EParserError&) {
    return 0;
  }
  std::string text, binary2, text2;
  BinaryToText(binary, text);
  TextToBinary(text, binary2, nullptr, true);
  BinaryToText(binary2, text2);
  if (text2 != text) __builtin_trap();
  return 0;
}
