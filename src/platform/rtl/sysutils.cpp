/*
 * Formats and parses numbers, fills in format strings, and compares, recases and trims byte
 * strings. Format turns numbers into text through IntToStr, IntToHex, FixedDigits or FloatToStr
 * and then pads each result to its width. FloatToStr gets 15 rounded digits and a decimal exponent
 * from exact integer arithmetic where the value's size allows it, otherwise from snprintf, and
 * lays both out by the same rules. Bad format strings and unreadable numbers raise EConvertError,
 * except in TryStrToInt, which returns false.
 */
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/rtl/exceptions.h"

namespace brevan {

std::string CutShort(std::string_view s, size_t maxLength) {
  return std::string(s.substr(0, maxLength));
}

namespace {

[[noreturn]] void FormatError(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::string Pad(std::string text, size_t width, bool leftAlign) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return leftAlign ? text + fill : fill + text;
}

std::string FixedDigits(double value, int precision) {
  // The first call writes nothing and only measures, so large values fit too. The extra byte takes
  // snprintf's terminating zero, which pop_back then removes.
  const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", precision, value);
  text.pop_back();
  return text;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (++i >= format.size()) FormatError(format);
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    const bool leftAlign = format[i] == '-';
    if (leftAlign) ++i;
    size_t width = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') width = width * 10 + (format[i++] - '0');
    // -1 means no precision was given, which %s and %f must tell from an explicit 0; a bare '.'
    // counts as 0.
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      precision = 0;
      while (++i < format.size() && format[i] >= '0' && format[i] <= '9') precision = precision * 10 + (format[i] - '0');
    }
    // A specifier other than %% uses up one argument. Too few is an error here; arguments left
    // over at the end are ignored.
    if (i >= format.size() || arg == args.end()) FormatError(format);
    const FormatArg& a = *arg++;
    std::string text;
    switch (format[i]) {
      case 's':
        if (a.kind != FormatArg::Str) FormatError(format);
        text = std::string(precision >= 0 ? a.str.substr(0, precision) : a.str);
        break;
      case 'd':
      case 'u':
        if (a.kind != FormatArg::Int) FormatError(format);
        text = IntToStr(a.num);
        // A precision asks for at least that many digits.
        if (precision > 0) {
          // The sign is not counted as a digit, so zeros go in after it: -42 with %.5d becomes
          // -00042.
          const size_t sign = a.num < 0 ? 1 : 0;
          if (text.size() - sign < static_cast<size_t>(precision)) text.insert(sign, precision - (text.size() - sign), '0');
        }
        break;
      case 'x':
        if (a.kind != FormatArg::Int) FormatError(format);
        text = IntToHex(static_cast<unsigned long long>(a.num), precision > 0 ? precision : 1);
        break;
      case 'c':
        if (a.kind != FormatArg::Int) FormatError(format);
        text = std::string(1, static_cast<char>(a.num));
        break;
      case 'f':
        if (a.kind == FormatArg::Str) FormatError(format);
        text = FixedDigits(a.kind == FormatArg::Float ? a.flt : static_cast<double>(a.num), precision >= 0 ? precision : 2);
        break;
      case 'g':
        if (a.kind == FormatArg::Str) FormatError(format);
        text = FloatToStr(a.kind == FormatArg::Float ? a.flt : static_cast<long double>(a.num));
        break;
      default:
        FormatError(format);
    }
    out += Pad(std::move(text), width, leftAlign);
  }
  return out;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string IntToHex(unsigned long long value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The loop body runs at least once so that 0 still yields a digit. digits is a minimum: 255 with
  // 4 gives 00FF, with 1 gives FF.
  do {
    out.insert(out.begin(), kHex[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(out.size()) < digits) out.insert(0, digits - out.size(), '0');
  return out;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Skips leading spaces but not trailing ones, and writes value only on success, so a caller's
// default survives a failure. An empty text or a lone sign fails.
bool TryStrToInt(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size()) return false;
  int64_t magnitude = 0;
  if (text[i] == '$') {
    // Hexadecimal covers the full 32-bit pattern, so $FFFFFFFF is -1.
    if (++i >= text.size()) return false;
    for (; i < text.size(); ++i) {
      const int digit = HexValue(text[i]);
      if (digit < 0) return false;
      magnitude = magnitude * 16 + digit;
      if (magnitude > 0xFFFFFFFFLL) return false;
    }
    // Unsigned subtraction wraps, so -$1 gives 0xFFFFFFFF, which is -1.
    const auto bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
  }
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    // One more than the largest int32_t is let through so that -2147483648 parses; the check after
    // the loop refuses the same digits without a minus.
    if (magnitude > 0x80000000LL) return false;
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(signedValue);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

namespace {

constexpr int kFloatDigits = 15;

// The 15 significant digits of a positive value rounded to nearest (ties to
// even, as the C library does), and the decimal exponent of the rounded
// result, by exact integer arithmetic. Covers 2^-16 <= value < 2^49, where
// the mantissa times 10^19 still fits in 128 bits; false outside it.
bool RoundToFifteenDigits(long double value, uint64_t& digits, int& exponent) {
  // Needs long double to be the x87 80-bit format stored low byte first: 8 bytes of mantissa with
  // an explicit leading 1, then 15 exponent bits and the sign.
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  uint64_t mantissa;
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  const int biased = (bytes[8] | bytes[9] << 8) & 0x7FFF;
  if (!(mantissa >> 63)) return false;  // denormal or not a valid number
  const int shift = 16383 + 63 - biased;  // value = mantissa / 2^shift
  // These limits keep the index 14 - x within 0 to 19: values from 2^48 start at x = 14, those
  // from 2^-16 at x = -5.
  if (shift < 15 || shift > 79) return false;
  static constexpr auto kPowers = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (uint64_t& p : powers) p = power, power *= 10;
    return powers;
  }();
  constexpr uint64_t kLow = 100000000000000ULL, kHigh = 1000000000000000ULL;
  using u128 = unsigned __int128;
  // 0.30103 is just over log10(2): the first guess is at most one off.
  int x = static_cast<int>(std::floor((63 - shift) * 0.30103));
  for (;;) {
    // Scales the value so that 15 digits stand before the binary point, with the fraction in the
    // low shift bits. For 10 the first guess x = 0 gives 10^15, one digit too many, so x = 1 is
    // tried and gives 10^14.
    const u128 scaled = static_cast<u128>(mantissa) * kPowers[14 - x];
    uint64_t whole = static_cast<uint64_t>(scaled >> shift);
    if (whole >= kHigh) {
      ++x;
      continue;
    }
    if (whole < kLow) {
      --x;
      continue;
    }
    const u128 rest = scaled & ((static_cast<u128>(1) << shift) - 1);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1))) ++whole;
    // Rounding up can carry into a sixteenth digit: 9.9999999999999996 becomes 10^15, which is
    // stored as 10^14 with the exponent raised from 0 to 1.
    if (whole == kHigh) {
      whole = kLow;
      ++x;
    }
    digits = whole;
    exponent = x;
    return true;
  }
}

}  // namespace

