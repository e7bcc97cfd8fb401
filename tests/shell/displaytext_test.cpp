#include "shell/displaytext.h"

#include <gtest/gtest.h>

namespace brevan {
namespace {

TEST(DisplayTexts, ShortenPathKeepsTheNameAndCutsTheDirectory) {
  const struct {
    const char* path;
    int width;
    const char* shown;
  } cases[] = {
      {"/home/ann/forms/PUMP.BVX", 24, "/home/ann/forms/PUMP.BVX"},  // fits exactly
      {"/home/ann/forms/PUMP.BVX", 23, "/home/ann/fo...PUMP.BVX"},
      {"/home/ann/forms/PUMP.BVX", 12, "/...PUMP.BVX"},  // one character of the directory
      {"/home/ann/forms/PUMP.BVX", 11, "...PUMP.BVX"},  // the name and the dots fill the width
      {"/home/ann/forms/PUMP.BVX", 10, "..PUMP.BVX"},  // not room for the dots
      {"/home/ann/forms/PUMP.BVX", 9, ".PUMP.BVX"},
      {"/home/ann/forms/PUMP.BVX", 8, "...PUMP.BVX"},  // the name alone does not fit
      {"/home/ann/forms/PUMP.BVX", 4, "...PUMP"},
      {"/home/ann/forms/PUMP.BVX", 0, "..."},
      {"/home/ann/forms/PUMP.BVX", -5, "..."},
      {"C:\\FORMS\\PUMP.BVX", 12, "C...PUMP.BVX"},
      {"NoName1", 3, "...NoN"},  // the dots and the start of the name
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenPath(c.path, c.width), c.shown) << c.path << " " << c.width;
}

TEST(DisplayTexts, ShortenMiddleKeepsBothEnds) {
  const struct {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {
      {"Pump station", 12, "Pump station"},
      {"Pump station", 11, "Pump...ation"},
      {"Pump station", 10, "Pump...ation"},  // the formula keeps more of the end than the width
      {"Pump station", 4, "P...on"},
      {"Pump station", 3, "..."},
      {"Pump station", 2, ".."},
      {"Pump station", 0, ""},
      {"Pump station", -1, ""},
      {"ab", 3, "..."},
      {"", 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenMiddle(c.text, c.width), c.shown) << c.text << " " << c.width;
}

TEST(DisplayTexts, TheFileNameFollowsACaptionThatDiffersFromIt) {
  EXPECT_EQ(DisplayText("Pump", "/srv/PUMP.BVX", 70), "Pump (/srv/PUMP.BVX)");
  EXPECT_EQ(DisplayText("Pump station overview", "/srv/forms/PUMP.BVX", 30), "Pum...iew (/srv/forms/PUMP.BVX)");
  EXPECT_EQ(DisplayText("/srv/PUMP.BVX", "/srv/PUMP.BVX", 70), "/srv/PUMP.BVX");
  EXPECT_EQ(DisplayText("/srv/forms/PUMP.BVX", "/srv/forms/PUMP.BVX", 12), "/...PUMP.BVX");
  EXPECT_EQ(DisplayText("Running form", "", 70), "");  // a run-time form has no file
  EXPECT_EQ(DisplayText("Pump", "/srv/PUMP.BVX", 0), "(...)");
}

TEST(DisplayTexts, MenuNumbersUpToNineAreShortCuts) {
  EXPECT_EQ(MenuNumber(0), "&0");
  EXPECT_EQ(MenuNumber(1), "&1");
  EXPECT_EQ(MenuNumber(9), "&9");
  EXPECT_EQ(MenuNumber(10), "10");
  EXPECT_EQ(MenuNumber(123), "123");
}

}  // namespace
}  // namespace brevan
