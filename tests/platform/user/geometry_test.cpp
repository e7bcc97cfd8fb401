// Show states, positions, z-order and what painting reaches the screen.
#include <gtest/gtest.h>

#include <limits>

#include "platform/gdi/syscolors.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;
using testing::Seen;

// Each test gets its own driver and recorder. Members are built in order and destroyed in reverse,
// so the driver is there before the recorder and outlasts it.
class GeometryTest : public ::testing::Test {
 protected:
  Driver driver;
  Recorder recorder;
};

// Lists the direct children from the top of the z-order down, which is the order GW_HWNDNEXT
// follows.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

TEST_F(GeometryTest, ZOrderFollowsTheSetWindowPosPlaces) {
  const HWND parent = recorder.CreateTop("P", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
  const HWND a = recorder.CreateChild(parent, WS_VISIBLE, RECT{0, 0, 50, 50});
  const HWND b = recorder.CreateChild(parent, WS_VISIBLE, RECT{10, 10, 60, 60});
  const HWND c = recorder.CreateChild(parent, WS_VISIBLE, RECT{20, 20, 70, 70});
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));  // later children below
  struct Step {
    HWND hwnd;
    HWND after;
    UINT flags;
    std::vector<HWND> order;
  };
  // Each step starts from the order the step before it left, so the rows can't be moved around. In
  // the third, a goes right below b, turning a, b, c into b, a, c. In the fourth, SWP_NOZORDER
  // makes HWND_TOP count for nothing.
  const Step steps[] = {
      {c, HWND_TOP, 0, {c, a, b}},
      {c, HWND_BOTTOM, 0, {a, b, c}},
      {a, b, 0, {b, a, c}},
      {a, HWND_TOP, SWP_NOZORDER, {b, a, c}},
      {c, HWND_TOPMOST, 0, {c, b, a}},  // children know no topmost: plain top
  };
  for (const Step& s : steps) {
    // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE, so only the
    // order can change.
    SetWindowPos(s.hwnd, s.after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | s.flags);
    EXPECT_EQ(Children(parent), s.order);
  }
  // The point lies in all three children, so the answer depends on the order alone, and the last
  // step left c on top.
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{25, 25}), c);
  // Here c doesn't reach, as it starts at 20, and b lies above a.
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), b);
}

TEST_F(GeometryTest, TopmostWindowsStayAboveTheOthers) {
  const HWND a = recorder.CreateTop("A", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
  const HWND b = recorder.CreateTop("B", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // HWND_TOP lifts b only to the top of the ordinary windows, so a stays above it.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(0), a);
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), a);
  // With its topmost state taken away, a is an ordinary window again and the next call can put b
  // over it.
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(0), b);
}

TEST_F(GeometryTest, SetWindowPosSendsMoveAndSizeOnlyForWhatChanged) {
  const HWND w = recorder.CreateTop("W", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
  recorder.Watch({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  SetWindowPos(w, 0, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Nothing changes in this call, so it adds just the two position messages to the log, without
  // WM_SIZE or WM_MOVE.
  SetWindowPos(w, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {w, WM_WINDOWPOSCHANGING},
                                {w, WM_WINDOWPOSCHANGED},
                                {w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100)},
                                {w, WM_MOVE, 0, MAKELPARAM(20, 30)},
                                {w, WM_WINDOWPOSCHANGING},
                                {w, WM_WINDOWPOSCHANGED},
                            }));
}

TEST_F(GeometryTest, MinimiseMaximiseAndRestore) {
  const HWND w = recorder.CreateTop("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{50, 50, 350, 250});
  recorder.Watch({WM_SIZE, WM_GETMINMAXINFO});
  SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_TRUE(IsWindowMinimized(w));
  WINDOWPLACEMENT placement;
  GetWindowPlacement(w, &placement);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  // The placement keeps the normal rectangle while the window is minimised, and restoring brings
  // the window back to it.
  EXPECT_EQ(placement.rcNormalPosition, (RECT{50, 50, 350, 250}));
  SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(w));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{50, 50, 350, 250}));
  SendMessage(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(w));
  GetClientRect(w, &r);
  EXPECT_EQ(r.Width(), 640);
  // WM_GETMINMAXINFO is watched as well, so the sizes are picked out of the log. There is one for
  // each of the three commands, and the ASSERT guards the indexing below.
  const auto sizes = Recorder::Only(WM_SIZE);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);
  EXPECT_EQ(sizes[1].wParam, SIZE_RESTORED);
  EXPECT_EQ(sizes[2].wParam, SIZE_MAXIMIZED);
  EXPECT_FALSE(IsWindowMinimized(w));
}