std::string FloatToStr(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char digits[24];
  size_t count = 0;
  int exponent;
  uint64_t rounded;
  // Both routes give digits without a point plus the exponent of the first digit, so 12.5 is 125
  // followed by zeros with exponent 1.
  if (RoundToFifteenDigits(std::fabs(value), rounded, exponent)) {
    count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, rounded).ptr - digits);
  } else {
    // %.14Le rounds to 15 significant digits and gives the exponent of the
    // rounded result, which decides between fixed and scientific notation.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", kFloatDigits - 1, std::fabs(value));
    const char* c = buf;
    for (; *c != 'e'; ++c)
      if (*c != '.') digits[count++] = *c;
    exponent = std::atoi(c + 1);
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  char out[48];
  char* w = out;
  if (std::signbit(value)) *w++ = '-';
  auto put = [&w](const char* from, size_t n) { w = std::copy_n(from, n, w); };
  auto zeros = [&w](size_t n) { w = std::fill_n(w, n, '0'); };
  // Exponents -4 to 14 are written out in full: 0.0001 stays as it is, while 0.00001 becomes 1E-5
  // and 10^15 becomes 1E15.
  if (exponent >= -4 && exponent < kFloatDigits) {
    const auto whole = static_cast<size_t>(exponent + 1);
    if (exponent < 0) {
      put("0.", 2);
      zeros(static_cast<size_t>(-exponent - 1));
      put(digits, count);
    } else if (count <= whole) {
      // 1200 has digits 12 and whole = 4, so two of the stripped zeros are put back.
      put(digits, count);
      zeros(whole - count);
    } else {
      put(digits, whole);
      *w++ = '.';
      put(digits + whole, count - whole);
    }
  } else {
    *w++ = digits[0];
    if (count > 1) {
      *w++ = '.';
      put(digits + 1, count - 1);
    }
    *w++ = 'E';
    w = std::to_chars(w, out + sizeof out, exponent).ptr;
  }
  return std::string(out, w);
}

long double StrToFloat(std::string_view text) {
  const std::string trimmed = Trim(text);
  // Only plain decimal notation: no hexadecimal floats, infinities or NaNs.
  size_t i = 0;
  auto digitsRun = [&] {
    const size_t start = i;
    while (i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9') ++i;
    return i - start;
  };
  // The text is checked in full before strtold sees it, since strtold would stop quietly at the
  // first bad character. 5. and .5 pass; a point with no digits on either side does not.
  if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
  size_t mantissaDigits = digitsRun();
  if (i < trimmed.size() && trimmed[i] == '.') {
    ++i;
    mantissaDigits += digitsRun();
  }
  bool valid = mantissaDigits > 0;
  if (valid && i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
    ++i;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
    valid = digitsRun() > 0;
  }
  if (!valid || i != trimmed.size())
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  return std::strtold(trimmed.c_str(), nullptr);
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {

unsigned char UpperByte(char c) {
  // Unsigned, so bytes from 128 up sort after the ASCII ones instead of coming out negative.
  const auto b = static_cast<unsigned char>(c);
  return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 'a' + 'A') : b;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int diff = UpperByte(a[i]) - UpperByte(b[i]);
    // The result is the byte difference, not just -1 or 1. Letters compare as capitals, so '_'
    // (95) sorts after 'b' (66).
    if (diff != 0) return diff;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

std::string Trim(std::string_view s) {
  // The cast keeps bytes from 128 up, which may be negative as char, from counting as blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t start = 0, end = s.size();
  while (start < end && blank(s[start])) ++start;
  while (end > start && blank(s[end - 1])) --end;
  return std::string(s.substr(start, end - start));
}

}  // namespace brevan
