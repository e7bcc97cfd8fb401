// Drawing straight onto the screen: over every window, into none of them,
// gone wherever the screen is composed anew.
#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;

constexpr uint32_t kRgb = 0xFFFFFF;

// A 3-pixel inverting outline, drawn the way moving outlines are drawn.
void InvertOutline(HDC dc, const RECT& r) {
  const HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 3, RGB(0, 0, 0));
  const HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
  const HGDIOBJ oldBrush = gdi::SelectObject(dc, gdi::GetStockObject(gdi::NULL_BRUSH));
  gdi::SetROP2(dc, gdi::R2_NOT);
  gdi::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  gdi::SelectObject(dc, oldBrush);
  gdi::SelectObject(dc, oldPen);
  gdi::DeleteObject(pen);
}

void InvertOutlineOnScreen(const RECT& r) {
  const HDC dc = GetDC(0);
  ASSERT_NE(dc, 0u);
  InvertOutline(dc, r);
  EXPECT_EQ(ReleaseDC(0, dc), 1);
}

// Two overlapping windows, "upper" above "lower", and an outline crossing
// the desktop, the lower window alone, both of them, and the upper alone.
class ScreenDCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lower = recorder.CreateTop("Lower", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 30, 300, 230});
    upper = recorder.CreateTop("Upper", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 120, 460, 320});
    driver.RunUntilIdle();
    shown.CopyFrom(driver.Frame());
  }

  uint32_t Shown(POINT p) const { return shown.At(p.x, p.y); }
  uint32_t Now(POINT p) const { return driver.PixelAt(p.x, p.y); }
  bool Inverted(POINT p) const { return Now(p) == (~Shown(p) & kRgb); }
  // What a window's own surface holds at a screen point.
  static uint32_t InWindow(HWND hwnd, POINT p) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const HDC dc = GetWindowDC(hwnd);
    const COLORREF c = gdi::GetPixel(dc, p.x - r.left, p.y - r.top);
    ReleaseDC(hwnd, dc);
    return ColorToPixel(c);
  }

  Recorder recorder;
  Driver driver;
  HWND lower = 0, upper = 0;
  Surface shown;
  const RECT outline{100, 150, 400, 280};
  // Points on the outline's edges.
  const POINT onDesktop{150, 279};         // bottom edge, below the lower window
  const POINT onLowerOnly{101, 200};       // left edge
  const POINT onBothUpperShown{250, 151};  // top edge where the upper covers the lower
  const POINT onUpperOnly{398, 200};       // right edge
  const POINT inside{250, 200};
};

TEST_F(ScreenDCTest, OutlineShowsOverEveryWindowAndIsPartOfNone) {
  InvertOutlineOnScreen(outline);
  driver.RunUntilIdle();
  driver.SnapshotDesktop(BREVAN_BINARY_DIR "/user_screen_outline.png");
  for (POINT p : {onDesktop, onLowerOnly, onBothUpperShown, onUpperOnly}) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    EXPECT_TRUE(Inverted(p));
  }
  EXPECT_EQ(Now(inside), Shown(inside));
  EXPECT_EQ(InWindow(lower, onLowerOnly), Shown(onLowerOnly));
  EXPECT_EQ(InWindow(upper, onBothUpperShown), Shown(onBothUpperShown));
  EXPECT_EQ(InWindow(GetDesktopWindow(), onDesktop), Shown(onDesktop));
}

