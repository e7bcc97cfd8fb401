/*
 * Converts form streams between their binary and text forms and checks both results and refusals.
 * Most tests build a stream by hand from bytes, wrap a single value in a minimal object, and
 * compare it with the expected text in both directions. Others run over corpus files, where a
 * resource header is stripped first. Text does not keep the kind of a whole-number float, so
 * corpus round trips are compared with a copy of the stream in which such floats are already
 * rewritten as integers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "platform/classes/converters.h"
#include "platform/classes/resheader.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "support/corpus.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string ToText(std::string_view binary) {
  std::string text;
  // The converter returns how many bytes it consumed, so each use of this helper also checks that
  // nothing is left over behind the object.
  EXPECT_EQ(BinaryToText(binary, text), binary.size());
  return text;
}

std::string ToBinary(std::string_view text) {
  std::string binary;
  TextToBinary(text, binary, nullptr, true);
  return binary;
}

// The form stream behind a binary form file's resource header.
std::string StreamOf(const std::string& file) {
  TReadOnlyMemoryStream in(file.data(), static_cast<int64_t>(file.size()));
  // Reading the header leaves the stream at the first byte after it, and that position is where
  // the form starts in the file.
  ReadResourceHeader(in);
  return file.substr(static_cast<size_t>(in.Position()));
}

std::string Sig(std::string_view body) { return std::string("TPF0") + std::string(body); }

// An object "TX" without name holding one property "P" with the given value bytes.
std::string OneValue(std::string_view value) {
  // The explicit lengths 6 and 2 are needed because the literals hold zero bytes. The first part
  // is length 2 with "TX", an empty object name, and length 1 with "P". The two closing zeros end
  // the property list and the list of children.
  return Sig(std::string("\x02TX\x00\x01P", 6) + std::string(value) + std::string("\x00\x00", 2));
}
std::string OneValueText(std::string_view value) {
  return "object TX\r\n  P = " + std::string(value) + "\r\nend\r\n";
}

std::vector<fs::path> CorpusFiles(const char* dir) {
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(fs::path(BREVAN_CORPUS_DIR) / dir)) files.push_back(e.path());
  // Directory iteration has no defined order; sorting makes the tests visit the files in the same
  // sequence on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// The stream as it comes back from text: the text form writes a whole-number
// float without a point, so it reads back as the smallest integer kind.
class WholeFloatsAsIntegers {
 public:
  // Keeps only a pointer into the input and reads without knowing its end, so the bytes must form
  // a complete stream and outlive this object.
  explicit WholeFloatsAsIntegers(std::string_view in) : p_(in.data()) {}
  std::string Run() {
    Copy(4);
    Object();
    return out_;
  }

 private:
  void Copy(size_t n) {
    out_.append(p_, n);
    p_ += n;
  }
  uint8_t Peek() const { return static_cast<uint8_t>(*p_); }
  // A string is one length byte followed by that many characters, so an empty one is a single zero
  // byte. The loops below rely on this when they stop at a zero.
  void Str() { Copy(1 + Peek()); }
  void Object() {
    // An object is its class name, its own name, pairs of property name and value up to a zero
    // byte, then child objects up to another zero byte. Both terminators must be copied, or the
    // following bytes would be taken for the wrong part.
    Str(), Str();
    while (Peek()) Str(), Value();
    Copy(1);
    while (Peek()) Object();
    Copy(1);
  }
  void Value() {
    const uint8_t kind = Peek();
    switch (kind) {
      // A list holds values, each with its own kind byte, and ends at a zero where the next kind
      // would stand.
      case 1:
        Copy(1);
        while (Peek()) Value();
        Copy(1);
        break;
      case 2: Copy(2); break;
      case 3: Copy(3); break;
      case 4: Copy(5); break;
      // Ten bytes of extended precision follow the kind. They are copied over a zeroed long
      // double, so its padding bytes stay defined.
      case 5: {
        long double v = 0;
        std::memcpy(&v, p_ + 1, 10);
        const std::string text = FloatToStr(v);
        // The decision is made on the printed text, because that is what the reader will see: a
        // point or an exponent keeps the value a float. For example 2.5 stays as it is, and so
        // does 5E9, which is beyond 32 bits.
        if (text.find_first_not_of("-0123456789") != std::string::npos || v > INT32_MAX ||
            v < INT32_MIN) {
          Copy(11);
          break;
        }
        p_ += 11;
        const auto i = static_cast<int32_t>(v);
        // The narrowest integer kind that holds the value is chosen, as the text reader does: 3
        // takes one byte, -300 takes two and 40000 takes four.
        if (i >= -128 && i <= 127) {
          out_ += '\x02';
          out_ += static_cast<char>(i);
        } else if (i >= -32768 && i <= 32767) {
          out_ += '\x03';
          // Takes the low two bytes of i, which come first in memory on a little-endian machine,
          // the same order as in the stream.
          out_.append(reinterpret_cast<const char*>(&i), 2);
        } else {
          out_ += '\x04';
          out_.append(reinterpret_cast<const char*>(&i), 4);
        }
        break;
      }
      case 6:
      case 7: Copy(1), Str(); break;
      // Binary data has a four-byte length instead of one byte, so kind and length together make
      // the 5 added to n.
      case 10: {
        uint32_t n;
        std::memcpy(&n, p_ + 1, 4);
        Copy(5 + n);
        break;
      }
      // A set is a run of element names closed by an empty name.
      case 11:
        Copy(1);
        while (Peek()) Str();
        Copy(1);
        break;
      // Kinds 8 and 9, False and True, are complete in their kind byte.
      default: Copy(1);
    }
  }
  const char* p_;
  std::string out_;
};

TEST(FormConverters, CorpusBinaryFilesSurviveTextAndBack) {
  BREVAN_REQUIRE_CORPUS();
  auto files = CorpusFiles("binary");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string stream = StreamOf(ReadFile(file));
    // The expected side is the adjusted stream, not the original, since whole floats come back
    // from the text as integers.
    EXPECT_EQ(ToBinary(ToText(stream)), WholeFloatsAsIntegers(stream).Run());
  }
}

TEST(FormConverters, WholeFloatsAreTheOnlyLoss) {
  auto floatValue = [](long double v) {
    std::string s(1, '\x05');
    s.append(reinterpret_cast<const char*>(&v), 10);
    return s;
  };
  // One list holds the three situations: a fraction, a whole number that fits an integer, and a
  // whole number beyond 32 bits.
  const std::string stream = OneValue(std::string("\x01") + floatValue(2.5L) + floatValue(-300.0L) +
                                      floatValue(5E9L) + std::string(1, '\0'));
  // Only the middle element changes. -300 is 0xFED4 as a 16-bit integer, hence kind 3 followed by
  // D4 FE.
  const std::string expected = OneValue(std::string("\x01") + floatValue(2.5L) +
                                        std::string("\x03\xD4\xFE", 3) + floatValue(5E9L) +
                                        std::string(1, '\0'));
  EXPECT_EQ(WholeFloatsAsIntegers(stream).Run(), expected);
  EXPECT_EQ(ToBinary(ToText(stream)), expected);
}

TEST(FormConverters, CorpusFilesOfOtherKindsAreRefused) {
  BREVAN_REQUIRE_CORPUS();
  for (const auto& file : CorpusFiles("binary-other-kinds")) {
    SCOPED_TRACE(file.filename().string());
    std::string text;
    try {
      BinaryToText(StreamOf(ReadFile(file)), text);
      ADD_FAILURE() << "converted";
    } catch (const EReadError& e) {
      // Only the common part of the message is looked for, because the detail after it depends on
      // what the file holds.
      EXPECT_NE(std::string(e.what()).find("Invalid stream format"), std::string::npos) << e.what();
    }
  }
}

TEST(FormConverters, CorpusTextFilesConvertOrAreRefusedForOtherKinds) {
  BREVAN_REQUIRE_CORPUS();
  // The twins of the binary files of other kinds, and one more that holds
  // collections, use what this format cannot hold.
  const std::set<std::string> refused = {"t05.TXT", "t06.TXT", "t07.TXT", "t08.TXT",
                                         "t09.TXT", "t19.TXT"};
  for (const auto& file : CorpusFiles("text")) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    std::string text = ReadFile(file), binary;
    // Files in the set must fail to parse. Any other file has to convert, so a new corpus file of
    // an unsupported kind must be added to the set.
    if (refused.count(name)) {
      EXPECT_THROW(TextToBinary(text, binary, nullptr, true), EParserError);
      continue;
    }
    ASSERT_NO_THROW(TextToBinary(text, binary, nullptr, true));
    // What it gives converts back to text and again to the same stream.
    EXPECT_EQ(ToBinary(ToText(binary)), binary);
  }
}

TEST(FormConverters, TextTwinMatchesItsBinaryFileByteForByte) {
  BREVAN_REQUIRE_CORPUS();
  const std::string stream = StreamOf(ReadFile(fs::path(BREVAN_CORPUS_DIR) / "binary/b41.BVX"));
  const std::string text = ReadFile(fs::path(BREVAN_CORPUS_DIR) / "text/t04.TXT");
  // No float adjustment is made here: the pair has to match as it stands in both directions.
  EXPECT_EQ(ToText(stream), text);
  EXPECT_EQ(ToBinary(text), stream);
}

struct ValueCase {
  std::string binary;  // the value bytes, kind first
  std::string text;
};

class ValueForms : public testing::TestWithParam<ValueCase> {};

// Each case is checked both ways, so its text must be exactly the spelling the writer produces.
// Spellings that are merely accepted belong in TextReaderAcceptsOtherSpellings.
TEST_P(ValueForms, ConvertBothWays) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(ToText(OneValue(c.binary)), OneValueText(c.text));
  EXPECT_EQ(ToBinary(OneValueText(c.text)), OneValue(c.binary));
}

// Takes integers so that zeros and values above 127 can be listed directly; each one is narrowed
// to a single byte.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
// Kind 6 has a one-byte length, so s may have at most 255 characters.
std::string Str(std::string_view s) { return Bytes({6, static_cast<int>(s.size())}) + std::string(s); }

// Quotes and control characters are written as # codes between the quoted runs, so "it's" becomes
// 'it'#39's'. Bytes above 127 stay as they are inside the quotes. A string made only of coded
// characters gets no empty quotes around it.
INSTANTIATE_TEST_SUITE_P(
    Strings, ValueForms,
    testing::Values(ValueCase{Str(""), "''"}, ValueCase{Str("abc"), "'abc'"},
                    ValueCase{Str("it's"), "'it'#39's'"}, ValueCase{Str("'"), "#39"},
                    ValueCase{Str("a\r\nb"), "'a'#13#10'b'"}, ValueCase{Str("\t"), "#9"},
                    ValueCase{Str(std::string("\0", 1)), "#0"},
                    ValueCase{Str("caf\xE9 \x80"), "'caf\xE9 \x80'"},
                    ValueCase{Str(" "), "' '"}));

// The cases sit on both sides of each width limit: 127 fits one byte, while 128 needs kind 3, and
// 32768 needs kind 4. Bytes are in little-endian order, so -129, or 0xFF7F, is stored as 7F FF.
INSTANTIATE_TEST_SUITE_P(
    Integers, ValueForms,
    testing::Values(ValueCase{Bytes({2, 0}), "0"}, ValueCase{Bytes({2, 0x7F}), "127"},
                    ValueCase{Bytes({2, 0x80}), "-128"}, ValueCase{Bytes({3, 0x80, 0}), "128"},
                    ValueCase{Bytes({3, 0x7F, 0xFF}), "-129"},
                    ValueCase{Bytes({3, 0xFF, 0x7F}), "32767"},
                    ValueCase{Bytes({3, 0, 0x80}), "-32768"},
                    ValueCase{Bytes({4, 0, 0x80, 0, 0}), "32768"},
                    ValueCase{Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF}), "-32769"},
                    ValueCase{Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F}), "2147483647"},
                    ValueCase{Bytes({4, 0, 0, 0, 0x80}), "-2147483648"}));

// The 8 before fsItalic is the length of that name and not the kind of False, which has the same
// number. Identifiers keep their dots and are written without quotes, and data has a four-byte
// count before its bytes.
INSTANTIATE_TEST_SUITE_P(
    OtherKinds, ValueForms,
    testing::Values(ValueCase{Bytes({8}), "False"}, ValueCase{Bytes({9}), "True"},
                    ValueCase{Bytes({7, 7}) + "clBlack", "clBlack"},
                    ValueCase{Bytes({7, 11}) + "Form2.Edit1", "Form2.Edit1"},
                    ValueCase{Bytes({11, 0}), "[]"},
                    ValueCase{Bytes({11, 6}) + "fsBold" + Bytes({8}) + "fsItalic" + Bytes({0}),
                              "[fsBold, fsItalic]"},
                    ValueCase{Bytes({10, 0, 0, 0, 0}), "{}"},
                    ValueCase{Bytes({10, 2, 0, 0, 0, 0x0A, 0xFB}), "{0AFB}"},
                    ValueCase{Bytes({1, 0}), "()"},
                    ValueCase{Bytes({1}) + Str("a") + Str("b") + Bytes({0}),
                              "(\r\n    'a'\r\n    'b')"},
                    // A list inside a list indents its elements one level deeper.
                    ValueCase{Bytes({1, 1}) + Str("x") + Bytes({0, 2, 5, 0}),
                              "(\r\n    (\r\n      'x')\r\n    5)"}));

TEST(FormConverters, FloatsKeepFifteenDigitsAndWholeOnesBecomeIntegers) {
  auto floatValue = [](long double v) {
    std::string s = Bytes({5});
    s.append(reinterpret_cast<const char*>(&v), 10);
    return s;
  };
  EXPECT_EQ(ToText(OneValue(floatValue(1.5L))), OneValueText("1.5"));
  EXPECT_EQ(ToBinary(OneValueText("1.5")), OneValue(floatValue(1.5L)));
  // The nearest extended value to 0.1 would show more digits at full precision; fifteen digits
  // give the short text back.
  EXPECT_EQ(ToText(OneValue(floatValue(0.1L))), OneValueText("0.1"));
  EXPECT_EQ(ToBinary(OneValueText("-2.5E-20")), OneValue(floatValue(-2.5E-20L)));
  EXPECT_EQ(ToText(OneValue(floatValue(3.0L))), OneValueText("3"));
  // Nothing in the text "3" tells that it was a float, so it is read as the one-byte integer.
  EXPECT_EQ(ToBinary(OneValueText("3")), OneValue(Bytes({2, 3})));
  // Whole numbers beyond the integers keep a point, or they would not read back.
  EXPECT_EQ(ToText(OneValue(floatValue(8E13L))), OneValueText("80000000000000.0"));
  EXPECT_EQ(ToBinary(OneValueText("80000000000000.0")), OneValue(floatValue(8E13L)));
  // This is the lowest 32-bit integer, so it still fits and gets no point.
  EXPECT_EQ(ToText(OneValue(floatValue(-2147483648.0L))), OneValueText("-2147483648"));
  // The bottom of the range, subnormals included, reads back as written.
  for (long double tiny : {std::numeric_limits<long double>::denorm_min(),
                           -std::numeric_limits<long double>::min() / 1000}) {
    const std::string text = ToText(OneValue(floatValue(tiny)));
    // Texts are compared instead of bytes, because fifteen digits need not restore each bit of the
    // original value.
    EXPECT_EQ(ToText(ToBinary(text)), text);
  }
  // Both numbers lie outside the range of extended precision. They are refused rather than turned
  // into zero or infinity.
  EXPECT_THROW(ToBinary(OneValueText("1E-5000")), EParserError);
  EXPECT_THROW(ToBinary(OneValueText("1E5000")), EParserError);
}

TEST(FormConverters, BinaryDataOf31_32And33Bytes) {
  auto data = [](int n) {
    // The size goes into the low byte of the count alone, so this helper serves sizes up to 255.
    std::string s = Bytes({10, n, 0, 0, 0});
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(i));
    return s;
  };
  // Gives two upper-case digits for each byte value from the first bound up to, but not including,
  // the second.
  auto hex = [](int from, int to) {
    std::string s;
    const char* digits = "0123456789ABCDEF";
    for (int i = from; i < to; ++i) s += {digits[i >> 4], digits[i & 15]};
    return s;
  };
  // Up to 31 bytes stay on the line of the brace. From 32 on, the digits start on a new line with
  // 32 bytes to a line, so 33 bytes leave a last line of one.
  struct Case {
    int size;
    std::string text;
  } cases[] = {
      {31, "{" + hex(0, 31) + "}"},
      {32, "{\r\n    " + hex(0, 32) + "}"},
      {33, "{\r\n    " + hex(0, 32) + "\r\n    " + hex(32, 33) + "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(ToText(OneValue(data(c.size))), OneValueText(c.text));
    EXPECT_EQ(ToBinary(OneValueText(c.text)), OneValue(data(c.size)));
  }
  // Long data inside a list indents its digit lines below the element's line.
  EXPECT_EQ(ToText(OneValue(Bytes({1}) + data(32) + Bytes({0}))),
            OneValueText("(\r\n    {\r\n      " + hex(0, 32) + "})"));
}

TEST(FormConverters, ObjectsNamesAndChildren) {
  // The zeros carry the structure. After Left's value 9 a zero ends Form1's properties, and B1 has
  // two zeros for no properties and no children. TTimer has an empty name and then an empty
  // property list, and the three zeros after L1 close its properties, its children and those of
  // TTimer. The last zero closes Form1's children.
  std::string binary = Sig(Bytes({5}) + "TForm" + Bytes({5}) + "Form1" + Bytes({4}) + "Left" +
                           Bytes({2, 9, 0}) + Bytes({7}) + "TButton" + Bytes({2}) + "B1" +
                           Bytes({0, 0}) + Bytes({6}) + "TTimer" + Bytes({0, 0}) +
                           Bytes({6}) + "TLabel" + Bytes({2}) + "L1" + Bytes({0, 0, 0}) +
                           Bytes({0}));
  const std::string text =
      "object Form1: TForm\r\n  Left = 9\r\n  object B1: TButton\r\n  end\r\n"
      "  object TTimer\r\n    object L1: TLabel\r\n    end\r\n  end\r\nend\r\n";
  EXPECT_EQ(ToText(binary), text);
  EXPECT_EQ(ToBinary(text), binary);
}

TEST(FormConverters, TextReaderAcceptsOtherSpellings) {
  // Hexadecimal digits give a 32-bit pattern which is then stored in the narrowest signed kind, so
  // $FFFFFFFF is -1 in one byte and $FF is 255 in two. Adjacent quoted and coded pieces join into
  // one string.
  struct Case {
    std::string text, value;
  } cases[] = {
      {"TRUE", Bytes({9})},          {"false", Bytes({8})},
      {"$FF", Bytes({3, 0xFF, 0})},  {"$FFFFFFFF", Bytes({2, 0xFF})},
      {"$80000000", Bytes({4, 0, 0, 0, 0x80})},
      {"'a''b'", Str("a'b")},        {"#65'b'#67", Str("AbC")},
      {"{ 0a fb }", Bytes({10, 2, 0, 0, 0, 0x0A, 0xFB})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToBinary("OBJECT TX\n  P = " + c.text + "\nEnd\n"), OneValue(c.value));
  }
  // LF line ends, the lone-word class and dotted names.
  EXPECT_EQ(ToBinary("object TX\n  Font.Name = 'Arial'\nend"),
            Sig(Bytes({2}) + "TX" + Bytes({0, 9}) + "Font.Name" + Str("Arial") + Bytes({0, 0})));
}

TEST(FormConverters, ParserErrorsNameTheLine) {
  // Limits are passed by one: 256 characters in a string, code 256, and a class name of 240
  // characters. Where the closing "end" is missing, the line named is the one on which the text
  // runs out.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"object TX\r\n  P = 2147483648\r\nend", "Integer 2147483648 is out of range on line 2"},
      {"object TX\r\n  P = -2147483649\r\nend", "Integer -2147483649 is out of range on line 2"},
      {"object TX\n\n  P = $123456789\nend", "Hexadecimal number longer than 8 digits on line 3"},
      {"object TX\n  P = 'abc\nend", "Unterminated string on line 2"},
      {"object TX\n  P = '" + std::string(256, 'x') + "'\nend",
       "String longer than 255 characters on line 2"},
      {"object TX\n  P = #256\nend", "Character code above 255 on line 2"},
      {"object TX\n  P 5\nend", "'=' expected on line 2"},
      {"object TX\n  P = {0A0}\nend", "Invalid binary data on line 2"},
      {"object TX\n  P = [a b]\nend", "',' or ']' expected on line 2"},
      {"object TX\n  P = <\n  item\n  end>\nend", "Collection values are not supported on line 2"},
      {"inherited F: TX\nend", "Inherited and inline objects are not supported on line 1"},
      {"object TX\n  P = 1\n", "'end' expected on line 3"},
      {"thing TX\nend", "'object' expected on line 1"},
      {"object TX\nend\nobject TY\nend\n", "Text after the end of the form on line 3"},
      {"object A: T" + std::string(239, 'x') + "\nend", "Class name longer than 239 characters on line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string binary;
    try {
      TextToBinary(c.text, binary, nullptr, true);
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(FormConverters, DamagedStreamsAreRefused) {
  const std::string good = OneValue(Str("abc"));
  // The valid stream is cut at two places: without its last zero, and after 12 bytes, which is
  // just behind the string's length byte. The data case announces 0x7FFFFFFF bytes but has one.
  // The byte 0xF1 stands where a class name's length belongs and is taken as a mark of an
  // unsupported object.
  struct Case {
    std::string binary, message;
  } cases[] = {
      {"TPF1" + good.substr(4), "Invalid stream format"},
      {good.substr(0, good.size() - 1), "Stream read error"},
      {good.substr(0, 12), "Stream read error"},
      {OneValue(Bytes({10, 0xFF, 0xFF, 0xFF, 0x7F, 1})), "Stream read error"},
      {OneValue(Bytes({12})), "Invalid stream format: value kind 12 is not supported"},
      {Sig(Bytes({0xF1, 0}) + "\x02TX\x00\x00\x00"),
       "Invalid stream format: inherited or positioned objects are not supported"},
      {OneValue(Bytes({0})), "Invalid stream format"},
      // Not-a-number and infinity have no text that reads back as them.
      {OneValue(Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})),
       "Invalid stream format: a floating-point value is not a finite number"},
      {OneValue(Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})),
       "Invalid stream format: a floating-point value is not a finite number"},
  };
  for (const Case& c : cases) {
    std::string text;
    try {
      BinaryToText(c.binary, text);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(FormConverters, NestingIsBounded) {
  std::string deepText = "object TX\n  P = ";
  // Two hundred levels must end in an ordinary error in either direction instead of using up the
  // stack. The limit lies somewhere from 50 to 199 levels.
  deepText += std::string(200, '(') + std::string(200, ')') + "\nend\n";
  std::string out;
  EXPECT_THROW(TextToBinary(deepText, out, nullptr, true), EParserError);
  std::string deepBinary = OneValue(std::string(200, '\x01') + std::string(200, '\0'));
  EXPECT_THROW(BinaryToText(deepBinary, out), EReadError);
  std::string objects;
  for (int i = 0; i < 200; ++i) objects += "object TX\n";
  for (int i = 0; i < 200; ++i) objects += "end\n";
  EXPECT_THROW(TextToBinary(objects, out, nullptr, true), EParserError);
  // Fifty levels are fine.
  std::string fifty = "object TX\n  P = " + std::string(50, '(') + std::string(50, ')') + "\nend\n";
  EXPECT_NO_THROW(ToText(ToBinary(fifty)));
}

TEST(FormConverters, ObjectsOfASequenceConvertOneAtATime) {
  const std::string text = "object A: TX\nend\nobject B: TY\n  P = 1\nend\n";
  TReadOnlyMemoryStream in(text.data(), static_cast<int64_t>(text.size()));
  TMemoryStream first, second;
  // Each call takes one object and leaves the stream where the next can start. After the second
  // call the position is at the end, so the final line break has been consumed too.
  ObjectTextToBinary(in, first);
  ObjectTextToBinary(in, second);
  EXPECT_EQ(in.Position(), static_cast<int64_t>(text.size()));
  std::string both(reinterpret_cast<char*>(first.Memory()), static_cast<size_t>(first.Size()));
  both.append(reinterpret_cast<char*>(second.Memory()), static_cast<size_t>(second.Size()));
  TReadOnlyMemoryStream binary(both.data(), static_cast<int64_t>(both.size()));
  TMemoryStream out;
  // Both calls write to the same output, and the second text is added behind the first.
  ObjectBinaryToText(binary, out);
  EXPECT_EQ(binary.Position(), first.Size());
  ObjectBinaryToText(binary, out);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.Memory()), static_cast<size_t>(out.Size())),
            "object A: TX\r\nend\r\nobject B: TY\r\n  P = 1\r\nend\r\n");
}

TEST(FormConverters, TextToResourceNamesTheClass) {
  const std::string text = "object F: TMyForm\nend\n";
  TReadOnlyMemoryStream in(text.data(), static_cast<int64_t>(text.size()));
  TMemoryStream out;
  ObjectTextToResource(in, out);
  std::string file(reinterpret_cast<char*>(out.Memory()), static_cast<size_t>(out.Size()));
  const std::string stream = Sig(Bytes({7}) + "TMyForm" + Bytes({1}) + "F" + Bytes({0, 0}));
  // The header holds the class name in upper case, a zero, two more fixed bytes and the stream's
  // size in four bytes. Here that size is 16, so filling only its low byte is enough.
  EXPECT_EQ(file, Bytes({0xFF, 10, 0}) + "TMYFORM" + Bytes({0, 0x30, 0x10}) +
                      Bytes({static_cast<int>(stream.size()), 0, 0, 0}) + stream);
  // Reading it back to text needs the header.
  TReadOnlyMemoryStream withHeader(file.data(), static_cast<int64_t>(file.size()));
  TMemoryStream text2;
  ObjectResourceToText(withHeader, text2);
  TReadOnlyMemoryStream bare(stream.data(), static_cast<int64_t>(stream.size()));
  EXPECT_THROW(ObjectResourceToText(bare, text2), EReadError);
}

}  // namespace
}  // namespace brevan
