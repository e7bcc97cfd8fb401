// Push buttons, check boxes and radio buttons: stored properties, the
// buttons Enter and Escape press, modal results, the check box's states and
// radio buttons exclusive among the siblings of one parent.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "stdctrls_testing.h"

namespace brevan::widgetstest {
namespace {

using Buttons = StdCtrlsTest;

// Exercises push buttons, check boxes and radio buttons through stored form text and through keys
// and clicks sent to their windows. The text below is read and must be written back character for
// character, so its properties have to stand in the order the writer uses. Tests that build
// controls in code let their event handlers record into local lists and counters, then compare
// these with what the input should have caused. Input from the driver is followed by Pump, so that
// its messages are handled before any state is read.
const char* const ButtonForm =
    "object Form1: TForm\n"
    "  Left = 10\n"
    "  Top = 10\n"
    "  Width = 320\n"
    "  Height = 240\n"
    "  Caption = 'Form1'\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "  object OK: TButton\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = '&OK'\n"
    "    Default = True\n"
    "    ModalResult = 1\n"
    "    TabOrder = 0\n"
    "    OnClick = OKClick\n"
    "  end\n"
    "  object Cancel: TButton\n"
    "    Left = 90\n"
    "    Top = 8\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Cancel = True\n"
    "    Caption = 'Cancel'\n"
    "    ModalResult = 2\n"
    "    TabOrder = 1\n"
    "  end\n"
    "  object Check: TCheckBox\n"
    "    Left = 8\n"
    "    Top = 40\n"
    "    Width = 97\n"
    "    Height = 17\n"
    "    Alignment = taLeftJustify\n"
    "    AllowGrayed = True\n"
    "    Caption = 'Check'\n"
    "    Color = clYellow\n"
    "    ParentColor = False\n"
    "    State = cbGrayed\n"
    "    TabOrder = 2\n"
    "  end\n"
    "  object Later: TCheckBox\n"
    "    Left = 8\n"
    "    Top = 60\n"
    "    Width = 97\n"
    "    Height = 17\n"
    "    Caption = 'Later'\n"
    "    Checked = True\n"
    "    State = cbChecked\n"
    "    TabOrder = 3\n"
    "  end\n"
    "  object One: TRadioButton\n"
    "    Left = 8\n"
    "    Top = 80\n"
    "    Width = 113\n"
    "    Height = 17\n"
    "    Caption = 'One'\n"
    "    TabOrder = 4\n"
    "  end\n"
    "  object Two: TRadioButton\n"
    "    Left = 8\n"
    "    Top = 100\n"
    "    Width = 113\n"
    "    Height = 17\n"
    "    Caption = 'Two'\n"
    "    Checked = True\n"
    "    TabOrder = 5\n"
    "    TabStop = True\n"
    "    OnClick = TwoClick\n"
    "  end\n"
    "end\n";

// The round trip is compared before the form is shown. After that the window styles and check
// states are read, to prove that the stored values reached the windows and were not merely kept
// for writing.
TEST_F(Buttons, StoredButtonsAreReadIntoTheirWindowsAndWrittenBack) {
  TForm* form = ReadForm(ButtonForm, false);
  EXPECT_EQ(WriteForm(form), ButtonForm);
  form->Show();
  Pump();
  auto* check = As<TCheckBox>(form->FindComponent("Check"));
  auto* two = As<TRadioButton>(form->FindComponent("Two"));
  // The window is asked directly: State = cbGrayed has to arrive as the indeterminate check, not
  // as plain checked.
  EXPECT_EQ(win::SendMessage(check->Handle(), win::BM_GETCHECK, 0, 0), static_cast<win::LRESULT>(win::BST_INDETERMINATE));
  // Alignment names the side the text is on, so taLeftJustify puts the text to the left of the
  // box.
  EXPECT_TRUE(win::GetWindowLong(check->Handle(), win::GWL_STYLE) & win::BS_LEFTTEXT);
  EXPECT_EQ(win::SendMessage(two->Handle(), win::BM_GETCHECK, 0, 0), 1);
  auto* ok = As<TButton>(form->FindComponent("OK"));
  // The button kinds share the low style bits as one number, so they are masked and compared
  // whole. Testing a single bit could match another kind.
  EXPECT_EQ(win::GetWindowLong(ok->Handle(), win::GWL_STYLE) & win::BS_TYPEMASK, static_cast<win::LONG>(win::BS_DEFPUSHBUTTON));
  // A placed check box writes no Checked: the oldest files never held one.
  auto* placed = new TCheckBox(form);
  placed->SetParent(form);
  placed->SetName("Placed");
  placed->SetChecked(true);
  const std::string written = WriteForm(form);
  // The text is cut at the new box because the stored box Later does write Checked = True and
  // would be found otherwise. Were the new box missing, find would give npos and substr would
  // throw.
  const std::string part = written.substr(written.find("object Placed"));
  EXPECT_EQ(part.find("Checked = "), std::string::npos) << part;
  EXPECT_NE(part.find("State = cbChecked"), std::string::npos) << part;
}

// Here the file holds State without Checked, while Later in ButtonForm holds both, and each must
// come back as it was. A check box therefore has to remember whether its file named Checked; its
// state alone does not tell.
TEST_F(Buttons, ACheckBoxReadCheckedByItsStateAloneWritesItsStateAlone) {
  const std::string source =
      "object Form1: TForm\n"
      "  Left = 10\n"
      "  Top = 10\n"
      "  Width = 320\n"
      "  Height = 240\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Tips: TCheckBox\n"
      "    Left = 16\n"
      "    Top = 200\n"
      "    Width = 309\n"
      "    Height = 17\n"
      "    Caption = 'Show tips'\n"
      "    State = cbChecked\n"
      "    TabOrder = 0\n"
      "  end\n"
      "end\n";
  TForm* form = ReadForm(source, false);
  EXPECT_TRUE(As<TCheckBox>(form->FindComponent("Tips"))->Checked());
  EXPECT_EQ(WriteForm(form), source);
}

// Follows one rule through several focus changes: a focused button takes Enter, and with the focus
// elsewhere Enter goes to the default button. The drawn default border must move along with it, so
// the style of the windows is checked next to the clicks.
TEST_F(Buttons, EnterPressesTheFocusedOrDefaultButtonAndEscapeTheCancelOne) {
  TForm* form = MakeForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  auto* ok = new TButton(form);
  ok->SetParent(form);
  ok->SetBounds(10, 40, 75, 25);
  ok->SetDefault(true);
  auto* cancel = new TButton(form);
  cancel->SetParent(form);
  cancel->SetBounds(100, 40, 75, 25);
  cancel->SetCancel(true);
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->SetBounds(10, 80, 100, 60);
  // Without this the memo would keep Enter as a line break and the default button would not hear
  // of it.
  memo->SetWantReturns(false);
  std::vector<std::string> clicks;
  ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
  cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
  auto style = [](TButton* b) { return win::GetWindowLong(b->Handle(), win::GWL_STYLE) & win::BS_TYPEMASK; };
  edit->SetFocus();
  Pump();
  // The edit has the focus and no use for either key, so Enter reaches the button marked Default
  // and Escape the one marked Cancel.
  driver.PressKey(win::VK_RETURN);
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));
  // A focused button is the one Enter presses, and it looks it.
  cancel->SetFocus();
  Pump();
  // The default look is held by one button at a time: cancel gains it with the focus and ok loses
  // it, though ok keeps its Default property and takes the look back when the focus moves to the
  // memo.
  EXPECT_EQ(style(cancel), static_cast<win::LONG>(win::BS_DEFPUSHBUTTON));
  EXPECT_EQ(style(ok), static_cast<win::LONG>(win::BS_PUSHBUTTON));
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_EQ(clicks.back(), "cancel");
  // A memo that does not want Enter hands it to the default button.
  memo->SetFocus();
  Pump();
  EXPECT_EQ(style(ok), static_cast<win::LONG>(win::BS_DEFPUSHBUTTON));
  // The list is emptied so that the next comparison shows exactly one click, with none left over
  // from earlier keys.
  clicks.clear();
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
  // The underlined letter presses a button too.
  ok->SetCaption("&Go");
  driver.PressKey('G', ModAlt);
  Pump();
  EXPECT_EQ(clicks.back(), "ok");
}

