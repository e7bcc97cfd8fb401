// Edits and memos: stored properties, change events, selection, the keys a
// memo takes, and a memo's lines as a list.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "stdctrls_testing.h"

namespace brevan::widgetstest {
namespace {

using Edits = StdCtrlsTest;

// Exercises single-line edits and memos: stored properties, change events, selection, limits on
// typing, and which keys a memo keeps for itself. The form text below is read, compared with what
// is written back, and then checked against the styles and text of the real windows. The other
// tests build their controls in code, give one of them the focus and send keys with the driver,
// which go to whatever is focused at that moment. They call Pump before reading the results. A
// memo is seen in two ways, as one text with CR LF breaks and as a list of lines, and the two must
// agree.
const char* const EditForm =
    "object Form1: TForm\n"
    "  Left = 10\n"
    "  Top = 10\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Caption = 'Form1'\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "  object Edit1: TEdit\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 121\n"
    "    Height = 31\n"
    "    Cursor = crIBeam\n"
    "    AutoSelect = False\n"
    "    AutoSize = False\n"
    "    BorderStyle = bsNone\n"
    "    CharCase = ecUpperCase\n"
    "    Color = clYellow\n"
    "    Ctl3D = False\n"
    "    HideSelection = False\n"
    "    MaxLength = 12\n"
    "    OEMConvert = True\n"
    "    ParentCtl3D = False\n"
    "    PasswordChar = '*'\n"
    "    ReadOnly = True\n"
    "    TabOrder = 0\n"
    "    TabStop = False\n"
    "    Text = 'SECRET'\n"
    "    OnChange = Edit1Change\n"
    "    OnExit = Edit1Exit\n"
    "  end\n"
    "  object Memo1: TMemo\n"
    "    Left = 8\n"
    "    Top = 48\n"
    "    Width = 185\n"
    "    Height = 89\n"
    "    Alignment = taCenter\n"
    "    Lines.Strings = (\n"
    "      'First line'\n"
    "      ''\n"
    "      'Third line')\n"
    "    ScrollBars = ssBoth\n"
    "    TabOrder = 1\n"
    "    WantReturns = False\n"
    "    WantTabs = True\n"
    "    WordWrap = False\n"
    "  end\n"
    "end\n";

// The form is written twice, once before it is shown and once after. The first result must equal
// the whole text, which proves the reading. The second proves that the values can be fetched back
// from live windows.
TEST_F(Edits, EveryStoredPropertyIsReadIntoTheWindowAndWrittenBack) {
  TForm* form = ReadForm(EditForm, false);
  EXPECT_EQ(WriteForm(form), EditForm);
  form->Show();
  Pump();
  auto* edit = As<TEdit>(form->FindComponent("Edit1"));
  auto* memo = As<TMemo>(form->FindComponent("Memo1"));
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(edit->Handle(), win::GWL_STYLE));
  EXPECT_TRUE(style & win::ES_UPPERCASE);
  EXPECT_TRUE(style & win::ES_READONLY);
  EXPECT_TRUE(style & win::ES_NOHIDESEL);
  // The edit has Ctl3D = False and ParentCtl3D = False, so it must not take a sunken border from
  // its form.
  EXPECT_FALSE(win::GetWindowLong(edit->Handle(), win::GWL_EXSTYLE) & win::WS_EX_CTL3D);
  EXPECT_EQ(win::SendMessage(edit->Handle(), win::EM_GETPASSWORDCHAR, 0, 0), '*');
  // PasswordChar changes only what is drawn; the window still answers with the real text.
  EXPECT_EQ(win::GetWindowText(edit->Handle()), "SECRET");
  const auto memoStyle = static_cast<win::DWORD>(win::GetWindowLong(memo->Handle(), win::GWL_STYLE));
  EXPECT_TRUE(memoStyle & win::ES_MULTILINE);
  EXPECT_TRUE(memoStyle & win::ES_CENTER);
  // This style lets a line run past the right edge, as WordWrap = False asks, instead of breaking
  // it there.
  EXPECT_TRUE(memoStyle & win::ES_AUTOHSCROLL);
  EXPECT_FALSE(memoStyle & win::ES_WANTRETURN);
  // Breaks stand between the lines and none follows the last. The empty second string shows as two
  // breaks in a row, and the window still counts three lines.
  EXPECT_EQ(memo->Text(), "First line\r\n\r\nThird line");
  EXPECT_EQ(win::SendMessage(memo->Handle(), win::EM_GETLINECOUNT, 0, 0), 3);
  // Written again from the windows: the same components.
  const std::string components = std::string(EditForm).substr(std::string(EditForm).find("  object Edit1"));
  const std::string written = WriteForm(form);
  // Only the part from the first component on is compared, which leaves the form's own lines out.
  EXPECT_EQ(written.substr(written.find("  object Edit1")), components);
}

TEST_F(Edits, APlacedEditShowsItsNameAndHasTheClassicDefaults) {
  TForm* form = MakeForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetName("Edit1");
  // Naming the edit fills in its text as well. The memo below does the same, and there the name
  // becomes its single line.
  EXPECT_EQ(edit->Text(), "Edit1");
  EXPECT_EQ(edit->Width(), 121);
  EXPECT_TRUE(edit->TabStop());
  EXPECT_EQ(edit->Color(), clWindow);
  EXPECT_FALSE(edit->ControlStyle.Contains(csAcceptsControls));
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->SetName("Memo1");
  EXPECT_EQ(memo->BoundsRect(), (win::RECT{0, 0, 185, 89}));
  ASSERT_EQ(memo->Lines()->Count(), 1);
  EXPECT_EQ(memo->Lines()->Get(0), "Memo1");
  // Only the placed names and the tab orders differ from the defaults.
  EXPECT_EQ(WriteForm(form).find("AutoSize"), std::string::npos);
}

// One count runs through the test: 1 for SetText, nothing for the new window, and 2 for the two
// typed letters, which makes 3.
TEST_F(Edits, OnChangeFollowsTypingAndTheProgramButNotCreation) {
  TForm* form = MakeForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetText("start");
  Pump();
  EXPECT_EQ(changes, 1);
  // A new window has to be given the old text again. That is no change of the text, so OnChange
  // must stay silent.
  edit->RecreateWnd();
  Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit->Text(), "start");
  edit->SetFocus();
  // The caret goes behind the five letters of "start", so the typed letters are appended and
  // replace nothing.
  edit->SetSelStart(5);
  driver.Type("ed");
  Pump();
  EXPECT_EQ(edit->Text(), "started");
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(edit->Modified());
  // The modified flag outlives a new window.
  edit->RecreateWnd();
  Pump();
  // A fresh edit window starts with its modify flag clear, so the control has to carry the flag
  // over itself.
  EXPECT_TRUE(edit->Modified());
  edit->SetModified(false);
  EXPECT_FALSE(edit->Modified());
}

