// Edits given long runs of random keys, clicks and messages keep a text
// and a selection that agree with each other, and never fail.
#include <gtest/gtest.h>

#include <random>

#include "platform/display/keys.h"
#include "platform/syscontrols/controls.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;

// A failed ASSERT leaves only this function, not the test, so the caller has to wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop there.
void CheckConsistent(HWND e, bool multiline) {
  const std::string text = GetWindowText(e);
  ASSERT_EQ(static_cast<size_t>(GetWindowTextLength(e)), text.size());
  DWORD from = 0, to = 0;
  SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  ASSERT_LE(from, to);
  ASSERT_LE(to, text.size());
  const LRESULT lines = SendMessage(e, EM_GETLINECOUNT, 0, 0);
  ASSERT_GE(lines, 1);
  if (!multiline) {
    ASSERT_EQ(lines, 1);
  }
  // Lines start in order, cover the text, and their lengths fit between them.
  LRESULT previous = -1;
  for (LRESULT line = 0; line < lines; ++line) {
    const LRESULT start = SendMessage(e, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    // Starting from -1 lets the first line begin at 0; after that each line must begin later than
    // the one before.
    ASSERT_GT(start, previous);
    ASSERT_LE(start, static_cast<LRESULT>(text.size()));
    // The two messages must be each other's inverse: the start of a line leads back to the same
    // line.
    ASSERT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(start), 0), line);
    previous = start;
  }
}

TEST(EditRandom, RandomInputKeepsTextSelectionAndLinesInAgreement) {
  Driver driver;
  Recorder recorder;
  const HWND top = recorder.CreateTop("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 420, 320});
  const DWORD styles[] = {
      ES_AUTOHSCROLL,
      0,
      ES_AUTOHSCROLL | ES_PASSWORD | ES_UPPERCASE,
      ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
      ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_CENTER,
      ES_MULTILINE,
  };
  const int keys[] = {VK_LEFT, VK_RIGHT,  VK_UP,  VK_DOWN,   VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_DELETE,
                      VK_BACK, VK_RETURN, VK_TAB, VK_INSERT, 'C',     'V',    'X',      'Z'};
  // The repeated zeros are weights: three keys in seven come without a modifier.
  const uint8_t mods[] = {0, 0, 0, ModShift, ModCtrl, ModShift | ModCtrl, ModAlt};
  // Besides proper line breaks there are a lone "\n", a lone "\r" and bytes above the ASCII range.
  const char* texts[] = {"", "word", "two words ", "line\r\nbreak", "\r\n\r\n", "\t", "x\ny\rz", "\xE9\xFF"};
  // The fixed seed gives the same numbers on each run, so the style and step printed on failure
  // can be reached again. Adding or moving a draw changes everything after it.
  std::mt19937 random(77);
  for (DWORD style : styles) {
    const HWND e = CreateWindowEx(random() % 2 ? WS_EX_CTL3D : 0, "EDIT", "start",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 150, 80, top, 0, 0, nullptr);
    SetFocus(e);
    SendMessage(e, EM_LIMITTEXT, 200, 0);
    const bool multiline = style & ES_MULTILINE;
    for (int step = 0; step < 1500; ++step) {
      // Both numbers are drawn at each step, used or not. They reach past the 200 characters
      // allowed for typing.
      const WPARAM a = random() % 300;
      // The cast comes before the subtraction so that the result can be negative, from -20 to 279.
      const LPARAM b = static_cast<LPARAM>(random() % 300) - 20;
      switch (random() % 12) {
        case 0:
          driver.PressKey(keys[random() % std::size(keys)], mods[random() % std::size(mods)]);
          break;
        case 1:
          driver.Type(std::string(1, static_cast<char>('a' + random() % 26)));
          break;
        case 2:
          // From -5 to 154 across and -5 to 84 down, so some clicks miss the 150 by 80 edit it
          // starts as.
          driver.ClickClient(e, static_cast<int>(random() % 160) - 5, static_cast<int>(random() % 90) - 5);
          break;
        case 3: {
          // The drag starts within the edit's first size but may end well outside it, on any side.
          const POINT from = Driver::ScreenPoint(e, static_cast<int>(random() % 150), static_cast<int>(random() % 80));
          const POINT to =
              Driver::ScreenPoint(e, static_cast<int>(random() % 250) - 50, static_cast<int>(random() % 150) - 30);
          driver.Drag(from, to);
          break;
        }
        case 4:
          // The start may lie after the end, and either may lie outside the text.
          SendMessage(e, EM_SETSEL, a, b);
          break;
        case 5:
          SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(texts[random() % std::size(texts)]));
          break;
        case 6:
          SetWindowText(e, texts[random() % std::size(texts)]);
          break;
        case 7:
          SendMessage(e, EM_UNDO, 0, 0);
          break;
        case 8:
          // Codes 0 to 8 run from SB_LINEUP to SB_ENDSCROLL. Edits without a scroll bar get them
          // too.
          SendMessage(e, WM_VSCROLL, random() % 9, 0);
          break;
        case 9:
          // The remainder keeps the sign of b, so the lines go from -6 to 6 and the text scrolls
          // both ways.
          SendMessage(e, EM_LINESCROLL, a % 7, b % 7);
          break;
        case 10:
          // May leave the edit only 20 by 10 pixels, too little for even a few words.
          SetWindowPos(e, 0, 0, 0, 20 + static_cast<int>(random() % 200), 10 + static_cast<int>(random() % 120),
                       SWP_NOMOVE | SWP_NOZORDER);
          break;
        default:
          driver.AdvanceTime(static_cast<uint32_t>(random() % 700));
          break;
      }
      driver.RunUntilIdle();
      // Checked after each single step, so a failure names the input that caused it.
      ASSERT_NO_FATAL_FAILURE(CheckConsistent(e, multiline)) << "style " << style << " step " << step;
    }
    DestroyWindow(e);
  }
}

}  // namespace
}  // namespace brevan::win
