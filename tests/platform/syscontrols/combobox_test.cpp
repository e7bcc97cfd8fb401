/*
 * Checks combo boxes of the simple, drop-down and drop-down list kinds: their layout, keyboard and
 * mouse handling, drawing, and the order of the notifications their owner receives. The fixture
 * creates a combo box with four items and clears the host's events, after which a test acts
 * through the driver or by message and compares the recorded codes. Changes made by the program
 * are expected to stay silent, while those made by the user are announced. The dropped list is a
 * top-level window found by its class, so the helpers that click in it need it to be open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "listhost.h"
#include "platform/display/keys.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::HostEvent;
using testing::ListHost;

// Carries just the pointer, so a string sent with PostMessage must still exist when the message is
// handled; the literals used here do.
LPARAM Str(const char* s) { return reinterpret_cast<LPARAM>(s); }

// The pop-up list of a combo box: the top-level window of its class.
HWND DroppedList() { return FindWindow(ComboLBoxClassName, nullptr); }

struct ComboTest : ::testing::Test {
  Driver driver;
  ListHost host;
  // The items are added in alphabetical order, so apple to damson have indexes 0 to 3 with or
  // without sorting. The rectangle's height includes the dropped list.
  HWND Make(DWORD style, RECT r = RECT{10, 10, 160, 160}, DWORD exStyle = 0) {
    const HWND combo = host.Child(ComboBoxClassName, style | WS_TABSTOP, r, 200, exStyle);
    for (const char* s : {"apple", "banana", "cherry", "damson"}) SendMessage(combo, CB_ADDSTRING, 0, Str(s));
    driver.RunUntilIdle();
    // Events from creation and filling are dropped here, along with those of a combo box made
    // earlier in the same test.
    host.events.clear();
    return combo;
  }
  void Click(HWND hwnd, int x, int y) {
    // Keeps two clicks in a row from being taken as a double click.
    driver.AdvanceTime(1000);
    driver.ClickClient(hwnd, x, y);
    driver.RunUntilIdle();
  }
  void ClickButton(HWND combo) {
    RECT r;
    GetClientRect(combo, &r);
    // Five pixels in from the right edge lies on the drop button.
    Click(combo, r.right - 5, r.bottom / 2);
  }
  void ClickListItem(int index) {
    const HWND list = DroppedList();
    RECT r;
    // The list fills r through the pointer in lParam, in its own client coordinates, which is what
    // Click expects.
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    Click(list, 10, (r.top + r.bottom) / 2);
  }
  void Key(int vk, uint8_t modifiers = 0) {
    driver.PressKey(vk, modifiers);
    driver.RunUntilIdle();
  }
};

TEST_F(ComboTest, TheProgramsSelectionAndTextAreShownButNotAnnounced) {
  const HWND list = Make(CBS_DROPDOWNLIST);
  EXPECT_EQ(SendMessage(list, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(GetWindowText(list), "cherry");
  EXPECT_EQ(SendMessage(list, CB_SETCURSEL, 9, 0), CB_ERR);
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 2) << "out of range changes nothing";
  // The match ignores case, so BANANA selects item 1.
  EXPECT_TRUE(SetWindowText(list, "BANANA"));
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 1) << "a drop-down list shows only its items";
  EXPECT_EQ(SendMessage(list, WM_SETTEXT, 0, Str("fig")), CB_ERR);

  const HWND drop = Make(CBS_DROPDOWN, RECT{170, 10, 320, 160});
  SendMessage(drop, CB_SETCURSEL, 3, 0);
  EXPECT_EQ(GetWindowText(drop), "damson");
  SetWindowText(drop, "anything at all");
  EXPECT_EQ(GetWindowText(drop), "anything at all");
  EXPECT_EQ(SendMessage(drop, CB_GETCURSEL, 0, 0), 3) << "setting the text leaves the selection";
  EXPECT_EQ(SendMessage(drop, WM_GETTEXTLENGTH, 0, 0), 15);
  // The second Make emptied the events, so this speaks for what was done to drop.
  EXPECT_TRUE(host.Codes().empty());
  // Emptying the list clears the edit's text too, even text that matched no item.
  SendMessage(drop, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(drop, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(GetWindowText(drop), "");
}

TEST_F(ComboTest, ADropDownComboIsAsTallAsItsFieldAndKeepsItsListHeight) {
  const HWND combo = Make(CBS_DROPDOWNLIST, RECT{10, 10, 160, 160});
  RECT window, dropped;
  GetWindowRect(combo, &window);
  EXPECT_LT(window.Height(), 40);
  SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.top, window.top);
  // The rectangle asked for runs from 10 to 160, and its whole height counts as field and list
  // together.
  EXPECT_EQ(dropped.Height(), 150);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // The calls below need a real list window, so the test stops here if none opened.
  ASSERT_TRUE(DroppedList());
  RECT list;
  GetWindowRect(DroppedList(), &list);
  EXPECT_EQ(list.top, window.bottom) << "right under the field";
  EXPECT_EQ(list.Width(), window.Width());
  EXPECT_LE(list.Height(), 150 - window.Height()) << "four items need less than the room given";
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_DROPDOWN}));
}

// The combo box's own window must lose both styles; otherwise a scroll bar would take width from
// the field.
TEST_F(ComboTest, ScrollBarsAskedOfAComboBoxAreItsListsNotItsOwn) {
  for (DWORD type : {DWORD(CBS_SIMPLE), DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)}) {
    const HWND combo = Make(type | WS_VSCROLL | WS_HSCROLL, RECT{10, 10, 160, 160});
    SCOPED_TRACE(type);
    EXPECT_EQ(GetWindowLong(combo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
    RECT window, client;
    GetWindowRect(combo, &window);
    GetClientRect(combo, &client);
    EXPECT_EQ(client.Width(), window.Width()) << "no scroll bar beside the field";
    DestroyWindow(combo);
  }
}

TEST_F(ComboTest, NearTheBottomOfTheScreenTheListDropsUpwards) {
  // With the host at 300 and the combo box 120 below its client top, the field starts at 420 or
  // lower, too near the bottom for the list to fit under it.
  SetWindowPos(host.hwnd, 0, 10, 300, 400, 170, SWP_NOZORDER | SWP_NOACTIVATE);
  const HWND combo = Make(CBS_DROPDOWNLIST, RECT{10, 120, 160, 270});
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RECT field, list;
  GetWindowRect(combo, &field);
  GetWindowRect(DroppedList(), &list);
  EXPECT_GT(field.bottom + 60, 480) << "the fixture: too little room below";
  EXPECT_EQ(list.bottom, field.top);
}

TEST_F(ComboTest, TheExtendedInterfaceDropsWithTheDownArrowInsteadOfF4) {
  const HWND combo = Make(CBS_DROPDOWNLIST);
  SendMessage(combo, CB_SETEXTENDEDUI, TRUE, 0);
  EXPECT_TRUE(SendMessage(combo, CB_GETEXTENDEDUI, 0, 0));
  SetFocus(combo);
  Key(VK_F4);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_DOWN);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The arrow that opens the list is used up by opening it and does not also select the first
  // item.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "dropping moved nothing";
}

// The owner hears CBN_SELCHANGE after the list has closed but before the field takes the new text.
// Code that reads the text in its handler therefore gets the old one, and must ask the list for
// the chosen item.
TEST_F(ComboTest, ChoosingWithTheMouseClosesThenAnnouncesThenSetsTheText) {
  const HWND combo = Make(CBS_DROPDOWN);
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  ClickButton(combo);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The click on the button brings the focus first and then drops the list.
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));
  EXPECT_TRUE(IsWindowVisible(DroppedList()));
  host.events.clear();
  ClickListItem(2);
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  // controlText was recorded while the notification was handled, so it shows the field as the
  // owner saw it.
  EXPECT_EQ(host.Commands().back().controlText, "apple") << "the field still shows the old text while the owner hears";
  EXPECT_EQ(GetWindowText(combo), "cherry");
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(DroppedList()));
}

TEST_F(ComboTest, TextSetDuringTheSelectionChangeIsReplacedAndAPostedSettingWins) {
  // What the inspector's rows rely on: the combo box puts the item's text in
  // after its owner's handling, so the owner sets its own text again later.
  const HWND combo = Make(CBS_DROPDOWN);
  host.onCommand = [&](WORD code) {
    if (code != CBN_SELCHANGE) return;
    SetWindowText(combo, "Set during");
    // A posted message waits in the queue until the click has been handled, so it arrives after
    // the combo box has put in the item's text.
    PostMessage(combo, WM_SETTEXT, 0, Str("Set after"));
  };
  ClickButton(combo);
  ClickListItem(1);
  EXPECT_EQ(GetWindowText(combo), "Set after");
  host.onCommand = nullptr;
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // This handler posts nothing, so the item's own text, put in afterwards, is what remains.
  host.onCommand = [&](WORD code) {
    if (code == CBN_SELCHANGE) SetWindowText(combo, "Set during");
  };
  ClickListItem(3);
  EXPECT_EQ(GetWindowText(combo), "damson");
}

TEST_F(ComboTest, AClickOutsideTheDroppedListCancelsIt) {
  const HWND combo = Make(CBS_DROPDOWNLIST);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  Click(combo, 10, 5);  // anywhere on a drop-down list's field
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  host.events.clear();
  // A point in the host window away from both the field and the list; the click reaches the combo
  // box through the mouse capture it holds while dropped.
  Click(host.hwnd, 390, 290);
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  // A capture left behind would keep sending the mouse to a closed list.
  EXPECT_EQ(GetCapture(), 0u);
  // Clicking the field again while dropped closes it as well.
  Click(combo, 10, 5);
  host.events.clear();
  Click(combo, 10, 5);
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

// The steps form one sequence: each starts from the selection and the dropped state the one before
// it left, so they cannot be reordered or removed singly. Moving within the dropped list announces
// each change at once. Escape closes the list but does not undo the moves: after Up has gone from
// 2 to 1, it stays at 1.
TEST_F(ComboTest, KeyboardOfADropDownList) {
  const HWND combo = Make(CBS_DROPDOWNLIST);
  SetFocus(combo);
  driver.RunUntilIdle();
  host.events.clear();
  struct Step {
    const char* what;
    int vk;
    uint8_t modifiers;
    std::vector<WORD> codes;
    int selected;
    bool dropped;
  };
  const std::vector<Step> steps = {
      {"down selects the first item", VK_DOWN, 0, {CBN_SELCHANGE}, 0, false},
      {"and the next", VK_DOWN, 0, {CBN_SELCHANGE}, 1, false},
      {"F4 drops the list", VK_F4, 0, {CBN_DROPDOWN}, 1, true},
      {"down in the dropped list", VK_DOWN, 0, {CBN_SELCHANGE}, 2, true},
      {"Enter takes it", VK_RETURN, 0, {CBN_SELENDOK, CBN_CLOSEUP}, 2, false},
      {"Alt+Down drops the list", VK_DOWN, ModAlt, {CBN_DROPDOWN}, 2, true},
      {"up", VK_UP, 0, {CBN_SELCHANGE}, 1, true},
      {"Escape closes it", VK_ESCAPE, 0, {CBN_SELENDCANCEL, CBN_CLOSEUP}, 1, false},
      {"end", VK_END, 0, {CBN_SELCHANGE}, 3, false},
      {"home", VK_HOME, 0, {CBN_SELCHANGE}, 0, false},
  };
  for (const Step& step : steps) {
    host.events.clear();
    Key(step.vk, step.modifiers);
    EXPECT_EQ(host.Codes(), step.codes) << step.what;
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), step.selected) << step.what;
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), step.dropped) << step.what;
  }
  host.events.clear();
  // From apple, the letter d goes straight to item 3.
  driver.Type("d");
  driver.RunUntilIdle();
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELCHANGE}));
  EXPECT_EQ(GetWindowText(combo), "damson") << "type-ahead by first letter";
  // An index of -1 clears the selection, so the next search has no item to start from.
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  driver.Type("a");
  driver.RunUntilIdle();
  EXPECT_EQ(GetWindowText(combo), "apple") << "with nothing selected the search starts at the top";
}

TEST_F(ComboTest, EscapeInADroppedListDoesNotCancelTheDialog) {
  const HWND combo = Make(CBS_DROPDOWN);
  SetFocus(combo);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  driver.RunUntilIdle();
  host.events.clear();
  // The message loop of a dialog: the dialog manager first.
  auto pump = [&] {
    MSG msg;
    // IsDialogMessage returns true for messages it has handled, and those must not be dispatched a
    // second time.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
      if (!IsDialogMessage(host.hwnd, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
  };
  // The keys are only queued, without RunUntilIdle, so that pump fetches them and the dialog
  // manager sees them first.
  driver.KeyDown(VK_ESCAPE);
  driver.KeyUp(VK_ESCAPE);
  pump();
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // The first Escape belongs to the list; if the dialog manager took it, the host would hear
  // IDCANCEL and a dialog would close along with the list.
  for (const HostEvent& e : host.events) EXPECT_NE(e.id, IDCANCEL);
  host.events.clear();
  driver.KeyDown(VK_ESCAPE);
  driver.KeyUp(VK_ESCAPE);
  pump();
  ASSERT_EQ(host.Commands().size(), 1u) << "closed, Escape is the dialog's again";
  EXPECT_EQ(host.Commands()[0].id, IDCANCEL);
}

// Records the characters reaching the combo box's edit, as the class library
// does when it takes over the edit's procedure.
WNDPROC editOwn = nullptr;
// Notes the character before passing it on, so WM_CHAR stands ahead of the notifications the edit
// causes. Messages of each kind go on to editOwn, without which the edit would stop working.
LRESULT WatchingEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CHAR) ListHost::Note(WM_CHAR, wParam);
  return CallWindowProc(editOwn, hwnd, msg, wParam, lParam);
}

TEST_F(ComboTest, TypingNotifiesAfterTheCharacterAndSelectsOnlyWhenAsked) {
  const HWND combo = Make(CBS_DROPDOWN);
  // The edit is the first child of a drop-down combo box; in a simple one the list comes before
  // it.
  const HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_TRUE(edit);
  EXPECT_EQ(GetClassName(edit), "EDIT");
  editOwn = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWL_WNDPROC, reinterpret_cast<LPARAM>(&WatchingEditProc)));
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit) << "the focus goes on to the edit";
  driver.RunUntilIdle();
  host.events.clear();
  driver.Type("C");
  driver.RunUntilIdle();
  std::vector<std::pair<UINT, WORD>> seen;
  for (const HostEvent& e : host.events)
    if (e.message != WM_CTLCOLOR) seen.emplace_back(e.message, e.code);
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, WORD>>{{WM_CHAR, 'C'}, {WM_COMMAND, CBN_EDITUPDATE}, {WM_COMMAND, CBN_EDITCHANGE}}));
  driver.Type("HERRY");
  driver.RunUntilIdle();
  EXPECT_EQ(GetWindowText(combo), "CHERRY");
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "a matching text alone selects nothing";
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Str("CHERRY")), 2);
  host.events.clear();
  // Unlike typing, this selects the item, and the field takes the item's own spelling in place of
  // the capitals.
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), Str("CHERRY")), 2);
  EXPECT_EQ(GetWindowText(combo), "cherry");
  EXPECT_TRUE(host.Codes().empty());
  // Puts the edit's own procedure back, so the characters typed from here on are no longer noted.
  SetWindowLongPtr(edit, GWL_WNDPROC, reinterpret_cast<LPARAM>(editOwn));

  // The edit's limit and selection through the combo box.
  EXPECT_TRUE(SendMessage(combo, CB_LIMITTEXT, 8, 0));
  // An end of 0xFFFF means the end of the text, so with six characters in cherry the selection is
  // empty and the caret stands after the last one. The limit of 8 then lets in two more
  // characters, which gives cherry-s.
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(6, 0xFFFF));
  driver.Type("-stone-fruit");
  driver.RunUntilIdle();
  EXPECT_EQ(GetWindowText(combo), "cherry-s");
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(2, 4));
  DWORD start = 0, end = 0;
  // The positions come back twice: through the two pointers, and packed in the result with the
  // start in the low word.
  EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
            static_cast<LRESULT>(MAKELONG(2, 4)));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 4u);
  const HWND list = Make(CBS_DROPDOWNLIST, RECT{170, 10, 320, 160});
  EXPECT_EQ(SendMessage(list, CB_LIMITTEXT, 8, 0), CB_ERR) << "no edit to limit";
}

TEST_F(ComboTest, DroppingFindsTheTypedTextInTheList) {
  const HWND combo = Make(CBS_DROPDOWN);
  SetFocus(combo);
  driver.Type("ban");
  driver.RunUntilIdle();
  Key(VK_F4);
  // Opening the list selects the first item that begins with the typed text, here banana, without
  // copying it into the field.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  host.events.clear();
  Key(VK_RETURN);
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELENDOK, CBN_CLOSEUP}));
  EXPECT_EQ(GetWindowText(combo), "ban") << "Enter keeps what was typed";
}

TEST_F(ComboTest, ASimpleComboShowsItsListAlways) {
  const HWND combo = Make(CBS_SIMPLE, RECT{10, 10, 160, 160});
  RECT window;
  GetWindowRect(combo, &window);
  // With no list to drop, the window keeps the full height it was given.
  EXPECT_EQ(window.Height(), 150);
  // The list comes first among its children, then the edit, as programs
  // that look for them expect.
  const HWND list = GetWindow(combo, GW_CHILD);
  ASSERT_TRUE(list);
  EXPECT_EQ(GetClassName(list), ComboLBoxClassName);
  EXPECT_EQ(GetClassName(GetWindow(list, GW_HWNDNEXT)), EditClassName);
  EXPECT_TRUE(IsWindowVisible(list));
  RECT r;
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  Click(list, 10, (r.top + r.bottom) / 2);
  // The list was never dropped, so no CBN_SELENDOK or CBN_CLOSEUP comes with the choice.
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SETFOCUS, CBN_SELCHANGE}));
  EXPECT_EQ(GetWindowText(combo), "banana");
  host.events.clear();
  // Separates the single click above from the double click, whose first press would otherwise
  // complete one too early.
  driver.AdvanceTime(1000);
  const POINT at = Driver::ScreenPoint(list, 10, (r.top + r.bottom) / 2);
  driver.DoubleClick(at.x, at.y);
  driver.RunUntilIdle();
  // Item 1 is selected already, so the double click brings no CBN_SELCHANGE.
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_DBLCLK}));
  host.events.clear();
  Key(VK_DOWN);
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELCHANGE}));
  EXPECT_EQ(GetWindowText(combo), "cherry");
  host.events.clear();
  SetFocus(host.hwnd);
  EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_KILLFOCUS}));
}

TEST_F(ComboTest, OwnerDrawnFieldAndItems) {
  // Set before Make, because the heights are asked for while the combo box is being created. Item
  // -1 stands for the field, which can differ in height from the list's items.
  host.measure = [](int item) { return item == -1 ? 18 : 15; };
  // CBS_HASSTRINGS makes the combo box keep the texts that Make adds; without it an owner-drawn
  // one stores the bare values.
  const HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 15);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  SetFocus(combo);
  driver.RunUntilIdle();
  auto draws = host.Draws();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back().item, 1);
  // The mask leaves other state bits out of the comparison.
  EXPECT_EQ(draws.back().state & (ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS), ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS);
  host.events.clear();
  Key(VK_F4);
  draws = host.Draws();
  ASSERT_GE(draws.size(), 4u) << "every item of the dropped list";
  int selected = 0;
  for (const HostEvent& d : draws)
    if (!(d.state & ODS_COMBOBOXEDIT)) selected += (d.state & ODS_SELECTED) != 0;
  EXPECT_EQ(selected, 1);

  // Without strings an item is its data, and the combo box has no text.
  const HWND data = host.Child(ComboBoxClassName, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{170, 10, 320, 160}, 201);
  // The value is stored as it is and never read as the address of a string. Make is not used here
  // because it would add its texts as such values.
  SendMessage(data, CB_ADDSTRING, 0, 0x41414141);
  SendMessage(data, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(SendMessage(data, CB_GETITEMDATA, 0, 0), 0x41414141);
  EXPECT_EQ(GetWindowText(data), "");
}

TEST_F(ComboTest, SortedItemsAndColoursAskedOfTheParentForTheComboBox) {
  const HWND combo = Make(CBS_DROPDOWN | CBS_SORT);
  for (const char* s : {"Avocado", "blackberry"}) SendMessage(combo, CB_ADDSTRING, 0, Str(s));
  // Sorting ignores case: apple, Avocado, banana, blackberry, cherry, damson, which puts Avocado
  // at 1 and blackberry at 3.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Str("avocado")), 1);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Str("blackberry")), 3);
  // The value needs more than 32 bits, so storing item data in a 32-bit field would lose its top
  // byte.
  const auto wide = static_cast<LPARAM>(0x7766554433LL);
  SendMessage(combo, CB_SETITEMDATA, 2, wide);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), wide);
  host.events.clear();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // Forces the field to be painted again, so that its colour request is recorded along with the
  // list's.
  InvalidateRect(combo, nullptr, TRUE);
  driver.RunUntilIdle();
  std::vector<UINT> kinds;
  for (const HostEvent& e : host.events)
    if (e.message == WM_CTLCOLOR) {
      EXPECT_EQ(e.window, combo) << "the parent is asked about the combo box, not its parts";
      kinds.push_back(static_cast<UINT>(e.item));
    }
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), CTLCOLOR_LISTBOX), kinds.end()) << "for the dropped list";
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), CTLCOLOR_EDIT), kinds.end()) << "for the field and its edit";
}

TEST_F(ComboTest, HidingOrDisablingADroppedComboClosesItsList) {
  const HWND combo = Make(CBS_DROPDOWNLIST);
  // The first pass hides the combo box and the second disables it; both must cancel the list just
  // as a click outside does.
  for (int way = 0; way < 2; ++way) {
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    host.events.clear();
    if (way == 0) ShowWindow(combo, SW_HIDE);
    else EnableWindow(combo, FALSE);
    EXPECT_EQ(host.Codes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP})) << way;
    EXPECT_FALSE(IsWindowVisible(DroppedList())) << way;
    EXPECT_EQ(GetCapture(), 0u) << way;
    // Undoes both changes, so the second pass starts from a visible and enabled combo box.
    ShowWindow(combo, SW_SHOW);
    EnableWindow(combo, TRUE);
  }
}

// The list is a top-level window and not a child, so the system does not destroy it with the combo
// box as it would a child; the combo box has to see to that and to the capture.
TEST_F(ComboTest, DestroyingADroppedComboTakesItsListAlong) {
  const HWND combo = Make(CBS_DROPDOWNLIST);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(DroppedList());
  DestroyWindow(combo);
  driver.RunUntilIdle();
  EXPECT_FALSE(DroppedList());
  EXPECT_EQ(GetCapture(), 0u);
}

}  // namespace
}  // namespace brevan::win
