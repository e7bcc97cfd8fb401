// The single-line "EDIT" control as the user and the program drive it:
// typing, the caret and the selection, notifications, the limit, the
// clipboard, undo, and how it looks.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/rtl/globalmem.h"
#include "platform/syscontrols/controls.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;
using testing::Seen;

// Make gives this id to its edits, and Notes keeps a WM_COMMAND only when its low word matches.
// Two edits in one test share the id, so there only lParam, the window handle, tells them apart.
constexpr int EditId = 7;

// The driver is declared before the recorder and so outlives it: members are destroyed in reverse
// order. The edits are children of top, which receives their notifications.
class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = recorder.CreateTop("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 440, 340});
    driver.RunUntilIdle();
  }
  // The rectangle is in the client coordinates of top, and the default gives an edit 200 wide and
  // 24 high, border included. Running until idle lets the first painting finish before a test
  // reads pixels. The focus is left alone.
  HWND Make(DWORD style = ES_AUTOHSCROLL, const char* text = "", RECT r = RECT{10, 10, 210, 34}, DWORD exStyle = 0) {
    const HWND e = CreateWindowEx(exStyle, "EDIT", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.left, r.top,
                                  r.Width(), r.Height(), top, static_cast<HMENU>(EditId), 0, nullptr);
    driver.RunUntilIdle();
    return e;
  }
  // Watching begins after the focus has settled, so the EN_SETFOCUS of this step stays out of the
  // lists that tests compare exactly.
  HWND Focused(DWORD style = ES_AUTOHSCROLL, const char* text = "") {
    const HWND e = Make(style, text);
    SetFocus(e);
    driver.RunUntilIdle();
    recorder.Watch({WM_COMMAND});
    return e;
  }
  // The notification codes the parent got from the edit, in order.
  static std::vector<WORD> Notes() {
    // Reading does not empty the log, so the list grows over a test until the recorder is cleared.
    // The low word of wParam is the control id, the high word the notification code.
    std::vector<WORD> out;
    for (const Seen& s : Recorder::Only(WM_COMMAND))
      if (LOWORD(s.wParam) == EditId) out.push_back(HIWORD(s.wParam));
    return out;
  }
  // The two positions come back in ascending order whichever end holds the caret: after Select(e,
  // 8, 3) this gives (3, 8).
  static std::pair<int, int> Sel(HWND e) {
    DWORD from = 0, to = 0;
    SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {static_cast<int>(from), static_cast<int>(to)};
  }
  // The first position is the anchor and the second the caret, so a backward selection has from
  // greater than to. A to of -1 means the end of the text, and a from of -1 drops the selection.
  static void Select(HWND e, int from, int to) { SendMessage(e, EM_SETSEL, static_cast<WPARAM>(from), to); }
  // The keys are pressed one after the other before the queue is run, as in fast typing. Nothing
  // may be read from the edit between two keys of one list.
  void Keys(std::initializer_list<std::pair<int, uint8_t>> keys) {
    for (auto [vk, mods] : keys) driver.PressKey(vk, mods);
    driver.RunUntilIdle();
  }
  // Once SetClipboardData has taken the block it belongs to the clipboard, so it must be unlocked
  // by then and is not freed here. CF_TEXT ends at a zero byte, hence the extra byte in the
  // allocation.
  static void PutOnClipboard(HWND owner, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    char* p = static_cast<char*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
  }
  // An unopened clipboard and one without text both give an empty string. The text is copied out
  // before the block is unlocked, because the block stays the clipboard's own.
  static std::string Clipboard(HWND owner) {
    std::string out;
    if (!OpenClipboard(owner)) return out;
    if (const HGLOBAL block = GetClipboardData(CF_TEXT)) {
      out = static_cast<const char*>(GlobalLock(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return out;
  }
  RECT ScreenRect(HWND e) const {
    RECT r;
    GetWindowRect(e, &r);
    return r;
  }
  // The whole window is counted, border included, and only exact matches count.
  int CountPixels(HWND e, COLORREF color) const {
    const RECT r = ScreenRect(e);
    // A COLORREF keeps red in its low byte while a display pixel keeps it in the third, so the
    // bytes are swapped: RGB(0, 0, 255) is 0xFF0000 as a COLORREF and 0x0000FF here.
    const uint32_t want = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += (driver.PixelAt(x, y) & 0xFFFFFF) == want;
    return n;
  }

  Driver driver;
  Recorder recorder;
  HWND top = 0;
};

TEST_F(EditTest, TypedCharactersGoInAtTheCaretEachWithUpdateThenChange) {
  const HWND e = Focused();
  driver.Type("ab");
  driver.RunUntilIdle();
  EXPECT_EQ(GetWindowText(e), "ab");
  // The pairs alternate, which shows that two characters waiting in the queue are still inserted
  // and reported one at a time.
  EXPECT_EQ(Notes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(Sel(e), std::make_pair(2, 2));
  EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
  Keys({{VK_LEFT, 0}});
  driver.Type("X");
  driver.RunUntilIdle();
  EXPECT_EQ(GetWindowText(e), "aXb");
  // Text with no character of the code page is dropped, not replaced.
  driver.Type("\xE2\x82\xAC\xE4\xB8\x80");
  driver.RunUntilIdle();
  // The euro sign is 0x80 in Windows-1252 and goes in at the caret after the X; the second
  // character has no code there and leaves nothing. The literal is split because "\x80b" would be
  // read as one hexadecimal escape.
  EXPECT_EQ(GetWindowText(e),
            "aX\x80"
            "b");
  // Enter has no place in one line.
  const int beeps = driver.Display().BeepCount();
  Keys({{VK_RETURN, 0}});
  EXPECT_EQ(GetWindowText(e),
            "aX\x80"
            "b");
  EXPECT_EQ(driver.Display().BeepCount(), beeps + 1);
}

// A window procedure is a plain function and cannot capture, so the edit's former procedure is
// kept here for the one below to call.
WNDPROC editProc = nullptr;
// The character is logged before it is passed on, so it stands ahead of the notifications its
// handling causes. The lParam is logged as 0, which keeps the key's repeat and scan data out of
// the comparison.
LRESULT RecordingEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CHAR) Recorder::Log().push_back(Seen(hwnd, msg, wParam, 0));
  return CallWindowProc(editProc, hwnd, msg, wParam, lParam);
}

TEST_F(EditTest, TheOwnerSeesTheCharacterBeforeTheChangeItMakes) {
  const HWND e = Focused();
  editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(e, GWL_WNDPROC, reinterpret_cast<LPARAM>(RecordingEditProc)));
  driver.Type("q");
  driver.RunUntilIdle();
  // Builds the WM_COMMAND the parent should get: id and code packed in wParam, the edit's handle
  // in lParam.
  const auto note = [&](WORD code) { return Seen(top, WM_COMMAND, MAKEWPARAM(EditId, code), static_cast<LPARAM>(e)); };
  EXPECT_EQ(Recorder::Log(), (std::vector<Seen>{Seen(e, WM_CHAR, 'q', 0), note(EN_UPDATE), note(EN_CHANGE)}));
}

