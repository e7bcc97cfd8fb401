// The multi-line "EDIT" control: its lines and their messages, moving
// between lines, wrapping, scrolling and the scroll bars.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/gdi/syscolors.h"
#include "platform/syscontrols/controls.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;
using testing::Seen;

// Comes back in the low word of WM_COMMAND's wParam, by which Notes picks out the edit's
// notifications.
constexpr int EditId = 9;
// ES_AUTOHSCROLL turns wrapping off, so with these styles a line ends only at a "\r\n" and line
// positions can be worked out from the text alone.
constexpr DWORD Multi = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;

// The edits sit in a plain top-level window and messages run without a dialog loop, so Tab and
// Enter reach the edit as ordinary keys.
class MultiLineEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = recorder.CreateTop("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 520, 420});
    driver.RunUntilIdle();
  }
  // Gives the new edit the focus and lets the queue run dry before watching WM_COMMAND, so the
  // notifications of getting the focus stay out of what Notes returns. A second call moves the
  // focus to the newer edit.
  HWND Make(DWORD style, const char* text, RECT r = RECT{10, 10, 210, 110}) {
    const HWND e = CreateWindowEx(0, "EDIT", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.left, r.top, r.Width(),
                                  r.Height(), top, static_cast<HMENU>(EditId), 0, nullptr);
    SetFocus(e);
    driver.RunUntilIdle();
    recorder.Watch({WM_COMMAND});
    return e;
  }
  // The notification codes in the order they came, taken from the high word of wParam.
  static std::vector<WORD> Notes() {
    std::vector<WORD> out;
    for (const Seen& s : Recorder::Only(WM_COMMAND))
      if (LOWORD(s.wParam) == EditId) out.push_back(HIWORD(s.wParam));
    return out;
  }
  // Returns the upper end of the selection. That is the caret only when nothing is selected or the
  // selection was extended forwards.
  static int Caret(HWND e) {
    DWORD from = 0, to = 0;
    SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return static_cast<int>(to);
  }
  static void Select(HWND e, int from, int to) { SendMessage(e, EM_SETSEL, static_cast<WPARAM>(from), to); }
  static LRESULT Send(HWND e, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(e, msg, w, l); }
  // All keys are pressed before the queue is run, so only the state after the last one can be
  // checked.
  void Keys(std::initializer_list<std::pair<int, uint8_t>> keys) {
    for (auto [vk, mods] : keys) driver.PressKey(vk, mods);
    driver.RunUntilIdle();
  }
  // The caret's client position for a text position.
  static POINT CaretAt(HWND e, int pos) {
    // The selection is really moved to the position, so a caller that needs its old selection must
    // set it again. The edit must also have the focus, since the caret being asked about belongs
    // to the focused window.
    Select(e, pos, pos);
    POINT p;
    GetCaretPos(&p);
    return p;
  }

  Driver driver;
  Recorder recorder;
  HWND top = 0;
};

