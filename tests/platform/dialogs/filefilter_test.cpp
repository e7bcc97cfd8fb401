// Filters, masks, default extensions and directory listings of the file boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dialogs/filefilter.h"
#include "support/tempdir.h"

namespace brevan {
namespace {

// Text and masks alternate between bars. "Broken|" has an empty mask part and is dropped, which
// leaves three filters. Within a part, masks may be separated by a space, a semicolon or both.
TEST(FileFilter, FiltersAreSplitIntoDescriptionsAndMasks) {
  const auto filters = ParseFilter("Brevan Form|*.BVX|Ascii TXT|*.TXT|All programs|*.exe *.com;*.pif; *.bat|Broken|");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].Description, "Brevan Form");
  EXPECT_EQ(filters[0].Masks, (std::vector<std::string>{"*.BVX"}));
  EXPECT_EQ(filters[2].Masks, (std::vector<std::string>{"*.exe", "*.com", "*.pif", "*.bat"}));
  EXPECT_TRUE(ParseFilter("").empty());
  EXPECT_TRUE(ParseFilter("No masks").empty());
}

// The table fixes the edge cases. A final ".*" also accepts a name without a dot, so README
// matches *.*. A question mark needs exactly one character, so unit12.pas fails unit?.pas. The row
// of a's makes the matcher go back over several stars.
TEST(FileFilter, MasksMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"form.bvx", "*.BVX", true},   {"FORM.BVX", "*.bvx", true},   {"form.bvx.bak", "*.BVX", false},
      {"form.txt", "*.BVX", false},  {"README", "*.*", true},       {"a.b.c", "*.*", true},
      {"unit1.pas", "unit?.pas", true}, {"unit12.pas", "unit?.pas", false}, {"notes", "notes.*", true},
      {"x", "*x*x*", false},         {"xax", "*x*x*", true},        {"aaaaaaaaaaaaaaaaab", "*a*a*a*a*b", true},
      {"Makefile", "makefile", true}, {"", "*", true},              {"", "?", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
  EXPECT_TRUE(MatchesAnyMask("run.BAT", {"*.exe", "*.bat"}));
  // An empty list of masks matches nothing, not everything.
  EXPECT_FALSE(MatchesAnyMask("run.bat", {}));
}

TEST(FileFilter, TheDefaultExtensionIsAddedOnlyToANameWithoutOne) {
  EXPECT_EQ(AddDefaultExt("form1", "BVX"), "form1.BVX");
  EXPECT_EQ(AddDefaultExt("form1.txt", "BVX"), "form1.txt");
  // Only a dot in the last path part counts, so the one in my.forms does not stop the extension
  // from being added.
  EXPECT_EQ(AddDefaultExt("/home/u/my.forms/form1", "BVX"), "/home/u/my.forms/form1.BVX");
  EXPECT_EQ(AddDefaultExt("form1", ""), "form1");
  // A trailing dot counts as an extension, which lets a user ask for a name without one.
  EXPECT_EQ(AddDefaultExt("form1.", "BVX"), "form1.");
  EXPECT_TRUE(HasWildcards("*.BVX"));
  EXPECT_FALSE(HasWildcards("form1.bvx"));
}

TEST(FileFilter, ADirectoryIsListedThroughAFilter) {
  namespace fs = std::filesystem;
  const testing::ScopedTempDir temp;
  const fs::path& dir = temp.Dir();
  fs::create_directories(dir / "Sub");
  fs::create_directories(dir / "another");
  for (const char* name : {"b.bvx", "A.BVX", "c.txt", ".hidden.bvx", "d.Bvx"}) std::ofstream(dir / name) << "x";
  // Names beginning with a dot are left out although .hidden.bvx fits the mask. Sorting ignores
  // case: by bytes, Sub would come before another. The parent entry stays first.
  const TDirectoryListing listing = ListDirectory(dir.string(), {"*.BVX"});
  EXPECT_TRUE(listing.Readable);
  EXPECT_EQ(listing.Files, (std::vector<std::string>{"A.BVX", "b.bvx", "d.Bvx"}));
  EXPECT_EQ(listing.Directories, (std::vector<std::string>{"..", "another", "Sub"}));
  // The four are A.BVX, b.bvx, c.txt and d.Bvx. Directories are not counted among the files.
  EXPECT_EQ(ListDirectory(dir.string(), {"*.*"}).Files.size(), 4u);
  EXPECT_FALSE(ListDirectory((dir / "missing").string(), {"*.*"}).Readable);
  // The root has no parent to go up to, so its list must not begin with "..".
  EXPECT_EQ(ListDirectory("/", {"*.*"}).Directories.front() == "..", false);
}

}  // namespace
}  // namespace brevan
