// Text form to binary form stream: a hand-written scanner and a
// recursive-descent parser that writes the stream as it goes.
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/classes/converters.h"
#include "platform/classes/filer.h"
#include "platform/classes/resheader.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

bool IsBlank(unsigned char c) { return c != 0 && c <= ' '; }
bool IsIdentStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || IsDigit(c); }
// The value of every hexadecimal digit, -1 for any other byte.
struct HexValueTable {
  int8_t values[256];
  constexpr HexValueTable() : values() {
    for (int c = 0; c < 256; ++c)
      values[c] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
                  : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                  : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
                                         : int8_t{-1};
  }
};
constexpr HexValueTable HexValues;
// Peek gives 0 at the end of the text, which maps to -1 here, so digit loops stop there without a
// separate test.
int HexValue(unsigned char c) { return HexValues.values[c]; }

// Whether s is word (given in lower case) without regard to case; the
// length and first letter decide most cases before the full comparison.
bool IsWord(std::string_view s, std::string_view word) {
  // Setting bit $20 folds an ASCII letter to lower case but also maps some other bytes onto
  // letters, so SameText still has the last word. The size test comes first and keeps s[0] from
  // being read when s is empty.
  return s.size() == word.size() && (s[0] | 0x20) == word[0] && SameText(s, word);
}

// Works in one pass: p_ moves through the text while each construct is appended to out_ as soon as
// it is recognised. Names are views into the input, which must outlive the conversion. An error
// leaves out_ with whatever was written up to then.
class TextToBinaryConverter {
 public:
  TextToBinaryConverter(std::string_view in, std::string& out)
      : begin_(in.data()), p_(in.data()), end_(in.data() + in.size()), out_(out) {}

  // ConvertObject also skips the blanks after the closing "end", so the count returned includes
  // them and trailing line ends do not count as further text.
  size_t Run(std::string* className, bool wholeText) {
    out_.append(FormSignature, 4);
    SkipBlanks();
    ConvertObject(className);
    if (wholeText && !AtEnd()) Error("Text after the end of the form");
    return static_cast<size_t>(p_ - begin_);
  }

 private:
  [[noreturn]] void Error(std::string_view what) const { ErrorAt(line_, what); }
  [[noreturn]] static void ErrorAt(int line, std::string_view what) {
    throw EParserError(Format("%s on line %d", {what, line}));
  }

