// The settings file the program ships with, read as the program reads it:
// from its folder, through the initialisation-file reader.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

// The tests read the built copy; the source file serves only to check that the copy is current.
const std::string kBuiltFile = BREVAN_BINARY_DIR "/Property.map";
const std::string kSourceFile = BREVAN_SOURCE_DIR "/resources/Property.map";

// One expected palette page, with its classes in the order they must appear.
struct Page {
  std::string name;
  std::vector<std::string> classes;
};

// Must agree with the file's Palette section in page order, class order and case. A class added
// here also needs a palette hint and a section of its own, as the tests below look both up for
// each placed class.
const std::vector<Page> kPages = {
    {"Standard",
     {"TMainMenu", "TPopupMenu", "TLabel", "TEdit", "TMemo", "TButton", "TCheckBox", "TRadioButton",
      "TListBox", "TComboBox", "TScrollBar", "TGroupBox", "TRadioGroup", "TPanel"}},
    {"Additional",
     {"TBitBtn", "TSpeedButton", "TMaskEdit", "TStringGrid", "TDrawGrid", "TImage", "TShape", "TBevel",
      "TScrollBox", "TTabSet", "TNotebook", "TTabbedNotebook", "THeader", "TOutline", "TPaintBox",
      "TSpinEdit", "TColorGrid", "TTimer"}},
    {"Dialogs",
     {"TOpenDialog", "TSaveDialog", "TFontDialog", "TColorDialog", "TPrintDialog", "TPrinterSetupDialog",
      "TFindDialog", "TReplaceDialog"}},
};
// The page the program registers by itself; the file does not list it.
const std::vector<std::string> kBuiltInPage = {"TLabel", "TPanel", "TTabbedNotebook", "TImage",
                                               "TBevel", "THeader", "TGroupBox"};
// Classes with inspector sections that no palette page names.
const std::vector<std::string> kOtherClasses = {"TComponent",     "TControl", "TWinControl", "TGraphicControl",
                                                "TCustomControl", "TForm",    "TMenuItem"};
// Tab captions are compared with case, unlike section names and keys.
const std::set<std::string> kTabs = {"Text", "Layout", "Look", "Behaviour", "Data"};
// Sections that hold settings and do not describe a class; the class check skips them by exact
// spelling.
const std::set<std::string> kSettingsSections = {"Palette", "PaletteHints", "Freakers"};

// Compares raw bytes, line ends included. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    // For the last item comma is npos, and the huge length left after the subtraction is cut to
    // the end of the text. "A, B" gives "A" and "B"; an empty list gives one empty item, and so
    // does a trailing comma.
    items.push_back(Trim(std::string_view(list).substr(start, comma - start)));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// Some classes, such as TLabel, are on the built-in page and on a listed one, so names can occur
// twice. That only repeats a check.
std::vector<std::string> PlacedClasses() {
  std::vector<std::string> classes = kBuiltInPage;
  for (const Page& page : kPages) classes.insert(classes.end(), page.classes.begin(), page.classes.end());
  return classes;
}

class ShippedSettings : public ::testing::Test {
 protected:
  // Opened anew for each test. A missing file raises no error here but reads as empty settings.
  TIniFile ini_{kBuiltFile};
};

TEST_F(ShippedSettings, TheBuildPutsAnUpToDateCopyBesideTheProgram) {
  const std::string built = ReadBytes(kBuiltFile);
  // Without this, two missing files would both read as empty and compare as equal.
  ASSERT_FALSE(built.empty()) << kBuiltFile;
  // Compared inside EXPECT_TRUE so that a failure prints the two paths and not the contents of
  // both files.
  EXPECT_TRUE(built == ReadBytes(kSourceFile)) << kBuiltFile << " is not a copy of " << kSourceFile;
}

