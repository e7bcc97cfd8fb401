/*
 * Answers message boxes by key, click and close message, and checks what MessageBox returns. The
 * call runs a message loop of its own and comes back only when the box is answered, so a test
 * either queues its input beforehand or acts from within that loop. For the second way a Probe
 * window posts itself a message, which the box's loop delivers, and its procedure hands the open
 * box to the action the test has set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/keys.h"
#include "platform/rtl/msgbox.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/messagebox.h"
#include "platform/user/user.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;

TEST(MessageBoxTest, AnsweredByKeyboard) {
  Driver driver;
  struct Case {
    UINT type;
    std::function<void(Driver&)> keys;
    int answer;
  } cases[] = {
      {MB_OK | MB_ICONINFORMATION, [](Driver& d) { d.PressKey(VK_RETURN); }, IDOK},
      {MB_YESNO | MB_ICONQUESTION, [](Driver& d) { d.Type("n"); }, IDNO},
      {MB_YESNO, [](Driver& d) {
         d.PressKey(VK_ESCAPE);  // no way out but an answer
         d.Type("y");
       },
       IDYES},
      {MB_YESNOCANCEL | MB_ICONEXCLAMATION, [](Driver& d) { d.PressKey(VK_ESCAPE); }, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, [](Driver& d) { d.PressKey(VK_RETURN); }, IDNO},
      {MB_YESNOCANCEL, [](Driver& d) {
         // The focus starts on Yes, so two steps right lead over No to Cancel.
         d.PressKey(VK_RIGHT);
         d.PressKey(VK_RIGHT);
         d.PressKey(VK_RETURN);
       },
       IDCANCEL},
      {MB_ABORTRETRYIGNORE, [](Driver& d) { d.PressKey('I', ModAlt); }, IDIGNORE},
      {MB_OKCANCEL | MB_ICONSTOP, [](Driver& d) {
         // Tab leaves OK for Cancel, and Enter then presses the button that has the focus.
         d.PressKey(VK_TAB);
         d.PressKey(VK_RETURN);
       },
       IDCANCEL},
      {MB_RETRYCANCEL, [](Driver& d) {
         d.PressKey(VK_TAB);
         d.PressKey(VK_SPACE);
       },
       IDCANCEL},
  };
  for (const Case& c : cases) {
    // The keys have to be queued before the call below, which doesn't return until one of them
    // answers the box.
    c.keys(driver);
    EXPECT_EQ(MessageBox(0, "Save changes to Form1?", "Brevan", c.type), c.answer) << c.type;
    EXPECT_EQ(ActiveMessageBox(), 0u);
  }
  // The platform's box, as the layers below the window system call it.
  driver.Type("y");
  EXPECT_EQ(PlatformMessageBox("Really?", "Brevan", MB_YESNO), IDYES);
}

TEST(MessageBoxTest, TheOwnerIsDisabledWhileTheBoxIsUp) {
  Driver driver;
  Recorder recorder;
  const HWND owner = recorder.CreateTop("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
  driver.RunUntilIdle();
  // Watching starts only now, so the log holds just the changes the box makes.
  recorder.Watch({WM_ENABLE});
  driver.Click(200, 250);  // on the owner: a beep, and the box keeps the keyboard
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(MessageBox(owner, "Stream read error", "Error", MB_OK | MB_ICONSTOP), IDOK);
  EXPECT_EQ(driver.Display().BeepCount(), 1);
  EXPECT_EQ(Recorder::Log().size(), 2u);  // disabled, then enabled again
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

// Looks at the box once it is up: a window of this class is sent WM_USER
// from the box's own loop, and does what the test asks there.
struct Probe {
  // One action is shared by all probes, as the static window procedure has no object to take it
  // from.
  static std::function<void(HWND box)>& Action() {
    static std::function<void(HWND)> action;
    return action;
  }
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Calling an empty std::function would throw, so the message does nothing while no action is
    // set.
    if (msg == WM_USER && Action()) Action()(ActiveMessageBox());
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  Probe() {
    WNDCLASS existing;
    // The class stays registered after a probe is gone, so a later probe finds it and doesn't
    // register it again.
    if (!GetClassInfo(0, "Probe", &existing)) {
      WNDCLASS wc;
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "Probe";
      RegisterClass(wc);
    }
    hwnd = CreateWindowEx(0, "Probe", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
    // Posted, not sent: the message waits in the queue until the box's loop runs. The action
    // therefore has to be set before MessageBox is called.
    PostMessage(hwnd, WM_USER, 0, 0);
  }
  ~Probe() {
    // The action may refer to a test's local variables, so it mustn't outlast the probe.
    Action() = nullptr;
    DestroyWindow(hwnd);
  }
  HWND hwnd = 0;
};

struct Child {
  std::string className, text;
  int id;
  DWORD type;
  friend bool operator==(const Child&, const Child&) = default;
};

TEST(MessageBoxTest, IsMadeOfAStaticAndButtonsAndAnswersTheButtonClicked) {
  Driver driver;
  Probe probe;
  std::vector<Child> children;
  Probe::Action() = [&](HWND box) {
    ASSERT_NE(box, 0u);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      children.push_back(Child{GetClassName(c), GetWindowText(c), GetDlgCtrlID(c),
                               static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & BS_TYPEMASK});
    EXPECT_EQ(GetFocus(), GetDlgItem(box, IDNO));  // the default button, second here
    driver.ClickClient(GetDlgItem(box, IDCANCEL), 10, 10);
  };
  EXPECT_EQ(MessageBox(0, "Save changes to Form1?", "Brevan", MB_YESNOCANCEL | MB_DEFBUTTON2), IDCANCEL);
  // Window order is also the order of the buttons. MB_DEFBUTTON2 gives No the default style in
  // place of Yes.
  const std::vector<Child> expected{
      {"STATIC", "Save changes to Form1?", 0xFFFF, SS_LEFT},
      {"BUTTON", "&Yes", IDYES, BS_PUSHBUTTON},
      {"BUTTON", "&No", IDNO, BS_DEFPUSHBUTTON},
      {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON},
  };
  EXPECT_EQ(children, expected);
}

TEST(MessageBoxTest, ClosingTheBoxIsEscape) {
  Driver driver;
  // A box with OK alone has no Cancel to answer, so closing it gives IDOK.
  struct Case {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}};
  for (const Case& c : cases) {
    // Each probe posts a single message, so each box needs a new one.
    Probe probe;
    // Posting lets the action return before the box handles the close.
    Probe::Action() = [](HWND box) { PostMessage(box, WM_CLOSE, 0, 0); };
    EXPECT_EQ(MessageBox(0, "Grid Settings", "Brevan", c.type), c.answer);
  }
}

}  // namespace
}  // namespace brevan::win
