#pragma once
// Checking form files before a move to this version: each file is read into
// live objects as a run-time form (nothing shown), written back to memory,
// and compared with what it holds byte for byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brevan {

// The component and property of a form stream that hold a byte; Property is
// empty for the bytes of the object itself (its class, its name, the ends
// of its lists). Component is the object's name, or its class when unnamed.
struct TStreamPlace {
  std::string Component;
  std::string Property;
};

// A run of bytes of a form stream: an object's class and name (Property
// empty, ClassName given), one property with its value (dotted name), or the
// end of an object's property or child list (Property and ClassName empty).
struct TStreamEntry {
  TStreamPlace Place;
  std::string ClassName;
  int Depth = 0;  // 0 for the root
  size_t Start = 0;
  size_t End = 0;
};

// The runs of a form stream (signature first) in stream order, read without
// registered classes. A stream that is cut short or malformed ends with the
// run open where it stops, reaching to the end of the stream; complete (when
// given) tells whether the root object was read to its end.
std::vector<TStreamEntry> FormStreamOutline(std::string_view stream, bool* complete = nullptr);
// Where offset lies in a form stream; past its end, nowhere.
TStreamPlace StreamPlaceAt(std::string_view stream, size_t offset);

enum class TCheckOutcome { Same, Differs, Unreadable };

struct TFormCheck {
  TCheckOutcome Outcome = TCheckOutcome::Same;
  // Differs: the first byte that is not the same, counted from 0 in the file
  // for a binary form file and in its binary form for a text one; its place.
  size_t Offset = 0;
  TStreamPlace Place;
  // Unreadable: the reader's message.
  std::string Message;
  // What the live objects wrote back (a bare stream), when they were read.
  std::string Written;
};

// The bare form stream (signature first) a form file holds: behind the
// resource header of a binary file, whose size goes to headerSize, or a text
// file's binary form. Raises what opening and converting the file raise.
std::string FormFileStream(const std::string& fileName, size_t* headerSize = nullptr);

// Reads the form stream (bare, signature first) into a run-time form and
// compares what is written back. Needs the window system and an
// application; the form is freed before it returns.
TFormCheck CheckFormStream(std::string_view stream);
// The same for a form file, binary or text by its name.
TFormCheck CheckFormFile(const std::string& fileName);
// "FILE: same", "FILE: differs at byte N (component NAME, property PROP)"
// ("(component NAME)" for an object's own bytes, "(after the form)" for bytes
// behind it) or "FILE: cannot be read: MESSAGE".
std::string CheckLine(const std::string& fileName, const TFormCheck& check);

// The command line's --check: one line per file on stdout; 0 when every
// file is the same, 1 otherwise.
int CheckCommand(const std::vector<std::string>& files);

}  // namespace brevan