TEST_F(Buttons, AModalFormAnswersTheModalResultOfItsButton) {
  auto* form = new TForm(app);
  form->SetBounds(40, 30, 200, 120);
  auto* yes = new TButton(form);
  yes->SetParent(form);
  yes->SetModalResult(mrYes);
  bool clicked = false;
  yes->OnClick = [&](TObject*) { clicked = true; };
  // ShowModal does not return until the form has a result, so the click is posted beforehand and
  // waits in the queue for the modal loop. Sending it instead would press the button before the
  // form is modal.
  win::PostMessage(yes->Handle(), win::BM_CLICK, 0, 0);
  EXPECT_EQ(form->ShowModal(), mrYes);
  // Setting the modal result does not replace the event: the button's OnClick runs as well.
  EXPECT_TRUE(clicked);
  delete form;
}

// The click counter runs through the whole test: one for SetChecked, three for the mouse clicks
// and three for the Alt+B presses make the seven expected at the end.
TEST_F(Buttons, CheckBoxesCycleThroughTheirStatesAndTellEveryChange) {
  TForm* form = MakeForm();
  auto* box = new TCheckBox(form);
  box->SetParent(form);
  box->SetCaption("&Bold");
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->SetChecked(true);
  // A change made by the program is told through OnClick just like the user's.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(win::SendMessage(box->Handle(), win::BM_GETCHECK, 0, 0), 1);
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    driver.ClickClient(box->Handle(), 5, 8);
    Pump();
    seen.push_back(box->State());
  }
  // The box starts checked, and without AllowGrayed it only alternates between two states.
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbUnchecked, cbChecked, cbUnchecked}));
  box->SetAllowGrayed(true);
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    driver.PressKey('B', ModAlt);
    Pump();
    seen.push_back(box->State());
  }
  // From unchecked the cycle goes to grayed first, then checked, then back to unchecked. Three
  // presses therefore end where they began.
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  EXPECT_TRUE(box->Focused());
  EXPECT_EQ(clicks, 7);
  // Centred is no side of the box.
  box->SetAlignment(taCenter);
  // taCenter is not kept; the box answers with taRightJustify.
  EXPECT_EQ(box->Alignment(), taRightJustify);
}

