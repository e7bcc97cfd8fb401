/*
 * Keys and clicks go in through the Driver, ControlHost::RunDialog takes them off the queue
 * through IsDialogMessage, and the results are read from the focus, the button styles and the log
 * of WM_COMMAND messages. The fixture's helpers run the loop until no message is left, so each
 * check sees a settled state. The log is one static list shared by all hosts and emptied by each
 * host's constructor, so it starts empty in each test and grows until the test ends.
 */
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/syscontrols/controlhost.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/dialog.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::win {
namespace {

using testing::ControlHost;
using testing::Driver;
using testing::Heard;

// The lParam of 0 is only a filler: Heard's comparison looks at message, id and code, so this
// matches a command from whatever window sent it.
Heard Command(WORD id, WORD code = BN_CLICKED) { return Heard{WM_COMMAND, id, code, 0}; }
LRESULT Check(HWND h) { return SendMessage(h, BM_GETCHECK, 0, 0); }
// The type is masked out of the style because the default frame is itself a type: a button that
// gains it changes from BS_PUSHBUTTON to BS_DEFPUSHBUTTON, and back when it loses it.
DWORD StyleType(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & BS_TYPEMASK; }

// The driver is declared before the host, so it exists before the host's window is made and is
// still there when that window is destroyed.
struct DialogManagerTest : ::testing::Test {
  Driver driver;
  ControlHost host;
  // Pressing alone is not enough: only RunDialog passes the message through IsDialogMessage, which
  // is where Tab, the arrows, Enter and Escape get their dialog meaning.
  void Key(int vk, uint8_t modifiers = 0) {
    driver.PressKey(vk, modifiers);
    host.RunDialog(driver);
  }
  void Type(const char* text) {
    driver.Type(text);
    host.RunDialog(driver);
  }
};

// Of the five controls only A and C can be stopped at: the label has no WS_TABSTOP, B is disabled
// and D is hidden. Tab from C therefore passes D and wraps to A, and Shift+Tab from A wraps back
// to C.
TEST_F(DialogManagerTest, TabAndShiftTabGoRoundTheTabStopsThatCanTakeTheFocus) {
  const HWND a = host.Add("BUTTON", "A", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 30}, 1);
  host.Add("STATIC", "label", SS_LEFT, RECT{10, 40, 90, 60}, 2);
  host.Add("BUTTON", "B", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, RECT{10, 70, 90, 90}, 3);
  const HWND c = host.Add("BUTTON", "C", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{10, 100, 90, 120}, 4);
  const HWND d = host.Add("BUTTON", "D", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 130, 90, 150}, 5);
  ShowWindow(d, SW_HIDE);
  SetFocus(a);
  const struct {
    int vk;
    uint8_t modifiers;
    HWND focus;
  } steps[] = {{VK_TAB, 0, c}, {VK_TAB, 0, a}, {VK_TAB, ModShift, c}, {VK_TAB, ModShift, a}};
  for (const auto& step : steps) {
    Key(step.vk, step.modifiers);
    EXPECT_EQ(GetFocus(), step.focus);
  }
  // The log would hold any WM_COMMAND, so this shows that moving the focus neither clicks a button
  // nor toggles the check box.
  EXPECT_TRUE(ControlHost::Commands().empty());
  // With no control to start from, the search begins at an end of the list: forwards it gives the
  // first stop, backwards the last usable one, which is C because D is hidden.
  EXPECT_EQ(GetNextDlgTabItem(host.hwnd, 0, FALSE), a);
  EXPECT_EQ(GetNextDlgTabItem(host.hwnd, 0, TRUE), c);
}

