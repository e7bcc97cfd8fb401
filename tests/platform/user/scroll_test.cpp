// Scroll bars with page sizes, their mouse tracking, scrolling window
// contents, and the C symbols the call bridge finds by name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <limits>

#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;
using testing::Seen;

// The members are constructed in this order and destroyed in reverse, so the recorder is there
// before the driver and still there when the driver goes. Each test makes its own windows.
class ScrollTest : public ::testing::Test {
 protected:
  Recorder recorder;
  Driver driver;
};

TEST_F(ScrollTest, PageSizeLimitsThePositionAndShowsOrHidesTheBar) {
  // A popup without a border style has no frame, so the client area starts out as wide as the
  // window.
  const HWND w = recorder.CreateTop("S", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 200);
  SetScrollRange(w, SB_VERT, 0, 100, FALSE);
  GetClientRect(w, &client);
  EXPECT_LT(client.right, 200);  // the bar appeared and took its width
  SCROLLINFO info;
  // Only the fields named in fMask are taken over; the range 0 to 100 set above stays, as the
  // check of nMax below shows.
  info.fMask = SIF_PAGE | SIF_POS;
  info.nPage = 30;
  info.nPos = 95;
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &info, TRUE), 71);  // 100 - 30 + 1
  // The return value is the position before the call, 71; the new one, -5, is raised to the
  // range's minimum, 0, and read back on the next line.
  EXPECT_EQ(SetScrollPos(w, SB_VERT, -5, TRUE), 71);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
  SCROLLINFO got;
  got.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &got));
  EXPECT_EQ(got.nPage, 30u);
  EXPECT_EQ(got.nMax, 100);
  // A range whose ends are equal leaves nothing to scroll, so the bar goes and the client area
  // gets its width back.
  SetScrollRange(w, SB_VERT, 0, 0, TRUE);
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 200);
  SCROLLINFO bad;
  // A cbSize that does not fit the structure makes the call fail.
  bad.cbSize = 12;
  EXPECT_FALSE(GetScrollInfo(w, SB_VERT, &bad));
}

TEST_F(ScrollTest, PressingTheArrowsSendsLineCodesThenEndScroll) {
  const HWND w = recorder.CreateTop("S", WS_POPUP | WS_VSCROLL | WS_VISIBLE, RECT{0, 0, 200, 200});
  SetScrollRange(w, SB_VERT, 0, 10, FALSE);
  driver.RunUntilIdle();
  // Watching starts only once the queue is empty, so the log holds just what the two clicks send.
  recorder.Watch({WM_VSCROLL});
  driver.Click(195, 195);  // the down arrow
  driver.Click(195, 5);    // the up arrow
  driver.RunUntilIdle();
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {w, WM_VSCROLL, SB_LINEDOWN, 0},
                                {w, WM_VSCROLL, SB_ENDSCROLL, 0},
                                {w, WM_VSCROLL, SB_LINEUP, 0},
                                {w, WM_VSCROLL, SB_ENDSCROLL, 0},
                            }));
}

TEST_F(ScrollTest, ScrollWindowMovesChildrenAndInvalidatesWhatIsUncovered) {
  const HWND w = recorder.CreateTop("S", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  const HWND child = recorder.CreateChild(w, WS_VISIBLE, RECT{10, 50, 60, 80});
  // The first paint has to be over before scrolling, or the update rectangle would cover the whole
  // window and not just the uncovered strip.
  driver.RunUntilIdle();
  // Everything moves up by 20: the child's top goes from 50 to 30, and the strip from 200 - 20 =
  // 180 down to 200 is left to be painted.
  ScrollWindow(w, 0, -20, nullptr, nullptr);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.top, 30);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  EXPECT_EQ(update, (RECT{0, 180, 200, 200}));
}

// Ranges, pages and shifts from outside callers may be anything an int holds.
TEST_F(ScrollTest, ExtremeRangesAndShiftsStayInBounds) {
  const HWND w = recorder.CreateTop("S", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  const HWND child = recorder.CreateChild(w, WS_VISIBLE, RECT{10, 50, 60, 80});
  // The distance between these ends is 2^32 - 1, which no int holds, so a plain nMax - nMin would
  // overflow.
  SetScrollRange(w, SB_HORZ, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), TRUE);
  SCROLLINFO info;
  info.fMask = SIF_PAGE | SIF_POS;
  info.nPage = 0xFFFFFFFF;
  info.nPos = std::numeric_limits<int>::max();
  SetScrollInfo(w, SB_HORZ, &info, TRUE);
  SCROLLINFO got;
  got.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(w, SB_HORZ, &got));
  EXPECT_EQ(got.nMin, std::numeric_limits<int>::min());
  EXPECT_LE(got.nPos, got.nMax);
  driver.RunUntilIdle();  // draws the bar
  // Adding INT_MAX to the child's left edge, 10, overflows an int, and INT_MIN has no positive
  // counterpart to negate it to.
  ScrollWindow(w, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), nullptr, nullptr);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(update, client);  // nothing stays in view: all of it is drawn anew
  EXPECT_TRUE(IsWindow(child));
  driver.RunUntilIdle();
}

