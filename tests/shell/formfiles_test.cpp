/*
 * Tests how form files are opened, saved and converted between the binary format and text. The
 * extension alone decides the format, and opening either kind yields a binary stream that ReadForm
 * accepts. The tests work on a small component with one published property, on the built-in
 * template and on corpus files. Much of the care goes to failures: a failed conversion must leave
 * no destination, and a failed save must leave the old file as it was. File handles belong to the
 * caller, who keeps one open across saves and closes it.
 */
#include "shell/formfiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "controls/utilities.h"
#include "platform/classes/converters.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/classes/resheader.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/sysutils.h"
#include "support/corpus.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

class TSampleForm : public TComponent {
  BREVAN_CLASS(TSampleForm, TComponent)
  using TComponent::TComponent;
  std::string Caption;
};

// The property is bound straight to the field, so a test can set Caption directly and the next
// save writes it.
BREVAN_PUBLISHED(TSampleForm) { p.Property<&TSampleForm::Caption>("Caption"); }

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
// Reading the header leaves the position at the first byte after it, so the rest of the file is
// the form's stream.
std::string StreamOf(const std::string& file) {
  TReadOnlyMemoryStream in(file.data(), static_cast<int64_t>(file.size()));
  ReadResourceHeader(in);
  return file.substr(static_cast<size_t>(in.Position()));
}

class FormFiles : public testing::Test {
 protected:
  void SetUp() override {
    // Runs before every test, so the same class is registered again and again within one process.
    RegisterClass(TSampleForm::StaticClass());
    dir_ = fs::temp_directory_path() /
           ("formfiles_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(FormFiles, TextFilesAreToldByTheirExtension) {
  struct Case {
    const char* name;
    bool text;
  } cases[] = {{"a.TXT", true},  {"a.txt", true},      {"dir/A.TxT", true}, {"a.BVX", false},
               {"a", false},     {"a.txt.bak", false}, {"txt", false},      {"d.txt/a", false}};
  // The names need not exist. Only the ending of the last path part counts, in either case, so
  // "d.txt/a" and "a.txt.bak" are not text, and neither is "txt", which has no dot.
  for (const Case& c : cases) EXPECT_EQ(IsTextFormFile(c.name), c.text) << c.name;
}

TEST_F(FormFiles, TheTemplateIsABareStreamOfItsTextForm) {
  const ResourceEntry* entry = FindResource(ResourceType::RCData, "NEW.BVX");
  ASSERT_NE(entry, nullptr);
  std::string_view stream(reinterpret_cast<const char*>(entry->data), entry->size);
  EXPECT_EQ(stream.substr(0, 4), "TPF0");
  std::string text;
  // The result is the number of bytes consumed; being equal to the size, it shows that nothing
  // follows the form.
  EXPECT_EQ(BinaryToText(stream, text), stream.size());
  std::vector<std::string> lines;
  // Splits at CR LF without keeping the line ends. Anything after the last line end would be
  // dropped here, but the comparison of the whole text below would show it.
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  const std::vector<std::string> expected = {
      "object TForm",         "  Left = 209",         "  Top = 151",
      "  AutoScroll = False", "  ClientHeight = 453", "  ClientWidth = 632",
      "  Font.Color = clBlack", "  Font.Height = -13", "  Font.Name = 'Arial'",
      "  Font.Style = []",    "  Icon.Data = {"};
  // Guards the range of eleven lines taken next.
  ASSERT_GT(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), expected);
  // 766 bytes of icon: 23 full lines of 32 bytes and one of 30.
  const std::vector<std::string> tail = {"  PixelsPerInch = 96",   "  Position = poScreenCenter",
                                         "  PrintScale = poNone",  "  Scaled = False",
                                         "  Visible = True",       "  TextHeight = 16",
                                         "end"};
  // 11 lines before the icon, 24 of icon data and 7 after it make 42. The fixed indexes below rely
  // on this, so a mismatch ends the test.
  ASSERT_EQ(lines.size(), 11 + 24 + tail.size());
  for (int i = 11; i < 34; ++i) EXPECT_EQ(lines[i].size(), 4u + 64u) << i;
  // The last icon line holds 30 bytes as 60 hex digits, and the closing brace stands on the same
  // line.
  EXPECT_EQ(lines[34], "    " + lines[34].substr(4, 60) + "}");
  EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()), tail);
  EXPECT_EQ(lines[11].substr(4, 8), "00000100");  // an icon file's own header
  // The built-in template must match its text source byte for byte, so the two can only change
  // together.
  EXPECT_EQ(text, ReadFile(fs::path(BREVAN_SOURCE_DIR) / "resources/forms/NEW.TXT"));
  // It opens without a header.
  TReadOnlyMemoryStream in(entry->data, static_cast<int64_t>(entry->size));
  EXPECT_FALSE(SkipResourceHeader(in));
  EXPECT_EQ(in.Position(), 0);
}

