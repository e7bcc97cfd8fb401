// Binary form stream to text form.
#include <charconv>
#include <climits>
#include <cstring>

#include "platform/classes/converters.h"
#include "platform/classes/filer.h"
#include "platform/classes/resheader.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr size_t BinaryBytesPerLine = 32;

class BinaryToTextConverter {
 public:
  BinaryToTextConverter(std::string_view in, std::string& out)
      : begin_(reinterpret_cast<const uint8_t*>(in.data())), p_(begin_), end_(begin_ + in.size()), out_(out) {}

  size_t Run() {
    Need(4);
    if (std::memcmp(p_, FormSignature, 4) != 0) FormatError();
    p_ += 4;
    ConvertObject(0);
    return static_cast<size_t>(p_ - begin_);
  }

 private:
  [[noreturn]] static void FormatError() { throw EReadError("Invalid stream format"); }
  [[noreturn]] static void ReadError() { throw EReadError("Stream read error"); }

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
  std::string_view ShortString() {
    size_t len = Byte();
    Need(len);
    std::string_view s(reinterpret_cast<const char*>(p_), len);
    p_ += len;
    return s;
  }
  void Enter() {
    if (++depth_ > MaxNestingDepth)
      throw EReadError(Format("Objects or lists are nested more than %d deep", {MaxNestingDepth}));
  }
  void Indent(int level) { out_.append(static_cast<size_t>(level) * 2, ' '); }
  void NewLine() { out_.append("\r\n", 2); }

  void ConvertObject(int level) {
    Enter();
    // The high nibble $F marks inherited and positioned objects of later
    // versions of the format; their flags come before the class name.
    if ((Peek() & 0xF0) == 0xF0)
      throw EReadError("Invalid stream format: inherited or positioned objects are not supported");
    std::string_view className = ShortString();
    std::string_view name = ShortString();
    Indent(level);
    out_.append("object ", 7);
    if (!name.empty()) {
      out_.append(name);
      out_.append(": ", 2);
    }
    out_.append(className);
    NewLine();
    while (Peek() != 0) {
      Indent(level + 1);
      out_.append(ShortString());
      out_.append(" = ", 3);
      ConvertValue(level + 1);
      NewLine();
    }
    ++p_;
    while (Peek() != 0) ConvertObject(level + 1);
    ++p_;
    Indent(level);
    out_.append("end", 3);
    NewLine();
    --depth_;
  }

  template <class T>
  T Fixed() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, p_, sizeof(T));
    p_ += sizeof(T);
    return v;
  }

  void Integer(int32_t v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, static_cast<size_t>(r.ptr - buf));
  }

  // A whole number is written without a point and reads back as an
  // integer; one outside the integers' range would not read back at all,
  // so it keeps a point.
  void Float(long double v) {
    std::string text = FloatToStr(v);
    out_.append(text);
    if ((v > INT32_MAX || v < INT32_MIN) &&
        text.find_first_not_of("-0123456789") == std::string::npos)
      out_.append(".0", 2);
  }

  void String(std::string_view s) {
    if (s.empty()) {
      out_.append("''", 2);
      return;
    }
    size_t i = 0;
    while (i < s.size()) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c < 32 || c == '\'') {
        out_.push_back('#');
        Integer(c);
        ++i;
        continue;
      }
      size_t j = i;
      while (j < s.size() && static_cast<unsigned char>(s[j]) >= 32 && s[j] != '\'') ++j;
      out_.push_back('\'');
      out_.append(s.data() + i, j - i);
      out_.push_back('\'');
      i = j;
    }
  }

  void HexLine(const uint8_t* data, size_t n) {
    size_t at = out_.size();
    out_.resize(at + n * 2);
    char* d = out_.data() + at;
    for (size_t i = 0; i < n; ++i) {
      d[2 * i] = HexDigits[data[i] >> 4];
      d[2 * i + 1] = HexDigits[data[i] & 15];
    }
  }

  void Binary(int level) {
    uint32_t len = Fixed<uint32_t>();
    Need(len);
    const uint8_t* data = p_;
    p_ += len;
    out_.push_back('{');
    if (len < BinaryBytesPerLine) {
      HexLine(data, len);
    } else {
      for (size_t at = 0; at < len; at += BinaryBytesPerLine) {
        NewLine();
        Indent(level + 1);
        HexLine(data + at, std::min<size_t>(BinaryBytesPerLine, len - at));
      }
    }
    out_.push_back('}');
  }

  void ConvertValue(int level) {
    uint8_t kind = Byte();
    switch (static_cast<TValueType>(kind)) {
      case TValueType::vaList:
        Enter();
        out_.push_back('(');
        while (Peek() != 0) {
          NewLine();
          Indent(level + 1);
          ConvertValue(level + 1);
        }
        ++p_;
        out_.push_back(')');
        --depth_;
        break;
      case TValueType::vaInt8: Integer(static_cast<int8_t>(Byte())); break;
      case TValueType::vaInt16: Integer(Fixed<int16_t>()); break;
      case TValueType::vaInt32: Integer(Fixed<int32_t>()); break;
      case TValueType::vaExtended: {
        Need(10);
        long double v = 0;
        std::memcpy(&v, p_, 10);
        p_ += 10;
        Float(v);
        break;
      }
      case TValueType::vaString: String(ShortString()); break;
      case TValueType::vaIdent: out_.append(ShortString()); break;
      case TValueType::vaFalse: out_.append("False", 5); break;
      case TValueType::vaTrue: out_.append("True", 4); break;
      case TValueType::vaBinary: Binary(level); break;
      case TValueType::vaSet: {
        out_.push_back('[');
        bool first = true;
        for (std::string_view e = ShortString(); !e.empty(); e = ShortString()) {
          if (!first) out_.append(", ", 2);
          out_.append(e);
          first = false;
        }
        out_.push_back(']');
        break;
      }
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
  int depth_ = 0;
};

// The input from its position to its end, and where that position was.
std::string ReadRest(TStream& input, int64_t& start) {
  start = input.Position();
  int64_t size = input.Size() - start;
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
  text.reserve(binary.size() * 2);
  size_t used = BinaryToText(binary, text);
  input.SetPosition(start + static_cast<int64_t>(used));
  output.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void ObjectResourceToText(TStream& input, TStream& output) {
  ReadResourceHeader(input);
  ObjectBinaryToText(input, output);
}

}  // namespace brevan