TEST_F(Edits, TabbingInSelectsAllAndTheSelectionCanBeReplaced) {
  TForm* form = MakeForm();
  auto* first = new TEdit(form);
  first->SetParent(form);
  auto* second = new TEdit(form);
  second->SetParent(form);
  second->SetTop(40);
  second->SetText("hello world");
  first->SetFocus();
  Pump();
  driver.PressKey(win::VK_TAB);
  Pump();
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(second->SelStart(), 0);
  // Entering by Tab selects all eleven characters of "hello world", since AutoSelect is on by
  // default.
  EXPECT_EQ(second->SelLength(), 11);
  second->SetSelStart(6);
  // The length counts from the start set just before: five characters from position 6 are "world".
  second->SetSelLength(5);
  EXPECT_EQ(second->SelText(), "world");
  second->SetSelText("there");
  EXPECT_EQ(second->Text(), "hello there");
  second->SetAutoSelect(false);
  // Two presses are needed, as the first leaves for the other edit and the second comes back. With
  // AutoSelect now off, nothing may be selected on return.
  driver.PressKey(win::VK_TAB);
  driver.PressKey(win::VK_TAB);
  Pump();
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(second->SelLength(), 0);
}

TEST_F(Edits, MaxLengthCharCaseAndReadOnlyShapeWhatIsTyped) {
  TForm* form = MakeForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetText("");
  edit->SetMaxLength(4);
  edit->SetCharCase(ecUpperCase);
  edit->SetFocus();
  Pump();
  driver.Type("abcdef");
  Pump();
  // The limit drops "ef", and the case rule turns the four letters that fit into capitals.
  EXPECT_EQ(edit->Text(), "ABCD");
  edit->SetReadOnly(true);
  driver.PressKey(win::VK_BACK);
  Pump();
  // Backspace would have left "ABC"; a read-only edit ignores it.
  EXPECT_EQ(edit->Text(), "ABCD");
  edit->SetMaxLength(-3);
  // A negative limit is not kept but becomes 0.
  EXPECT_EQ(edit->MaxLength(), 0);
}

