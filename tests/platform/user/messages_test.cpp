// Message order and the window records: sequences of what each call sends,
// in order and to whom, checked as tables.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/desktop.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;
using testing::Seen;

class MessagesTest : public ::testing::Test {
 protected:
  Driver driver;
  Recorder recorder;
};

TEST_F(MessagesTest, CreateShowAndDestroySendTheirSequences) {
  // Created without WS_VISIBLE, so that showing and activation happen in ShowWindow, after the log
  // has begun.
  const HWND top = recorder.CreateTop("Top", WS_OVERLAPPEDWINDOW, RECT{10, 10, 210, 160});
  const HWND child = recorder.CreateChild(top, WS_CHILD | WS_VISIBLE, RECT{5, 5, 55, 35});
  // WM_SIZE and WM_MOVE are watched to prove their absence: showing a window changes neither its
  // size nor its place.
  recorder.Watch({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                  WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY, WM_SIZE, WM_MOVE});
  ShowWindow(top, SW_SHOW);
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {top, WM_SHOWWINDOW},
                                {top, WM_WINDOWPOSCHANGING},
                                {top, WM_WINDOWPOSCHANGED},
                                {top, WM_NCACTIVATE},
                                {top, WM_ACTIVATE},
                                {top, WM_SETFOCUS},
                            }));
  // Starts the log afresh, so that the destroy sequence is compared by itself.
  recorder.Clear();
  DestroyWindow(top);
  // Hidden first (activation and focus leave it), then destroyed top down.
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{
                                {top, WM_WINDOWPOSCHANGING},
                                {top, WM_NCACTIVATE},
                                {top, WM_ACTIVATE},
                                {top, WM_KILLFOCUS},
                                {top, WM_WINDOWPOSCHANGED},
                                {top, WM_DESTROY},
                                {child, WM_DESTROY},
                                {child, WM_NCDESTROY},
                                {top, WM_NCDESTROY},
                            }));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(MessagesTest, PostedMessagesKeepOrderAndSentOnesRunAtOnce) {
  const HWND w = recorder.CreateTop("W", WS_OVERLAPPED, RECT{0, 0, 100, 100});
  recorder.Watch({WM_USER, WM_USER + 1, WM_USER + 2});
  PostMessage(w, WM_USER, 1, 0);
  PostMessage(w, WM_USER + 1, 2, 0);
  SendMessage(w, WM_USER + 2, 3, 0);
  // The message sent last is logged first: SendMessage calls the window procedure directly, while
  // the two posted ones wait until the queue is run.
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{{w, WM_USER + 2}}));
  driver.RunUntilIdle();
  EXPECT_EQ(recorder.Log(), (std::vector<Seen>{{w, WM_USER + 2}, {w, WM_USER}, {w, WM_USER + 1}}));
}

