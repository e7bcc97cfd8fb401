/*
 * Sends list boxes and combo boxes long seeded runs of random messages, then lets an owner destroy
 * them from inside their notifications. In the random runs the expected count follows from the
 * answers to the messages themselves and is compared with the control's own count after each step,
 * together with the range of the selection. In the last test the host's command callback destroys
 * the control when a chosen code arrives, and the driver supplies the clicks and keys that bring
 * that code about.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "listhost.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::win {
namespace {

// Long runs of messages with parameters in and out of range, null buffers
// and repaints in between: the lists answer errors, keep their counts as a
// plain model does, and never crash.
TEST(ListRobustness, RandomMessagesKeepCountsAndSelectionsInRange) {
  testing::Driver driver;
  testing::ListHost host;
  // Items 0, 3, 6 and so on measure nothing, while the others are taller than the 190 pixels the
  // list is given.
  host.measure = [](int item) { return item % 3 == 0 ? 0 : 300; };  // nonsense heights too
  const DWORD styles[] = {
      LBS_NOTIFY | WS_VSCROLL | WS_BORDER,
      LBS_SORT | LBS_EXTENDEDSEL | WS_VSCROLL,
      LBS_MULTIPLESEL | LBS_MULTICOLUMN | WS_HSCROLL,
      LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | WS_VSCROLL,
      LBS_OWNERDRAWFIXED | LBS_SORT,
  };
  std::mt19937 random(11);
  char buffer[300];
  int id = 300;
  for (DWORD style : styles) {
    const HWND list = host.Child(ListBoxClassName, style, RECT{10, 10, 200, 200}, id++);
    const bool multi = style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
    int count = 0;
    for (int step = 0; step < 3000; ++step) {
      // The index runs from -5 to 34, so it falls before the first item and, while the list is
      // short, past the last.
      const int index = static_cast<int>(random() % 40) - 5;
      const std::string text = "t" + std::to_string(random() % 50);
      // A negative index turns into a huge unsigned value, -1 into all ones, which is how a
      // program passes -1 in wParam.
      const auto w = static_cast<WPARAM>(index);
      switch (random() % 14) {
        case 0:
        case 1:
          // Error answers are negative, so a refused message leaves the expected count alone.
          if (SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())) >= 0) ++count;
          break;
        case 2:
          if (SendMessage(list, LB_INSERTSTRING, w, reinterpret_cast<LPARAM>(text.c_str())) >= 0) ++count;
          break;
        case 3:
          if (SendMessage(list, LB_DELETESTRING, w, 0) >= 0) --count;
          break;
        case 4: SendMessage(list, LB_SETCURSEL, w, 0); break;
        case 5: SendMessage(list, LB_SETSEL, random() % 2, index); break;
        case 6: SendMessage(list, LB_GETTEXT, w, random() % 2 ? reinterpret_cast<LPARAM>(buffer) : 0); break;
        case 7: SendMessage(list, LB_SETTOPINDEX, w, 0); break;
        case 8: SendMessage(list, LB_SETITEMHEIGHT, w, static_cast<LPARAM>(random() % 400)); break;
        // The end of the range runs from -10 to 49, so it may come before the start or lie past
        // the last item.
        case 9: SendMessage(list, LB_SELITEMRANGEEX, w, static_cast<LPARAM>(random() % 60) - 10); break;
        case 10: SendMessage(list, random() % 2 ? LB_FINDSTRING : LB_SELECTSTRING, w, random() % 4 ? reinterpret_cast<LPARAM>(text.c_str()) : 0); break;
        case 11: SendMessage(list, LB_GETSELITEMS, w, 0); break;
        case 12:
          // A reset comes about once in 14 * 20 = 280 steps, which gives the list time to grow in
          // between.
          if (random() % 20 == 0) {
            SendMessage(list, LB_RESETCONTENT, 0, 0);
            count = 0;
          }
          break;
        default:
          // The values 0 to 8 take in the scroll codes from SB_LINEUP to SB_ENDSCROLL. Each list
          // gets both directions, whichever bar its style has.
          SendMessage(list, WM_VSCROLL, random() % 9, 0);
          SendMessage(list, WM_HSCROLL, random() % 9, 0);
          break;
      }
      // ASSERT rather than EXPECT: once the counts part, each later step would fail as well, so
      // the run ends at the first and prints its number.
      ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), count) << step;
      const LRESULT sel = SendMessage(list, LB_GETCURSEL, 0, 0);
      // With a count of 0 the second half can't hold, so an empty list has to answer LB_ERR.
      ASSERT_TRUE(sel == LB_ERR || (sel >= 0 && sel < count)) << step;
      const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
      // 0 is accepted by itself because an empty list has no index below its count.
      ASSERT_TRUE(top == 0 || (top > 0 && top < count)) << step;
      if (multi) {
        ASSERT_LE(SendMessage(list, LB_GETSELCOUNT, 0, 0), count) << step;
      }
      // Changes pile up for a hundred steps before the queue is run, so a repaint meets whatever
      // state they left together.
      if (step % 100 == 0) driver.RunUntilIdle();
    }
    DestroyWindow(list);
  }
}

TEST(ListRobustness, RandomMessagesToComboBoxes) {
  testing::Driver driver;
  testing::ListHost host;
  std::mt19937 random(5);
  char buffer[300];
  int id = 400;
  for (DWORD style : {CBS_SIMPLE, CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL, CBS_DROPDOWNLIST,
                      CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE}) {
    const HWND combo = host.Child(ComboBoxClassName, style | WS_VSCROLL, RECT{10, 10, 200, 200}, id++);
    int count = 0;
    for (int step = 0; step < 2000; ++step) {
      // From -5 to 24, again reaching past both ends of a short list.
      const int index = static_cast<int>(random() % 30) - 5;
      const std::string text = "c" + std::to_string(random() % 40);
      const auto w = static_cast<WPARAM>(index);
      switch (random() % 12) {
        case 0:
        case 1:
          if (SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())) >= 0) ++count;
          break;
        case 2:
          if (SendMessage(combo, CB_DELETESTRING, w, 0) >= 0) --count;
          break;
        case 3: SendMessage(combo, CB_SETCURSEL, w, 0); break;
        case 4: SendMessage(combo, CB_SHOWDROPDOWN, random() % 2, 0); break;
        case 5: SendMessage(combo, WM_SETTEXT, 0, random() % 4 ? reinterpret_cast<LPARAM>(text.c_str()) : 0); break;
        // The length is at most 299, so it stays within the 300 bytes of the buffer. A null buffer
        // may come with a length above zero.
        case 6: SendMessage(combo, WM_GETTEXT, random() % 300, random() % 2 ? reinterpret_cast<LPARAM>(buffer) : 0); break;
        case 7: {
          const WPARAM keys[] = {0x28, 0x26, 0x73, 0x0D, 0x1B, 0x22, 0x24};  // down, up, F4, Enter, Escape, next, home
          const HWND focus = GetWindow(combo, GW_CHILD) && !(style & CBS_DROPDOWNLIST) ? GetFocus() : combo;
          SendMessage(focus ? focus : combo, WM_KEYDOWN, keys[random() % 7], 0);
          break;
        }
        case 8: SendMessage(combo, CB_SELECTSTRING, w, reinterpret_cast<LPARAM>(text.c_str())); break;
        case 9: SendMessage(combo, CB_GETLBTEXT, w, random() % 2 ? reinterpret_cast<LPARAM>(buffer) : 0); break;
        case 10:
          // Moving the focus away and back mixes focus changes with whatever the drop-down is
          // doing at that step.
          if (random() % 2) SetFocus(combo);
          else SetFocus(host.hwnd);
          break;
        default:
          // Only the value 11 gets here, so a reset comes about once in 12 * 20 = 240 steps.
          if (random() % 20 == 0) {
            SendMessage(combo, CB_RESETCONTENT, 0, 0);
            count = 0;
          }
          break;
      }
      ASSERT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), count) << step;
      const LRESULT sel = SendMessage(combo, CB_GETCURSEL, 0, 0);
      ASSERT_TRUE(sel == CB_ERR || (sel >= 0 && sel < count)) << step;
      if (step % 50 == 0) driver.RunUntilIdle();
    }
    DestroyWindow(combo);
    driver.RunUntilIdle();
    // FindWindow looks among the top-level windows, so a drop-down list that outlived its combo
    // box would be found here.
    EXPECT_FALSE(FindWindow(ComboLBoxClassName, nullptr));
  }
}

// An owner may answer any notification by destroying the control: whatever
// the control was doing stops there, touching nothing that went with it.
TEST(ListRobustness, AnOwnerDestroyingTheControlInAnyNotification) {
  testing::Driver driver;
  testing::ListHost host;
  HWND victim = 0;
  WORD fatal = 0;
  // The callback holds victim and fatal by reference, so each pass below only sets the two
  // variables. IsWindow keeps it from destroying the control twice when the same code comes again.
  host.onCommand = [&](WORD code) {
    if (code == fatal && IsWindow(victim)) DestroyWindow(victim);
  };
  auto clickAt = [&](HWND hwnd, int x, int y) {
    // A second passes first, so that this click doesn't pair with the one before it into a double
    // click.
    driver.AdvanceTime(1000);
    driver.ClickClient(hwnd, x, y);
    driver.RunUntilIdle();
  };
  for (WORD code : {LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}) {
    victim = host.Child(ListBoxClassName, LBS_NOTIFY | WS_VSCROLL, RECT{10, 10, 150, 150});
    for (const char* t : {"a", "b", "c"}) SendMessage(victim, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    fatal = code;
    const POINT at = testing::Driver::ScreenPoint(victim, 10, 20);
    // One double click can bring the focus, the selection change and the double-click code, so it
    // serves all three passes.
    driver.DoubleClick(at.x, at.y);
    driver.RunUntilIdle();
    // A control that outlived the mouse gets one more chance to send its code, from a key that
    // moves the selection.
    if (IsWindow(victim)) {
      driver.PressKey(0x28);  // down
      driver.RunUntilIdle();
    }
    EXPECT_FALSE(IsWindow(victim)) << code;
  }
  for (WORD code : {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE, CBN_EDITCHANGE}) {
    victim = host.Child(ComboBoxClassName, CBS_DROPDOWN, RECT{10, 10, 150, 150});
    for (const char* t : {"a", "b", "c"}) SendMessage(victim, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    fatal = code;
    RECT r;
    GetClientRect(victim, &r);
    // Four pixels in from the right edge is on the drop-down button.
    clickAt(victim, r.right - 4, r.bottom / 2);
    // Picking the first item leads to the codes for accepting, closing and changing. The list may
    // already be gone with its combo box, so it is looked up afresh.
    if (const HWND list = FindWindow(ComboLBoxClassName, nullptr); list && IsWindowVisible(list)) clickAt(list, 10, 5);
    // Typing into the edit field is what brings CBN_EDITCHANGE, so that pass gets this far with
    // its control alive.
    if (IsWindow(victim)) {
      driver.Type("x");
      driver.RunUntilIdle();
    }
    EXPECT_FALSE(IsWindow(victim)) << code;
    EXPECT_FALSE(FindWindow(ComboLBoxClassName, nullptr)) << code;
    // A capture left behind would send later mouse input to a window that no longer exists.
    EXPECT_EQ(GetCapture(), 0u) << code;
  }
}

}  // namespace
}  // namespace brevan::win
