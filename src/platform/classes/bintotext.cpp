// Binary form stream to text form.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/classes/converters.h"
#include "platform/classes/filer.h"
#include "platform/classes/resheader.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

// The two upper-case hexadecimal digits of every byte.
struct HexPairTable {
  char pairs[256][2];
  constexpr HexPairTable() : pairs() {
    constexpr char digits[] = "0123456789ABCDEF";
    // For b = 0x3C the shift gives 3 and the mask gives 12, so the entry holds '3' and 'C'.
    // Entries have no terminating zero and are copied as two bytes.
    for (int b = 0; b < 256; ++b) pairs[b][0] = digits[b >> 4], pairs[b][1] = digits[b & 15];
  }
};
constexpr HexPairTable HexPairs;
constexpr size_t BinaryBytesPerLine = 32;

// Writes straight into the output string through a cursor; each item first
// makes room for the most it can write, so the hot paths copy bytes and
// nothing else.
class BinaryToTextConverter {
 public:
  BinaryToTextConverter(std::string_view in, std::string& out)
      : begin_(reinterpret_cast<const uint8_t*>(in.data())), p_(begin_), end_(begin_ + in.size()),
        out_(out), start_(out.size()) {
    // The first guess is two characters per input byte plus 256. From here on out_ is longer than
    // its text: w_ marks the end of the text, limit_ the end of the room.
    out_.resize(start_ + in.size() * 2 + 256);
    w_ = out_.data() + start_;
    limit_ = out_.data() + out_.size();
  }

  size_t Run() {
    try {
      // An input shorter than the signature raises the read error, not the format error.
      Need(4);
      if (std::memcmp(p_, FormSignature, 4) != 0) FormatError();
      p_ += 4;
      ConvertObject(0);
    } catch (...) {
      // Drops the partial text and the spare room, so the caller's string has its former length
      // again when the exception goes on.
      out_.resize(start_);
      throw;
    }
    out_.resize(static_cast<size_t>(w_ - out_.data()));
    return static_cast<size_t>(p_ - begin_);
  }

 private:
  [[noreturn]] static void FormatError() { throw EReadError("Invalid stream format"); }
  [[noreturn]] static void ReadError() { throw EReadError("Stream read error"); }

  // Compares with what is left instead of forming p_ + n, which could point beyond the buffer.
  void Need(size_t n) const {
    if (static_cast<size_t>(end_ - p_) < n) ReadError();
  }
  uint8_t Byte() {
    Need(1);
    return *p_++;
  }
  uint8_t Peek() const {
    Need(1);
    return *p_;
  }
  // The view points into the input and copies nothing. A length byte of zero gives an empty view,
  // which is what ends a set.
  std::string_view ShortString() {
    size_t len = Byte();
    Need(len);
    std::string_view s(reinterpret_cast<const char*>(p_), len);
    p_ += len;
    return s;
  }
  // Objects and lists share depth_, and both lower it again on their normal way out. The hundredth
  // level is accepted, the next one raises.
  void Enter() {
    if (++depth_ > MaxNestingDepth)
      throw EReadError(Format("Objects or lists are nested more than %d deep", {MaxNestingDepth}));
  }

  // Resizing may move the string's storage, so the cursor is kept as an offset and both pointers
  // are set anew. A copy of w_ taken before this call must not be used after it.
  void Room(size_t n) {
    if (static_cast<size_t>(limit_ - w_) >= n) return;
    size_t used = static_cast<size_t>(w_ - out_.data());
    out_.resize(std::max(out_.size() * 2, used + n));
    w_ = out_.data() + used;
    limit_ = out_.data() + out_.size();
  }
  // Callers make room first.
  void Put(char c) { *w_++ = c; }
  void Put(std::string_view s) {
    std::memcpy(w_, s.data(), s.size());
    w_ += s.size();
  }
  void Indent(int level) {
    std::memset(w_, ' ', static_cast<size_t>(level) * 2);
    w_ += level * 2;
  }
  void NewLine() { Put("\r\n"); }
  size_t IndentRoom(int level) const { return static_cast<size_t>(level) * 2 + 2; }