TEST_F(Edits, AMemosLinesAreItsTextAndFollowTyping) {
  TForm* form = MakeForm();
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  // The list is fetched once and used to the end. It has to reflect the memo's current text,
  // whether that was changed through the list, by typing or by SetText.
  TMemoStrings* lines = memo->Lines();
  lines->Clear();
  EXPECT_EQ(lines->Count(), 0);
  EXPECT_EQ(memo->Text(), "");
  lines->Add("alpha");
  lines->Add("gamma");
  lines->Insert(1, "beta");
  EXPECT_EQ(memo->Text(), "alpha\r\nbeta\r\ngamma");
  lines->Put(2, "delta");
  lines->Delete(0);
  EXPECT_EQ(memo->Text(), "beta\r\ndelta");
  // The search ignores case: "DELTA" finds "delta" at index 1.
  EXPECT_EQ(lines->IndexOf("DELTA"), 1);
  memo->SetFocus();
  // The caret is put before "beta", so the typed word and Enter make a new first line and push the
  // others down.
  win::SendMessage(memo->Handle(), win::EM_SETSEL, 0, 0);
  driver.Type("new");
  driver.PressKey(win::VK_RETURN);
  Pump();
  ASSERT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Get(0), "new");
  EXPECT_EQ(lines->Get(1), "beta");
  // A text with bare line feeds and a trailing break.
  memo->SetText("one\ntwo\r\n");
  // The final break ends the line "two" and does not begin an empty third one, so index 2 is out
  // of range.
  ASSERT_EQ(lines->Count(), 2);
  EXPECT_EQ(lines->Get(1), "two");
  EXPECT_THROW(lines->Get(2), EListError);
}

TEST_F(Edits, AMemoTakesTabAndEnterOnlyWhenItWantsThem) {
  TForm* form = MakeForm();
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetTop(100);
  memo->Lines()->Clear();
  memo->SetFocus();
  Pump();
  driver.PressKey(win::VK_TAB);
  Pump();
  EXPECT_TRUE(edit->Focused());
  memo->SetWantTabs(true);
  memo->SetFocus();
  driver.PressKey(win::VK_TAB);
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_TRUE(memo->Focused());
  // Exactly one tab character is expected: the first Tab, pressed while WantTabs was off, moved
  // the focus and left no trace in the text.
  EXPECT_EQ(memo->Text(), "\t\r\n");
  memo->SetWantReturns(false);
  EXPECT_FALSE(win::GetWindowLong(memo->Handle(), win::GWL_STYLE) & win::ES_WANTRETURN);
  // WantTabs is still on here, yet the memo must no longer claim all keys, or Enter would not get
  // to the default button.
  EXPECT_FALSE(memo->Perform(win::WM_GETDLGCODE, 0, 0) & win::DLGC_WANTALLKEYS);
  EXPECT_EQ(memo->Text(), "\t\r\n");
}

TEST_F(Edits, EnterInAMemoThatWantsItIsALineNotTheDefaultButton) {
  TForm* form = MakeForm();
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->Lines()->Clear();
  auto* ok = new TButton(form);
  ok->SetParent(form);
  ok->SetTop(120);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  memo->SetFocus();
  Pump();
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_EQ(memo->Text(), "\r\n");
  // The memo has used up the key for its line break, so it must not press the button as well.
  EXPECT_EQ(clicks, 0);
  memo->SetWantReturns(false);
  memo->SetFocus();
  driver.PressKey(win::VK_RETURN);
  Pump();
  // The text is as before: the second Enter pressed the button and added no line.
  EXPECT_EQ(memo->Text(), "\r\n");
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace brevan::widgetstest