TEST_F(GeometryTest, AHugeWindowPaintsWhatFitsAndShowsOnTheScreen) {
  const HWND w = recorder.CreateTop("Huge", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200});
  // The window starts far off the screen and reaches far beyond it, so painting and scrolling have
  // to cut their work down to the visible part.
  MoveWindow(w, -20000, -20000, 1 << 30, 1 << 30, TRUE);
  driver.RunUntilIdle();
  ScrollWindow(w, 5, 5, nullptr, nullptr);
  driver.RunUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_GE(r.Width(), 1 << 20);  // held, but far beyond any screen
  // Places at the very edge of the coordinates are held too, children included.
  const HWND child = recorder.CreateChild(w, WS_VISIBLE | WS_BORDER, RECT{0, 0, 10, 10});
  // The left edge plus this width is more than an int can hold, and the top is the smallest int
  // there is, so the place has to be limited before any such sum is made.
  MoveWindow(child, std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
             100, TRUE);
  // The largest coordinates belong to no window, and asking about them has to give a plain 0.
  EXPECT_EQ(WindowFromPoint(POINT{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}), 0u);
  driver.RunUntilIdle();
  // Back at an ordinary place and size, the window has to paint as if nothing had happened.
  MoveWindow(w, 0, 0, 300, 200, TRUE);
  driver.RunUntilIdle();
  EXPECT_EQ(driver.PixelAt(150, 100), ColorToPixel(gdi::GetSysColor(gdi::COLOR_WINDOW)));
}

TEST_F(GeometryTest, AHiddenWindowLosesNothingOfItsChildren) {
  const HWND parent = recorder.CreateTop("P", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 300, 300});
  const HWND a = recorder.CreateChild(parent, WS_VISIBLE, RECT{0, 0, 50, 50});
  const HWND b = recorder.CreateChild(parent, 0, RECT{60, 0, 110, 50});
  ShowWindow(parent, SW_HIDE);
  // Visibility depends on the ancestors too: a keeps its own WS_VISIBLE but doesn't count as
  // visible while its parent is hidden.
  EXPECT_FALSE(IsWindowVisible(a));
  EXPECT_EQ(WindowFromPoint(POINT{10, 40}), 0u);
  ShowWindow(parent, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(a));
  // Showing the parent doesn't show a child that was created without WS_VISIBLE.
  EXPECT_FALSE(IsWindowVisible(b));
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b}));
  RECT r;
  GetWindowRect(a, &r);
  POINT origin{0, 0};
  ClientToScreen(parent, &origin);
  // The child sits at client x = 0, so its left edge on the screen is the parent's client origin.
  EXPECT_EQ(r.left, origin.x);
}

TEST_F(GeometryTest, InvalidatedWindowsPaintParentsFirstAndReachTheScreen) {
  const HWND parent = recorder.CreateTop("P", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  const HWND child = recorder.CreateChild(parent, WS_VISIBLE, RECT{10, 10, 60, 60});
  // The first painting is done before the watch starts, so the log holds only what the
  // invalidation brings.
  driver.RunUntilIdle();
  recorder.Watch({WM_PAINT, WM_ERASEBKGND});
  // The child lies within the invalidated area, so it is painted as well, after its parent. In
  // each window WM_ERASEBKGND follows WM_PAINT, since the background is erased when painting
  // begins.
  InvalidateRect(parent, nullptr, TRUE);
  driver.RunUntilIdle();
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {parent, WM_PAINT},
                                {parent, WM_ERASEBKGND},
                                {child, WM_PAINT},
                                {child, WM_ERASEBKGND},
                            }));
  // The class brush (window colour) shows on the screen.
  EXPECT_EQ(driver.PixelAt(100, 100), ColorToPixel(gdi::GetSysColor(gdi::COLOR_WINDOW)));
  recorder.Clear();
  // Nothing is invalid any more, so neither this call nor running until idle brings another paint.
  ValidateRect(parent, nullptr);
  driver.RunUntilIdle();
  EXPECT_TRUE(recorder.Log().empty());
}

