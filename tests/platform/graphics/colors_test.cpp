/*
 * Checks how colour values turn into text and back, and how system colours are looked up in the
 * current scheme. A plain colour holds red in its low byte and blue in its third. A system colour
 * has the top bit set above a scheme index. The scheme is shared state, so the test that alters it
 * has to put it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/syscolors.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/exceptions.h"

namespace brevan {
namespace {

TEST(Colors, NamesWhereOneExistsHexadecimalOtherwise) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {
      {clBtnFace, "clBtnFace"},   {clSilver, "clSilver"},   {clBlack, "clBlack"},
      {clWindowText, "clWindowText"}, {0x00C08000, "$00C08000"}, {0x00000001, "$00000001"},
      {SystemColor(40), "$80000028"},
  };
  // Each value goes both ways. SystemColor(40) has no name, so it shows as its number: 40 is 0x28,
  // with the top bit set $80000028.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToString(c.value), c.text);
    EXPECT_EQ(int32_t(StringToColor(c.text)), c.value) << c.text;
  }
}

TEST(Colors, ReadsIdentifiersWithoutCaseAndNumbersInBothBases) {
  EXPECT_EQ(int32_t(StringToColor("CLBTNFACE")), clBtnFace);
  EXPECT_EQ(int32_t(StringToColor("$FF")), clRed);
  EXPECT_EQ(int32_t(StringToColor("16711680")), clBlue);
  // As an unsigned number this is 0x8000000F, the top bit with index 15.
  EXPECT_EQ(int32_t(StringToColor("-2147483633")), clBtnFace);
  for (const char* bad : {"", "clNoSuch", "12x", "$"}) {
    try {
      StringToColor(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, std::string("'") + bad + "' is not a valid color");
    }
  }
}

TEST(Colors, SystemColoursFollowTheScheme) {
  const win::COLORREF before = gdi::GetSysColor(gdi::COLOR_BTNFACE);
  EXPECT_EQ(ColorToRGB(clBtnFace), before);
  const int index = gdi::COLOR_BTNFACE;
  const win::COLORREF pink = win::RGB(255, 192, 203);
  gdi::SetSysColors(1, &index, &pink);
  EXPECT_EQ(ColorToRGB(clBtnFace), pink);
  // EXPECT doesn't stop the test, so the scheme is restored even when the check above fails.
  gdi::SetSysColors(1, &index, &before);
  EXPECT_EQ(ColorToRGB(clRed), win::RGB(255, 0, 0));
  // An index beyond the scheme gives black rather than reading past it.
  EXPECT_EQ(ColorToRGB(SystemColor(200)), 0u);
}

TEST(Colors, ListsEveryIdentifierInOrder) {
  std::vector<std::string> names;
  GetColorValues([&](const std::string& name) { names.push_back(name); });
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "clBlack");
  EXPECT_EQ(names.back(), "clBtnHighlight");
  for (const std::string& name : names) {
    TColor color;
    EXPECT_TRUE(IdentToColor(name, color)) << name;
  }
}

}  // namespace
}  // namespace brevan
