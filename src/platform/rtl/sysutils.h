#pragma once
// Text helpers. Texts are Windows-1252 byte strings held in std::string.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brevan {

// Short strings hold at most 255 bytes; resource names at most 63.
constexpr size_t ShortStringMax = 255;
constexpr size_t ResourceNameMax = 63;
std::string CutShort(std::string_view s, size_t maxLength = ShortStringMax);

// Formats with %s (std::string or const char*), %d, %u, %x, %c and %%;
// width and '-' flags are honoured. Arguments are taken in order.
struct FormatArg {
  FormatArg(const std::string& s) : kind(Str), str(s) {}
  FormatArg(const char* s) : kind(Str), str(s ? s : "") {}
  FormatArg(std::string_view s) : kind(Str), str(s) {}
  FormatArg(long long v) : kind(Int), num(v) {}
  FormatArg(int v) : kind(Int), num(v) {}
  FormatArg(long v) : kind(Int), num(v) {}
  FormatArg(unsigned v) : kind(Int), num(v) {}
  FormatArg(unsigned long v) : kind(Int), num(static_cast<long long>(v)) {}
  FormatArg(unsigned long long v) : kind(Int), num(static_cast<long long>(v)) {}
  FormatArg(double v) : kind(Float), flt(v) {}
  enum Kind { Str, Int, Float } kind;
  std::string_view str;
  long long num = 0;
  double flt = 0;
};
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

std::string IntToStr(long long value);
std::string IntToHex(unsigned long long value, int digits);
// Raises EConvertError "'abc' is not a valid integer value". Accepts an
// optional sign, decimal digits, or '$' followed by hexadecimal digits.
int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int32_t& value);
// General format, 15 significant digits, shortest form ("1E-5", "0.333333333333333").
std::string FloatToStr(long double value);
// Raises EConvertError "'x' is not a valid floating point value".
long double StrToFloat(std::string_view text);

// Upper- and lower-casing of the letters a to z only, as the platform does.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Comparisons without regard to a-z case; CompareText returns <0, 0, >0.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);  // cuts bytes <= ' ' at both ends

// Windows-1252 <-> UTF-8. A character Windows-1252 cannot hold becomes the
// replacement ('?' unless told; none for 0); so do malformed UTF-8 bytes.
std::string Cp1252ToUtf8(std::string_view s);
std::string Utf8ToCp1252(std::string_view s, char replacement = '?');
// The first character a conversion could not keep: where it stands in the
// converted text, its code point, or 0 when the bytes there are not UTF-8.
struct Utf8Loss {
  size_t offset = std::string_view::npos;  // npos: nothing was lost
  char32_t codePoint = 0;
  unsigned char byte = 0;  // the first byte of the sequence
  bool Lost() const { return offset != std::string_view::npos; }
};
std::string Utf8ToCp1252(std::string_view s, char replacement, Utf8Loss& loss);
// The Unicode code point of one Windows-1252 byte (undefined bytes map to themselves).
char32_t Cp1252ToCodePoint(unsigned char c);

}  // namespace brevan
