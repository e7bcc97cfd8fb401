// A form designed from nothing: placed, moved, sized, captioned, copied and
// pasted, saved in both formats, closed and opened again.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/scenario.h"

namespace brevan::scenarios {
namespace {

bool Has(const TComponentText& c, const std::string& property) {
  return std::find(c.Properties.begin(), c.Properties.end(), property) != c.Properties.end();
}

// The components' part of a text form, as the clipboard holds them: from
// the first component on, one level less indented, without the form's end.
std::string ComponentBlock(const std::string& form) {
  std::string block;
  bool inside = false;
  size_t start = 0;
  while (start < form.size()) {
    size_t end = form.find('\n', start);
    if (end == std::string::npos) end = form.size();
    std::string line = form.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    if (line.rfind("  object ", 0) == 0) inside = true;
    if (inside && line.rfind("  ", 0) == 0) block += line.substr(2) + "\r\n";
  }
  return block;
}

class Designing : public Scenario {};

TEST_F(Designing, ANewFormPlacedCopiedSavedBothWaysAndOpenedAgain) {
  const TRun run = Play("design.script");
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.Errors, "");

  // The button went to the clipboard with the caption the inspector gave it.
  // It was placed at 64, 40 in the panel with its class's 75 x 25, sized by
  // its corner to 91 x 33 and moved by 16, 8.
  EXPECT_EQ(Read("copied.txt"),
            "object Button1: TButton\r\n  Left = 80\r\n  Top = 48\r\n  Width = 91\r\n  Height = 33\r\n"
            "  Caption = 'Press'\r\n  TabOrder = 0\r\nend\r\n");

  ASSERT_TRUE(Exists("FORM1.BVX"));
  ASSERT_TRUE(Exists("FORM1.TXT"));
  const std::string text = Read("FORM1.TXT");
  const std::vector<TComponentText> expected = {
      {"Label1", "TLabel", "", "Label1", {}},   {"Panel1", "TPanel", "", "Panel1", {}},
      {"Button1", "TButton", "Panel1", "Press", {}}, {"Button2", "TButton", "Panel1", "Press", {}},
      {"Button3", "TButton", "Panel1", "Press", {}},
  };
  const std::vector<TComponentText> saved = Components(text, true);
  ASSERT_EQ(saved, expected);
  // The label was moved by 40, 40 from where it was placed at 40, 40; the
  // panel dragged out 240 x 200 and sized by its corner to 280 x 240.
  EXPECT_TRUE(Has(saved[0], "Left = 80") && Has(saved[0], "Top = 80")) << text;
  EXPECT_TRUE(Has(saved[1], "Width = 280") && Has(saved[1], "Height = 240")) << text;
  // Each paste lands one grid step further on, with the copied size.
  EXPECT_TRUE(Has(saved[3], "Left = 88") && Has(saved[3], "Top = 56") && Has(saved[3], "Width = 91")) << text;
  EXPECT_TRUE(Has(saved[4], "Left = 96") && Has(saved[4], "Top = 64") && Has(saved[4], "Height = 33")) << text;
  // The form's caption follows its file name.
  EXPECT_NE(text.find("  Caption = '" + Path("FORM1.TXT") + "'\r\n"), std::string::npos) << text;

  // The binary form holds the same components, property for property.
  const std::string binary = AsText("FORM1.BVX");
  EXPECT_EQ(ComponentBlock(binary), ComponentBlock(text));
  EXPECT_NE(binary.find("  Caption = '" + Path("FORM1.BVX") + "'\r\n"), std::string::npos) << binary;

  // Opened again, each form gives all it holds to the clipboard unchanged.
  EXPECT_EQ(Read("reopened-bvx.txt"), ComponentBlock(text));
  EXPECT_EQ(Read("reopened-txt.txt"), ComponentBlock(text));
}

}  // namespace
}  // namespace brevan::scenarios