  void ConvertObject(int level) {
    Enter();
    // The high nibble $F marks inherited and positioned objects of later
    // versions of the format; their flags come before the class name.
    if ((Peek() & 0xF0) == 0xF0)
      throw EReadError("Invalid stream format: inherited or positioned objects are not supported");
    // The check above has ruled out length bytes from 240 up, so a class name has at most 239
    // characters here.
    std::string_view className = ShortString();
    std::string_view name = ShortString();
    // "object " and ": " take nine of the 16; IndentRoom already counts the line break.
    Room(IndentRoom(level) + 16 + className.size() + name.size());
    Indent(level);
    Put("object ");
    if (!name.empty()) {
      Put(name);
      Put(": ");
    }
    Put(className);
    NewLine();
    // Properties come first, then child objects, each list ended by a zero byte where the next
    // name's length would stand. An object with neither still ends in two zeros.
    while (Peek() != 0) {
      std::string_view prop = ShortString();
      Room(IndentRoom(level + 1) + prop.size() + 3);
      Indent(level + 1);
      Put(prop);
      Put(" = ");
      ConvertValue(level + 1);
      // The value made room only for itself, so the line break needs its own.
      Room(2);
      NewLine();
    }
    ++p_;
    while (Peek() != 0) ConvertObject(level + 1);
    ++p_;
    Room(IndentRoom(level) + 3);
    Indent(level);
    Put("end");
    NewLine();
    --depth_;
  }

  template <class T>
  T Fixed() {
    Need(sizeof(T));
    T v;
    // Copied because a value may lie at any address in the stream; its bytes are taken in the
    // machine's own order.
    std::memcpy(&v, p_, sizeof(T));
    p_ += sizeof(T);
    return v;
  }

  void Integer(int32_t v) {
    // The longest value, -2147483648, takes 11 characters.
    Room(12);
    w_ = std::to_chars(w_, w_ + 12, v).ptr;
  }

  // A whole number is written without a point and reads back as an
  // integer; one outside the integers' range would not read back at all,
  // so it keeps a point.
  void Float(long double v) {
    // "NAN" would read back as an identifier and "INF" not at all.
    if (!std::isfinite(v))
      throw EReadError("Invalid stream format: a floating-point value is not a finite number");
    std::string text = FloatToStr(v);
    Room(text.size() + 2);
    Put(text);
    if ((v > INT32_MAX || v < INT32_MIN) &&
        text.find_first_not_of("-0123456789") == std::string::npos)
      Put(".0");
  }

  // Runs of characters from 32 up (but the apostrophe) between apostrophes,
  // every other character as #code.
  void String(std::string_view s) {
    // A lone character costs three, as in 'a', and a code such as #39 also three, so four per byte
    // is enough; the 2 is for the empty literal.
    Room(s.size() * 4 + 2);
    if (s.empty()) {
      Put("''");
      return;
    }
    char* w = w_;
    const char* c = s.data();
    const char* const e = c + s.size();
    // The text It's followed by a line feed becomes 'It'#39's'#10. The unsigned casts keep bytes
    // from 128 up inside the runs; as negative values they would count as below 32.
    while (c < e) {
      auto u = static_cast<unsigned char>(*c);
      if (u < 32 || u == '\'') {
        *w++ = '#';
        w = std::to_chars(w, w + 3, u).ptr;
        ++c;
        continue;
      }
      const char* run = c;
      while (c < e && static_cast<unsigned char>(*c) >= 32 && *c != '\'') ++c;
      *w++ = '\'';
      std::memcpy(w, run, static_cast<size_t>(c - run));
      w += c - run;
      *w++ = '\'';
    }
    w_ = w;
  }

  void HexLine(const uint8_t* data, size_t n) {
    char* w = w_;
    for (size_t i = 0; i < n; ++i, w += 2) std::memcpy(w, HexPairs.pairs[data[i]], 2);
    w_ = w;
  }

