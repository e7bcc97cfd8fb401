/*
 * Works a vertical scroll bar control by key, click and drag, and checks the scroll codes that
 * reach its parent. The fixture puts the bar in a ControlHost and clears the host's shared log
 * after the set-up, and the tests compare what is logged later with entries built by Scroll. The
 * repeat test uses a parent of its own instead, because the mouse button has to be let go while
 * the bar is still tracking it.
 */
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/gdi/syscolors.h"
#include "platform/syscontrols/controlhost.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::win {
namespace {

using testing::ControlHost;
using testing::Driver;


// The 8 is the control id that SetUp gives the bar, and the two have to agree.
testing::Heard Scroll(WORD code, UINT msg = WM_VSCROLL) { return testing::Heard{msg, 8, code, 0}; }

struct ScrollBarControlTest : ::testing::Test {
  Driver driver;
  ControlHost host;
  HWND bar = 0;
  void SetUp() override {
    bar = host.Add(ScrollBarClassName, "", SBS_VERT | WS_TABSTOP, RECT{10, 10, 27, 160}, 8);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    driver.RunUntilIdle();
    // Whatever creating and painting the bar logged is dropped, so each test starts from an empty
    // log.
    ControlHost::Log().clear();
  }
  // Leaves out other logged messages, which would upset the exact comparisons.
  std::vector<testing::Heard> ScrollsHeard() {
    std::vector<testing::Heard> out;
    for (const testing::Heard& h : ControlHost::Log())
      if (h.message == WM_VSCROLL || h.message == WM_HSCROLL) out.push_back(h);
    return out;
  }
};

TEST_F(ScrollBarControlTest, KeysScrollAFocusedBarAndLettingGoEndsTheScroll) {
  EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  SetFocus(bar);
  for (int vk : {VK_DOWN, VK_LEFT, VK_NEXT, VK_PRIOR, VK_HOME, VK_END}) driver.PressKey(vk);
  driver.RunUntilIdle();
  // Each press includes letting go, so six keys make twelve entries. Left counts as a line up on
  // this vertical bar too.
  const std::vector<testing::Heard> expected{
      Scroll(SB_LINEDOWN), Scroll(SB_ENDSCROLL), Scroll(SB_LINEUP), Scroll(SB_ENDSCROLL),
      Scroll(SB_PAGEDOWN), Scroll(SB_ENDSCROLL), Scroll(SB_PAGEUP), Scroll(SB_ENDSCROLL),
      Scroll(SB_TOP),      Scroll(SB_ENDSCROLL), Scroll(SB_BOTTOM), Scroll(SB_ENDSCROLL),
  };
  EXPECT_EQ(ScrollsHeard(), expected);
  EXPECT_EQ(static_cast<HWND>(ScrollsHeard().front().lParam), bar);
}

// A parent that writes down when each page code came, and lets the mouse
// button go after the fourth: the bar's loop waits for nothing else.
struct HoldingParent {
  static Driver*& Hand() {
    static Driver* driver = nullptr;
    return driver;
  }
  static std::vector<DWORD>& Times() {
    static std::vector<DWORD> times;
    return times;
  }
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_VSCROLL && LOWORD(wParam) == SB_PAGEDOWN) {
      Times().push_back(GetTickCount());
      // Testing for exactly 4 lets the button go once, even if another page code should follow.
      if (Times().size() == 4) Hand()->Release();
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
};

TEST(ScrollBarControlRepeat, HoldingTheTrackRepeatsAfterADelayUntilLetGo) {
  Driver driver;
  // The procedure uses this pointer at the fourth page code, so it has to be set before the button
  // goes down.
  HoldingParent::Hand() = &driver;
  HoldingParent::Times().clear();
  WNDCLASS wc;
  wc.lpfnWndProc = HoldingParent::Proc;
  wc.lpszClassName = "HoldingParent";
  RegisterClass(wc);
  const HWND parent = CreateWindowEx(0, "HoldingParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 200, 0, 0, 0, nullptr);
  const HWND bar = CreateWindowEx(0, ScrollBarClassName, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 150, parent,
                                  static_cast<HMENU>(8), 0, nullptr);
  SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
  driver.RunUntilIdle();
  // At position 0 the thumb is near the top, so a press at y = 100 of 150 lands on the track below
  // it and pages down.
  const POINT track = Driver::ScreenPoint(bar, 8, 100);
  driver.MoveTo(track.x, track.y);
  driver.Press();
  // The button is still down here. The call gets through the bar's loop because the parent lets go
  // at the fourth code.
  driver.RunUntilIdle();
  const std::vector<DWORD> times = HoldingParent::Times();
  ASSERT_EQ(times.size(), 4u);
  // With the first code at time t, the others come at t + 400, t + 500 and t + 600.
  EXPECT_EQ(times[1] - times[0], 400u);
  EXPECT_EQ(times[2] - times[1], 100u);
  EXPECT_EQ(times[3] - times[2], 100u);
  EXPECT_EQ(GetCapture(), 0u);
  DestroyWindow(parent);
}

TEST_F(ScrollBarControlTest, ClickingTakesTheFocusOfATabStop) {
  driver.ClickClient(bar, 8, 100);
  driver.RunUntilIdle();
  EXPECT_EQ(GetFocus(), bar);
  EXPECT_EQ(ScrollsHeard(), (std::vector<testing::Heard>{Scroll(SB_PAGEDOWN), Scroll(SB_ENDSCROLL)}));
}

TEST_F(ScrollBarControlTest, DraggingTheThumbTracksThenSetsThePosition) {
  // At position 0 the thumb lies just under the top arrow, so y = 20 takes hold of it.
  driver.Drag(Driver::ScreenPoint(bar, 8, 20), Driver::ScreenPoint(bar, 8, 80));
  driver.RunUntilIdle();
  const std::vector<testing::Heard> heard = ScrollsHeard();
  // How many tracking codes come depends on the mouse moves, so only the first entry and the last
  // two are fixed. The size check also guards the index below.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), Scroll(SB_THUMBTRACK));
  EXPECT_EQ(heard[heard.size() - 2], Scroll(SB_THUMBPOSITION));
  EXPECT_EQ(heard.back(), Scroll(SB_ENDSCROLL));
  // The parent sets the position itself; the bar only tells it where.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(ScrollBarControlTest, TheShaftTakesTheParentsBrushAndADisabledBarTakesNoInput) {
  host.AnswerColours(RGB(0, 128, 0));
  // The new brush shows only once the bar is painted again.
  InvalidateRect(bar, nullptr, TRUE);
  driver.RunUntilIdle();
  const POINT shaft = Driver::ScreenPoint(bar, 8, 100);
  // Green is the middle byte in both COLORREF and screen pixels, so RGB(0, 128, 0) reads 0x008000.
  EXPECT_EQ(driver.PixelAt(shaft.x, shaft.y), 0x008000u);
  const POINT thumb = Driver::ScreenPoint(bar, 8, 25);
  EXPECT_EQ(driver.PixelAt(thumb.x, thumb.y), 0xC0C0C0u);

  EnableWindow(bar, FALSE);
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(thumb.x, thumb.y), 0x008000u);  // no thumb
  driver.Click(shaft.x, shaft.y);
  driver.RunUntilIdle();
  EXPECT_TRUE(ScrollsHeard().empty());
}

}  // namespace
}  // namespace brevan::win