// Lets the default procedure fill in the limits first and then overwrites them, so these values
// are the ones that count. Width may run from 200 to 400, while the height has 100 as both its
// least and its greatest value.
LRESULT LimitedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
  if (msg == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = POINT{200, 100};
    info->ptMaxTrackSize = POINT{400, 100};
    info->ptMaxSize = POINT{640, 100};
  }
  return result;
}

TEST_F(GeometryTest, TrackingLimitsHoldWhileSizingAndMaximising) {
  WNDCLASS wc;
  wc.lpfnWndProc = LimitedProc;
  wc.lpszClassName = "LimitedClass";
  RegisterClass(wc);
  const HWND w = CreateWindowEx(0, "LimitedClass", "Bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, 0, 0, 0,
                                nullptr);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{0, 0, 300, 100}));  // limited from the start
  // Dragging the right edge from 299 to 600 asks for a width of 601 and gets the limit of 400.
  driver.Drag(POINT{r.right - 1, r.top + 50}, POINT{r.right + 300, r.top + 50});
  // This drag pulls the bottom edge, which the first one left in place, so the rectangle read
  // earlier still serves. The height can't leave 100.
  driver.Drag(POINT{r.left + 150, r.bottom - 1}, POINT{r.left + 150, r.bottom + 100});
  driver.RunUntilIdle();
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{0, 0, 400, 100}));
  // A program sizing it below the minimum gets the minimum too; a window
  // without a sizing frame takes any size.
  SetWindowPos(w, 0, 0, 0, 20, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{0, 0, 200, 100}));
  // The same procedure reports the same limits, but this style has a caption without a sizing
  // frame.
  const HWND fixed = CreateWindowEx(0, "LimitedClass", "Fixed", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 300,
                                    0, 0, 0, nullptr);
  SetWindowPos(fixed, 0, 0, 0, 20, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(fixed, &r);
  EXPECT_EQ(r, (RECT{0, 0, 20, 10}));
  ShowWindow(w, SW_SHOWMAXIMIZED);
  GetWindowRect(w, &r);
  // When maximised, the width comes from ptMaxSize and isn't held to the 400 that limits dragging.
  EXPECT_EQ(r.Width(), 640);
  EXPECT_EQ(r.Height(), 100);
}

TEST_F(GeometryTest, ParentsOwnersAndEnumeration) {
  const HWND owner = recorder.CreateTop("Owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
  // Without WS_CHILD, the window passed as parent becomes the owner instead.
  const HWND owned = CreateWindowEx(0, "Recorder", "Owned", WS_POPUP, 0, 0, 50, 50, owner, 0, 0, nullptr);
  const HWND child = recorder.CreateChild(owner, WS_VISIBLE, RECT{0, 0, 20, 20});
  const HWND grandchild = recorder.CreateChild(child, WS_VISIBLE, RECT{0, 0, 5, 5});
  EXPECT_EQ(GetParent(owned), owner);  // a top-level window's parent is its owner
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  EXPECT_EQ(GetParent(child), owner);
  // IsChild follows parent links to any depth but not ownership, so the owned window doesn't
  // count.
  EXPECT_TRUE(IsChild(owner, grandchild));
  EXPECT_FALSE(IsChild(owner, owned));
  std::vector<HWND> all;
  // Returning TRUE asks for the next window, while FALSE would end the enumeration.
  EnumChildWindows(owner, [&](HWND h) {
    all.push_back(h);
    return TRUE;
  });
  // The enumeration goes down into the children's own children and leaves owned windows out.
  EXPECT_EQ(all, (std::vector<HWND>{child, grandchild}));
  // SetParent answers with the parent the window had before.
  EXPECT_EQ(SetParent(grandchild, owner), child);
  EXPECT_EQ(GetParent(grandchild), owner);
  EXPECT_EQ(SetParent(owner, grandchild), 0u);  // never under its own descendant
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(owned));  // owned windows go with their owner
  // The grandchild was moved directly under the owner above, so it goes along with it.
  EXPECT_FALSE(IsWindow(grandchild));
}

}  // namespace
}  // namespace brevan::win
