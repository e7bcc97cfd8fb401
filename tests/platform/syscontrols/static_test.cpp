/*
 * Checks what static controls show by reading pixels back from the screen. Each test adds controls
 * to a ControlHost and runs the driver until idle so that they are painted. One helper turns
 * system colours into screen pixels, another finds the columns in which a colour appears. The text
 * tests compare where the ink lies in different controls and so need no picture of the letters,
 * and the icon test builds its icon file in memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/gdi/syscolors.h"
#include "platform/syscontrols/controlhost.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::win {
namespace {

using testing::ControlHost;
using testing::Driver;

uint32_t Sys(int index) {
  const COLORREF c = gdi::GetSysColor(index);
  // A COLORREF has red in its low byte, a screen pixel in its high one, so the outer bytes change
  // places: 0x030201 becomes 0x010203.
  return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The columns (client x) where the control shows the colour.
std::pair<int, int> Columns(HWND control, const Driver& driver, uint32_t color) {
  RECT r;
  GetClientRect(control, &r);
  // Both stay -1 when the colour doesn't appear at all, which the test of disabled text relies on.
  int first = -1, last = -1;
  // Going column by column from the left makes the first hit the leftmost, while last is
  // overwritten up to the rightmost.
  for (int x = 0; x < r.right; ++x)
    for (int y = 0; y < r.bottom; ++y) {
      const POINT p = Driver::ScreenPoint(control, x, y);
      if (driver.PixelAt(p.x, p.y) != color) continue;
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

TEST(StaticTest, TextKeepsToItsAlignmentAndGreysWhenDisabled) {
  Driver driver;
  ControlHost host;
  const HWND left = host.Add("STATIC", "Name", SS_LEFT, RECT{10, 10, 210, 30}, 1);
  const HWND centre = host.Add("static", "Name", SS_CENTER, RECT{10, 40, 210, 60}, 2);
  const HWND right = host.Add("STATIC", "Name", SS_RIGHT, RECT{10, 70, 210, 90}, 3);
  const HWND off = host.Add("STATIC", "Name", SS_LEFT | WS_DISABLED, RECT{10, 100, 210, 120}, 4);
  driver.RunUntilIdle();
  const uint32_t ink = Sys(gdi::COLOR_WINDOWTEXT);
  const auto l = Columns(left, driver, ink), c = Columns(centre, driver, ink), r = Columns(right, driver, ink);
  EXPECT_LT(l.first, 3);
  EXPECT_GT(r.second, 196);
  // The first and last column add up to twice the middle, so centred text in a control 200 wide
  // gives about 200, as 85 and 115 would.
  EXPECT_NEAR(c.first + c.second, 200, 3);
  EXPECT_EQ(r.second - r.first, l.second - l.first);
  // Disabled text has no pixel in the normal colour. In grey it fills the very columns of the
  // enabled text.
  EXPECT_EQ(Columns(off, driver, ink).first, -1);
  EXPECT_EQ(Columns(off, driver, Sys(gdi::COLOR_GRAYTEXT)), l);
  EXPECT_EQ(SendMessage(left, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST(StaticTest, AnAmpersandUnderlinesTheNextLetterUnlessNoPrefixIsAsked) {
  Driver driver;
  ControlHost host;
  const HWND prefixed = host.Add("STATIC", "&Name", SS_LEFT, RECT{10, 10, 210, 30}, 1);
  const HWND plain = host.Add("STATIC", "Name", SS_LEFT, RECT{10, 40, 210, 60}, 2);
  const HWND literal = host.Add("STATIC", "&Name", SS_LEFT | SS_NOPREFIX, RECT{10, 70, 210, 90}, 3);
  driver.RunUntilIdle();
  const uint32_t ink = Sys(gdi::COLOR_WINDOWTEXT);
  // The same text, its underline from the letter's cell.
  EXPECT_EQ(Columns(prefixed, driver, ink).second, Columns(plain, driver, ink).second);
  // The underline may begin left of the letter's own ink, so the first column may be smaller but
  // not larger.
  EXPECT_LE(Columns(prefixed, driver, ink).first, Columns(plain, driver, ink).first);
  // Drawn as a character, the ampersand pushes the rest of the text to the right.
  EXPECT_GT(Columns(literal, driver, ink).second, Columns(plain, driver, ink).second + 4);
}

TEST(StaticTest, LongTextWrapsAtWordsUnlessAskedNotTo) {
  Driver driver;
  ControlHost host;
  const char* text = "Stream read error while loading";
  const HWND wrap = host.Add("STATIC", text, SS_LEFT, RECT{10, 10, 90, 70}, 1);
  const HWND nowrap = host.Add("STATIC", text, SS_LEFTNOWORDWRAP, RECT{100, 10, 180, 70}, 2);
  driver.RunUntilIdle();
  // Counts the pixel rows that hold ink. The loops cover 80 by 60 pixels, the size of both
  // controls, and a row is left at its first hit.
  auto rowsWithInk = [&](HWND h) {
    int rows = 0;
    for (int y = 0; y < 60; ++y) {
      bool ink = false;
      for (int x = 0; x < 80 && !ink; ++x) {
        const POINT p = Driver::ScreenPoint(h, x, y);
        ink = driver.PixelAt(p.x, p.y) == Sys(gdi::COLOR_WINDOWTEXT);
      }
      rows += ink;
    }
    return rows;
  };
  // The unwrapped control shows one line, so more than twice its rows means the text was really
  // broken up.
  EXPECT_GT(rowsWithInk(wrap), rowsWithInk(nowrap) * 2);
}

// A 16 x 16 icon file, all red and opaque.
std::vector<uint8_t> RedIconFile() {
  std::vector<uint8_t> f;
  // Icon files are little-endian: 0x1234 goes in as 0x34, 0x12, and put32 writes its low half
  // first.
  auto put16 = [&](uint32_t v) { f.insert(f.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  // 40 bytes of header, 768 of colour and 64 of mask make 872. A mask row needs only 2 bytes for
  // 16 pixels but is padded to 4.
  const uint32_t imageBytes = 40 + 16 * 16 * 3 + 16 * 4;
  put16(0), put16(1), put16(1);                                   // directory: one icon
  // The image starts at 22, after the 6 bytes of the directory and the 16 of this entry.
  f.insert(f.end(), {16, 16, 0, 0}), put16(1), put16(24), put32(imageBytes), put32(22);
  put32(40), put32(16), put32(32), put16(1), put16(24);           // its header: the height counts the mask
  // The fields above take 16 bytes, and six zeros of 4 bytes fill the header up to 40.
  for (int i = 0; i < 6; ++i) put32(0);
  // Pixels are stored blue, green, red. A row takes 48 bytes, already a multiple of 4, so it needs
  // no padding.
  for (int i = 0; i < 16 * 16; ++i) f.insert(f.end(), {0x00, 0x00, 0xFF});
  f.insert(f.end(), 16 * 4, 0);                                   // mask: every pixel shown
  return f;
}

TEST(StaticTest, AnIconStaticTakesTheIconsSizeAndDrawsIt) {
  Driver driver;
  ControlHost host;
  const std::vector<uint8_t> file = RedIconFile();
  const HICON icon = gdi::CreateIconFromFile(file.data(), file.size());
  ASSERT_NE(icon, 0u);
  const HWND h = host.Add("STATIC", "", SS_ICON, RECT{10, 10, 60, 60}, 1);
  // The answer is the icon held before, and there was none.
  EXPECT_EQ(SendMessage(h, STM_SETICON, static_cast<WPARAM>(icon), 0), 0);
  EXPECT_EQ(static_cast<HICON>(SendMessage(h, STM_GETICON, 0, 0)), icon);
  driver.RunUntilIdle();
  RECT r;
  GetClientRect(h, &r);
  // The control was created 50 by 50, so the icon has set this size.
  EXPECT_EQ(r, (RECT{0, 0, 16, 16}));
  const POINT p = Driver::ScreenPoint(h, 8, 8);
  EXPECT_EQ(driver.PixelAt(p.x, p.y), 0xFF0000u);
  SendMessage(h, STM_SETICON, 12345, 0);  // no icon: nothing drawn, the size kept
  driver.RunUntilIdle();
  GetClientRect(h, &r);
  EXPECT_EQ(r, (RECT{0, 0, 16, 16}));
  gdi::DestroyIcon(icon);
}

TEST(StaticTest, RectanglesAndFramesTakeTheirColours) {
  Driver driver;
  ControlHost host;
  // The filled kinds show one colour throughout, while the frames leave the button face visible
  // inside.
  struct Case {
    DWORD style;
    uint32_t edge, inside;
  } cases[] = {
      {SS_BLACKRECT, Sys(gdi::COLOR_WINDOWFRAME), Sys(gdi::COLOR_WINDOWFRAME)},
      {SS_WHITERECT, Sys(gdi::COLOR_WINDOW), Sys(gdi::COLOR_WINDOW)},
      {SS_BLACKFRAME, Sys(gdi::COLOR_WINDOWFRAME), Sys(gdi::COLOR_BTNFACE)},
      {SS_GRAYFRAME, Sys(gdi::COLOR_BACKGROUND), Sys(gdi::COLOR_BTNFACE)},
  };
  for (const Case& c : cases) {
    const HWND h = host.Add("STATIC", "", c.style, RECT{10, 10, 50, 50}, 1);
    driver.RunUntilIdle();
    // Column 0 is on the frame itself, and (20, 20) is the middle of the 40 by 40 control.
    const POINT edge = Driver::ScreenPoint(h, 0, 20), inside = Driver::ScreenPoint(h, 20, 20);
    EXPECT_EQ(driver.PixelAt(edge.x, edge.y), c.edge) << c.style;
    EXPECT_EQ(driver.PixelAt(inside.x, inside.y), c.inside) << c.style;
    // The next case uses the same place, so this control has to be gone first.
    DestroyWindow(h);
  }
}

}  // namespace
}  // namespace brevan::win