TEST_F(ScreenDCTest, DrawingTheOutlineAgainRestoresTheScreenExactly) {
  InvertOutlineOnScreen(outline);
  driver.RunUntilIdle();
  EXPECT_TRUE(Inverted(onBothUpperShown));
  // The display showing everything again is no reason to compose it anew.
  DisplayEvent expose;
  expose.kind = DisplayEventKind::Expose;
  driver.Display().PushEvent(expose);
  driver.RunUntilIdle();
  EXPECT_EQ(driver.Display().LastDirty().size(), 1u);
  EXPECT_TRUE(Inverted(onBothUpperShown));
  InvertOutlineOnScreen(outline);
  driver.RunUntilIdle();
  const Surface& now = driver.Frame();
  int differing = 0;
  for (int y = 0; y < now.Height(); ++y)
    for (int x = 0; x < now.Width(); ++x) differing += now.At(x, y) != shown.At(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(ScreenDCTest, WhatIsComposedAgainPaintsOverTheDrawing) {
  InvertOutlineOnScreen(outline);
  driver.RunUntilIdle();
  InvalidateRect(lower, nullptr, TRUE);
  driver.RunUntilIdle();
  EXPECT_EQ(Now(onLowerOnly), Shown(onLowerOnly));
  EXPECT_TRUE(Inverted(onBothUpperShown));  // the upper window did not repaint
  EXPECT_TRUE(Inverted(onDesktop));

  // Moving the upper window away shows what it covered as it is.
  SetWindowPos(upper, 0, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  driver.RunUntilIdle();
  EXPECT_EQ(Now(onUpperOnly), InWindow(GetDesktopWindow(), onUpperOnly));
  EXPECT_EQ(Now(onBothUpperShown), InWindow(lower, onBothUpperShown));
}

TEST_F(ScreenDCTest, DrawingActsOnWhatWindowsPaintedBeforeIt) {
  // The lower window paints red into its surface and, before the screen
  // shows it, an inversion is drawn over it: the screen shows the inverse
  // of red, not of what it showed before.
  const POINT p = onLowerOnly;
  const HDC dc = GetDC(lower);
  POINT client = p;
  ScreenToClient(lower, &client);
  const RECT square{client.x - 2, client.y - 2, client.x + 3, client.y + 3};
  const HBRUSH red = gdi::CreateSolidBrush(RGB(255, 0, 0));
  gdi::FillRect(dc, &square, red);
  gdi::DeleteObject(red);
  ReleaseDC(lower, dc);

  const HDC screen = GetDC(0);
  const RECT onScreen{p.x - 1, p.y - 1, p.x + 2, p.y + 2};
  gdi::InvertRect(screen, &onScreen);
  ReleaseDC(0, screen);
  driver.RunUntilIdle();
  EXPECT_EQ(Now(p), 0x00FFFFu);
  EXPECT_EQ(Now(POINT{p.x + 2, p.y}), 0xFF0000u);  // red around it
}

TEST_F(ScreenDCTest, AWindowDCStillDrawsIntoItsOwnWindowOnly) {
  const HDC dc = GetDC(lower);
  RECT r = outline;
  MapWindowPoints(0, lower, reinterpret_cast<POINT*>(&r), 2);
  InvertOutline(dc, r);
  ReleaseDC(lower, dc);
  driver.RunUntilIdle();
  EXPECT_TRUE(Inverted(onLowerOnly));
  EXPECT_EQ(InWindow(lower, onLowerOnly), Now(onLowerOnly));  // part of the window now
  EXPECT_EQ(Now(onBothUpperShown), Shown(onBothUpperShown));  // the upper window stays on top
  EXPECT_EQ(Now(onDesktop), Shown(onDesktop));                // outside the window nothing changes
}

TEST_F(ScreenDCTest, AScreenDCKeptOpenIsShownAtEveryPresent) {
  const HDC dc = GetWindowDC(0);
  ASSERT_NE(dc, 0u);
  InvertOutline(dc, outline);
  driver.RunUntilIdle();
  EXPECT_TRUE(Inverted(onUpperOnly));
  InvertOutline(dc, outline);
  driver.RunUntilIdle();
  EXPECT_EQ(Now(onUpperOnly), Shown(onUpperOnly));
  EXPECT_EQ(ReleaseDC(0, dc), 1);
  EXPECT_EQ(ReleaseDC(0, dc), 0);  // once only
}

TEST_F(ScreenDCTest, AScreenDCKeptOpenFollowsTheScreenSize) {
  const HDC dc = GetDC(0);
  auto resize = [&](SIZE size) {
    DisplayEvent e;
    e.kind = DisplayEventKind::Resize;
    e.size = size;
    driver.Display().PushEvent(e);
    driver.RunUntilIdle();
  };
  const RECT everything{-100, -100, 2000, 2000};
  resize(SIZE{320, 200});
  gdi::FillRect(dc, &everything, gdi::GetStockObject(gdi::BLACK_BRUSH));  // nothing outside the smaller frame
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(319, 199), 0u);
  resize(SIZE{800, 600});
  gdi::FillRect(dc, &everything, gdi::GetStockObject(gdi::WHITE_BRUSH));
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(799, 599), kRgb);
  ReleaseDC(0, dc);
}

TEST(ScreenDC, NoneWithoutAWindowSystemAndNoneOutlivesIt) {
  EXPECT_EQ(GetDC(0), 0u);
  HDC dc = 0;
  {
    Driver driver;
    dc = GetDC(0);
    ASSERT_NE(dc, 0u);
  }
  EXPECT_EQ(ReleaseDC(0, dc), 0);
  EXPECT_EQ(gdi::SetROP2(dc, gdi::R2_NOT), 0);  // the handle is gone with the frame
}

}  // namespace
}  // namespace brevan::win
