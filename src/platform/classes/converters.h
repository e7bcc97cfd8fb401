#pragma once
// Conversions between the binary form stream and the text form. They need no
// registered classes. Each converts one object (with everything inside it)
// from the input's position and leaves the input just after it, so a
// sequence of objects (the clipboard's) converts one at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/streams.h"

namespace brevan {

// Raise EReadError "Invalid stream format" (no signature, kinds above 11,
// object prefixes), "Stream read error" (cut short) or a nesting error.
void ObjectBinaryToText(TStream& input, TStream& output);
// A binary form file (resource header required) to text.
void ObjectResourceToText(TStream& input, TStream& output);

// Raise EParserError "<what> on line <n>".
void ObjectTextToBinary(TStream& input, TStream& output);
// A text form file to a binary form file whose resource name is the root's
// class name; nothing but blanks may follow the root object's "end".
void ObjectTextToResource(TStream& input, TStream& output);

// The same over memory. Each appends to out and returns the number of input
// bytes used. TextToBinary stores the root's class name when className is
// given; with wholeText nothing but blanks may follow the object.
size_t BinaryToText(std::string_view binary, std::string& out);
size_t TextToBinary(std::string_view text, std::string& out, std::string* className = nullptr,
                    bool wholeText = false);

}  // namespace brevan