TEST_F(MessagesTest, RegisteredMessagesAreSharedByName) {
  const UINT a = RegisterWindowMessage("PWM_TestOne");
  // Registered messages take their numbers from 0xC000 upwards, apart from those that programs
  // number themselves from WM_USER.
  EXPECT_GE(a, 0xC000u);
  // Names are compared without regard to case, so both spellings share one number.
  EXPECT_EQ(RegisterWindowMessage("pwm_testone"), a);
  EXPECT_NE(RegisterWindowMessage("PWM_TestTwo"), a);
  // An empty name cannot be registered, and 0 is the answer for failure.
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(MessagesTest, WindowWordsAtByteOffsets) {
  const HWND w = recorder.CreateTop("W", WS_OVERLAPPED, RECT{0, 0, 100, 100});  // 6 extra bytes
  // The setters answer the previous value, which is 0 in a new window. The word fills bytes 0 and
  // 1 and the long below fills 2 to 5, so together they use the six bytes exactly.
  EXPECT_EQ(SetWindowWord(w, 0, 0x1234), 0);
  EXPECT_EQ(SetWindowLong(w, 2, 0x56789ABC), 0);
  EXPECT_EQ(GetWindowWord(w, 0), 0x1234);
  EXPECT_EQ(GetWindowLong(w, 2), 0x56789ABC);
  // The long is stored as BC 9A 78 56, so the word at its start is its low half.
  EXPECT_EQ(GetWindowWord(w, 2), 0x9ABC);  // little-endian bytes, as stored
  // 0 can also be a stored value, so only the last error tells a bad offset from a good one. It is
  // cleared first so that an older error cannot pass for this one. A long at 4 would need bytes 4
  // to 7.
  SetLastError(0);
  EXPECT_EQ(GetWindowLong(w, 4), 0);  // would read past the 6 bytes
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(GetWindowWord(w, -100), 0);
}

TEST_F(MessagesTest, StaleHandlesAreErrorsNotCrashes) {
  const HWND w = recorder.CreateTop("W", WS_OVERLAPPED, RECT{0, 0, 100, 100});
  DestroyWindow(w);
  EXPECT_FALSE(IsWindow(w));
  // Sending to a window that has gone yields 0, while posting reports failure and sets the last
  // error.
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  const HWND again = recorder.CreateTop("W2", WS_OVERLAPPED, RECT{0, 0, 100, 100});
  // The next window must not get the old handle value, or a caller still holding w would reach a
  // window it never knew.
  EXPECT_NE(again, w);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(MessagesTest, RegisteringAClassTwiceFails) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "TwiceClass";
  // The class may already exist if the test has run before in the same process, so that error is
  // accepted here. Either way the name is taken by the next line, where registering must fail.
  EXPECT_TRUE(RegisterClass(wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
  EXPECT_FALSE(RegisterClass(wc));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
}

TEST_F(MessagesTest, ALoopWithNothingLeftToWaitForIsToldToQuit) {
  driver.RunUntilIdle();
  MSG msg;
  // With no message, no input and no timer to come, waiting would never end, so GetMessage answers
  // as it does for WM_QUIT. WaitMessage likewise returns instead of blocking, and PeekMessage
  // finds the quit message.
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  WaitMessage();
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  // A timer is something to wait for: the clock moves on to it.
  const HWND w = recorder.CreateTop("W", WS_POPUP, RECT{0, 0, 10, 10});
  SetTimer(w, 1, 250, nullptr);
  EXPECT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_TIMER);
  // The display clock, not real time, has moved: from 0 straight to the timer's due time. A value
  // above 250 would mean that the earlier calls had used up time as well.
  EXPECT_EQ(GetTickCount(), 250u);
}

// At namespace scope because the handler below is a lambda without captures, which cannot reach a
// local of the test.
int quitRequests = 0;

TEST_F(MessagesTest, TheDisplaysQuitRequestGoesToTheProgramsHandlerWhenItHasOne) {
  DisplayEvent quit;
  quit.kind = DisplayEventKind::Quit;
  // While a handler is set, a quit event calls it and the message loop is not told to quit. Once
  // it is taken away with nullptr, the same event ends the loop and the count stays at 1.
  SetDisplayQuitHandler([] { ++quitRequests; });
  driver.Display().PushEvent(quit);
  driver.RunUntilIdle();
  EXPECT_EQ(quitRequests, 1);
  EXPECT_FALSE(driver.QuitSeen());
  SetDisplayQuitHandler(nullptr);
  driver.Display().PushEvent(quit);
  driver.RunUntilIdle();
  EXPECT_EQ(quitRequests, 1);
  EXPECT_TRUE(driver.QuitSeen());
}

// The message at which SelfDestructingProc destroys its window. The test's loop sets it before
// each window is created, since the first messages arrive during creation. 0 is WM_NULL, which is
// not among the messages tried.
UINT selfDestructOn = 0;

// Destroys the window in the middle of handling the chosen message, then returns to a caller that
// still has work to do for it. DestroyWindow sends messages to this same procedure, so it is
// re-entered, and with WM_DESTROY chosen it asks for destruction while destruction is already
// under way.
LRESULT SelfDestructingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == selfDestructOn) {
    DestroyWindow(hwnd);
    // HTCLIENT lets the mouse handling carry on as if it had hit the client area, though the
    // window has just gone; 0 would mean nowhere and end it early. For WM_CREATE, 0 means success,
    // so creation also goes on.
    return msg == WM_NCHITTEST ? HTCLIENT : 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A window may destroy itself in any message; nothing that follows may touch it.
TEST_F(MessagesTest, AWindowDestroyingItselfInAnyMessageIsSafe) {
  WNDCLASS wc;
  // Without this style WM_LBUTTONDBLCLK would not be sent, and that round would test nothing.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = SelfDestructingProc;
  wc.hbrBackground = 5 + 1;
  wc.lpszClassName = "SelfDestructing";
  RegisterClass(wc);
  const UINT messages[] = {WM_CREATE,        WM_SIZE,         WM_MOVE,         WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
                           WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE,     WM_SETFOCUS,   WM_NCHITTEST,
                           WM_SETCURSOR,     WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_PAINT,
                           WM_ERASEBKGND,    WM_NCPAINT,      WM_DESTROY,      WM_KILLFOCUS,  WM_GETMINMAXINFO,
                           WM_NCLBUTTONDOWN, WM_SYSCOMMAND,   WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE, WM_MOUSEMOVE};
  for (UINT msg : messages) {
    SCOPED_TRACE(msg);
    selfDestructOn = msg;
    const HWND w = CreateWindowEx(0, "SelfDestructing", "S", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150, 0,
                                  0, 0, nullptr);
    // A second visible window takes activation and focus away, which brings the first one its
    // deactivation and WM_KILLFOCUS if it still exists.
    const HWND other = recorder.CreateTop("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{350, 100, 500, 200});
    driver.DoubleClick(200, 180);
    // Pressing on the caption starts the move loop, which is where WM_NCLBUTTONDOWN, WM_SYSCOMMAND
    // and the two size-move messages come from.
    driver.Drag(POINT{150, 110}, POINT{170, 130});  // the caption
    driver.Drag(POINT{299, 200}, POINT{320, 210});  // the right edge, after the move
    driver.RunUntilIdle();
    DestroyWindow(other);
    driver.RunUntilIdle();
    // In rounds where the window has already destroyed itself, this is a call on a stale handle
    // and must do no harm. Otherwise it removes the window before the next round.
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
  }
  selfDestructOn = 0;
}

}  // namespace
}  // namespace brevan::win