TEST_F(EditTest, TheProgramsTextNotifiesAChangeButIsNoUserModification) {
  const HWND e = Focused();
  driver.Type("x");
  driver.RunUntilIdle();
  // The typed "x" has set the modified flag and left something to undo, so the checks below prove
  // that SetWindowText resets both. Clearing drops only its notifications.
  recorder.Clear();
  SetWindowText(e, "Hello");
  EXPECT_EQ(Notes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(GetWindowText(e), "Hello");
  EXPECT_EQ(GetWindowTextLength(e), 5);
  char buffer[4];
  // The size of 4 counts the terminating zero, so three characters are copied and 3 is returned.
  EXPECT_EQ(GetWindowText(e, buffer, 4), 3);
  EXPECT_STREQ(buffer, "Hel");
  EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  // Line breaks given by the program stay, so its text comes back whole.
  SetWindowText(e, "two\r\nlines");
  EXPECT_EQ(GetWindowText(e), "two\r\nlines");
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
  // The text given at creation is there without a word to the parent.
  recorder.Clear();
  // This edit has the same id as the first, so a notification sent during its creation would show
  // up in Notes.
  const HWND other = Make(ES_AUTOHSCROLL, "Made");
  EXPECT_EQ(GetWindowText(other), "Made");
  EXPECT_TRUE(Notes().empty());
}

TEST_F(EditTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
  // The start is given as Select takes it, anchor first, while sel is what Sel returns, lower
  // position first. A case can thus start from a backward selection.
  struct Case {
    const char* what;
    std::pair<int, int> start;  // anchor, caret
    std::vector<std::pair<int, uint8_t>> keys;
    std::pair<int, int> sel;
  };
  // The text has 13 characters, with words starting at 0, 4 and 8. The start {6, 2} has its caret
  // at 2, yet Right goes to 6: it collapses to the selection's upper end instead of stepping from
  // the caret. Up, Up, Down from 5 passes 4 and 3 and ends at 4.
  const std::vector<Case> cases = {
      {"Home", {9, 9}, {{VK_HOME, 0}}, {0, 0}},
      {"End", {2, 2}, {{VK_END, 0}}, {13, 13}},
      {"Shift+End from Home", {4, 4}, {{VK_HOME, 0}, {VK_END, ModShift}}, {0, 13}},
      {"Ctrl+Right to the next word", {0, 0}, {{VK_RIGHT, ModCtrl}}, {4, 4}},
      {"Ctrl+Left to the word's start", {13, 13}, {{VK_LEFT, ModCtrl}}, {8, 8}},
      {"Ctrl+Shift+Left selects words",
       {13, 13},
       {{VK_LEFT, ModCtrl | ModShift}, {VK_LEFT, ModCtrl | ModShift}},
       {4, 13}},
      {"Shift+Left twice", {13, 13}, {{VK_LEFT, ModShift}, {VK_LEFT, ModShift}}, {11, 13}},
      {"Left leaves a selection at its start", {2, 6}, {{VK_LEFT, 0}}, {2, 2}},
      {"Right leaves a selection at its end", {6, 2}, {{VK_RIGHT, 0}}, {6, 6}},
      {"Up and Down move like Left and Right", {5, 5}, {{VK_UP, 0}, {VK_UP, 0}, {VK_DOWN, 0}}, {4, 4}},
      {"Right stops at the end", {13, 13}, {{VK_RIGHT, 0}}, {13, 13}},
  };
  const HWND e = Focused(ES_AUTOHSCROLL, "one two three");
  for (const Case& c : cases) {
    Select(e, c.start.first, c.start.second);
    // The empty list presses nothing and just runs the queue, so the new selection has settled
    // before the keys of the case arrive.
    Keys(std::initializer_list<std::pair<int, uint8_t>>{});
    for (auto [vk, mods] : c.keys) driver.PressKey(vk, mods);
    driver.RunUntilIdle();
    EXPECT_EQ(Sel(e), c.sel) << c.what;
  }
  EXPECT_EQ(GetWindowText(e), "one two three");
  EXPECT_TRUE(Notes().empty());
}

TEST_F(EditTest, BackspaceAndDeleteTakeACharacterOrTheSelection) {
  const HWND e = Focused(ES_AUTOHSCROLL, "abcdef");
  Select(e, 2, 2);
  Keys({{VK_BACK, 0}});
  EXPECT_EQ(GetWindowText(e), "acdef");
  // Backspace at 2 took the "b" and left the caret at 1, so Delete now takes the "c" after it.
  Keys({{VK_DELETE, 0}});
  EXPECT_EQ(GetWindowText(e), "adef");
  Select(e, 1, 3);
  Keys({{VK_BACK, 0}});
  EXPECT_EQ(GetWindowText(e), "af");
  // Backspace at the start and Delete at the end have nothing to take. They must not notify
  // either: the list below holds three pairs, one for each real change above.
  Keys({{VK_HOME, 0}, {VK_BACK, 0}, {VK_END, 0}, {VK_DELETE, 0}});
  EXPECT_EQ(GetWindowText(e), "af");
  EXPECT_EQ(Notes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditTest, TheProgramSelectsAndReplacesTheSelection) {
  const HWND e = Focused(ES_AUTOHSCROLL, "Hello world");
  Select(e, 0, -1);
  EXPECT_EQ(Sel(e), std::make_pair(0, 11));
  // Without pointers the positions come back packed in the result, start in the low word and end
  // in the high word.
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 11)));
  Select(e, 8, 3);
  EXPECT_EQ(Sel(e), std::make_pair(3, 8));
  // A position past the end is cut to the text's length, here from 100 to 11.
  Select(e, 4, 100);
  EXPECT_EQ(Sel(e), std::make_pair(4, 11));
  Select(e, -1, 0);
  EXPECT_EQ(Sel(e), std::make_pair(11, 11));
  Select(e, 6, 11);
  SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("there"));
  EXPECT_EQ(GetWindowText(e), "Hello there");
  EXPECT_EQ(Sel(e), std::make_pair(11, 11));
  EXPECT_EQ(Notes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
  // Undo brings "world" back and selects it, so the range is 6 to 11 again and the next
  // replacement falls on that word.
  EXPECT_TRUE(SendMessage(e, EM_UNDO, 0, 0));
  EXPECT_EQ(GetWindowText(e), "Hello world");
  EXPECT_EQ(Sel(e), std::make_pair(6, 11));
  // With FALSE the replacement cannot be undone, and the undo state held until now is gone too. It
  // leaves "Hello !" with the caret at 7, where the text of the last step goes in.
  SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
  SendMessage(e, EM_SETMODIFY, FALSE, 0);
  EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
  // Line breaks end the text of a single-line edit.
  SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(" and\r\nmore"));
  EXPECT_EQ(GetWindowText(e), "Hello ! and");
}