TEST_F(DialogManagerTest, ArrowsMoveThroughARadioGroupCheckingAsTheyGo) {
  const HWND r1 = host.Add("BUTTON", "One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, RECT{10, 10, 90, 30}, 1);
  const HWND r2 = host.Add("BUTTON", "Two", BS_AUTORADIOBUTTON, RECT{10, 30, 90, 50}, 2);
  const HWND r3 = host.Add("BUTTON", "Three", BS_AUTORADIOBUTTON, RECT{10, 50, 90, 70}, 3);
  // WS_GROUP here closes the radio group begun by the first button; without it the arrows could
  // walk on from the third button to this one.
  const HWND next = host.Add("BUTTON", "Next", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, RECT{10, 80, 90, 100}, 4);
  SendMessage(r1, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(r1);
  const struct {
    int vk;
    HWND focus;
  } steps[] = {{VK_DOWN, r2}, {VK_RIGHT, r3}, {VK_DOWN, r1}, {VK_UP, r3}};
  // Down and Right both go forwards, and the group wraps at both ends: Down on the third button
  // gives the first, and Up on the first gives the third. After each step exactly one button is
  // checked.
  for (const auto& step : steps) {
    Key(step.vk);
    EXPECT_EQ(GetFocus(), step.focus);
    for (HWND r : {r1, r2, r3}) EXPECT_EQ(Check(r), r == step.focus ? BST_CHECKED : BST_UNCHECKED);
  }
  // One click for each arrow key, in the order the buttons were reached. The BM_SETCHECK that
  // prepared the group adds none.
  const std::vector<Heard> clicks{Command(2), Command(3), Command(1), Command(3)};
  EXPECT_EQ(ControlHost::Commands(), clicks);
  EXPECT_EQ(GetNextDlgGroupItem(host.hwnd, next, FALSE), next);  // alone in its group
}

TEST_F(DialogManagerTest, TabbingIntoARadioGroupLandsOnItsCheckedButton) {
  const HWND before = host.Add("BUTTON", "Before", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 30}, 1);
  host.Add("BUTTON", "One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, RECT{10, 40, 90, 60}, 2);
  const HWND two = host.Add("BUTTON", "Two", BS_AUTORADIOBUTTON, RECT{10, 60, 90, 80}, 3);
  // The second button is created without WS_TABSTOP and the first with it, so a walk by the
  // creation styles alone would stop at the first. The check mark decides instead.
  SendMessage(two, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(before);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), two);
  EXPECT_TRUE(ControlHost::Commands().empty());
}

TEST_F(DialogManagerTest, AnEditKeepsItsLettersAndArrowsAndIsSelectedWholeWhenTabbedInto) {
  const HWND button = host.Add("BUTTON", "&Apply", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 30}, 5);
  const HWND edit = host.Add("EDIT", "Form1", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, 40, 150, 60}, 2);
  SetFocus(button);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), edit);
  // EM_GETSEL packs the start in the low word and the end in the high word, so 0 and 5 mean that
  // all five letters of "Form1" are selected.
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 5));
  Type("a");  // typed into the edit, over the selection: no mnemonic
  Key(VK_LEFT);
  EXPECT_EQ(GetWindowText(edit), "a");
  EXPECT_EQ(GetFocus(), edit);
  Key('A', ModAlt);  // with Alt it is the button's
  Key(VK_RETURN);    // a single-line edit leaves Enter to the dialog: IDOK, there being no default
  // The push button's mnemonic does not take the focus from the edit. Had it done so, the Enter
  // that follows would have pressed button 5 again instead of giving IDOK.
  const std::vector<Heard> heard{Command(5), Command(IDOK)};
  std::vector<Heard> commands;
  // The edit's own notifications arrive as WM_COMMAND too, so only entries with the click code are
  // compared.
  for (const Heard& h : ControlHost::Commands())
    if (h.code == BN_CLICKED) commands.push_back(h);
  EXPECT_EQ(commands, heard);
}

