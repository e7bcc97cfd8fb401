/*
 * Checks number conversion, formatting, text helpers and the Windows-1252 and UTF-8 conversions,
 * mostly with tables of inputs and expected results. The float formatter is tested twice: against
 * fixed texts, and against the C library over more than thirty thousand generated values. The
 * parsers are tested for what they refuse as much as for what they accept, and the charset tests
 * go on to what happens to characters that cannot be converted.
 */
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace brevan {
namespace {

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {123456789012345.0L, "123456789012345"},
      {1e15L, "1E15"},
      {1.5e20L, "1.5E20"},
      {1.0L / 3.0L, "0.333333333333333"},
      {3.0L, "3"},
      {0.0L, "0"},
      {-2.5L, "-2.5"},
      {-0.000012345L, "-1.2345E-5"},
      {999999999999999.5L, "1E15"},  // rounding carries into the next decade
      {0.1L, "0.1"},
      {12.75L, "12.75"},
      {1234567.0L, "1234567"},
      {2.0L / 3.0L, "0.666666666666667"},
      {1e100L, "1E100"},
      {0.1L + 0.2L, "0.3"},
      {1.23456789012345678L, "1.23456789012346"},
      {99999999999999.99L, "100000000000000"},
      {0.00012345L, "0.00012345"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << static_cast<double>(c.value);
}

// The C library's %.15Lg with its exponent written as E<n>.
std::string GeneralFormat(long double value) {
  // 64 bytes are ample: 15 digits with a sign, a point, leading zeros and an exponent of four
  // digits stay under 30.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Lg", value);
  std::string text = buf;
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // Passing the exponent through atoi drops its plus sign and leading zeros, so 1e+15 becomes 1E15
  // and 1e-05 becomes 1E-5.
  return text.substr(0, e) + "E" + std::to_string(std::atoi(text.c_str() + e + 1));
}

TEST(FloatToStr, AgreesWithTheCLibraryEverywhere) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::vector<long double> values;
  for (int i = 0; i < 10000; ++i) {
    // Any mantissa, binary exponents from 2^-40 to 2^60.
    values.push_back(std::ldexp(static_cast<long double>(random()), static_cast<int>(random() % 100) - 104));
    // The divisor runs from 1 to 1000, so it cannot be zero.
    values.push_back(static_cast<long double>(random() % 1000000000000000ULL) / (1 + random() % 1000));
    // Exact halves at the sixteenth digit round to even.
    values.push_back(static_cast<long double>(random() % 1000000000000000ULL) + 0.5L);
  }
  // Around every power of ten, where the exponent and the notation change.
  for (int e = -20; e <= 20; ++e) {
    long double below = std::pow(10.0L, e), above = below;
    for (int n = 0; n < 20; ++n) {
      // Twenty neighbours on each side are taken one representable step at a time; the power
      // itself goes in twice, from both sides.
      values.push_back(below), values.push_back(above);
      below = std::nextafter(below, 0.0L), above = std::nextafter(above, 1e30L);
    }
  }
  for (int e = -70; e <= 70; ++e) values.push_back(std::ldexp(1.0L, e));
  values.push_back(std::numeric_limits<long double>::max());
  values.push_back(std::numeric_limits<long double>::denorm_min());
  for (long double v : values) {
    // ASSERT stops at the first mismatch instead of reporting thousands of them.
    ASSERT_EQ(FloatToStr(v), GeneralFormat(v)) << GeneralFormat(v);
    ASSERT_EQ(FloatToStr(-v), GeneralFormat(-v)) << GeneralFormat(-v);
  }
}

// Hexadecimal text may fill all 32 bits, so $FFFFFFFF comes out as -1, while decimal text must lie
// within the signed range. A leading blank is accepted.
TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"0", 0}, {"42", 42}, {"-17", -17}, {"+5", 5}, {" 8", 8}, {"$1F", 31},
               {"$FFFFFFFF", -1}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsBadTextWithTheValueInTheMessage) {
  // 2147483648 is one above the largest int32_t, "-" and "$" have no digits, and a trailing blank
  // is refused although a leading one is not.
  for (const char* bad : {"abc", "", "-", "12x", "2147483648", "$", "$1G", "1 "}) {
    int32_t v = 0;
    EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
  }
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'abc' is not a valid integer value");
  }
}

TEST(StrToFloat, ParsesDecimalNotationOnly) {
  EXPECT_EQ(StrToFloat("1.5"), 1.5L);
  EXPECT_EQ(StrToFloat(" -2E3 "), -2000.0L);
  // strtold would take inf, nan and 0x10, so a parser built on it has to refuse them itself.
  for (const char* bad : {"", "x", "1.5.2", "inf", "nan", "0x10", "1e"}) EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
}