TEST_F(ShippedSettings, PalettePagesListTheStandardClassesInOrder) {
  TStringList lines;
  ini_.ReadSectionValues("Palette", lines);
  // Has to stop the test, because the loop uses the line number as an index into kPages and an
  // extra line would run past its end.
  ASSERT_EQ(lines.Count(), static_cast<int>(kPages.size())) << lines.Text();
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string line = lines[i];
    const size_t eq = line.find('=');
    EXPECT_EQ(line.substr(0, eq), kPages[i].name);  // page names compare case-sensitively
    EXPECT_EQ(SplitList(line.substr(eq + 1)), kPages[i].classes) << line;
  }
}

TEST_F(ShippedSettings, EveryPlacedClassHasAPaletteHint) {
  for (const std::string& name : PlacedClasses()) {
    // With an empty default, a missing hint and an empty one fail alike.
    const std::string hint = ini_.ReadString("PaletteHints", name, "");
    EXPECT_FALSE(hint.empty()) << name;
    EXPECT_LE(hint.size(), ShortStringMax) << name;
  }
}

TEST_F(ShippedSettings, ContainerLinksAreEmpty) {
  // Checked separately, because a missing section would also give zero lines.
  EXPECT_TRUE(ini_.SectionExists("Freakers"));
  TStringList lines;
  ini_.ReadSectionValues("Freakers", lines);
  EXPECT_EQ(lines.Count(), 0) << lines.Text();
}

TEST_F(ShippedSettings, EveryClassGetsTabsFromItsOwnSectionAndTComponent) {
  for (const std::string& name : PlacedClasses()) EXPECT_TRUE(ini_.SectionExists(name)) << name;
  for (const std::string& name : kOtherClasses) EXPECT_TRUE(ini_.SectionExists(name)) << name;
  // A property with no line of its own anywhere in its class's chain still finds a tab.
  EXPECT_EQ(kTabs.count(ini_.ReadString("TComponent", "_All", "")), 1u);
}

// Each line is "-" or a tab caption, then a comma and the row's tip; only the
// first comma splits, so a tip may hold commas but a caption cannot.
TEST_F(ShippedSettings, ClassSectionsNameAKnownClassAndGiveATabAndAHintPerLine) {
  // Sections are found without regard to case.
  std::set<std::string> known;
  // Names are put in upper case on both sides, so this set matches sections in the way the reader
  // finds them.
  for (const std::string& name : kOtherClasses) known.insert(UpperCase(name));
  for (const std::string& name : PlacedClasses()) known.insert(UpperCase(name));

  TStringList sections;
  ini_.ReadSections(sections);
  for (int s = 0; s < sections.Count(); ++s) {
    const std::string section = sections[s];
    if (kSettingsSections.count(section)) continue;
    EXPECT_EQ(known.count(UpperCase(section)), 1u) << "no such class: " << section;
    TStringList lines;
    ini_.ReadSectionValues(section, lines);
    std::set<std::string> keys;
    for (int i = 0; i < lines.Count(); ++i) {
      const std::string line = lines[i];
      const size_t eq = line.find('=');
      const std::string key = line.substr(0, eq);
      const std::string value = line.substr(eq + 1);
      SCOPED_TRACE("[" + section + "] " + line);
      // The second insertion of a key, in whatever case, reports false. Lookups stop at the first
      // line, so a repeated one would never take effect.
      EXPECT_TRUE(keys.insert(UpperCase(key)).second) << "a second line for the property";
      // A lone "-" names no tab and needs no hint, so the checks below do not apply.
      if (value == "-") continue;
      const size_t comma = value.find(',');
      // "Text,The label's text" gives the caption "Text" and leaves the rest as the hint. Without
      // a comma the whole value is the caption and the hint is empty, which only an "_All" line
      // may have.
      EXPECT_EQ(kTabs.count(value.substr(0, comma)), 1u) << "not a tab";
      const std::string hint = comma == std::string::npos ? "" : value.substr(comma + 1);
      EXPECT_TRUE(key == "_All" || !Trim(hint).empty()) << "no hint";
      EXPECT_LE(hint.size(), ShortStringMax);
    }
  }
}

}  // namespace
}  // namespace brevan