  // Blanks are the bytes 1 to 32; line ends are LF, CR LF or a lone CR.
  void SkipBlanks() {
    while (p_ < end_ && IsBlank(static_cast<unsigned char>(*p_))) {
      // The CR of a CR LF pair is passed over and its LF counted, so a pair adds one line, while
      // CR CR LF adds two.
      if (*p_ == '\n' || (*p_ == '\r' && (p_ + 1 == end_ || p_[1] != '\n'))) ++line_;
      ++p_;
    }
  }
  // A NUL byte in the text gives 0 as well; AtEnd tells the two apart where the message depends on
  // it.
  unsigned char Peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : 0; }
  bool AtEnd() const { return p_ >= end_; }

  // Objects and lists share one depth count, which bounds the recursion of the parser. Each caller
  // lowers it again on its normal way out; an error ends the whole conversion, so it needs no
  // undoing.
  void Enter() {
    if (++depth_ > MaxNestingDepth)
      Error(Format("Objects or lists nested more than %d deep", {MaxNestingDepth}));
  }

  std::string_view Identifier(std::string_view expected) {
    if (!IsIdentStart(Peek())) Error(Format("%s expected", {expected}));
    const char* start = p_;
    while (p_ < end_ && IsIdentChar(static_cast<unsigned char>(*p_))) ++p_;
    return {start, static_cast<size_t>(p_ - start)};
  }
  // An identifier with dotted parts ("Font.Name", "Form2.Edit1").
  std::string_view DottedIdentifier(std::string_view expected) {
    const char* start = p_;
    Identifier(expected);
    while (Peek() == '.') {
      ++p_;
      Identifier(expected);
    }
    return {start, static_cast<size_t>(p_ - start)};
  }

  void ShortString(std::string_view s, std::string_view what) {
    if (s.size() > ShortStringMax) Error(Format("%s longer than 255 characters", {what}));
    out_.push_back(static_cast<char>(s.size()));
    out_.append(s);
  }

  // Word is in lower case.
  bool NextWordIs(std::string_view word) const {
    size_t n = word.size();
    // The word must end where it matches: "endpoint" is not "end" but a property name.
    return static_cast<size_t>(end_ - p_) >= n && IsWord(std::string_view(p_, n), word) &&
           (static_cast<size_t>(end_ - p_) == n || !IsIdentChar(static_cast<unsigned char>(p_[n])));
  }

  // The stream takes the class name before the object name, the reverse of the text. "object
  // Edit1: TEdit" gives 5 "TEdit" 5 "Edit1", then the properties, a zero, the child objects and
  // another zero.
  void ConvertObject(std::string* className) {
    Enter();
    if (!NextWordIs("object")) {
      if (NextWordIs("inherited") || NextWordIs("inline"))
        Error("Inherited and inline objects are not supported");
      Error("'object' expected");
    }
    p_ += 6;
    SkipBlanks();
    // With no colon the single name is the class and the object name stays empty, as in "object
    // TPanel".
    std::string_view first = Identifier("Object name"), name, cls = first;
    // Kept because SkipBlanks may move line_ on before the length of the class name is checked.
    int classLine = line_;
    SkipBlanks();
    if (Peek() == ':') {
      ++p_;
      SkipBlanks();
      name = first;
      cls = Identifier("Class name");
      classLine = line_;
      SkipBlanks();
    }
    // A length byte of $F0 and up would read as the object prefix of later
    // versions of the format.
    if (cls.size() >= 0xF0) ErrorAt(classLine, "Class name longer than 239 characters");
    if (className) *className = cls;
    ShortString(cls, "Class name");
    ShortString(name, "Object name");
    while (!NextWordIs("end") && !NextWordIs("object")) ConvertProperty();
    // An empty name ends the property list; a real one has at least one character. From here on
    // only child objects may follow, so a property after a child raises "'end' expected".
    out_.push_back(0);
    while (!NextWordIs("end")) {
      if (!NextWordIs("object")) Error("'end' expected");
      ConvertObject(nullptr);
    }
    p_ += 3;
    out_.push_back(0);
    --depth_;
    SkipBlanks();
  }

  void ConvertProperty() {
    if (AtEnd()) Error("'end' expected");
    ShortString(DottedIdentifier("Property name"), "Property name");
    SkipBlanks();
    if (Peek() != '=') Error("'=' expected");
    ++p_;
    SkipBlanks();
    ConvertValue();
  }

  void Value(TValueType kind) { out_.push_back(static_cast<char>(kind)); }

  // Picks the smallest form that holds the value: 100 takes vaInt8, 200 takes vaInt16 and 40000
  // takes vaInt32. Callers pass only values that fit in 32 bits, so the last cast loses nothing.
  void Integer(int64_t v) {
    if (v >= -128 && v <= 127) {
      Value(TValueType::vaInt8);
      out_.push_back(static_cast<char>(v));
    } else if (v >= -32768 && v <= 32767) {
      Value(TValueType::vaInt16);
      int16_t s = static_cast<int16_t>(v);
      out_.append(reinterpret_cast<const char*>(&s), 2);
    } else {
      Value(TValueType::vaInt32);
      int32_t s = static_cast<int32_t>(v);
      out_.append(reinterpret_cast<const char*>(&s), 4);
    }
  }

  // The smallest values, which the binary form holds and the text form
  // writes, are out of range for from_chars; 0 when the text is not one.
  static long double Subnormal(std::string_view text) {
    // The "C" locale keeps the decimal point a dot whatever locale the program has set. It is
    // created once and kept.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string s(text);
    char* end = nullptr;
    const long double v = strtold_l(s.c_str(), &end, classic);
    // from_chars reports numbers that are too large and too small with the same error. The test
    // against 1 turns away the infinity that strtold_l gives for an overflow such as 1e5000.
    return end == s.c_str() + s.size() && std::fabs(v) < 1 ? v : 0;
  }

  // Scans the extent of the number first, then converts exactly that text. A point or an exponent
  // makes it a float, so "1.0" is written as vaExtended and "1" as an integer.
  void Number() {
    const char* start = p_;
    if (Peek() == '-') ++p_;
    if (!IsDigit(Peek())) Error("Number expected");
    while (IsDigit(Peek())) ++p_;
    bool isFloat = false;
    if (Peek() == '.') {
      isFloat = true;
      ++p_;
      while (IsDigit(Peek())) ++p_;
    }
    if (Peek() == 'E' || Peek() == 'e') {
      isFloat = true;
      ++p_;
      if (Peek() == '+' || Peek() == '-') ++p_;
      if (!IsDigit(Peek())) Error("Invalid floating point number");
      while (IsDigit(Peek())) ++p_;
    }
    if (IsIdentChar(Peek())) Error("Invalid number");
    std::string_view text(start, static_cast<size_t>(p_ - start));
    if (isFloat) {
      long double v = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), v);
      if (r.ec == std::errc::result_out_of_range) v = Subnormal(text);
      // v is still 0 after a failed conversion unless Subnormal found a value, so a tiny number
      // gets through while 1e5000, or one that underflows to zero, is refused.
      if ((r.ec != std::errc() && v == 0) || r.ptr != p_)
        Error(Format("Invalid floating point number %s", {text}));
      Value(TValueType::vaExtended);
      // On x86 the value fills the first 10 bytes of a long double; the rest is padding and stays
      // out of the stream.
      out_.append(reinterpret_cast<const char*>(&v), 10);
      return;
    }
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars catches what does not fit in 64 bits, the comparisons what does not fit in 32.
    if (r.ec != std::errc() || v < INT32_MIN || v > INT32_MAX)
      Error(Format("Integer %s is out of range", {text}));
    Integer(v);
  }

  void HexNumber() {
    ++p_;
    uint32_t v = 0;
    int digits = 0;
    // More than 8 digits shift the upper ones out of v, but the count then raises an error before
    // v is used. Leading zeros count as digits too.
    for (int h; (h = HexValue(Peek())) >= 0; ++p_, ++digits) v = v << 4 | static_cast<uint32_t>(h);
    if (digits == 0) Error("Hexadecimal number expected");
    if (digits > 8) Error("Hexadecimal number longer than 8 digits");
    if (IsIdentChar(Peek())) Error("Invalid number");
    // The 32 bits are taken as signed, so $FFFFFFFF becomes -1 and goes out as a vaInt8.
    Integer(static_cast<int32_t>(v));
  }

  // Joins quoted runs and #codes that touch each other into one value: 'It''s'#13 adds 2, 1, 1 and
  // 1 characters and gets length 5. A blank between pieces ends the string.
  void String() {
    Value(TValueType::vaString);
    // An index, not a pointer, because appending may move the buffer of out_.
    size_t lengthAt = out_.size();
    out_.push_back(0);
    size_t length = 0;
    auto add = [&](const char* s, size_t n) {
      length += n;
      // Tested before appending, so the length always fits in the one byte reserved for it.
      if (length > ShortStringMax) Error("String longer than 255 characters");
      out_.append(s, n);
    };
    for (;;) {
      if (Peek() == '\'') {
        ++p_;
        for (;;) {
          const char* run = p_;
          while (p_ < end_ && *p_ != '\'' && *p_ != '\r' && *p_ != '\n') ++p_;
          add(run, static_cast<size_t>(p_ - run));
          // A line end inside the quotes stops the run as well, so a string cannot cross lines.
          if (p_ >= end_ || *p_ != '\'') Error("Unterminated string");
          ++p_;
          if (Peek() != '\'') break;
          add("'", 1);  // a doubled apostrophe inside the quotes
          ++p_;
        }
      } else if (Peek() == '#') {
        ++p_;
        if (!IsDigit(Peek())) Error("Character code expected");
        int code = 0;
        while (IsDigit(Peek())) {
          code = code * 10 + (*p_++ - '0');
          // Tested after every digit, which keeps code from overflowing on a long run of them.
          if (code > 255) Error("Character code above 255");
        }
        char c = static_cast<char>(code);
        add(&c, 1);
      } else {
        break;
      }
    }
    out_[lengthAt] = static_cast<char>(length);
  }

  // Element names are written as they stand, without checking them against an enumeration; an
  // empty name ends the set. A comma must be followed by another element, so "[a,]" is an error.
  void Set() {
    ++p_;
    Value(TValueType::vaSet);
    SkipBlanks();
    if (Peek() != ']') {
      for (;;) {
        ShortString(Identifier("Set element"), "Set element");
        SkipBlanks();
        if (Peek() == ']') break;
        if (Peek() != ',') Error("',' or ']' expected");
        ++p_;
        SkipBlanks();
      }
    }
    ++p_;
    out_.push_back(0);
  }

  // Items are separated by blanks alone and may be lists themselves. A zero byte after the last
  // one ends the list.
  void List() {
    Enter();
    ++p_;
    Value(TValueType::vaList);
    SkipBlanks();
    while (Peek() != ')') {
      // Peek never gives ')' at the end of the text, so this is what stops an unclosed list.
      if (AtEnd()) Error("')' expected");
      ConvertValue();
      SkipBlanks();
    }
    ++p_;
    out_.push_back(0);
    --depth_;
  }

  void Binary() {
    ++p_;
    Value(TValueType::vaBinary);
    size_t lengthAt = out_.size();
    // Room for the byte count, filled in once the closing brace is reached.
    out_.append(4, '\0');
    for (;;) {
      SkipBlanks();
      if (Peek() == '}') break;
      int hi = HexValue(Peek());
      // The two digits of a byte must be adjacent; blanks may stand only between pairs. "{0A FF}"
      // gives 2 bytes, while "{0 A}" is an error.
      int lo = p_ + 1 < end_ ? HexValue(static_cast<unsigned char>(p_[1])) : -1;
      if (hi < 0 || lo < 0) Error(AtEnd() ? "'}' expected" : "Invalid binary data");
      out_.push_back(static_cast<char>(hi << 4 | lo));
      p_ += 2;
    }
    ++p_;
    uint32_t length = static_cast<uint32_t>(out_.size() - lengthAt - 4);
    // Copied bytewise because the field may lie at an odd address in the buffer.
    std::memcpy(out_.data() + lengthAt, &length, 4);
  }

  // The first character alone decides the kind of value. Blanks after the value are skipped, so
  // callers find p_ at the next token.
  void ConvertValue() {
    unsigned char c = Peek();
    if (c == '-' || IsDigit(c)) {
      Number();
    } else if (c == '$') {
      HexNumber();
    } else if (c == '\'' || c == '#') {
      String();
    } else if (c == '[') {
      Set();
    } else if (c == '(') {
      List();
    } else if (c == '{') {
      Binary();
    } else if (IsIdentStart(c)) {
      std::string_view ident = DottedIdentifier("Value");
      // The whole dotted name is compared, so "True.A" remains an identifier.
      if (IsWord(ident, "true"))
        Value(TValueType::vaTrue);
      else if (IsWord(ident, "false"))
        Value(TValueType::vaFalse);
      else {
        Value(TValueType::vaIdent);
        ShortString(ident, "Identifier");
      }
    } else if (c == '<') {
      Error("Collection values are not supported");
    } else {
      Error(AtEnd() ? "Value expected" : "Invalid property value");
    }
    SkipBlanks();
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  std::string& out_;
  int line_ = 1;
  int depth_ = 0;
};

