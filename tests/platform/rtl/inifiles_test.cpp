/*
 * Checks the settings reader on a file, on text in memory and on a file that does not exist.
 * Single values are looked up by section and key with a default to fall back on, while whole
 * sections are copied into a string list in file order.
 */
#include "platform/rtl/inifiles.h"

#include <fstream>

#include "support/tempdir.h"

namespace brevan {
namespace {

// Packs the odd cases into one text: a key before any section, quoted and padded values, a
// semicolon inside a value, lines without a key or an equals sign, a repeated key, and a section
// that is reopened in another case.
constexpr const char* kSettings =
    "; leading comment\r\n"
    "orphan=before any section\r\n"
    "[PaletteHints]\r\n"
    "TButton = Push button  \r\n"
    "tlabel=\"  Quoted text  \"\r\n"
    "TEdit=Edit ; not a comment\r\n"
    "\r\n"
    "   ; indented comment\r\n"
    "line without equals\r\n"
    "=no key\r\n"
    "[ TLabel ]\r\n"
    "Caption=Text,The label's text, with commas\r\n"
    "_All=Misc\r\n"
    "Caption=second\r\n"
    "Count=12\r\n"
    "Bad=12x\r\n"
    "[paletteHINTS]\r\n"
    "TMemo=Memo\r\n";

class IniFileTest : public testing::TempDirTest {};

TEST_F(IniFileTest, ReadsAFileWithoutRegardToCase) {
  const std::string path = Path("Property.map");
  std::ofstream(path, std::ios::binary) << kSettings;
  const TIniFile ini(path);
  // Blanks around a value are trimmed, but quotes keep the ones inside them and are then removed
  // themselves.
  EXPECT_EQ(ini.ReadString("palettehints", "TBUTTON", "?"), "Push button");
  EXPECT_EQ(ini.ReadString("PaletteHints", "TLabel", "?"), "  Quoted text  ");
  EXPECT_EQ(ini.ReadString("PaletteHints", "TEdit", "?"), "Edit ; not a comment");
  EXPECT_EQ(ini.ReadString("PaletteHints", "TMemo", "?"), "Memo");  // a repeated section goes on
  EXPECT_EQ(ini.ReadString("TLabel", "caption", "?"), "Text,The label's text, with commas");
  EXPECT_EQ(ini.ReadString("TLabel", "Missing", "default"), "default");
  // A key above the first section cannot be reached, not even with an empty section name.
  EXPECT_EQ(ini.ReadString("", "orphan", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("TLabel", "Count", 0), 12);
  // The whole value must be a number: "12x" gives the default 7, not 12.
  EXPECT_EQ(ini.ReadInteger("TLabel", "Bad", 7), 7);
  EXPECT_TRUE(ini.ReadBool("TLabel", "Count", false));
  EXPECT_TRUE(ini.SectionExists("tlabel"));
}

TEST_F(IniFileTest, SectionsComeInFileOrder) {
  const TIniFile ini = TIniFile::FromText(kSettings);
  TStringList lines;
  ini.ReadSectionValues("TLABEL", lines);
  // Copying a section keeps both Caption lines, while a lookup by name stops at the first.
  EXPECT_EQ(lines.Text(), "Caption=Text,The label's text, with commas\r\n_All=Misc\r\nCaption=second\r\nCount=12\r\nBad=12x\r\n");
  EXPECT_EQ(lines.Values("caption"), "Text,The label's text, with commas");
  ini.ReadSection("PaletteHints", lines);
  // The list is replaced, not added to, and TMemo from the reopened section follows the keys of
  // the first part.
  EXPECT_EQ(lines.Text(), "TButton\r\ntlabel\r\nTEdit\r\nTMemo\r\n");
  ini.ReadSections(lines);
  EXPECT_EQ(lines.Text(), "PaletteHints\r\nTLabel\r\n");
}

TEST_F(IniFileTest, MissingFileOrSectionGivesEmptyResults) {
  const TIniFile ini(Path("nowhere.map"));
  TStringList lines;
  lines.Add("stale");
  ini.ReadSectionValues("Freakers", lines);
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_EQ(ini.ReadString("Freakers", "x", "d"), "d");
  EXPECT_FALSE(ini.SectionExists("Freakers"));
  // The byte order mark is skipped, a bare line feed ends a line, and a header without its closing
  // bracket still starts a section.
  const TIniFile text = TIniFile::FromText("\xEF\xBB\xBF[A]\nk=v\n[unclosed\nj=w");
  EXPECT_EQ(text.ReadString("a", "K", ""), "v");
  EXPECT_EQ(text.ReadString("unclosed", "j", ""), "w");
  text.ReadSectionValues("B", lines);
  EXPECT_EQ(lines.Count(), 0);
}

}  // namespace
}  // namespace brevan