  void Binary(int level) {
    uint32_t len = Fixed<uint32_t>();
    // Checked before room is made, so a length beyond the rest of the input raises the read error
    // instead of asking for a huge string.
    Need(len);
    const uint8_t* data = p_;
    p_ += len;
    // An upper bound: 70 bytes need three lines and get three, 64 bytes need two and also get
    // three.
    const size_t lines = len / BinaryBytesPerLine + 1;
    Room(2 * static_cast<size_t>(len) + lines * IndentRoom(level + 1) + 2);
    Put('{');
    // Up to 31 bytes stay on the property's own line, and none at all gives {}. From 32 on, each
    // line of data starts below it.
    if (len < BinaryBytesPerLine) {
      HexLine(data, len);
    } else {
      for (size_t at = 0; at < len; at += BinaryBytesPerLine) {
        NewLine();
        Indent(level + 1);
        HexLine(data + at, std::min<size_t>(BinaryBytesPerLine, len - at));
      }
    }
    Put('}');
  }

  // Each kind makes its own room. The level is that of the line the value starts on and matters
  // only to lists and binary data, which may go on over further lines.
  void ConvertValue(int level) {
    uint8_t kind = Byte();
    switch (static_cast<TValueType>(kind)) {
      case TValueType::vaList:
        Enter();
        Room(1);
        Put('(');
        // Each item gets a line of its own, but the closing parenthesis follows the last item
        // directly; an empty list is ().
        while (Peek() != 0) {
          Room(IndentRoom(level + 1));
          NewLine();
          Indent(level + 1);
          ConvertValue(level + 1);
        }
        ++p_;
        Room(1);
        Put(')');
        --depth_;
        break;
      // The cast restores the sign: byte 0xFF is written as -1, not 255.
      case TValueType::vaInt8: Integer(static_cast<int8_t>(Byte())); break;
      case TValueType::vaInt16: Integer(Fixed<int16_t>()); break;
      case TValueType::vaInt32: Integer(Fixed<int32_t>()); break;
      case TValueType::vaExtended: {
        Need(10);
        // Relies on a long double that keeps its 80-bit value in the first ten bytes; any bytes
        // after those stay zero from the initialisation.
        long double v = 0;
        std::memcpy(&v, p_, 10);
        p_ += 10;
        Float(v);
        break;
      }
      case TValueType::vaString: String(ShortString()); break;
      case TValueType::vaIdent: {
        std::string_view ident = ShortString();
        Room(ident.size());
        Put(ident);
        break;
      }
      case TValueType::vaFalse: Room(5), Put("False"); break;
      case TValueType::vaTrue: Room(4), Put("True"); break;
      case TValueType::vaBinary: Binary(level); break;
      case TValueType::vaSet: {
        Room(1);
        Put('[');
        bool first = true;
        for (std::string_view e = ShortString(); !e.empty(); e = ShortString()) {
          Room(e.size() + 2);
          if (!first) Put(", ");
          Put(e);
          first = false;
        }
        Room(1);
        Put(']');
        break;
      }
      // A zero kind ends a list and is consumed by the loop there, so it is no value in its own
      // right.
      case TValueType::vaNull:
        FormatError();
      default:
        throw EReadError(Format("Invalid stream format: value kind %d is not supported", {kind}));
    }
  }

  const uint8_t* begin_;
  const uint8_t* p_;
  const uint8_t* end_;
  std::string& out_;
  const size_t start_;
  char* w_;
  char* limit_;
  int depth_ = 0;
};

// The input from its position to its end, and where that position was.
std::string ReadRest(TStream& input, int64_t& start) {
  start = input.Position();
  int64_t size = input.Size() - start;
  // A position at or beyond the end gives an empty string, and the conversion then raises the read
  // error.
  std::string data(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
  if (!data.empty()) input.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
  return data;
}

}  // namespace

size_t BinaryToText(std::string_view binary, std::string& out) {
  return BinaryToTextConverter(binary, out).Run();
}

void ObjectBinaryToText(TStream& input, TStream& output) {
  int64_t start;
  std::string binary = ReadRest(input, start);
  std::string text;
  size_t used = BinaryToText(binary, text);
  // ReadRest has taken everything up to the end, so the input is set back to just behind the one
  // object converted. If the conversion raises, nothing has been written to the output.
  input.SetPosition(start + static_cast<int64_t>(used));
  output.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void ObjectResourceToText(TStream& input, TStream& output) {
  ReadResourceHeader(input);
  ObjectBinaryToText(input, output);
}

}  // namespace brevan