TEST_F(DialogManagerTest, EnterReachesAMultiLineEditThatWantsIt) {
  // A default button is present on purpose: if the dialog took Enter for itself, an IDOK would
  // show up in the log.
  host.Add("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 30}, IDOK);
  const HWND memo = host.Add("EDIT", "", WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, RECT{10, 40, 150, 100}, 2);
  SetFocus(memo);
  Type("a");
  Key(VK_RETURN);
  Type("b");
  EXPECT_EQ(GetWindowText(memo), "a\r\nb");
  std::vector<Heard> clicks;
  for (const Heard& h : ControlHost::Commands())
    if (h.id == IDOK) clicks.push_back(h);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(DialogManagerTest, EnterPressesTheDefaultButtonWhoseFrameFollowsTheFocus) {
  const HWND ok = host.Add("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 34}, IDOK);
  const HWND other = host.Add("BUTTON", "Other", BS_PUSHBUTTON | WS_TABSTOP, RECT{100, 10, 180, 34}, 10);
  const HWND check = host.Add("BUTTON", "Check", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{10, 40, 90, 60}, 11);
  // A check box is no push button, so the focus on it leaves OK as the default and Enter presses
  // OK.
  SetFocus(check);
  host.RunDialog(driver);
  Key(VK_RETURN);
  EXPECT_EQ(ControlHost::Commands(), std::vector<Heard>{Command(IDOK)});
  // Comparing Heard values ignores lParam, so the sending window is checked on its own.
  EXPECT_EQ(static_cast<HWND>(ControlHost::Commands().back().lParam), ok);

  Key(VK_TAB, ModShift);  // to Other: it shows the frame now
  EXPECT_EQ(GetFocus(), other);
  EXPECT_EQ(StyleType(other), BS_DEFPUSHBUTTON);
  EXPECT_EQ(StyleType(ok), BS_PUSHBUTTON);
  Key(VK_RETURN);
  EXPECT_EQ(ControlHost::Commands().back(), Command(10));

  driver.ClickClient(check, 5, 5);  // away from the push buttons: the default has it again
  host.RunDialog(driver);
  EXPECT_EQ(StyleType(ok), BS_DEFPUSHBUTTON);
  EXPECT_EQ(StyleType(other), BS_PUSHBUTTON);

  // This changes the default itself, not just the frame lent by the focus: both styles change at
  // once although the focus is on the check box.
  SendMessage(host.hwnd, DM_SETDEFID, 10, 0);
  EXPECT_EQ(SendMessage(host.hwnd, DM_GETDEFID, 0, 0), MAKELONG(10, DC_HASDEFID));
  EXPECT_EQ(StyleType(other), BS_DEFPUSHBUTTON);
  EXPECT_EQ(StyleType(ok), BS_PUSHBUTTON);
  // The click on the check box logged id 11 after the earlier 10, so a 10 at the end of the log
  // now can only come from this Enter.
  Key(VK_RETURN);
  EXPECT_EQ(ControlHost::Commands().back(), Command(10));
}

TEST_F(DialogManagerTest, EscapeCancelsAndControlsThatWantAllKeysKeepThem) {
  const HWND check = host.Add("BUTTON", "Check", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{10, 40, 90, 60}, 11);
  SetFocus(check);
  Key(VK_ESCAPE);
  // There is no Cancel button here; the dialog manager still sends IDCANCEL. The host only logs
  // it, so the window stays open for the next key.
  EXPECT_EQ(ControlHost::Commands(), std::vector<Heard>{Command(IDCANCEL)});
  // Space is the button's own key: it reaches it and clicks.
  Key(VK_SPACE);
  EXPECT_EQ(Check(check), BST_CHECKED);
}

TEST_F(DialogManagerTest, MnemonicsWithAltOrAloneWhereNoControlWantsCharacters) {
  const HWND first = host.Add("BUTTON", "&First", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 30}, 1);
  const HWND box = host.Add("BUTTON", "&Visible", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{10, 40, 90, 60}, 2);
  host.Add("STATIC", "&Label", SS_LEFT, RECT{10, 70, 90, 90}, 3);
  const HWND labelled = host.Add("BUTTON", "Target", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{10, 100, 90, 120}, 4);
  host.Add("STATIC", "&Nothing", SS_LEFT | SS_NOPREFIX, RECT{10, 130, 90, 150}, 5);
  SetFocus(first);
  host.RunDialog(driver);

  Type("v");  // a letter alone: the check box takes the focus and toggles
  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(Check(box), BST_CHECKED);
  Key('F', ModAlt);  // a push button is pressed where it is
  EXPECT_EQ(GetFocus(), box);
  Type("l");  // a label's letter goes to the control after it
  EXPECT_EQ(GetFocus(), labelled);
  EXPECT_EQ(Check(labelled), BST_UNCHECKED);
  Type("n");  // no prefix, no mnemonic
  EXPECT_EQ(GetFocus(), labelled);
  // Only the check box's toggle and the push button's press are commands. The label's letter moved
  // the focus without clicking, and "n" did nothing.
  const std::vector<Heard> heard{Command(2), Command(1)};
  EXPECT_EQ(ControlHost::Commands(), heard);
}

TEST_F(DialogManagerTest, EscapeInADroppedDownComboBoxClosesTheListAndDoesNotCancel) {
  host.Add("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, RECT{200, 10, 280, 34}, IDCANCEL);
  const HWND combo = host.Add("COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP, RECT{10, 10, 150, 110}, 30);
  for (const char* item : {"Arial", "Courier New"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SetFocus(combo);
  Key(VK_F4);
  // The test stops here if the list did not open, since Escape would then rightly cancel and the
  // checks below would mean nothing.
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_ESCAPE);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The combo box may log notifications of its own, so the ids are searched rather than the log
  // expected to be empty.
  for (const Heard& h : ControlHost::Commands()) EXPECT_NE(h.id, IDCANCEL);
  EXPECT_TRUE(IsWindow(host.hwnd));
  Key(VK_ESCAPE);  // closed, Escape is the dialog's again
  EXPECT_EQ(ControlHost::Commands().back(), Command(IDCANCEL));
}

TEST_F(DialogManagerTest, AnEditsLabelGivesItTheFocusWithItsTextSelected) {
  const HWND button = host.Add("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 30}, IDOK);
  host.Add("STATIC", "&Caption:", SS_LEFT, RECT{10, 40, 80, 60}, 40);
  const HWND edit = host.Add("EDIT", "Form1", WS_BORDER | WS_TABSTOP, RECT{90, 40, 200, 60}, 41);
  SetFocus(button);
  Key('C', ModAlt);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 5));
}

TEST_F(DialogManagerTest, MessagesForOtherWindowsAreLeftAlone) {
  // Making a second host empties the shared log and resets the shared brush, which is harmless
  // here because only return values are checked.
  ControlHost other(RECT{300, 300, 400, 400});
  MSG msg;
  msg.hwnd = other.hwnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  // FALSE tells the caller to translate and dispatch the message itself. It is the answer for
  // another window's message, for no message and for no dialog.
  EXPECT_FALSE(IsDialogMessage(host.hwnd, &msg));
  EXPECT_FALSE(IsDialogMessage(host.hwnd, nullptr));
  EXPECT_FALSE(IsDialogMessage(0, &msg));
}

}  // namespace
}  // namespace brevan::win
