/*
 * Exercises helpers that measure text in a global memory block, shorten class names, split
 * strings, complete paths and open files or resources as handles. Most string helpers run over
 * tables of input and expected result, and a failure prints the input that caused it. The file
 * tests work in a temporary directory and expect failures as negative numbers, whereas a missing
 * resource raises an exception. The resource tests depend on a small template that is registered
 * during static initialisation, before the tests run.
 */
#include "controls/utilities.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/globalmem.h"
#include "platform/rtl/resources.h"
#include "support/tempdir.h"

namespace brevan {
namespace {

using win::HGLOBAL;

// A moveable block whose bytes are all 'a' except zeros at the given offsets.
HGLOBAL FilledBlock(uint32_t size, std::initializer_list<uint32_t> zeros) {
  // A moveable block is reached through its handle, so it has to be locked to get a pointer. The
  // offsets must be below the size, as they are not checked, and the caller frees the block.
  const HGLOBAL h = win::GlobalAlloc(win::GMEM_MOVEABLE, size);
  auto* p = static_cast<char*>(win::GlobalLock(h));
  std::memset(p, 'a', size);
  for (uint32_t z : zeros) p[z] = 0;
  win::GlobalUnlock(h);
  return h;
}

// A segment is 65536 bytes, so a block of 70000 runs 4464 bytes into its second one. The zero at
// the lowest offset decides the length: with zeros at 66000 and 1 the result is 1.
TEST(MyStrLen, MeasuresAcrossSegmentsAndUnlocks) {
  const struct {
    uint32_t size;
    std::initializer_list<uint32_t> zeros;
    uint32_t length;
  } cases[] = {
      {4, {3}, 3},                  // three letters and a zero
      {10, {}, 10},                 // no zero: the block size
      {1, {0}, 0},
      {70000, {}, 70000},           // two segments, no zero
      {70000, {65536}, 65536},      // zero at the start of the second segment
      {70000, {65535}, 65535},      // zero in the last byte of the first segment
      {70000, {66000, 1}, 1},
      {200000, {140000}, 140000},   // third segment
      {131072, {}, 131072},         // ends exactly at a segment boundary
  };
  for (const auto& c : cases) {
    const HGLOBAL h = FilledBlock(c.size, c.zeros);
    EXPECT_EQ(MyStrLen(h), c.length) << c.size;
    // The low byte of the flags is the lock count; zero shows that each lock taken while measuring
    // was released.
    EXPECT_EQ(win::GlobalFlags(h) & 0xFF, 0u) << "left locked";
    win::GlobalFree(h);
  }
  EXPECT_EQ(MyStrLen(0), 0u);  // cannot be locked
}

// Underscores count as capitals in the leading run. In TDBEdit the run is T, D, B, E and its last
// letter stays, which gives Edit. A run that reaches the end of the name, as in TBUTTON or T_,
// leaves the name whole.
TEST(ShortClassName, DropsTheLeadingCapitalsButTheLast) {
  const struct {
    const char *name, *shortName;
  } cases[] = {
      {"TLabel", "Label"},       {"TGroupBox", "GroupBox"}, {"TTabbedNotebook", "TabbedNotebook"},
      {"TX_Panel", "Panel"},     {"TBUTTON", "TBUTTON"},    {"T", "T"},
      {"", ""},                  {"label", "label"},        {"Tx", "Tx"},
      {"_Foo", "Foo"},           {"TDBEdit", "Edit"},       {"T_", "T_"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortClassName(c.name), c.shortName) << c.name;
}

TEST(SplitAtSeparator, SplitsAtTheFirstAndCuts) {
  const struct {
    char separator;
    const char* text;
    size_t headMax, tailMax;
    const char *head, *tail;
  } cases[] = {
      {'=', "Caption=Text", 255, 255, "Caption", "Text"},
      {'=', "NoSeparator", 255, 255, "NoSeparator", ""},
      {',', "Tab,hint, with commas", 255, 255, "Tab", "hint, with commas"},
      {'=', "=value", 255, 255, "", "value"},
      {'=', "name=", 255, 255, "name", ""},
      {'=', "abcdef=ghijkl", 3, 2, "abc", "gh"},
  };
  for (const auto& c : cases) {
    // Both results start with old text, so a case that expects an empty string also proves that
    // the output was overwritten. The lengths cut each part after the split: with 3 and 2,
    // abcdef=ghijkl gives abc and gh, and the rest of the head does not spill into the tail.
    std::string head = "stale", tail = "stale";
    SplitAtSeparator(c.separator, c.text, head, c.headMax, tail, c.tailMax);
    EXPECT_EQ(head, c.head) << c.text;
    EXPECT_EQ(tail, c.tail) << c.text;
  }
}

TEST(IncludeTrailingBackslash, AppendsThisPlatformsSeparator) {
  EXPECT_EQ(IncludeTrailingBackslash(""), "./");
  EXPECT_EQ(IncludeTrailingBackslash("/home/forms"), "/home/forms/");
  EXPECT_EQ(IncludeTrailingBackslash("/home/forms/"), "/home/forms/");
  EXPECT_EQ(IncludeTrailingBackslash("c:\\forms\\"), "c:\\forms\\");
}

using FileUtilitiesTest = testing::TempDirTest;

TEST_F(FileUtilitiesTest, CreateNewFileRefusesAnExistingFile) {
  const int h = CreateNewFile(Path("new.bvx"));
  ASSERT_GE(h, 0);
  // Closed first, so the refusal below comes from the file's existence and not from an open
  // handle.
  FileClose(h);
  EXPECT_EQ(CreateNewFile(Path("new.bvx")), -80);
  EXPECT_EQ(CreateNewFile(Path("missing/new.bvx")), -3);
}

TEST_F(FileUtilitiesTest, CreateTruncatedKeepsTheFileButEmptiesIt) {
  const std::string file = Path("form.bvx");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is examined.
  std::ofstream(file) << "old contents";
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  const int h = CreateTruncated(file, 0x22);
  ASSERT_GE(h, 0);
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a new one
  EXPECT_EQ(FileWrite(h, "new", 3), 3);
  // The open mode holds: a second editor is refused and cannot empty it.
  EXPECT_EQ(CreateTruncated(file, 0x22), -32);
  FileClose(h);
  // Still the three bytes written above: the refused second open did not truncate the file.
  EXPECT_EQ(std::filesystem::file_size(file), 3u);

  const int fresh = CreateTruncated(Path("fresh.txt"), 0x12);
  EXPECT_GE(fresh, 0);
  FileClose(fresh);
  EXPECT_TRUE(std::filesystem::exists(Path("fresh.txt")));
  EXPECT_LT(CreateTruncated(Path("missing/x.txt"), 0x12), 0);
}

const uint8_t kTemplate[] = {'T', 'P', 'F', '0', 1, 2, 3};
const ResourceEntry kTestResources[] = {{ResourceType::RCData, "TEMPLATE.BVX", kTemplate, sizeof kTemplate}};
// Evaluated only for its side effect; the comma expression turns the registration call into a
// value that can initialise a constant.
[[maybe_unused]] const bool kRegistered = (RegisterResources(kTestResources, std::size(kTestResources)), true);

TEST(OpenResourceData, GivesAHandleAtTheDataAndItsSize) {
  int64_t size = 0;
  // The resource is registered in capitals and asked for in lower case, so the lookup must ignore
  // case.
  const int h = OpenResourceData("template.bvx", &size);
  ASSERT_GE(h, 0);
  EXPECT_EQ(size, 7);
  char buf[16];
  // Asking for 16 bytes yields 7, so reading through the handle stops at the end of this resource.
  EXPECT_EQ(FileRead(h, buf, sizeof buf), 7);
  EXPECT_EQ(std::memcmp(buf, kTemplate, 7), 0);
  FileClose(h);
  const int again = OpenResourceData("TEMPLATE.BVX");
  EXPECT_GE(again, 0);
  FileClose(again);
}

TEST(OpenResourceData, MissingResourceRaisesResNotFound) {
  try {
    OpenResourceData("NOSUCH.BVX");
    FAIL();
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message, "NOSUCH.BVX not found");
  }
  EXPECT_THROW(OpenResourceData("APPICON"), EResNotFound);  // an icon is not raw data
}

}  // namespace
}  // namespace brevan
