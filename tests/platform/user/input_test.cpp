// Mouse and keyboard input as the user gives it: routing, capture, double
// clicks, the cursor clip, activation and focus, key messages.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;
using testing::Seen;

// Packs a point as mouse messages carry it in lParam, x in the low word and y in the high word.
// The casts to WORD keep the low 16 bits of a negative coordinate, so x = -5 becomes 0xFFFB and
// does not spill into y. The capture test depends on this.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class InputTest : public ::testing::Test {
 protected:
  // A captioned window at (100, 100) with a child at client (10, 10).
  void SetUp() override {
    top = recorder.CreateTop("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 300});
    child = recorder.CreateChild(top, WS_VISIBLE, RECT{10, 10, 110, 60});
    // Works off what creating the two windows queued, so that each test begins on an idle desktop.
    driver.RunUntilIdle();
    GetClientRect(top, &client);
    // Asking for the screen position of client (0, 0) spares the tests from knowing frame and
    // caption sizes. A screen point is then clientOrigin plus a client point.
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    clientOrigin = origin;
  }
  Driver driver;
  Recorder recorder;
  HWND top = 0, child = 0;
  RECT client;
  POINT clientOrigin;
};

TEST_F(InputTest, AClickGoesToTheWindowUnderThePointerInItsClientCoordinates) {
  recorder.Watch({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_SETCURSOR, WM_NCHITTEST, WM_MOUSEACTIVATE});
  // Client (15, 20) of the top window lies in the child, whose corner is at (10, 10), so the child
  // sees (5, 10). WM_MOUSEACTIVATE is watched too, and its absence from the expected list is part
  // of the check: the window is already active.
  driver.ClickClient(top, 15, 20);
  driver.RunUntilIdle();
  // Each event: hit test, cursor (the child, then its parent), delivery.
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {child, WM_NCHITTEST},
                                {child, WM_SETCURSOR},
                                {top, WM_SETCURSOR},
                                {child, WM_MOUSEMOVE, 0, At(5, 10)},
                                {child, WM_NCHITTEST},
                                {child, WM_SETCURSOR},
                                {top, WM_SETCURSOR},
                                {child, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 10)},
                                {child, WM_NCHITTEST},
                                {child, WM_SETCURSOR},
                                {top, WM_SETCURSOR},
                                {child, WM_LBUTTONUP, 0, At(5, 10)},
                            }));
}

TEST_F(InputTest, TheCaptureHolderGetsMovesOutsideItself) {
  SetCapture(child);
  recorder.Watch({WM_MOUSEMOVE, WM_LBUTTONUP, WM_NCHITTEST, WM_SETCURSOR});
  // Screen (5, 5) is outside the top window altogether, so only the capture can bring these events
  // to the child. The expected log has no WM_NCHITTEST and no WM_SETCURSOR, since a captured
  // pointer is neither hit tested nor given a cursor.
  driver.MoveTo(5, 5);
  driver.Release();
  driver.RunUntilIdle();
  // The child's client area starts 10 further in than its parent's. Both results are negative,
  // because the pointer is above and to the left of the child.
  const int x = 5 - (clientOrigin.x + 10), y = 5 - (clientOrigin.y + 10);
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {child, WM_MOUSEMOVE, 0, At(x, y)},
                                {child, WM_LBUTTONUP, 0, At(x, y)},
                            }));
  // Letting go of the button does not end a capture made with SetCapture; it lasts until
  // ReleaseCapture.
  EXPECT_EQ(GetCapture(), child);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(InputTest, KeyFlagsCarryShiftAndControl) {
  recorder.Watch({WM_LBUTTONDOWN});
  // Client (200, 100) is clear of the child, which ends at (110, 60), so the top window takes the
  // press. The move is not logged, as only WM_LBUTTONDOWN is watched.
  driver.MoveTo(clientOrigin.x + 200, clientOrigin.y + 100, ModShift);
  driver.Press(ButtonLeft, ModShift | ModCtrl);
  driver.RunUntilIdle();
  ASSERT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(recorder.Log()[0].wParam, MK_LBUTTON | MK_SHIFT | MK_CONTROL);
  // The mask drops MK_LBUTTON, bit 0, and keeps the other button and key bits: 0x0D & 0x1E is
  // 0x0C, which is MK_SHIFT | MK_CONTROL. A stray right or middle button would show here.
  EXPECT_EQ(recorder.Log()[0].wParam & 0x1E, MK_SHIFT | MK_CONTROL);
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
  const HWND dbl = recorder.CreateChild(top, WS_VISIBLE, RECT{150, 10, 250, 60}, "RecorderDbl");
  recorder.Watch({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
  driver.DoubleClick(clientOrigin.x + 20, clientOrigin.y + 20);  // plain class
  // The gap parts the two pairs of presses, so the first press on the second window counts as a
  // new one.
  driver.AdvanceTime(1000);
  driver.DoubleClick(clientOrigin.x + 160, clientOrigin.y + 20);  // CS_DBLCLKS
  driver.AdvanceTime(1000);
  driver.Click(clientOrigin.x + 160, clientOrigin.y + 20);
  // One millisecond beyond the limit is enough to make the next press a first click again, which
  // is why the expected log ends in two plain WM_LBUTTONDOWN.
  driver.AdvanceTime(GetDoubleClickTime() + 1);
  driver.Click(clientOrigin.x + 160, clientOrigin.y + 20);  // too late for a double click
  driver.RunUntilIdle();
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {child, WM_LBUTTONDOWN},
                                {child, WM_LBUTTONDOWN},
                                {dbl, WM_LBUTTONDOWN},
                                {dbl, WM_LBUTTONDBLCLK},
                                {dbl, WM_LBUTTONDOWN},
                                {dbl, WM_LBUTTONDOWN},
                            }));
}

