// The classic non-client look, moving and sizing with the mouse, the
// caption buttons, and minimised windows as icons.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/syscolors.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;

// Turns a system colour into the display's pixel form, so that it can be compared with what
// PixelAt reads.
uint32_t SysPixel(int color) { return ColorToPixel(gdi::GetSysColor(color)); }

class NonClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    // The tab in the text parts the item's name from its shortcut, which is drawn in a column of
    // its own.
    AppendMenu(file, MF_STRING, 101, "&Open...\tCtrl+O");
    AppendMenu(file, MF_STRING, 102, "&Save");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 103, "E&xit");
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_STRING, 200, "&Help");
    // The window covers (40, 30) to (400, 270); the screen coordinates in the tests below are
    // worked out from this.
    top = CreateWindowEx(0, "Recorder", "Brevan Design Centre", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 40,
                         30, 360, 240, 0, bar, 0, nullptr);
    SetScrollRange(top, SB_VERT, 0, 100, FALSE);
    driver.RunUntilIdle();
  }
  Recorder recorder;  // registers the classes first
  Driver driver;
  HWND top = 0;
};

TEST_F(NonClientTest, ActiveAndInactiveCaptionsInTheClassicColours) {
  driver.SnapshotDesktop(BREVAN_BINARY_DIR "/user_nonclient.png");
  const int y = 30 + 4 + 8;  // inside the caption
  EXPECT_EQ(driver.PixelAt(40 + 60, y), SysPixel(gdi::COLOR_ACTIVECAPTION));
  // The new window takes the activation but starts at x = 420, beyond the first one's right edge,
  // so the same pixel still shows the first window's caption.
  const HWND other = recorder.CreateTop("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{420, 30, 620, 200});
  driver.RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(driver.PixelAt(40 + 60, y), SysPixel(gdi::COLOR_INACTIVECAPTION));
}

// A caption begins on the frame's inner line: frame and caption of a sizeable
// window take 4 + 19 rows above the client area, as stored forms expect.
TEST_F(NonClientTest, TheCaptionSharesItsTopRowWithTheFramesInnerLine) {
  struct Case {
    DWORD style, exStyle;
    int frame;
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, 4},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 4},
      {WS_POPUP | WS_CAPTION | WS_BORDER, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // The empty title keeps text out of the middle of the caption, where the pixels are read. A
    // new visible window is also active, hence the active colour.
    const HWND w = CreateWindowEx(c.exStyle, "Recorder", "", c.style | WS_VISIBLE, 420, 30, 200, 150, 0, 0, 0, nullptr);
    driver.RunUntilIdle();
    RECT client;
    GetClientRect(w, &client);
    // With a frame of 4 this is 150 - 8 - 19 = 123, and with a frame of 1 it is 129.
    EXPECT_EQ(client.Height(), 150 - 2 * c.frame - 19);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.y, 30 + c.frame + 19);
    const int x = 420 + 100;
    // Reads one column downwards: the frame's inner line, then the first and last of 18 caption
    // rows, then the line beneath them. The 18 rows and that line make up the 19 used above.
    EXPECT_EQ(driver.PixelAt(x, 30 + c.frame - 1), SysPixel(gdi::COLOR_WINDOWFRAME));
    EXPECT_EQ(driver.PixelAt(x, 30 + c.frame), SysPixel(gdi::COLOR_ACTIVECAPTION));
    EXPECT_EQ(driver.PixelAt(x, 30 + c.frame + 17), SysPixel(gdi::COLOR_ACTIVECAPTION));
    EXPECT_EQ(driver.PixelAt(x, 30 + c.frame + 18), SysPixel(gdi::COLOR_WINDOWFRAME));
    DestroyWindow(w);
  }
}

TEST_F(NonClientTest, DraggingTheCaptionMovesTheWindowAndTheFrameSizesIt) {
  // y = 40 is 10 below the window's top, inside the caption. The pointer moves by (100, 50), and
  // so does the whole rectangle, from (40, 30) to (140, 80), with its size unchanged.
  driver.Drag(POINT{150, 40}, POINT{250, 90});
  driver.RunUntilIdle();
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r, (RECT{140, 80, 500, 320}));
  // The right side of a RECT is exclusive, so right - 1 is the last column of the frame. Pulling
  // it by 40 moves that side from 500 to 540 and leaves the other three alone.
  driver.Drag(POINT{r.right - 1, r.top + 100}, POINT{r.right + 39, r.top + 100});  // right edge
  driver.RunUntilIdle();
  GetWindowRect(top, &r);
  EXPECT_EQ(r, (RECT{140, 80, 540, 320}));
}