TEST_F(MultiLineEditTest, LineMessagesAnswerForTheLinesOfTheText) {
  // Each break counts as two characters, so the lines start at 0, 3 + 2 = 5, 5 + 7 + 2 = 14 and,
  // after the empty line, 16.
  const HWND e = Make(Multi, "one\r\ntwo two\r\n\r\nfour");
  EXPECT_EQ(Send(e, EM_GETLINECOUNT), 4);
  EXPECT_EQ(Send(e, EM_LINEINDEX, 0), 0);
  EXPECT_EQ(Send(e, EM_LINEINDEX, 1), 5);
  EXPECT_EQ(Send(e, EM_LINEINDEX, 2), 14);
  EXPECT_EQ(Send(e, EM_LINEINDEX, 3), 16);
  EXPECT_EQ(Send(e, EM_LINEINDEX, 4), -1);
  Select(e, 15, 15);  // the caret cannot sit inside a line break
  EXPECT_EQ(Caret(e), 14);
  // A line number of -1 stands for the line with the caret, here the empty third line.
  EXPECT_EQ(Send(e, EM_LINEINDEX, static_cast<WPARAM>(-1)), 14);
  EXPECT_EQ(Send(e, EM_LINEFROMCHAR, 7), 1);
  EXPECT_EQ(Send(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 2);
  // A position past the end of the text answers with the last line.
  EXPECT_EQ(Send(e, EM_LINEFROMCHAR, 1000), 3);
  // EM_LINELENGTH takes a character position, not a line number: 6 lies in "two two", which has 7
  // characters.
  EXPECT_EQ(Send(e, EM_LINELENGTH, 6), 7);
  EXPECT_EQ(Send(e, EM_LINELENGTH, 14), 0);
  EXPECT_EQ(Send(e, EM_LINELENGTH, 18), 4);
  // Unselected characters of the selection's lines.
  Select(e, 2, 7);
  // The selection runs from 2 to 7: "on" is left before it on the first line, and 12 - 7 = 5
  // characters are left after it on the second.
  EXPECT_EQ(Send(e, EM_LINELENGTH, static_cast<WPARAM>(-1)), 2 + 5);
  char buffer[20] = {};
  // EM_GETLINE reads the room in the buffer from its first word. The low byte comes first, so 20
  // followed by a zero byte says 20.
  buffer[0] = 20;
  EXPECT_EQ(Send(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 7);
  // The copied line gets no terminating null, so the string is built from the returned length.
  EXPECT_EQ(std::string(buffer, 7), "two two");
  buffer[0] = 3;
  // The last answer left a "w" in this byte. Unless cleared it would be the high half of the size,
  // which would then be far more than 3.
  buffer[1] = 0;
  EXPECT_EQ(Send(e, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::string(buffer, 3), "fou");
  EXPECT_EQ(Send(e, EM_GETLINE, 9, reinterpret_cast<LPARAM>(buffer)), 0);
}

TEST_F(MultiLineEditTest, EnterSplitsALineAndALineBreakGoesAsOne) {
  const HWND e = Make(Multi, "abcd");
  Select(e, 2, 2);
  Keys({{VK_RETURN, 0}});
  EXPECT_EQ(GetWindowText(e), "ab\r\ncd");
  EXPECT_EQ(Caret(e), 4);
  EXPECT_EQ(Send(e, EM_GETLINECOUNT), 2);
  // Left from 4 steps over both characters of the break to 2, and Delete there takes both away.
  Keys({{VK_LEFT, 0}});
  EXPECT_EQ(Caret(e), 2);
  Keys({{VK_DELETE, 0}});
  EXPECT_EQ(GetWindowText(e), "abcd");
  Keys({{VK_RETURN, 0}, {VK_BACK, 0}});
  EXPECT_EQ(GetWindowText(e), "abcd");
  Keys({{VK_TAB, 0}});
  EXPECT_EQ(GetWindowText(e), "ab\tcd");
  // Five of the keys changed the text: Enter, Delete, Enter, Backspace and Tab. Each change gives
  // EN_UPDATE and EN_CHANGE, and the Left key gives nothing.
  EXPECT_EQ(Notes().size(), 10u);
}

TEST_F(MultiLineEditTest, UpAndDownKeepTheirColumnAcrossShortLines) {
  const HWND e = Make(Multi, "abcdef\r\nab\r\nabcdef");
  Select(e, 5, 5);
  // The lines start at 0, 8 and 12. Column 5 does not fit on "ab", so the caret stops at its end,
  // 10, but the column is remembered and the next Down gives 12 + 5 = 17.
  Keys({{VK_DOWN, 0}});
  EXPECT_EQ(Caret(e), 10);
  Keys({{VK_DOWN, 0}});
  EXPECT_EQ(Caret(e), 17);
  Keys({{VK_UP, 0}, {VK_UP, 0}});
  EXPECT_EQ(Caret(e), 5);
  Keys({{VK_END, 0}});
  EXPECT_EQ(Caret(e), 6);
  // Shift keeps the anchor at 6: Down reaches the short line, Home goes to its start at 8, and 6
  // to 8 is just the line break.
  Keys({{VK_DOWN, ModShift}, {VK_HOME, ModShift}});
  DWORD from = 0, to = 0;
  Send(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(DWORD{6}, DWORD{8}));
  Keys({{VK_END, ModCtrl}});
  EXPECT_EQ(Caret(e), 18);
  Keys({{VK_HOME, ModCtrl}});
  EXPECT_EQ(Caret(e), 0);
}

TEST_F(MultiLineEditTest, WordsWrapToTheWidthWithoutChangingTheText) {
  const char* text = "the quick brown fox jumps over the lazy dog again and again";
  // Without ES_AUTOHSCROLL the words wrap at the width of the edit.
  const HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, text, RECT{10, 10, 110, 200});
  const LRESULT narrow = Send(e, EM_GETLINECOUNT);
  EXPECT_GT(narrow, 3);
  // Every line starts a word.
  for (LRESULT line = 1; line < narrow; ++line) EXPECT_EQ(text[Send(e, EM_LINEINDEX, line) - 1], ' ') << line;
  SetWindowPos(e, 0, 0, 0, 300, 190, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_LT(Send(e, EM_GETLINECOUNT), narrow);
  // Wrapping is only a matter of display: no breaks are put into the text that is read back.
  EXPECT_EQ(GetWindowText(e), text);
  // Typing at the end of the first line moves words down and back.
  SetWindowPos(e, 0, 0, 0, 100, 190, SWP_NOMOVE | SWP_NOZORDER);
  const LRESULT second = Send(e, EM_LINEINDEX, 1);
  Select(e, 0, 0);
  driver.Type("xxxx");
  driver.RunUntilIdle();
  // The letters go in at the very start. If no word moved down, the second line would start
  // exactly 4 later; an earlier start shows that the first line gave up a word.
  EXPECT_LT(Send(e, EM_LINEINDEX, 1), second + 4);
  Keys({{VK_BACK, 0}, {VK_BACK, 0}, {VK_BACK, 0}, {VK_BACK, 0}});
  EXPECT_EQ(Send(e, EM_LINEINDEX, 1), second);
}

TEST_F(MultiLineEditTest, TheCaretLineStaysInSightAsLinesAreAdded) {
  const HWND e = Make(Multi, "", RECT{10, 10, 210, 60});
  for (int i = 0; i < 10; ++i) {
    driver.Type("line");
    driver.PressKey(VK_RETURN);
  }
  driver.RunUntilIdle();
  const LRESULT first = Send(e, EM_GETFIRSTVISIBLELINE);
  // Ten Enters make eleven lines, far more than a 50 pixel high edit can show, so the view must
  // have followed the caret.
  EXPECT_GT(first, 5);
  POINT caret;
  GetCaretPos(&caret);
  RECT client;
  GetClientRect(e, &client);
  EXPECT_GE(caret.y, 0);
  EXPECT_LT(caret.y, client.bottom);
  Keys({{VK_HOME, ModCtrl}});
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
  // Page Down moves the view and the caret together.
  Keys({{VK_NEXT, 0}});
  EXPECT_GT(Send(e, EM_GETFIRSTVISIBLELINE), 0);
  EXPECT_GT(Send(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 0);
}

TEST_F(MultiLineEditTest, WithoutAutomaticScrollingLinesStopAtTheBottom) {
  const HWND e = Make(ES_MULTILINE | ES_AUTOHSCROLL, "", RECT{10, 10, 210, 60});
  for (int i = 0; i < 10; ++i) driver.PressKey(VK_RETURN);
  driver.RunUntilIdle();
  // Without ES_AUTOVSCROLL an Enter that would put a line below the bottom is refused with
  // EN_MAXTEXT, so the count stops at what fits.
  const LRESULT lines = Send(e, EM_GETLINECOUNT);
  EXPECT_GT(lines, 1);
  EXPECT_LT(lines, 10);
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
  EXPECT_EQ(Notes().back(), EN_MAXTEXT);
}

TEST_F(MultiLineEditTest, ScrollBarsAndScrollMessagesMoveTheText) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  const HWND e = Make(Multi | WS_VSCROLL, text.c_str(), RECT{10, 10, 210, 110});
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  // Thirty lines that each end in a break leave an empty one after them, 31 in all, so the last
  // index is 30.
  EXPECT_EQ(si.nMax, 30);
  EXPECT_GT(si.nPage, 2u);
  recorder.Clear();
  Send(e, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 1);
  EXPECT_EQ(Notes(), (std::vector<WORD>{EN_VSCROLL}));
  EXPECT_EQ(GetScrollPos(e, SB_VERT), 1);
  Send(e, EM_LINESCROLL, 0, 3);
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 4);
  Send(e, EM_SCROLL, SB_PAGEDOWN);
  // Holds only while a full page is left to scroll: 4 + nPage must not pass the last top line, 31
  // - nPage, so a page may have at most 13 lines.
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 4 + static_cast<LRESULT>(si.nPage));
  Send(e, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
  Send(e, WM_VSCROLL, SB_BOTTOM, 0);
  // At the bottom the last page is full, so the top line is the count of lines less one page.
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 31 - static_cast<LRESULT>(si.nPage));
  // The caret off the shown lines comes back into sight with EM_SCROLLCARET.
  Select(e, 0, 0);
  // Scrolling by the bar leaves the caret where it was, out of sight at the top.
  Send(e, WM_VSCROLL, SB_BOTTOM, 0);
  Send(e, EM_SCROLLCARET);
  EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(MultiLineEditTest, AClickPutsTheCaretOnTheLineUnderIt) {
  const HWND e = Make(Multi, "first\r\nsecond\r\nthird");
  const POINT second = CaretAt(e, 9);  // "se|cond"
  // The caret is taken away again so that the click has to move it back. One pixel right of the
  // measured place is still nearer to the front of the "c".
  Select(e, 0, 0);
  driver.ClickClient(e, second.x + 1, second.y + 2);
  driver.RunUntilIdle();
  EXPECT_EQ(Caret(e), 9);
  // Below the last line: the last line.
  driver.AdvanceTime(1000);
  // The time that has passed keeps this click from counting as the second half of a double click.
  // The last line starts at 7 + 6 + 2 = 15.
  driver.ClickClient(e, 2, 95);
  driver.RunUntilIdle();
  EXPECT_EQ(Caret(e), 15);
}

TEST_F(MultiLineEditTest, LinesAlignAsTheStyleSays) {
  const HWND right = Make(ES_MULTILINE | ES_RIGHT, "a\r\nlonger line");
  const HWND centre = Make(ES_MULTILINE | ES_CENTER, "a\r\nlonger line", RECT{10, 120, 210, 220});
  RECT client;
  GetClientRect(right, &client);
  SetFocus(right);
  // Position 1 is the end of "a" and 14 the end of "longer line", which starts at 3.
  const POINT endShort = CaretAt(right, 1), endLong = CaretAt(right, 14);
  EXPECT_EQ(endShort.x, endLong.x);
  EXPECT_GT(endShort.x, client.right - 6);
  SetFocus(centre);
  const POINT startShort = CaretAt(centre, 0), startLong = CaretAt(centre, 3);
  const POINT stopShort = CaretAt(centre, 1), stopLong = CaretAt(centre, 14);
  // Start plus end is twice the middle of a line, so a difference of 2 allows the middles to be
  // one pixel apart.
  EXPECT_NEAR(startShort.x + stopShort.x, startLong.x + stopLong.x, 2);
  EXPECT_GT(startShort.x, startLong.x);
}

TEST_F(MultiLineEditTest, EnterGoesToTheEditOnlyWhenItWantsIt) {
  const HWND plain = Make(Multi, "");
  const HWND wants = Make(Multi | ES_WANTRETURN, "", RECT{10, 120, 210, 220});
  // The message is never sent as a key: it is shown to the edit through WM_GETDLGCODE, the way a
  // dialog asks who wants it.
  MSG enter;
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  EXPECT_FALSE(Send(plain, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
  EXPECT_TRUE(Send(wants, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
  EXPECT_FALSE(Send(wants, WM_GETDLGCODE, 0, 0) & DLGC_WANTMESSAGE);
}

TEST_F(MultiLineEditTest, ASelectionOverSeveralLinesIsHighlightedOnEach) {
  const HWND e = Make(Multi, "first line\r\nsecond line\r\nthird");
  Select(e, 3, 20);
  driver.RunUntilIdle();
  RECT r;
  GetWindowRect(e, &r);
  const COLORREF c = gdi::GetSysColor(gdi::COLOR_HIGHLIGHT);
  // A COLORREF keeps red in its low byte while the driver's pixels have blue there, so the two are
  // swapped before comparing.
  const uint32_t want = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  const POINT line0 = CaretAt(e, 5), line1 = CaretAt(e, 14), line2 = CaretAt(e, 27);
  // CaretAt has moved the selection while measuring, so it is set again and painted before the
  // pixels are read.
  Select(e, 3, 20);
  driver.RunUntilIdle();
  // Counts the pixels in the highlight colour along one row, a little below the top of the given
  // line.
  auto highlighted = [&](POINT at) {
    int n = 0;
    for (int x = r.left; x < r.right; ++x) n += (driver.PixelAt(x, r.top + at.y + 3) & 0xFFFFFF) == want;
    return n;
  };
  EXPECT_GT(highlighted(line0), 10);
  EXPECT_GT(highlighted(line1), 10);
  // The third line starts at 25, after the selection's end at 20.
  EXPECT_EQ(highlighted(line2), 0);
}

}  // namespace
}  // namespace brevan::win