TEST_F(FormFiles, ConversionBothWaysKeepsTheStream) {
  BREVAN_REQUIRE_CORPUS();
  const std::string source = fs::path(BREVAN_CORPUS_DIR) / "binary/b02.BVX";
  const std::string text = Path("b02.txt"), back = Path("b02.BVX");
  ConvertFormFile(source, text, ConversionFor(source, text));
  ConvertFormFile(text, back, ConversionFor(text, back));
  const std::string original = ReadFile(source), converted = ReadFile(back);
  // Headers are left out of the comparison because the resource name in them may differ after a
  // conversion.
  EXPECT_EQ(StreamOf(converted), StreamOf(original));
  // The converted file's resource name is the root's class name.
  std::string cls;
  std::string out;
  TextToBinary(ReadFile(text), out, &cls, true);
  // The name starts after three bytes and ends with a NUL, which is included so that a longer name
  // cannot pass.
  EXPECT_EQ(converted.substr(3, cls.size() + 1), UpperCase(cls) + '\0');
  EXPECT_EQ(ConversionMessage(source, text, TConversion::BinaryToText),
            source + " converted to " + text + " as text OK");
  EXPECT_EQ(ConversionMessage(text, back, TConversion::TextToBinary),
            text + " converted to " + back + " as BVX format OK");
  // One name must be a text file and the other a .BVX file; an unknown extension or two text files
  // give no direction.
  EXPECT_THROW(ConversionFor("a.bvx", "b.frm"), EConvertError);
  EXPECT_THROW(ConversionFor("a.txt", "b.TXT"), EConvertError);
}

TEST_F(FormFiles, FailedConversionsLeaveNoDestination) {
  const std::string bare = Path("bare.BVX"), bad = Path("bad.txt"), dest = Path("out.TXT");
  WriteFile(bare, std::string("TPF0\x05TForm\x00\x00\x00", 12));
  WriteFile(bad, "object TForm\r\n\r\n  Left = ?\r\nend\r\n");
  struct Case {
    std::string source, destination, message;
    TConversion conversion;
  } cases[] = {
      {bare, dest, "Invalid stream format", TConversion::BinaryToText},
      {bad, Path("out.BVX"), "Invalid property value on line 3", TConversion::TextToBinary},
      {Path("missing.BVX"), dest, "Cannot open file " + Path("missing.BVX"),
       TConversion::BinaryToText},
      {bare, Path("no/such/dir/out.TXT"), "Could not create file " + Path("no/such/dir/out.TXT"),
       TConversion::BinaryToText},
  };
  for (const Case& c : cases) {
    try {
      ConvertFormFile(c.source, c.destination, c.conversion);
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_FALSE(fs::exists(c.destination)) << c.destination;
  }
  // A destination that is the source under another name is left alone.
  const std::string linked = Path("linked.TXT");
  fs::create_symlink(bare, linked);
  // Converting this source would otherwise fail with "Invalid stream format"; the exception type
  // shows that the destination was refused instead.
  EXPECT_THROW(ConvertFormFile(bare, linked, TConversion::BinaryToText), EFCreateError);
  EXPECT_EQ(ReadFile(bare), std::string("TPF0\x05TForm\x00\x00\x00", 12));
  // Both files were closed: the source opens exclusively again.
  int h = FileOpen(bare, FormConvertDestMode);
  EXPECT_GE(h, 0);
  FileClose(h);
}

TEST_F(FormFiles, TheCommandReportsOnTheRightStream) {
  BREVAN_REQUIRE_CORPUS();
  const std::string source = fs::path(BREVAN_CORPUS_DIR) / "binary/b01.BVX";
  const std::string dest = Path("b01.TXT");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ConvertCommand(source, dest), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), source + " converted to " + dest + " as text OK\n");
  testing::internal::CaptureStderr();
  // A failure gives exit code 1 and a message on standard error, and no destination file is made.
  EXPECT_EQ(ConvertCommand(Path("nothing.BVX"), Path("x.TXT")), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "brevan: Cannot open file " + Path("nothing.BVX") + "\n");
  EXPECT_FALSE(fs::exists(Path("x.TXT")));
}

