/*
 * Puts live list box windows through messages and simulated mouse and keyboard input, then checks
 * selection, scrolling, layout, notifications and painted pixels. The fixture gives each test its
 * own Driver and ListHost; lists are created as children of the host window. What a list reports
 * goes to the host's window procedure, which appends it to host.events, so tests clear that vector
 * just before an action whose reports they want to see alone. SendMessage answers directly, while
 * simulated input has to be followed by driver.RunUntilIdle() before its results are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listhost.h"
#include "platform/display/keys.h"
#include "platform/gdi/syscolors.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::ListHost;

// Only the pointer travels, so the text must live through the call. A temporary's c_str() written
// inside the SendMessage expression does, since the temporary lasts to the end of the full
// expression.
LPARAM Str(const char* s) { return reinterpret_cast<LPARAM>(s); }

// LB_GETTEXT carries no buffer size, so texts read through here must fit 256 bytes with their
// terminator.
std::string TextAt(HWND list, int index) {
  char buffer[256] = {};
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::vector<std::string> Texts(HWND list) {
  std::vector<std::string> out;
  const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) out.push_back(TextAt(list, i));
  return out;
}

// In a list without LBS_SORT the items get indexes 0, 1, 2 and so on in the order given; the tests
// rely on that for their expected indexes.
void Fill(HWND list, std::initializer_list<const char*> items) {
  for (const char* item : items) SendMessage(list, LB_ADDSTRING, 0, Str(item));
}

struct ListBoxTest : ::testing::Test {
  // Declared before host, so it is constructed first and destroyed last: the host creates a window
  // in its constructor and destroys it in its destructor, both within the driver's lifetime.
  Driver driver;
  ListHost host;
  // The rectangle is in the host's client coordinates. Lists made here all get Child's default id
  // 100, and host.Codes() does not separate senders, so a test with two lists sees their
  // notifications in one sequence.
  HWND Make(DWORD style = LBS_NOTIFY | WS_VSCROLL | WS_BORDER, RECT r = RECT{10, 10, 160, 110}) {
    return host.Child(ListBoxClassName, style, r);
  }
  // Asks for item 0's height, which stands for the whole list only when the rows are equally high.
  int ItemHeight(HWND list) { return static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)); }
  // Clicks the middle of an item's row.
  void ClickItem(HWND list, int index, uint8_t modifiers = 0) {
    driver.AdvanceTime(1000);  // never a double click
    RECT r;
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // The rectangle is in client coordinates and follows the scrolling, so the item has to be in
    // view for the click to land on it.
    driver.ClickClient(list, 20, (r.top + r.bottom) / 2, ButtonLeft, modifiers);
    driver.RunUntilIdle();
  }
};

TEST_F(ListBoxTest, SortedAndUnsortedAdditionAndInsertion) {
  const HWND sorted = Make(LBS_SORT);
  for (const char* s : {"pear", "Apple", "banana", "apple", "\xC9tude", "cherry"}) SendMessage(sorted, LB_ADDSTRING, 0, Str(s));
  // Case does not separate the two apples from each other by other words, and the text starting
  // with byte 0xC9 goes after "pear", not among the words with a plain e.
  EXPECT_EQ(Texts(sorted), (std::vector<std::string>{"Apple", "apple", "banana", "cherry", "pear", "\xC9tude"}));
  // Indexes 0 and 1 hold the two apples and "b" sorts before "banana", which gives 2.
  EXPECT_EQ(SendMessage(sorted, LB_ADDSTRING, 0, Str("b")), 2) << "the index it went to";
  // Insertion goes where it is told, sorted or not.
  EXPECT_EQ(SendMessage(sorted, LB_INSERTSTRING, 0, Str("zzz")), 0);
  const HWND plain = Make(0);
  Fill(plain, {"one", "two"});
  EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 1, Str("between")), 1);
  // -1 appends: three items are there, so the new one gets index 3. An index past the end, such as
  // 9 with four items, is refused and not clamped, and the text comparison below shows that
  // nothing was added.
  EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, static_cast<WPARAM>(-1), Str("last")), 3);
  EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 9, Str("beyond")), LB_ERR);
  EXPECT_EQ(Texts(plain), (std::vector<std::string>{"one", "between", "two", "last"}));
  EXPECT_EQ(SendMessage(plain, LB_GETTEXTLEN, 1, 0), 7);
}

TEST_F(ListBoxTest, IndexesOutOfRangeAnswerErrorAndChangeNothing) {
  const HWND list = Make();
  Fill(list, {"a", "b", "c"});
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SendMessage(list, LB_SETITEMDATA, 1, 77);
  // With three items, 3 is the first index past the end. The negative case is -2 because -1 has a
  // meaning of its own for some of these messages, as LB_SETCURSEL shows further down.
  for (int bad : {3, 100, -2}) {
    const auto w = static_cast<WPARAM>(bad);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, w, 0), LB_ERR) << bad;
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, w, Str("")), LB_ERR) << bad;
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, w, 0), LB_ERR) << bad;
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, w, 0), LB_ERR) << bad;
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, w, 0), LB_ERR) << bad;
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, w, 5), LB_ERR) << bad;
    EXPECT_EQ(SendMessage(list, LB_GETSEL, w, 0), LB_ERR) << bad;
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, w, 0), LB_ERR) << bad;
    RECT r;
    EXPECT_EQ(SendMessage(list, LB_GETITEMRECT, w, reinterpret_cast<LPARAM>(&r)), LB_ERR) << bad;
  }
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 77);
  // Single-selection lists have no selection state to set or count.
  EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), LB_ERR);
  // -1 takes the selection away and still answers LB_ERR.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, DeletingTheSelectedItemLeavesNoSelectionAndOthersShift) {
  const HWND list = Make();
  Fill(list, {"a", "b", "c", "d"});
  SendMessage(list, LB_SETCURSEL, 2, 0);
  // The selection sticks to the item, not to the index: "c" is selected at 2 and becomes 1 once
  // "a" is gone. Deleting index 1 then removes "c" itself, and "d", which slides into its place,
  // does not inherit the selection.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3) << "answers the count left";
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "the selected item moved up with the others";
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "d"}));
  EXPECT_TRUE(host.Codes().empty()) << "deleting announces nothing";
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, ItemDataIsPointerWide) {
  const HWND list = Make();
  Fill(list, {"a"});
  // Needs 45 bits, so storing it in a 32-bit field anywhere on the way would change the value read
  // back.
  const auto wide = static_cast<LPARAM>(0x123456789ABCLL);
  SendMessage(list, LB_SETITEMDATA, 0, wide);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), wide);
}

TEST_F(ListBoxTest, WhatTheUserDoesNotifiesAndWhatTheProgramDoesDoesNot) {
  const HWND list = Make();
  Fill(list, {"alpha", "beta", "gamma", "delta"});
  SendMessage(list, LB_SETCURSEL, 1, 0);
  // Starting from -1 searches from the first item, and the prefix matches without regard to case,
  // so "GAM" selects "gamma" at index 2.
  SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), Str("GAM"));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(host.Codes().empty());

  // The steps share one list, and each starts from the selection the one before left, so adding or
  // moving a step changes what later ones must expect. For example, "g" goes from 0 to "gamma" at
  // 2, and "A" then passes "delta" and wraps to "alpha" at 0.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<WORD> codes;
    int selected;
  };
  const std::vector<Step> steps = {
      {"click on another item takes the focus and changes the selection", [&] { ClickItem(list, 0); },
       {LBN_SETFOCUS, LBN_SELCHANGE}, 0},
      {"click on the selected item changes nothing", [&] { ClickItem(list, 0); }, {}, 0},
      {"down arrow", [&] { driver.PressKey(VK_DOWN); }, {LBN_SELCHANGE}, 1},
      {"end", [&] { driver.PressKey(VK_END); }, {LBN_SELCHANGE}, 3},
      {"down at the end stays", [&] { driver.PressKey(VK_DOWN); }, {}, 3},
      {"home", [&] { driver.PressKey(VK_HOME); }, {LBN_SELCHANGE}, 0},
      {"type-ahead finds the next item with the letter", [&] { driver.Type("g"); }, {LBN_SELCHANGE}, 2},
      {"type-ahead wraps round", [&] { driver.Type("A"); }, {LBN_SELCHANGE}, 0},
      {"type-ahead without a match", [&] { driver.Type("x"); }, {}, 0},
  };
  for (const Step& step : steps) {
    // Without this the codes of earlier steps would be compared again.
    host.events.clear();
    step.act();
    driver.RunUntilIdle();
    EXPECT_EQ(host.Codes(), step.codes) << step.what;
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), step.selected) << step.what;
  }
  host.events.clear();
  RECT r;
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  const POINT at = Driver::ScreenPoint(list, 20, r.top + 2);
  // The steps ended on item 0, so the first click moves the selection to item 1 and reports it
  // before the double click is announced. The list already has the focus, hence no LBN_SETFOCUS.
  driver.DoubleClick(at.x, at.y);
  driver.RunUntilIdle();
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
  host.events.clear();
  // The focus change is sent, not queued, so the code can be read without running the driver
  // first.
  SetFocus(host.hwnd);
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, WithoutTheNotifyStyleOnlyFocusIsAnnounced) {
  const HWND list = Make(WS_VSCROLL);
  Fill(list, {"a", "b"});
  ClickItem(list, 1);
  driver.PressKey(VK_UP);
  driver.RunUntilIdle();
  // The click selected item 1 and the up arrow went back to 0; both changes happened, as the index
  // below shows, yet neither was announced.
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{LBN_SETFOCUS}));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionAndReleasingOutsideKeepsIt) {
  const HWND list = Make();
  Fill(list, {"a", "b", "c", "d"});
  const int h = ItemHeight(list);
  // Running until idle after every move lets the list handle that position before the pointer goes
  // on; the number of selection changes expected below depends on it.
  auto moveTo = [&](int x, int y) {
    const POINT p = Driver::ScreenPoint(list, x, y);
    driver.MoveTo(p.x, p.y);
    driver.RunUntilIdle();
  };
  moveTo(10, h / 2);
  driver.Press();
  moveTo(10, h + h / 2);
  moveTo(10, 2 * h + h / 2);
  moveTo(400, 2 * h + h / 2);  // off to the side, still on the row
  driver.Release();
  driver.RunUntilIdle();
  // One change each for the press on "a" and the drags to "b" and "c". The move sideways stays
  // level with "c" and adds none.
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetCapture(), 0u) << "released with the button";
}

TEST_F(ListBoxTest, HoldingTheButtonBelowTheListScrollsARowAtATime) {
  const HWND list = Make();
  for (int i = 0; i < 50; ++i) SendMessage(list, LB_ADDSTRING, 0, Str(std::to_string(100 + i).c_str()));
  RECT client;
  GetClientRect(list, &client);
  // Whole rows in view, so with the list unscrolled the last visible item is page - 1.
  const int page = client.Height() / ItemHeight(list);
  const POINT start = Driver::ScreenPoint(list, 10, 2);
  driver.MoveTo(start.x, start.y);
  driver.Press();
  driver.RunUntilIdle();
  // The list is 100 pixels high, which puts y = 200 well below it.
  const POINT below = Driver::ScreenPoint(list, 10, 200);
  driver.MoveTo(below.x, below.y);
  driver.RunUntilIdle();
  // The press selected item 0 with the top at 0. The move below selects the first hidden item,
  // index page, and brings it in by scrolling one row.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), page) << "one row past the edge, however far the pointer went";
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
  // The pointer rests here, so further scrolling comes from time passing alone. The top was 1, so
  // a value above 4 means at least four more rows.
  driver.RunFor(500);
  const LRESULT after = SendMessage(list, LB_GETTOPINDEX, 0, 0);
  EXPECT_GT(after, 4) << "the held button keeps scrolling";
  driver.Release();
  driver.RunUntilIdle();
  driver.RunFor(500);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), after) << "and stops with its release";

  // 120 is one wheel notch, and a negative amount scrolls down, here by three rows. The pointer is
  // still outside the list, which took the focus at the press.
  driver.Wheel(-120);
  driver.RunUntilIdle();
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), after + 3);
}

TEST_F(ListBoxTest, TheOwnerMayTakeKeysFirst) {
  const HWND list = Make(LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | WS_VSCROLL);
  Fill(list, {"a", "b", "c", "d", "e"});
  SendMessage(list, LB_SETCURSEL, 1, 0);
  // Gives the list the keyboard without a click, which would move the selection away from item 1.
  SetFocus(list);
  std::vector<std::pair<int, int>> asked;
  host.onKeyToItem = [&](UINT, int key, int caret) -> LRESULT {
    asked.emplace_back(key, caret);
    // For VK_DOWN the list must do nothing more. For VK_END the answer 3 differs from the last
    // index, 4, so the owner's choice can be told from the usual handling.
    if (key == VK_DOWN) return -2;  // taken
    if (key == VK_END) return 3;    // go there instead
    return -1;
  };
  struct Case {
    int vk;
    int selected;
  } cases[] = {{VK_DOWN, 1}, {VK_END, 3}, {VK_UP, 2}};
  for (const Case& c : cases) {
    driver.PressKey(c.vk);
    driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), c.selected) << c.vk;
  }
  // The caret passed is the one before the key acts: 1 for the down key, still 1 for End because
  // the down key was taken, then 3, from where the up key moves normally to 2.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{VK_DOWN, 1}, {VK_END, 1}, {VK_UP, 3}}));
}

TEST_F(ListBoxTest, AHorizontalExtentScrollsSideways) {
  const HWND list = Make(WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT);
  Fill(list, {"a wide item"});
  // The style was asked for at creation, but the list drops the bit while no extent exceeds its
  // width and sets it again once one does.
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL) << "nothing to scroll yet";
  SendMessage(list, LB_SETHORIZONTALEXTENT, 600, 0);
  EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), 600);
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL);
  RECT client, r;
  GetClientRect(list, &client);
  SendMessage(list, WM_HSCROLL, SB_PAGERIGHT, 0);
  SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // One page is the client width. The list is at most 150 wide, so a full page fits into the 600
  // of the extent without being cut short.
  EXPECT_EQ(r.left, -client.Width());
  EXPECT_EQ(r.Width(), 600);
  SendMessage(list, WM_HSCROLL, SB_RIGHT, 0);
  SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.right, client.right) << "no further than the extent";
}

TEST_F(ListBoxTest, MultipleAndExtendedSelection) {
  const HWND multi = Make(LBS_NOTIFY | LBS_MULTIPLESEL, RECT{10, 10, 160, 110});
  Fill(multi, {"a", "b", "c", "d", "e"});
  ClickItem(multi, 1);
  ClickItem(multi, 3);
  ClickItem(multi, 1);  // toggles back
  EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(multi, LB_GETSEL, 3, 0), 1);
  // The last click left the caret on item 1 although it deselected it. The down key moves only the
  // caret, to 2, and the space bar then toggles that item, so 2 and 3 end up selected.
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_SPACE);
  driver.RunUntilIdle();
  EXPECT_EQ(SendMessage(multi, LB_GETCARETINDEX, 0, 0), 2);
  int items[8] = {};
  // The wParam is the room in the array, counted in items; the answer is how many were written, in
  // ascending order.
  EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 2);
  EXPECT_EQ(items[1], 3);
  // An lParam of -1 applies the state to the whole list.
  SendMessage(multi, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 0);

  // Placed beside the first list, without overlap, so that clicks reach the one they are meant
  // for.
  const HWND extended = Make(LBS_NOTIFY | LBS_EXTENDEDSEL, RECT{170, 10, 320, 110});
  Fill(extended, {"a", "b", "c", "d", "e"});
  ClickItem(extended, 1);
  ClickItem(extended, 3, ModShift);
  // The plain click made item 1 the anchor, so the shifted click on 3 selects 1, 2 and 3. The
  // control click then takes out 2 and leaves 1 and 3.
  EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 3) << "from the anchor to the click";
  ClickItem(extended, 2, ModCtrl);
  EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 2) << "control toggles one item";
  EXPECT_EQ(SendMessage(extended, LB_GETSEL, 2, 0), 0);
  ClickItem(extended, 4);
  EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 1) << "a plain click selects only that item";
  // Item 4 is the anchor after the plain click. Two shifted steps move the caret to 2, which
  // selects 2, 3 and 4.
  driver.PressKey(VK_UP, ModShift);
  driver.PressKey(VK_UP, ModShift);
  driver.RunUntilIdle();
  EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 3);
  // The range is added to what is selected: 0 and 1 join 2, 3 and 4, making five.
  SendMessage(extended, LB_SELITEMRANGEEX, 0, 1);
  EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessage(extended, LB_SETCURSEL, 0, 0), LB_ERR) << "no single selection to set";
  host.events.clear();
  driver.PressKey(VK_END);
  driver.PressKey(VK_END);
  driver.PressKey(VK_END, ModShift);
  driver.RunUntilIdle();
  // The first End reduces five selected items to item 4 alone. The second finds that state already
  // there, and the shifted one spans from anchor 4 to 4, so only the first is reported.
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{LBN_SELCHANGE})) << "keys that change nothing announce nothing";
}

TEST_F(ListBoxTest, FindingIsCaseInsensitiveStartsAfterTheGivenItemAndWraps) {
  const HWND list = Make();
  Fill(list, {"Apple", "apricot", "Banana", "apple"});
  // The search begins at start + 1, so -1 begins at item 0. From 1, "AP" passes "Banana" and finds
  // index 3; from 3 it runs past the end and finds 0. An exact search needs the whole text, so
  // "appl" finds nothing.
  struct Case {
    int start;
    const char* text;
    bool exact;
    LRESULT found;
  } cases[] = {
      {-1, "ap", false, 0}, {0, "ap", false, 1}, {1, "AP", false, 3}, {3, "ap", false, 0},
      {-1, "apple", true, 0}, {0, "APPLE", true, 3}, {-1, "appl", true, LB_ERR}, {-1, "cherry", false, LB_ERR},
      {-1, "", false, 0},
  };
  for (const Case& c : cases) {
    const UINT msg = c.exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING;
    EXPECT_EQ(SendMessage(list, msg, static_cast<WPARAM>(c.start), Str(c.text)), c.found) << c.start << " " << c.text;
  }
}

TEST_F(ListBoxTest, TheScrollBarFollowsTheItemsAndScrollsThem) {
  const HWND list = Make();
  const int h = ItemHeight(list);
  for (int i = 0; i < 100; ++i) SendMessage(list, LB_ADDSTRING, 0, Str(std::to_string(1000 + i).c_str()));
  RECT client;
  GetClientRect(list, &client);
  const int rows = client.Height() / h;
  EXPECT_EQ(client.Height() % h, 0) << "whole rows";
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &info);
  // The range is given in item indexes, 0 to 99. With nPage rows visible, the highest position is
  // 99 - rows + 1, which is the 100 - rows expected after SB_BOTTOM.
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(static_cast<int>(info.nPage), rows);
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);

  SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), rows);
  SendMessage(list, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), rows - 1);
  SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 100 - rows);
  GetScrollInfo(list, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 100 - rows);
  // Selecting an item out of sight brings it into view.
  SendMessage(list, LB_SETCURSEL, 5, 0);
  // The list was scrolled to its end, so item 5 is approached from below and becomes the top row.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);
  SendMessage(list, LB_SETCURSEL, 50, 0);
  // Approached from above, the item stops as the last whole row: with 7 rows, item 50 gives a top
  // index of 44.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 50 - rows + 1);
  // The point lookup and the item rectangles agree with the scrolling.
  EXPECT_EQ(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, static_cast<WORD>(h + 1))),
            MAKELONG(static_cast<WORD>(50 - rows + 2), 0));
  // The high word tells whether the point was outside the client area; the low word holds an item
  // index.
  EXPECT_EQ(HIWORD(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, static_cast<WORD>(client.bottom + 5)))), 1);
  RECT r;
  SendMessage(list, LB_GETITEMRECT, 50, reinterpret_cast<LPARAM>(&r));
  // Item 50 is the bottom row, with rows - 1 rows above it.
  EXPECT_EQ(r.top, (rows - 1) * h);

  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL) << "nothing to scroll";
}

TEST_F(ListBoxTest, TheScrollBarStaysWhenAskedEvenWithNothingToScroll) {
  const HWND list = Make(WS_VSCROLL | LBS_DISABLENOSCROLL);
  Fill(list, {"one"});
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
  // Tells a dialog to leave arrow keys and characters to the list instead of using them for
  // navigation.
  EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, IntegralHeightUnlessAskedNot) {
  const HWND integral = Make(0, RECT{10, 10, 160, 110});
  const HWND free = Make(LBS_NOINTEGRALHEIGHT, RECT{170, 10, 320, 110});
  const int h = ItemHeight(integral);
  RECT a, b;
  GetClientRect(integral, &a);
  GetClientRect(free, &b);
  // Neither list has a border or a bar, so the client height starts from the full 100. It is
  // rounded down to whole rows: a height of 16 would give 96.
  EXPECT_EQ(a.Height(), (100 / h) * h);
  EXPECT_EQ(b.Height(), 100);
}

TEST_F(ListBoxTest, MultipleColumnsFlowDownThenAcross) {
  const HWND list = Make(LBS_NOTIFY | LBS_MULTICOLUMN | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 210, 110});
  const int h = ItemHeight(list);
  SendMessage(list, LB_SETCOLUMNWIDTH, 50, 0);
  for (int i = 0; i < 40; ++i) SendMessage(list, LB_ADDSTRING, 0, Str(std::to_string(10 + i).c_str()));
  RECT client;
  GetClientRect(list, &client);
  const int rows = client.Height() / h;
  RECT r;
  // With rows items to a column, index rows is the top of the second column and rows + 1 the item
  // under it: one column width of 50 across and one row down.
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(rows + 1), reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r, (RECT{50, h, 100, 2 * h}));
  SendMessage(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
  driver.PressKey(VK_RIGHT);
  driver.RunUntilIdle();
  // A step to the right keeps the row and changes the column, which adds rows to the index.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), rows);
  SendMessage(list, LB_SETCURSEL, 39, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0) % rows, 0) << "scrolled by whole columns";
  SendMessage(list, LB_GETITEMRECT, 39, reinterpret_cast<LPARAM>(&r));
  EXPECT_LE(r.right, client.right);
}

TEST_F(ListBoxTest, OwnerDrawnItemsGetAPreparedContextAndTheirHeights) {
  const HBRUSH yellow = gdi::CreateSolidBrush(RGB(255, 255, 0));
  // The host applies ctlText and ctlBack only when this brush is set; otherwise WM_CTLCOLOR falls
  // through to the default handling.
  host.ctlBrush = yellow;
  host.ctlBack = RGB(255, 255, 0);
  host.ctlText = RGB(0, 0, 128);
  // Has to be in place before the items are added, since the list asks for the heights through it.
  host.measure = [](int item) { return item == 1 ? 30 : 12; };
  const HWND list = Make(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY, RECT{10, 10, 160, 110});
  Fill(list, {"a", "b", "c"});
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 1, 0), 30);
  RECT r;
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  // Items 0 and 1 take 12 + 30 = 42 pixels, and item 2 ends 12 further down.
  EXPECT_EQ(r.top, 42);
  EXPECT_EQ(r.bottom, 54);
  SendMessage(list, LB_SETCURSEL, 1, 0);
  // Drops the requests made so far, so that the one full repaint below accounts for exactly three
  // draws.
  host.events.clear();
  InvalidateRect(list, nullptr, TRUE);
  driver.RunUntilIdle();
  const auto draws = host.Draws();
  ASSERT_EQ(draws.size(), 3u);
  for (const auto& d : draws) {
    const bool selected = d.item == 1;
    EXPECT_EQ(d.state & ODS_SELECTED, selected ? ODS_SELECTED : 0u) << d.item;
    // The colours were read from the device context when the request arrived, so this checks what
    // the list had set before asking: highlight colours for the selected item, the host's own for
    // the others.
    EXPECT_EQ(d.back, selected ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHT) : RGB(255, 255, 0)) << d.item;
    EXPECT_EQ(d.text, selected ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 128)) << d.item;
  }
  // r still holds item 2's rectangle; only its right edge is used, as the rows are equally wide.
  EXPECT_EQ(draws[1].rect, (RECT{0, 12, r.right, 42}));
  gdi::DeleteObject(yellow);
}

TEST_F(ListBoxTest, OwnerDrawnItemsWithoutStringsKeepTheirDataAndTellTheOwnerWhenTheyGo) {
  host.measure = [](int) { return 16; };
  const HWND list = Make(LBS_OWNERDRAWFIXED, RECT{10, 10, 160, 110});
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 16);
  // Without LBS_HASSTRINGS the lParam is the item's value itself, not a pointer to text, and
  // LB_FINDSTRING below looks for that value.
  SendMessage(list, LB_ADDSTRING, 0, 0x1111);
  SendMessage(list, LB_ADDSTRING, 0, 0x2222);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 0x2222);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 0x2222), 1);
  const HWND sorted = Make(LBS_OWNERDRAWFIXED | LBS_SORT, RECT{170, 10, 320, 110});
  // The list orders these by sending WM_COMPAREITEM, which the host answers by comparing the
  // values as numbers; equal ones are both kept.
  for (LPARAM data : {30, 10, 20, 10}) SendMessage(sorted, LB_ADDSTRING, 0, data);
  std::vector<LRESULT> order;
  for (int i = 0; i < 4; ++i) order.push_back(SendMessage(sorted, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  EXPECT_EQ(order, (std::vector<LRESULT>{10, 10, 20, 30})) << "sorted by the owner's comparison";
  host.events.clear();
  SendMessage(list, LB_DELETESTRING, 0, 0);
  DestroyWindow(list);
  std::vector<int> deleted;
  for (const auto& e : host.events)
    if (e.message == WM_DELETEITEM) deleted.push_back(e.item);
  // Deleting item 0 moves the other one to index 0, so destroying the list reports 0 again. The
  // sorted list still exists here and adds nothing.
  EXPECT_EQ(deleted, (std::vector<int>{0, 0})) << "the one deleted, then the one left when the list went";
}

TEST_F(ListBoxTest, TheThreeDimensionalLookSinksTheBorderAroundItsScrollBar) {
  const HWND plain = Make(WS_BORDER | WS_VSCROLL, RECT{10, 10, 110, 110});
  const HWND sunken = host.Child(ListBoxClassName, WS_BORDER | WS_VSCROLL, RECT{120, 10, 220, 110}, 101, WS_EX_CTL3D);
  // Twenty rows do not fit into 100 pixels, so the vertical bar appears; the width check at the
  // end needs it.
  for (HWND list : {plain, sunken})
    for (int i = 0; i < 20; ++i) SendMessage(list, LB_ADDSTRING, 0, Str("item"));
  driver.RunUntilIdle();
  // A COLORREF keeps red in its low byte, while the pixels read back have it in the high one:
  // RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
  auto xrgb = [](int index) {
    const COLORREF c = gdi::GetSysColor(index);
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  // Negative coordinates count from the right or bottom edge. Those edges are exclusive, so -1 is
  // the last pixel inside the window.
  auto at = [&](HWND hwnd, int x, int y) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return driver.PixelAt(x < 0 ? r.right + x : r.left + x, y < 0 ? r.bottom + y : r.top + y) & 0xFFFFFF;
  };
  EXPECT_EQ(at(plain, 0, 0), xrgb(gdi::COLOR_WINDOWFRAME));
  EXPECT_EQ(at(plain, -1, -1), xrgb(gdi::COLOR_WINDOWFRAME));
  EXPECT_EQ(at(sunken, 0, 0), xrgb(gdi::COLOR_BTNSHADOW));
  EXPECT_EQ(at(sunken, 1, 1), xrgb(gdi::COLOR_3DDKSHADOW));
  EXPECT_EQ(at(sunken, -1, -1), xrgb(gdi::COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(at(sunken, -2, -2), xrgb(gdi::COLOR_3DLIGHT));
  RECT client, window;
  GetClientRect(sunken, &client);
  GetWindowRect(sunken, &window);
  // The sunken edge is two pixels thick, left and right, which makes 4.
  EXPECT_EQ(window.Width() - client.Width(), 4 + gdi::GetSystemMetrics(gdi::SM_CXVSCROLL)) << "the bar inside the edge";
}

TEST_F(ListBoxTest, PaintsTheSelectedItemHighlightedAndDisabledTextGrey) {
  const HWND list = Make(WS_BORDER, RECT{10, 10, 160, 110});
  Fill(list, {"WWWW", "WWWW"});
  SendMessage(list, LB_SETCURSEL, 0, 0);
  driver.RunUntilIdle();
  const int h = ItemHeight(list);
  // Counts matching pixels in the first 60 columns of one row; the mask leaves the top byte out of
  // the comparison.
  auto count = [&](COLORREF color, int row) {
    const POINT o = Driver::ScreenPoint(list, 0, row * h);
    int n = 0;
    for (int y = o.y; y < o.y + h; ++y)
      for (int x = o.x; x < o.x + 60; ++x) n += (driver.PixelAt(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
  };
  auto xrgb = [](COLORREF c) { return static_cast<COLORREF>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
  const COLORREF highlight = xrgb(gdi::GetSysColor(gdi::COLOR_HIGHLIGHT));
  const COLORREF window = xrgb(gdi::GetSysColor(gdi::COLOR_WINDOW));
  const COLORREF grey = xrgb(gdi::GetSysColor(gdi::COLOR_GRAYTEXT));
  // Text covers part of the strip, so the background only has to fill more than half: with rows 16
  // high, over 480 of 960 pixels.
  EXPECT_GT(count(highlight, 0), 60 * h / 2) << "the selected row";
  EXPECT_EQ(count(highlight, 1), 0);
  EXPECT_GT(count(window, 1), 60 * h / 2);
  EXPECT_EQ(count(grey, 1), 0);
  EnableWindow(list, FALSE);
  driver.RunUntilIdle();
  // Row 1 had no grey pixels before the list was disabled, so those found now come from that
  // change. Row 1 is used because it is not selected.
  EXPECT_GT(count(grey, 1), 0) << "disabled text";
}

}  // namespace
}  // namespace brevan::win