TEST_F(ScrollTest, TheBridgeFindsTheExportsByName) {
  // A null name gives a handle to the running program itself. dlsym then looks for the plain,
  // unmangled names, so the functions must have C linkage and be in the dynamic symbol table.
  void* self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  using GetCaptureFn = uint32_t (*)();
  using SetScrollInfoFn = int (*)(uint32_t, int, const void*, int);
  auto getCapture = reinterpret_cast<GetCaptureFn>(dlsym(self, "GetCapture"));
  auto setScrollInfo = reinterpret_cast<SetScrollInfoFn>(dlsym(self, "SetScrollInfo"));
  ASSERT_NE(getCapture, nullptr);
  ASSERT_NE(setScrollInfo, nullptr);
  EXPECT_NE(dlsym(self, "GetScrollInfo"), nullptr);
  EXPECT_NE(dlsym(self, "GetLastError"), nullptr);
  const HWND w = recorder.CreateTop("S", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  SetCapture(w);
  // The capture is set by the direct call and read through the looked-up one: both must work on
  // the same state. The page size below goes the other way.
  EXPECT_EQ(getCapture(), w);
  ReleaseCapture();
  SetScrollRange(w, SB_HORZ, 0, 50, FALSE);
  SCROLLINFO info;
  info.fMask = SIF_PAGE;
  info.nPage = 10;
  setScrollInfo(w, SB_HORZ, &info, 0);
  SCROLLINFO got;
  got.fMask = SIF_PAGE;
  GetScrollInfo(w, SB_HORZ, &got);
  EXPECT_EQ(got.nPage, 10u);
  dlclose(self);
}

TEST_F(ScrollTest, AScrollBarControlTellsItsParent) {
  const HWND parent = recorder.CreateTop("P", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  const HWND bar = CreateWindowEx(0, ScrollBarClassName, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 150,
                                  parent, 0, 0, nullptr);
  ASSERT_NE(bar, 0u);
  // SB_CTL means the control's own bar, where SB_VERT would mean one on the window's edge.
  SetScrollRange(bar, SB_CTL, 0, 20, TRUE);
  SetScrollPos(bar, SB_CTL, 5, TRUE);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
  driver.RunUntilIdle();
  recorder.Watch({WM_VSCROLL});
  // The bar covers x 10 to 27 and y 10 to 160. At position 5 of 20 the thumb lies in the upper
  // part, so y 100 is below it.
  driver.Click(18, 100);  // the page below the thumb
  driver.RunUntilIdle();
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {parent, WM_VSCROLL, SB_PAGEDOWN, static_cast<LPARAM>(bar)},
                                {parent, WM_VSCROLL, SB_ENDSCROLL, static_cast<LPARAM>(bar)},
                            }));
}

TEST_F(ScrollTest, TheCaretBlinksByInvertingItsRectangle) {
  const HWND w = recorder.CreateTop("C", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
  SetFocus(w);
  driver.RunUntilIdle();
  // Taken before there is a caret, as the colour the inversions are compared with.
  const uint32_t background = driver.PixelAt(20, 20);
  ASSERT_TRUE(CreateCaret(w, 0, 2, 14));
  // The caret, 2 wide and 14 high, covers x 20 to 21 and y 15 to 28, so the probed pixel (20, 20)
  // lies in it.
  SetCaretPos(20, 15);
  ShowCaret(w);
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(20, 20), background ^ 0xFFFFFF);
  // One blink interval inverts the rectangle a second time, which brings the background back.
  driver.RunFor(GetCaretBlinkTime());
  EXPECT_EQ(driver.PixelAt(20, 20), background);
  // Moved to the far edge of the coordinates it draws nothing and leaves nothing.
  SetCaretPos(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
  driver.RunFor(GetCaretBlinkTime());
  EXPECT_EQ(driver.PixelAt(20, 20), background);
  HideCaret(w);
  DestroyCaret();
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(20, 20), background);
}

}  // namespace
}  // namespace brevan::win