TEST_F(InputTest, TheCursorClipConfinesThePointer) {
  const RECT confine{200, 150, 260, 190};
  ClipCursor(&confine);
  RECT got;
  GetClipCursor(&got);
  EXPECT_EQ(got, confine);
  // The target is left of the clip and below it. x is pulled to the left edge, 200, and y to 189,
  // not 190, because the bottom edge of a RECT is exclusive.
  driver.MoveTo(10, 400);
  driver.RunUntilIdle();
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p, (POINT{200, 189}));
  // A null rectangle lifts the clip, after which GetClipCursor answers the whole 640 by 480
  // screen.
  ClipCursor(nullptr);
  driver.MoveTo(10, 400);
  driver.RunUntilIdle();
  GetCursorPos(&p);
  EXPECT_EQ(p, (POINT{10, 400}));
  GetClipCursor(&got);
  EXPECT_EQ(got, (RECT{0, 0, 640, 480}));
}

TEST_F(InputTest, AClickActivatesAnInactiveWindowAndFocusFollows) {
  // The newer window takes the activation on creation. It starts at x = 420, right of the first
  // window's edge at 400, so it does not cover the point clicked below.
  const HWND other = recorder.CreateTop("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{420, 100, 620, 300});
  driver.RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), other);
  recorder.Watch({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_LBUTTONDOWN});
  driver.Click(clientOrigin.x + 200, clientOrigin.y + 100);
  driver.RunUntilIdle();
  // The window under the pointer is asked first, then the old window is deactivated before the new
  // one is activated, then focus moves. The press itself arrives last, when its window already has
  // the focus.
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {top, WM_MOUSEACTIVATE},
                                {other, WM_NCACTIVATE},
                                {other, WM_ACTIVATE},
                                {top, WM_NCACTIVATE},
                                {top, WM_ACTIVATE},
                                {other, WM_KILLFOCUS},
                                {top, WM_SETFOCUS},
                                {top, WM_LBUTTONDOWN},
                            }));
  EXPECT_EQ(GetActiveWindow(), top);
  // Activation also raises the window to the top of the z-order.
  EXPECT_EQ(GetTopWindow(0), top);
}

TEST_F(InputTest, KeysGoToTheFocusAndTextArrivesInCp1252) {
  SetFocus(child);
  recorder.Watch({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSCHAR});
  driver.PressKey(VK_RETURN);
  driver.Type("\xC3\xA9");  // e acute
  driver.PressKey('F', ModAlt);
  driver.RunUntilIdle();
  // The low word of lParam is the repeat count and the byte above it holds the key code here: 0x0D
  // for Return, 0x46 for F. Key up adds the two top bits, 0xC0000000, and Alt adds bit 29,
  // 0x20000000. Typed text comes as WM_CHAR with no key down, its two UTF-8 bytes joined into the
  // one cp1252 byte 0xE9.
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {child, WM_KEYDOWN, VK_RETURN, 0x000D0001},
                                {child, WM_CHAR, 13, 0x000D0001},
                                {child, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC00D0001u)},
                                {child, WM_CHAR, 0xE9, 1},
                                {child, WM_SYSKEYDOWN},
                                {child, WM_SYSCHAR, 'f', static_cast<LPARAM>(0x20460001)},
                            }));
  // A held key sets the high bit and makes the result negative, so zero or more means Return is up
  // again.
  EXPECT_GE(GetKeyState(VK_RETURN), 0);
}

TEST_F(InputTest, TimersFireOnTheDisplayClock) {
  recorder.Watch({WM_TIMER});
  SetTimer(top, 7, 100, nullptr);
  // With a period of 100, the timer falls due at 100, 200 and 300 within these 350 milliseconds,
  // which gives three messages. After KillTimer another 300 add none.
  driver.RunFor(350);
  EXPECT_EQ(recorder.Log().size(), 3u);
  KillTimer(top, 7);
  driver.RunFor(300);
  EXPECT_EQ(recorder.Log().size(), 3u);
}

}  // namespace
}  // namespace brevan::win