// Reads the rest of the input at once and converts it in memory, so a parse error leaves output
// untouched. asResource also serves as wholeText: only a resource conversion insists that nothing
// follows the object.
void ConvertText(TStream& input, TStream& output, bool asResource) {
  int64_t start = input.Position();
  std::string text(static_cast<size_t>(std::max<int64_t>(input.Size() - start, 0)), '\0');
  if (!text.empty()) input.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
  std::string binary;
  binary.reserve(text.size());
  std::string className;
  size_t used = TextToBinary(text, binary, &className, asResource);
  // The input was read to its end; going back to just after the object lets a caller convert the
  // next one from there.
  input.SetPosition(start + static_cast<int64_t>(used));
  if (asResource) {
    TResourceHeaderWriter header(output, className);
    output.WriteBuffer(binary.data(), static_cast<int64_t>(binary.size()));
    // Must come after the form is written, as the length is taken from the position reached by
    // then.
    header.Finish();
  } else {
    output.WriteBuffer(binary.data(), static_cast<int64_t>(binary.size()));
  }
}

}  // namespace

size_t TextToBinary(std::string_view text, std::string& out, std::string* className,
                    bool wholeText) {
  return TextToBinaryConverter(text, out).Run(className, wholeText);
}

void ObjectTextToBinary(TStream& input, TStream& output) { ConvertText(input, output, false); }

void ObjectTextToResource(TStream& input, TStream& output) { ConvertText(input, output, true); }

}  // namespace brevan
