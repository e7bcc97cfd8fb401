/*
 * Checks which pixels a canvas can reach through the different kinds of window context. Each test
 * inverts a line across a white parent and its blue child, then reads the simulated screen. Lines
 * accumulate within a test, so a second one over the same pixels restores them.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/graphics/canvas.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan {
namespace {

using namespace win;

// A parent that clips its children, with one blue child inside: the
// designer's outlines are drawn over such children.
class OverChildren : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(gdi::GetStockObject(gdi::WHITE_BRUSH));
    wc.lpszClassName = "CanvasParent";
    RegisterClass(wc);
    // SetUp runs for each test, but the brush is made once and kept for the registered class.
    static const HBRUSH blue = gdi::CreateSolidBrush(RGB(0, 0, 255));
    wc.hbrBackground = blue;
    wc.lpszClassName = "CanvasChild";
    RegisterClass(wc);
    parent = CreateWindow("CanvasParent", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 100, 60, 0, 0, 0,
                          nullptr);
    // The child covers x 20 to 59 and y 10 to 39 of the parent, so the line at y 20 crosses it.
    child = CreateWindow("CanvasChild", "", WS_CHILD | WS_VISIBLE, 20, 10, 40, 30, parent, 0, 0, nullptr);
    ASSERT_NE(child, 0u);
    driver.RunUntilIdle();
  }
  void TearDown() override { DestroyWindow(parent); }

  // Inverts a line of pixels across the child on a canvas over dc.
  void DrawAcross(HDC dc) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Pen()->SetMode(pmNot);
    canvas.MoveTo(0, 20);
    canvas.LineTo(100, 20);
    // The canvas lets go of the context before it is released. DrawAcross releases what it is
    // given, so callers pass a fresh one each time.
    canvas.SetHandle(0);
    ReleaseDC(parent, dc);
    driver.RunUntilIdle();
  }
  // The screen at a point of the parent's client area.
  uint32_t At(int x, int y) { return driver.PixelAt(10 + x, 10 + y); }

  brevan::testing::Driver driver{SIZE{200, 120}};
  HWND parent = 0, child = 0;
};

TEST_F(OverChildren, AWindowsOwnContextLeavesItsChildrenOut) {
  ASSERT_EQ(At(30, 20), 0x0000FFu);
  DrawAcross(GetDC(parent));
  EXPECT_EQ(At(5, 20), 0x000000u);
  EXPECT_EQ(At(30, 20), 0x0000FFu);
}

TEST_F(OverChildren, ACacheContextWithoutClippingDrawsOverThemAndReachesTheScreen) {
  DrawAcross(GetDCEx(parent, 0, DCX_CACHE));
  EXPECT_EQ(At(5, 20), 0x000000u);
  EXPECT_EQ(At(30, 20), 0xFFFF00u);  // blue inverted
  EXPECT_EQ(At(30, 21), 0x0000FFu);
  DrawAcross(GetDCEx(parent, 0, DCX_CACHE | DCX_CLIPCHILDREN));
  // The parent's pixel is inverted a second time and is white again, while the child, now left
  // out, keeps its yellow.
  EXPECT_EQ(At(5, 20), 0xFFFFFFu);
  EXPECT_EQ(At(30, 20), 0xFFFF00u);
}

TEST_F(OverChildren, ARegionLimitsTheContextFurther) {
  // The right edge is exclusive and counted from the parent's corner: 24 is inside, 25 outside.
  // The test uses the region for both contexts and deletes it itself.
  HRGN left = gdi::CreateRectRgn(0, 0, 25, 60);
  DrawAcross(GetDCEx(parent, left, DCX_CACHE | DCX_INTERSECTRGN));
  EXPECT_EQ(At(24, 20), 0xFFFF00u);
  EXPECT_EQ(At(25, 20), 0x0000FFu);
  EXPECT_EQ(At(70, 20), 0xFFFFFFu);
  DrawAcross(GetDCEx(parent, left, DCX_CACHE | DCX_EXCLUDERGN));
  // Excluding the region reverses the choice: 24 keeps its earlier inversion, while 25 and 70 are
  // now inverted for the first time.
  EXPECT_EQ(At(24, 20), 0xFFFF00u);
  EXPECT_EQ(At(25, 20), 0xFFFF00u);
  EXPECT_EQ(At(70, 20), 0x000000u);
  gdi::DeleteObject(left);
}

}  // namespace
}  // namespace brevan