TEST_F(EditTest, AtItsLimitAnEditRefusesMoreAndSaysSo) {
  const HWND e = Focused();
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  driver.Type("abcdefg");
  driver.RunUntilIdle();
  EXPECT_EQ(GetWindowText(e), "abcde");
  std::vector<WORD> expected;
  // Five characters fit, each with its pair. The "f" and the "g" are refused one by one, so
  // EN_MAXTEXT comes twice and without EN_UPDATE or EN_CHANGE.
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), {EN_UPDATE, EN_CHANGE});
  expected.insert(expected.end(), {EN_MAXTEXT, EN_MAXTEXT});
  EXPECT_EQ(Notes(), expected);
  // Typing over a selection still fits.
  Select(e, 1, 3);
  driver.Type("Z");
  driver.RunUntilIdle();
  // The room is reckoned after the selection is gone: 5 characters less the 2 selected plus 1
  // typed makes 4, under the limit of 5.
  EXPECT_EQ(GetWindowText(e), "aZde");
  // The program's text is not held to the limit.
  SetWindowText(e, "longer than five");
  EXPECT_EQ(GetWindowText(e), "longer than five");
}

TEST_F(EditTest, PastingMoreThanTheLimitKeepsWhatFits) {
  const HWND e = Focused(ES_AUTOHSCROLL, "ab");
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  Select(e, 2, 2);
  PutOnClipboard(top, "123456789");
  recorder.Clear();
  Keys({{'V', ModCtrl}});
  EXPECT_EQ(GetWindowText(e), "ab123");
  // Two of the five places are taken, so "123" goes in and the rest is dropped. The refusal is
  // told once for the whole paste, before the pair for the part that fitted.
  EXPECT_EQ(Notes(), (std::vector<WORD>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(Sel(e), std::make_pair(5, 5));
}

TEST_F(EditTest, CutCopyPasteAndClearGoThroughTheClipboard) {
  const HWND e = Focused(ES_AUTOHSCROLL, "one two");
  Select(e, 0, 3);
  Keys({{'C', ModCtrl}});
  EXPECT_EQ(Clipboard(top), "one");
  Keys({{VK_END, 0}, {'V', ModCtrl}});
  EXPECT_EQ(GetWindowText(e), "one twoone");
  // Positions 3 to 7 of "one twoone" hold " two"; the leading blank makes it easy to tell from the
  // "one" copied earlier.
  Select(e, 3, 7);
  Keys({{'X', ModCtrl}});
  EXPECT_EQ(GetWindowText(e), "oneone");
  EXPECT_EQ(Clipboard(top), " two");
  Keys({{VK_HOME, 0}, {VK_INSERT, ModShift}});
  EXPECT_EQ(GetWindowText(e), " twooneone");
  Select(e, 0, 4);
  // The older key pairs: Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert, used above,
  // pastes.
  Keys({{VK_INSERT, ModCtrl}, {VK_DELETE, ModShift}});
  EXPECT_EQ(GetWindowText(e), "oneone");
  EXPECT_EQ(Clipboard(top), " two");
  Select(e, 0, 3);
  // WM_CLEAR deletes without touching the clipboard, so the paste that follows still brings " two"
  // and not the deleted "one".
  SendMessage(e, WM_CLEAR, 0, 0);
  EXPECT_EQ(GetWindowText(e), "one");
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(e), " twoone");
  Select(e, 0, 4);
  SendMessage(e, WM_CUT, 0, 0);
  SendMessage(e, WM_COPY, 0, 0);  // nothing selected: the clipboard keeps its text
  EXPECT_EQ(Clipboard(top), " two");
  EXPECT_EQ(GetWindowText(e), "one");
}

TEST_F(EditTest, UndoTakesBackTheLastChangeAndUndoingAgainRedoesIt) {
  const HWND e = Focused(ES_AUTOHSCROLL, "start ");
  Keys({{VK_END, 0}});
  driver.Type("abc");
  driver.RunUntilIdle();
  // The three typed characters form one undo step, so a single Ctrl+Z removes "abc" together.
  Keys({{'Z', ModCtrl}});
  EXPECT_EQ(GetWindowText(e), "start ");
  Keys({{'Z', ModCtrl}});
  EXPECT_EQ(GetWindowText(e), "start abc");
  Select(e, 0, 6);
  Keys({{VK_DELETE, 0}});
  EXPECT_EQ(GetWindowText(e), "abc");
  SendMessage(e, EM_UNDO, 0, 0);
  EXPECT_EQ(GetWindowText(e), "start abc");
  // Alt+Backspace does the same as Ctrl+Z. The message before it had undone the deletion, so this
  // one carries it out again and the next takes it back.
  Keys({{VK_BACK, ModAlt}});
  EXPECT_EQ(GetWindowText(e), "abc");
  Keys({{VK_BACK, ModAlt}});
  EXPECT_EQ(GetWindowText(e), "start abc");
  SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
  // With the buffer emptied, undo returns FALSE and leaves the text as it is.
  EXPECT_FALSE(SendMessage(e, EM_UNDO, 0, 0));
  EXPECT_EQ(GetWindowText(e), "start abc");
}

TEST_F(EditTest, StylesShapeWhatGoesIn) {
  struct Case {
    DWORD style;
    const char* typed;  // UTF-8, as the display types it
    const char* text;   // Windows-1252
    int beeps;
  };
  // The accented letter shows that case is changed by the code page and not just for ASCII: 0xE9
  // and 0xC9 are its small and capital forms in Windows-1252. A read-only edit beeps for each of
  // the three refused characters.
  const Case cases[] = {
      {ES_UPPERCASE, "ab\xC3\xA9z", "AB\xC9Z", 0},
      {ES_LOWERCASE, "AB\xC3\x89Z", "ab\xE9z", 0},
      {ES_READONLY, "abc", "", 3},
  };
  for (const Case& c : cases) {
    const HWND e = Focused(ES_AUTOHSCROLL | c.style);
    // The display's count runs on through the cases, so each one compares with its own starting
    // value.
    const int beeps = driver.Display().BeepCount();
    driver.Type(c.typed);
    driver.RunUntilIdle();
    EXPECT_EQ(GetWindowText(e), c.text) << c.style;
    EXPECT_EQ(driver.Display().BeepCount() - beeps, c.beeps) << c.style;
    DestroyWindow(e);
  }
  // A read-only edit still selects and copies.
  const HWND e = Focused(ES_AUTOHSCROLL | ES_READONLY, "fixed");
  // The order matters: the copy comes first, then Backspace tries to delete the same selection and
  // must leave it.
  Keys({{VK_END, ModShift}, {'C', ModCtrl}, {VK_BACK, 0}});
  EXPECT_EQ(Clipboard(top), "fixed");
  EXPECT_EQ(GetWindowText(e), "fixed");
}

TEST_F(EditTest, APasswordShowsStarsAndIsNotCopied) {
  // A narrow and a wide letter are chosen so that drawing or measuring the hidden text would put
  // the stars elsewhere than in the plain "**" edit of equal size.
  const HWND secret = Make(ES_AUTOHSCROLL | ES_PASSWORD, "iW", RECT{10, 10, 110, 34});
  const HWND stars = Make(ES_AUTOHSCROLL, "**", RECT{10, 50, 110, 74});
  EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_EQ(GetWindowText(secret), "iW");
  driver.RunUntilIdle();
  const RECT a = ScreenRect(secret), b = ScreenRect(stars);
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      ASSERT_EQ(driver.PixelAt(a.left + x, a.top + y), driver.PixelAt(b.left + x, b.top + y)) << x << "," << y;
  // Known text goes on the clipboard first, so a refused copy can be told from one that merely
  // emptied it.
  PutOnClipboard(top, "before");
  SetFocus(secret);
  Select(secret, 0, -1);
  SendMessage(secret, WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard(top), "before");
}

TEST_F(EditTest, WithoutAutomaticScrollingTheTextStaysInsideTheWindow) {
  const HWND e = Make(0, "", RECT{10, 10, 60, 34});
  SetFocus(e);
  recorder.Watch({WM_COMMAND});
  driver.Type("mmmmmmmmmmmmmmmmmmmm");
  driver.RunUntilIdle();
  const std::string text = GetWindowText(e);
  EXPECT_GT(text.size(), 0u);
  // How many fit depends on the font, so the test asks only that some of the 20 characters went in
  // and some did not.
  EXPECT_LT(text.size(), 20u);
  const std::vector<WORD> notes = Notes();
  EXPECT_EQ(notes.back(), EN_MAXTEXT);
}

TEST_F(EditTest, TheCaretStaysInSightAsTextScrolls) {
  const HWND e = Make(ES_AUTOHSCROLL, "", RECT{10, 10, 80, 34});
  SetFocus(e);
  driver.Type("a long line that is far wider than the edit");
  driver.RunUntilIdle();
  RECT client;
  GetClientRect(e, &client);
  POINT caret;
  GetCaretPos(&caret);
  // The caret position is in client coordinates, so lying between 0 and the client's right edge
  // means it is in view after scrolling.
  EXPECT_GT(caret.x, 0);
  EXPECT_LT(caret.x, client.right);
  Keys({{VK_HOME, 0}});
  GetCaretPos(&caret);
  EXPECT_LE(caret.x, 4);
}

TEST_F(EditTest, TheMouseSetsTheCaretDragsSelectionsAndDoubleClicksWords) {
  const HWND e = Make(ES_AUTOHSCROLL, "alpha beta gamma", RECT{10, 10, 310, 34});
  // Where each character starts, from the caret the keyboard puts there.
  SetFocus(e);
  recorder.Watch({WM_COMMAND});
  std::vector<int> xs;
  // The text has 16 characters, so 17 positions are measured, the last behind the final one.
  // Clicks aimed with these values do not depend on the widths of the font.
  for (int i = 0; i <= 16; ++i) {
    Select(e, i, i);
    POINT p;
    GetCaretPos(&p);
    xs.push_back(p.x);
  }
  Select(e, 0, 0);
  // One pixel right of where character 6 starts is still nearest to its left edge, so the caret
  // lands before it.
  driver.ClickClient(e, xs[6] + 1, 10);
  driver.RunUntilIdle();
  EXPECT_EQ(Sel(e), std::make_pair(6, 6));
  // Shift keeps the anchor of the previous click at 6 and moves just the caret to 10.
  driver.ClickClient(e, xs[10] + 1, 10, ButtonLeft, ModShift);
  driver.RunUntilIdle();
  EXPECT_EQ(Sel(e), std::make_pair(6, 10));
  driver.Drag(Driver::ScreenPoint(e, xs[2], 10), Driver::ScreenPoint(e, xs[13], 10));
  driver.RunUntilIdle();
  EXPECT_EQ(Sel(e), std::make_pair(2, 13));
  EXPECT_EQ(GetCapture(), 0u);
  // Time must pass here, or the drag's press could count with the first press below as a double
  // click.
  driver.AdvanceTime(1000);
  driver.DoubleClick(Driver::ScreenPoint(e, xs[8], 10).x, Driver::ScreenPoint(e, xs[8], 10).y);
  driver.RunUntilIdle();
  // Position 8 lies in "beta", which spans 6 to 10. The blank after the word is not taken along.
  EXPECT_EQ(Sel(e), std::make_pair(6, 10));
  EXPECT_TRUE(Notes().empty());
}

TEST_F(EditTest, FocusComingAndGoingIsTold) {
  const HWND e = Make();
  const HWND other = Make(ES_AUTOHSCROLL, "", RECT{10, 50, 110, 74});
  recorder.Watch({WM_COMMAND});
  SetFocus(e);
  SetFocus(other);
  const std::vector<Seen> log = Recorder::Only(WM_COMMAND);
  // The messages are sent while SetFocus runs, so the queue need not be run first. The edit losing
  // the focus speaks before the one gaining it.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], Seen(top, WM_COMMAND, MAKEWPARAM(EditId, EN_SETFOCUS), static_cast<LPARAM>(e)));
  EXPECT_EQ(log[1], Seen(top, WM_COMMAND, MAKEWPARAM(EditId, EN_KILLFOCUS), static_cast<LPARAM>(e)));
  EXPECT_EQ(log[2], Seen(top, WM_COMMAND, MAKEWPARAM(EditId, EN_SETFOCUS), static_cast<LPARAM>(other)));
  EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, TheLookFollowsTheStyleTheStateAndTheSwitch) {
  using namespace gdi;
  const HWND plain = Make(ES_AUTOHSCROLL, "Text", RECT{10, 10, 110, 34});
  const HWND sunken = Make(ES_AUTOHSCROLL, "Text", RECT{10, 50, 110, 74}, WS_EX_CTL3D);
  const HWND disabled = Make(ES_AUTOHSCROLL, "Text", RECT{10, 90, 110, 114});
  const HWND selected = Make(ES_AUTOHSCROLL, "Text", RECT{10, 130, 110, 154});
  EnableWindow(disabled, FALSE);
  SetFocus(selected);
  Select(selected, 0, -1);
  driver.RunUntilIdle();
  // Coordinates count from the window's top left corner, border included, so (0, 0) is a frame
  // pixel. The mask drops the unused top byte.
  auto pixel = [&](HWND e, int x, int y) {
    const RECT r = ScreenRect(e);
    return driver.PixelAt(r.left + x, r.top + y) & 0xFFFFFF;
  };
  auto rgb = [](COLORREF c) {
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  EXPECT_EQ(pixel(plain, 0, 0), rgb(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(pixel(plain, 1, 1), rgb(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(pixel(sunken, 0, 0), rgb(GetSysColor(COLOR_BTNSHADOW)));
  // The last pixel of a 100 by 24 window is at (99, 23): the 3D edge is dark at the top left and
  // light at the bottom right.
  EXPECT_EQ(pixel(sunken, 99, 23), rgb(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_GT(CountPixels(plain, GetSysColor(COLOR_WINDOWTEXT)), 40);
  EXPECT_GT(CountPixels(disabled, GetSysColor(COLOR_GRAYTEXT)), 0);
  // Black only in the frame: no text in the window-text colour.
  EXPECT_EQ(CountPixels(disabled, GetSysColor(COLOR_WINDOWTEXT)), 2 * (100 + 24) - 4);
  EXPECT_GT(CountPixels(selected, GetSysColor(COLOR_HIGHLIGHT)), 40);
  // The selection hides while the focus is elsewhere, unless asked to stay.
  const HWND kept = Make(ES_AUTOHSCROLL | ES_NOHIDESEL, "Text", RECT{10, 170, 110, 194});
  Select(kept, 0, -1);
  // The focus leaves the selected edit for the plain one. The kept edit never had it, so its
  // highlight comes from ES_NOHIDESEL alone.
  SetFocus(plain);
  driver.RunUntilIdle();
  EXPECT_EQ(CountPixels(selected, GetSysColor(COLOR_HIGHLIGHT)), 0);
  EXPECT_GT(CountPixels(kept, GetSysColor(COLOR_HIGHLIGHT)), 40);
}

TEST_F(EditTest, HeldOutsideWhileSelectingTheTextGoesOnScrolling) {
  const HWND e = Make(ES_AUTOHSCROLL, "", RECT{10, 10, 110, 34});
  SetWindowText(e, "a text much longer than the few characters the edit can show at once");
  driver.Drag(Driver::ScreenPoint(e, 5, 10), Driver::ScreenPoint(e, 50, 10));
  driver.RunUntilIdle();
  driver.MoveTo(Driver::ScreenPoint(e, 5, 10).x, Driver::ScreenPoint(e, 5, 10).y);
  // The button stays down from here, so the edit keeps the capture and goes on hearing the mouse
  // beyond its border.
  driver.Press();
  const POINT outside = Driver::ScreenPoint(e, 140, 10);
  driver.MoveTo(outside.x, outside.y, 0);
  driver.RunUntilIdle();
  const int first = Sel(e).second;
  // The mouse does not move during this time, so a selection that grows further is driven by time
  // passing and not by mouse messages.
  driver.RunFor(1000);
  const int later = Sel(e).second;
  driver.Release();
  driver.RunUntilIdle();
  EXPECT_GT(later, first);
  EXPECT_EQ(Sel(e).first, 0);
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(EditTest, DraggingAfterADoubleClickSelectsWholeWords) {
  const HWND e = Make(ES_AUTOHSCROLL, "alpha beta gamma", RECT{10, 10, 310, 34});
  SetFocus(e);
  // Positions 7 and 13 lie inside "beta" and "gamma", so a selection by characters would end
  // there. By whole words it must widen to 6 and 16.
  Select(e, 7, 7);
  POINT beta;
  GetCaretPos(&beta);
  Select(e, 13, 13);
  POINT gamma;
  GetCaretPos(&gamma);
  const POINT at = Driver::ScreenPoint(e, beta.x, 10);
  // This click and the press after it at the same point make a double click whose button is still
  // held, which starts the selection by words.
  driver.Click(at.x, at.y);
  driver.Press();
  const POINT to = Driver::ScreenPoint(e, gamma.x, 10);
  driver.MoveTo(to.x, to.y);
  driver.Release();
  driver.RunUntilIdle();
  EXPECT_EQ(Sel(e), std::make_pair(6, 16));
}

LRESULT (*parentProc)(HWND, UINT, WPARAM, LPARAM) = nullptr;
HBRUSH parentBrush = 0;
// For an edit's WM_CTLCOLOR the parent sets the text colour on the device context in wParam and
// returns the brush for the background. Other messages go on to the former procedure, so top
// otherwise behaves as before.
LRESULT ColouringParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CTLCOLOR && CtlColorKind(lParam) == CTLCOLOR_EDIT) {
    gdi::SetTextColor(static_cast<HDC>(wParam), RGB(0, 0, 255));
    return static_cast<LRESULT>(parentBrush);
  }
  return CallWindowProc(parentProc, hwnd, msg, wParam, lParam);
}

TEST_F(EditTest, ColoursComeFromTheParentAndTheFontFromWmSetFont) {
  parentBrush = gdi::CreateSolidBrush(RGB(255, 255, 0));
  parentProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtr(top, GWL_WNDPROC, reinterpret_cast<LPARAM>(ColouringParentProc)));
  // The parent's procedure is already replaced, so the very first painting asks for these colours.
  const HWND e = Make(ES_AUTOHSCROLL, "Coloured", RECT{10, 10, 150, 50});
  driver.RunUntilIdle();
  EXPECT_GT(CountPixels(e, RGB(255, 255, 0)), 1000);
  EXPECT_GT(CountPixels(e, RGB(0, 0, 255)), 20);
  // Zero means that no font was set and the edit draws with its default.
  EXPECT_EQ(SendMessage(e, WM_GETFONT, 0, 0), 0);
  const int before = CountPixels(e, RGB(0, 0, 255));
  const HFONT big = gdi::CreateFont(-24, 0, 0, 0, gdi::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SendMessage(e, WM_SETFONT, big, TRUE);
  driver.RunUntilIdle();
  EXPECT_EQ(static_cast<HFONT>(SendMessage(e, WM_GETFONT, 0, 0)), big);
  EXPECT_NE(CountPixels(e, RGB(0, 0, 255)), before);
  SetFocus(e);
  Select(e, 1, 1);
  POINT one;
  GetCaretPos(&one);
  Select(e, 2, 2);
  POINT two;
  GetCaretPos(&two);
  EXPECT_GE(two.x - one.x, 9);  // a "o" of the big font
  // The former procedure goes back before the brush is deleted, so no later painting can be handed
  // a dead brush. The edit is destroyed before the font it uses.
  SetWindowLongPtr(top, GWL_WNDPROC, reinterpret_cast<LPARAM>(parentProc));
  DestroyWindow(e);
  gdi::DeleteObject(big);
  gdi::DeleteObject(parentBrush);
}

TEST_F(EditTest, MessagesWithNonsenseParametersChangeNothingAndCrashNothing) {
  const HWND e = Focused(ES_AUTOHSCROLL, "safe");
  const HWND multi = Make(ES_MULTILINE | ES_AUTOVSCROLL, "two\r\nlines");
  // Both kinds of edit get the same messages: null pointers, positions and scroll amounts at the
  // ends of their range, an unknown scroll code and a handle that is no font.
  for (HWND h : {e, multi}) {
    SendMessage(h, WM_GETTEXT, 10, 0);
    SendMessage(h, WM_GETTEXT, 0, 0);
    SendMessage(h, EM_REPLACESEL, TRUE, 0);
    SendMessage(h, EM_GETLINE, 0, 0);
    SendMessage(h, EM_GETRECT, 0, 0);
    SendMessage(h, EM_SETTABSTOPS, 4, 0);
    SendMessage(h, EM_LINESCROLL, static_cast<WPARAM>(INT32_MAX), INT32_MAX);
    SendMessage(h, EM_LINESCROLL, static_cast<WPARAM>(INT32_MIN), INT32_MIN);
    SendMessage(h, EM_SETSEL, static_cast<WPARAM>(-5), INT64_MAX);
    SendMessage(h, EM_LINEFROMCHAR, static_cast<WPARAM>(INT64_MAX), 0);
    SendMessage(h, EM_LINELENGTH, static_cast<WPARAM>(INT64_MAX), 0);
    SendMessage(h, WM_VSCROLL, 999, 0);
    SendMessage(h, WM_SETFONT, 0xDEAD, TRUE);
    const RECT inverted{50, 50, 10, 10};
    SendMessage(h, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&inverted));
    // Painting and layout run here with the inverted rectangle still in force, before the null
    // pointer below puts the default one back.
    driver.RunUntilIdle();
    SendMessage(h, EM_SETRECT, 0, 0);
  }
  EXPECT_EQ(GetWindowText(e), "safe");
  EXPECT_EQ(GetWindowText(multi), "two\r\nlines");
}

}  // namespace
}  // namespace brevan::win