TEST(Format, SubstitutesInOrderWithWidths) {
  EXPECT_EQ(Format("%s has %d items", {"List", 3}), "List has 3 items");
  // %x prints capital letters, and in the next line %.3d pads the digits after the sign, so -7
  // becomes -007.
  EXPECT_EQ(Format("[%5d|%-4s|%x|%c|%%]", {42, "ab", 255u, 'Z'}), "[   42|ab  |FF|Z|%]");
  EXPECT_EQ(Format("%.2f|%.3d|%.3d|%g", {2.5, 7, -7, 0.25}), "2.50|007|-007|0.25");
  EXPECT_THROW(Format("%d", {"text"}), EConvertError);
  EXPECT_THROW(Format("%s %s", {"one"}), EConvertError);
}

TEST(Texts, CaseFoldingTouchesOnlyAsciiLetters) {
  // 0xE9 and 0xC9 are the small and capital E acute of Windows-1252; they stay as they are and
  // count as different texts.
  EXPECT_EQ(UpperCase("abc\xe9z1"), "ABC\xe9Z1");
  EXPECT_EQ(LowerCase("ABC\xc9Z"), "abc\xc9z");
  EXPECT_EQ(CompareText("Label", "LABEL"), 0);
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
  EXPECT_TRUE(SameText("TButton", "tbutton"));
  EXPECT_FALSE(SameText("\xe9", "\xc9"));
  EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
  // Without a second argument the limit is 255 bytes.
  EXPECT_EQ(CutShort(std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(CutShort("abcdef", 3), "abc");
}

TEST(Charset, Cp1252AndUtf8RoundTrip) {
  EXPECT_EQ(Cp1252ToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(Utf8ToCp1252("caf\xc3\xa9 \xe2\x82\xac"), "caf\xe9 \x80");
  EXPECT_EQ(Cp1252ToCodePoint(0x99), U'\u2122');
  // 0x81 has no character of its own and maps to the control code of the same number, which lets
  // all 256 bytes survive the round trip below.
  EXPECT_EQ(Cp1252ToCodePoint(0x81), U'\u0081');
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

// A well-formed character without a counterpart gives one question mark however many bytes it has,
// while the two bytes of the overlong form give one each.
TEST(Charset, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("\xe4\xb8\xad"), "?");       // a CJK character
  EXPECT_EQ(Utf8ToCp1252("\xf0\x9f\x98\x80!"), "?!");  // outside the BMP
  // The literal is split because b is a hexadecimal digit and would be read as part of the \xff
  // escape.
  EXPECT_EQ(Utf8ToCp1252("a\xff" "b"), "a?b");         // not UTF-8 at all
  EXPECT_EQ(Utf8ToCp1252("\xc3"), "?");                // cut short
  EXPECT_EQ(Utf8ToCp1252("\xc0\xaf"), "??");           // overlong form
  EXPECT_EQ(Utf8ToCp1252("\xc2\x80"), "?");            // a C1 control Windows-1252 has no place for
}

// The offset counts bytes of the result, not of the source: in the second case the lost character
// starts at source byte 3, but the accented letter before it shrinks from two bytes to one, so the
// offset is 2. A malformed byte reports code point 0 along with the byte itself.
TEST(Charset, TheFirstLostCharacterIsToldWithItsPlaceInTheConvertedText) {
  struct Case {
    std::string utf8;
    size_t offset;
    char32_t codePoint;
    unsigned char byte;
  };
  const Case cases[] = {
      {"caf\xc3\xa9 \xe2\x82\xac", std::string_view::npos, 0, 0},
      {"\xc3\xa9Z\xc5\x82oty \xe4\xb8\xad", 2, 0x0142, 0xc5},
      {"ab\xf0\x9f\x98\x80", 2, 0x1F600, 0xf0},
      {"a\xff\xc5\x82", 1, 0, 0xff},
      {"\xc0\xaf", 0, 0, 0xc0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    Utf8Loss loss;
    const std::string text = Utf8ToCp1252(c.utf8, '?', loss);
    EXPECT_EQ(text, Utf8ToCp1252(c.utf8));
    EXPECT_EQ(loss.offset, c.offset);
    EXPECT_EQ(loss.codePoint, c.codePoint);
    EXPECT_EQ(loss.byte, c.byte);
    // Without a loss the offset is npos, which must not be used as an index.
    if (loss.Lost()) {
      EXPECT_EQ(text[loss.offset], '?');
    }
  }
}

}  // namespace
}  // namespace brevan
