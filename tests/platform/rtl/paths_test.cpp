/*
 * Checks how file names are split, normalised, expanded and converted for the system. Both
 * separators are accepted on input, and the program's text uses one byte per accented letter where
 * the system's paths use UTF-8.
 */
#include "platform/rtl/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace brevan {
namespace {

TEST(Paths, PartsOfFileNamesWithEitherSeparator) {
  // The path keeps its last separator and the directory drops it, except at the root, where both
  // are "/". An extension starts at the last dot of the final part, so the dot in "dir.d/file"
  // does not count.
  const struct {
    const char *name, *path, *dir, *file, *ext;
  } cases[] = {
      {"/home/u/FORM.BVX", "/home/u/", "/home/u", "FORM.BVX", ".BVX"},
      {"c\\forms\\a.b.txt", "c\\forms\\", "c\\forms", "a.b.txt", ".txt"},
      {"plain", "", "", "plain", ""},
      {"/x", "/", "/", "x", ""},
      {"dir.d/file", "dir.d/", "dir.d", "file", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(ChangeFileExt("a/form.txt", ".BVX"), "a/form.BVX");
  EXPECT_EQ(ChangeFileExt("dir.d/form", ".TXT"), "dir.d/form.TXT");
  EXPECT_EQ(ChangeFileExt("x.y\\z", ""), "x.y\\z");
}

TEST(Paths, NormalizeAndExpand) {
  EXPECT_EQ(NormalizePath("a\\b/c"), "a/b/c");
  // A name that is too long is cut to the limit, not refused.
  EXPECT_EQ(NormalizePath(std::string(5000, 'x')).size(), MaxPathLength);
  // The "." is dropped and ".." takes b away with it; at the root ".." has nothing to remove.
  EXPECT_EQ(ExpandFileName("/a/./b/../c\\d"), "/a/c/d");
  EXPECT_EQ(ExpandFileName("/.."), "/");
  EXPECT_EQ(ExpandFileName("/a/b/"), "/a/b/");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(ExpandFileName("rel"), std::string(cwd) + "/rel");
  EXPECT_EQ(ToOsPath("caf\xe9\\x"), "caf\xc3\xa9/x");
  EXPECT_EQ(FromOsPath("caf\xc3\xa9"), "caf\xe9");
}

TEST(Paths, ProgramAndHomeDirectories) {
  const std::string exe = ExecutableDir();
  ASSERT_FALSE(exe.empty());
  // The closing slash lets callers append a file name directly.
  EXPECT_EQ(exe.back(), '/');
  EXPECT_EQ(exe, std::string(BREVAN_BINARY_DIR) + "/tests/");
  EXPECT_EQ(HomeDir().back(), '/');
}

}  // namespace
}  // namespace brevan