TEST_F(Buttons, RadioButtonsAreExclusiveAmongTheSiblingsOfOneParent) {
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetParent(form);
  panel->SetBounds(150, 0, 140, 100);
  // The form owns all three buttons and only the parent differs, so the test can tell grouping by
  // parent from grouping by owner.
  auto make = [&](TWinControl* parent, int top) {
    auto* b = new TRadioButton(form);
    b->SetParent(parent);
    b->SetTop(top);
    return b;
  };
  TRadioButton* a = make(form, 0);
  TRadioButton* b = make(form, 20);
  TRadioButton* inPanel = make(panel, 0);
  // The button in the panel is checked first. If the panel did not keep its own group, checking a
  // on the next line would clear it.
  inPanel->SetChecked(true);
  a->SetChecked(true);
  EXPECT_TRUE(inPanel->Checked());
  // The tab stop follows the check, so Tab reaches the chosen button of a group and passes over
  // the others.
  EXPECT_TRUE(a->TabStop());
  EXPECT_FALSE(b->TabStop());
  driver.ClickClient(b->Handle(), 5, 8);
  Pump();
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  // The window of the button that lost the check is asked too, since its property and its window
  // could disagree.
  EXPECT_EQ(win::SendMessage(a->Handle(), win::BM_GETCHECK, 0, 0), 0);
  EXPECT_TRUE(b->TabStop());
  EXPECT_FALSE(a->TabStop());
  EXPECT_TRUE(inPanel->Checked());
}

TEST_F(Buttons, ACheckedRadioButtonThatIsNoTabStopReadsBackSo) {
  // Reading Checked makes a tab stop; one the user took out of the tab
  // order keeps that through its file.
  TForm* form = MakeForm();
  auto* radio = new TRadioButton(form);
  radio->SetName("Radio");
  radio->SetParent(form);
  radio->SetChecked(true);
  // This has to come after SetChecked, which turns the tab stop on and would undo it.
  radio->SetTabStop(false);
  const std::string written = WriteForm(form);
  // TabStop is written as False because a reader would otherwise take it from Checked. Its line
  // stands below Checked = True, so on reading it is applied last and wins.
  EXPECT_NE(written.find("    Checked = True\n    TabOrder = 0\n    TabStop = False\n"), std::string::npos) << written;
  TForm* read = ReadForm(written, false);
  auto* again = As<TRadioButton>(read->FindComponent("Radio"));
  EXPECT_TRUE(again->Checked());
  EXPECT_FALSE(again->TabStop());
  delete read;
}

}  // namespace
}  // namespace brevan::widgetstest