TEST_F(NonClientTest, TheMinimiseButtonMakesAnIconThatADoubleClickRestores) {
  RECT r;
  GetWindowRect(top, &r);
  const int buttonY = r.top + 10;
  // Counted in from the right: 4 for the frame, 18 for the maximise button, 1 between, and 9 to
  // the middle of the minimise button. With the right side at 400 this is x = 368.
  driver.Click(r.right - 4 - 18 - 1 - 9, buttonY);  // the minimise button, left of maximise
  driver.RunUntilIdle();
  EXPECT_TRUE(IsIconic(top));
  driver.SnapshotDesktop(BREVAN_BINARY_DIR "/user_iconic.png");
  // The icon lies elsewhere than the window did, so the rectangle has to be read again before
  // clicking on it.
  GetWindowRect(top, &r);
  EXPECT_GT(r.top, 380);  // an icon at the bottom of the desktop
  driver.DoubleClick(r.left + 10, r.top + 10);
  driver.RunUntilIdle();
  EXPECT_FALSE(IsIconic(top));
}

TEST_F(NonClientTest, ADoubleClickOnTheSystemMenuBoxCloses) {
  RECT r;
  GetWindowRect(top, &r);
  // 8 in from the corner is past the frame of 4 and within the box at the caption's left end.
  driver.DoubleClick(r.left + 8, r.top + 8);
  driver.RunUntilIdle();
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(NonClientTest, TheCursorFollowsWhatThePointerIsOver) {
  RECT r;
  GetWindowRect(top, &r);
  // The points lie on the right edge, the bottom edge, two corners and the client area. A corner
  // pixel belongs to two edges at once and must give the diagonal cursor, not that of either edge.
  struct Case {
    POINT at;
    CursorShape shape;
  } cases[] = {
      {{r.right - 2, r.top + 100}, CursorShape::SizeWE},
      {{r.left + 100, r.bottom - 1}, CursorShape::SizeNS},
      {{r.right - 1, r.bottom - 1}, CursorShape::SizeNWSE},
      {{r.right - 1, r.top + 1}, CursorShape::SizeNESW},
      {{r.left + 100, r.top + 100}, CursorShape::Arrow},
  };
  for (const Case& c : cases) {
    driver.MoveTo(c.at.x, c.at.y);
    driver.RunUntilIdle();
    EXPECT_EQ(driver.Display().Cursor(), c.shape) << c.at.x << "," << c.at.y;
  }
}

TEST_F(NonClientTest, ALockedWindowDrawsNothingUntilUnlocked) {
  RECT r;
  GetWindowRect(top, &r);
  // Client (100, 100) is the middle of the box filled below, so this one pixel tells whether the
  // fill reached the screen.
  POINT inside{100, 100};
  ClientToScreen(top, &inside);
  ASSERT_TRUE(LockWindowUpdate(top));
  HDC dc = GetDC(top);
  const RECT box{90, 90, 110, 110};
  gdi::FillRect(dc, &box, gdi::GetStockObject(gdi::BLACK_BRUSH));
  ReleaseDC(top, dc);
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(inside.x, inside.y), SysPixel(gdi::COLOR_WINDOW));
  LockWindowUpdate(0);
  driver.RunUntilIdle();  // unlocking repaints the window
  // What was drawn during the lock is lost, so the box is filled again. That must come after the
  // repaint, which would otherwise paint the background over it.
  dc = GetDC(top);
  gdi::FillRect(dc, &box, gdi::GetStockObject(gdi::BLACK_BRUSH));
  ReleaseDC(top, dc);
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(inside.x, inside.y), 0u);
}

TEST_F(NonClientTest, TheSystemMenuMovesTheWindowWithTheArrowKeys) {
  RECT before;
  GetWindowRect(top, &before);
  driver.PressKey(VK_SPACE, ModAlt);  // the system menu
  driver.Type("m");                   // Move
  // Each arrow key moves the window by 8 pixels, so one Right gives 8 and two Downs give 16. Enter
  // ends the move and keeps the new place, and the capture held during it must be gone afterwards.
  driver.PressKey(VK_RIGHT);
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_RETURN);
  driver.RunUntilIdle();
  RECT after;
  GetWindowRect(top, &after);
  EXPECT_EQ(after.left - before.left, 8);
  EXPECT_EQ(after.top - before.top, 16);
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(NonClientTest, AClickOnAnIconOpensItsSystemMenu) {
  ShowWindow(top, SW_MINIMIZE);
  driver.RunUntilIdle();
  RECT r;
  GetWindowRect(top, &r);
  // A single click on an icon opens its system menu, where a double click would restore the
  // window. The letter typed next then goes to that menu and takes the window from minimised
  // straight to maximised.
  driver.Click(r.left + 30, r.top + 10);
  driver.Type("x");  // Maximize
  driver.RunUntilIdle();
  EXPECT_TRUE(IsZoomed(top));
  EXPECT_FALSE(IsIconic(top));
}

}  // namespace
}  // namespace brevan::win