// Both saves go through the same open handle, so the second must also cut the file to its new
// length.
TEST_F(FormFiles, SavingAFormThatShrankLeavesNoOldBytes) {
  for (const char* name : {"Shrink.BVX", "shrink.txt"}) {
    SCOPED_TRACE(name);
    const std::string file = Path(name);
    int h = CreateTruncated(file, FormEditMode);
    ASSERT_GE(h, 0);
    TSampleForm form(nullptr);
    form.SetName("Form1");
    form.Caption = std::string(200, 'x');
    WriteFormFile(&form, file, h);
    const size_t longSize = ReadFile(file).size();
    form.Caption = "short";
    WriteFormFile(&form, file, h);
    FileClose(h);
    const std::string saved = ReadFile(file);
    // The caption shrinks by 195 characters; 150 leaves room for differences between the formats.
    EXPECT_LT(saved.size(), longSize - 150);
    int reopen = -1;
    auto stream = OpenFormFile(file, &reopen, FormRunMode);
    std::unique_ptr<TComponent> read(ReadForm(*stream, nullptr));
    FileClose(reopen);
    EXPECT_EQ(As<TSampleForm>(read.get())->Caption, "short");
    // A saved binary file names its resource after the file, in capitals, where a converted one
    // uses the root's class name. A text file has no header, so its whole content can be compared.
    if (!IsTextFormFile(file))
      EXPECT_EQ(saved.substr(0, 15), std::string("\xFF\x0A\x00SHRINK.BVX\x00\x30\x10", 16).substr(0, 15));
    else
      EXPECT_EQ(saved, "object Form1: TSampleForm\r\n  Caption = 'short'\r\nend\r\n");
  }
}

TEST_F(FormFiles, ASaveWhoseWriteFailsKeepsTheOldFile) {
  const std::string file = Path("Keep.BVX");
  int h = CreateTruncated(file, FormEditMode);
  ASSERT_GE(h, 0);
  TSampleForm form(nullptr);
  form.Caption = "old";
  WriteFormFile(&form, file, h);
  const std::string old = ReadFile(file);
  // The file system refuses to let the file grow past its old size.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Past the limit the system sends this signal, which by default ends the process. Ignored, it
  // lets the write fail with an error instead.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // Only the soft limit is lowered, so it can be raised again. Bytes within the old size can still
  // be written, so a save that overwrote in place and then gave up would spoil the old form.
  limit.rlim_cur = old.size();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  form.Caption = std::string(200, 'n');
  EXPECT_THROW(WriteFormFile(&form, file, h), EWriteError);
  // The limit holds for the whole process and must be lifted before later tests write files.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  FileClose(h);
  EXPECT_EQ(ReadFile(file), old);
}

TEST_F(FormFiles, OpeningGivesTheBinaryFormOfEitherKind) {
  const std::string text = Path("open.TXT");
  WriteFile(text, "object Main: TSampleForm\n  Caption = 'from text'\nend\n");
  int h = -1;
  auto stream = OpenFormFile(text, &h, FormEditMode);
  EXPECT_GE(h, 0);
  std::unique_ptr<TComponent> read(ReadForm(*stream, nullptr));
  EXPECT_EQ(As<TSampleForm>(read.get())->Caption, "from text");
  FileClose(h);
  // Without a place for the handle the file is closed at once.
  const std::string binary = Path("open.BVX");
  ConvertFormFile(text, binary, ConversionFor(text, binary));
  auto copy = OpenFormFile(binary, nullptr, FormRunMode);
  // A binary file's stream still begins with its resource header, unlike the template's.
  EXPECT_TRUE(SkipResourceHeader(*copy));
  try {
    OpenFormFile(Path("none.BVX"), &h, FormRunMode);
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + Path("none.BVX"));
  }
  // The variable still held the earlier handle's number, so a negative value shows that the failed
  // open reset it.
  EXPECT_LT(h, 0);
  // A text file that does not parse opens nothing.
  WriteFile(text, "object Main: TSampleForm\n  Caption = \nend\n");
  EXPECT_THROW(OpenFormFile(text, nullptr, FormRunMode), EParserError);
}

}  // namespace
}  // namespace brevan
