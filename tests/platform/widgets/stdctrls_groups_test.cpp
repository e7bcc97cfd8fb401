// Group boxes, radio groups and scroll bars.
#include <gtest/gtest.h>

#include "platform/classes/registry.h"
#include "platform/display/keys.h"
#include "platform/user/scrollbar.h"
#include "platform/user/user.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/scrollbars.h"
#include "stdctrls_testing.h"

namespace brevan::widgetstest {
namespace {

using Groups = StdCtrlsTest;

// Exercises group boxes, radio groups and scroll bars, both from stored form text and built in
// code. The text below is read and written back unchanged, and the windows are then checked
// against it. A radio group makes its own buttons from its items, so tests reach them through
// Buttons and must never find them in a written form. The scroll bar test sets values out of range
// on purpose and follows the changes through its events. The last two tests set names, captions
// and alignment on controls before they have a parent, an order in which no window can be relied
// on.
const char* const GroupForm =
    "object Form1: TForm\n"
    "  Left = 10\n"
    "  Top = 10\n"
    "  Width = 400\n"
    "  Height = 300\n"
    "  Caption = 'Form1'\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "  object Box: TGroupBox\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 185\n"
    "    Height = 105\n"
    "    Caption = '&Options'\n"
    "    TabOrder = 0\n"
    "    object Inner: TEdit\n"
    "      Left = 16\n"
    "      Top = 24\n"
    "      Width = 121\n"
    "      Height = 24\n"
    "      TabOrder = 0\n"
    "    end\n"
    "  end\n"
    "  object Choice: TRadioGroup\n"
    "    Left = 200\n"
    "    Top = 8\n"
    "    Width = 185\n"
    "    Height = 105\n"
    "    Caption = 'Choice'\n"
    "    Columns = 2\n"
    "    ItemIndex = 2\n"
    "    Items.Strings = (\n"
    "      'Red'\n"
    "      'Green'\n"
    "      'Blue')\n"
    "    TabOrder = 1\n"
    "    OnClick = ChoiceClick\n"
    "  end\n"
    "  object Bar: TScrollBar\n"
    "    Left = 8\n"
    "    Top = 120\n"
    "    Width = 16\n"
    "    Height = 121\n"
    "    LargeChange = 10\n"
    "    Kind = sbVertical\n"
    "    Max = 50\n"
    "    Min = -5\n"
    "    Position = 20\n"
    "    SmallChange = 2\n"
    "    TabOrder = 2\n"
    "    OnScroll = BarScroll\n"
    "  end\n"
    "end\n";

TEST_F(Groups, StoredGroupsAndScrollBarsAreReadAndWrittenBackWithoutTheGroupsButtons) {
  TForm* form = ReadForm(GroupForm, false);
  EXPECT_EQ(WriteForm(form), GroupForm);
  form->Show();
  Pump();
  auto* choice = As<TRadioGroup>(form->FindComponent("Choice"));
  ASSERT_EQ(choice->ButtonCount(), 3);
  // ItemIndex = 2 stands before Items in the file, so it is read while the group has no buttons
  // yet. The group has to hold the value until its items arrive.
  EXPECT_TRUE(choice->Buttons(2)->Checked());
  EXPECT_EQ(choice->Buttons(1)->Caption(), "Green");
  // Two columns: two buttons in the first, one in the second.
  EXPECT_EQ(choice->Buttons(0)->Left(), choice->Buttons(1)->Left());
  EXPECT_GT(choice->Buttons(2)->Left(), choice->Buttons(0)->Left());
  EXPECT_GT(choice->Buttons(1)->Top(), choice->Buttons(0)->Top());
  auto* bar = As<TScrollBar>(form->FindComponent("Bar"));
  int low = 0, high = 0;
  // The limits are read from the window, which shows that the negative Min reached it too.
  win::GetScrollRange(bar->Handle(), win::SB_CTL, &low, &high);
  EXPECT_EQ(low, -5);
  EXPECT_EQ(high, 50);
  EXPECT_EQ(win::GetScrollPos(bar->Handle(), win::SB_CTL), 20);
  const std::string written = WriteForm(form);
  // The buttons are real controls inside the group, but writing them would double them on the next
  // reading, when Items makes them again.
  EXPECT_EQ(written.find("TGroupButton"), std::string::npos);
  EXPECT_EQ(written.substr(written.find("  object Box")),
            std::string(GroupForm).substr(std::string(GroupForm).find("  object Box")));
}

TEST_F(Groups, ARadioGroupsChoiceIsItsButtonsAndTheUsersClickIsTold) {
  TForm* form = MakeForm(300, 200);
  auto* group = new TRadioGroup(form);
  group->SetParent(form);
  group->SetBounds(10, 10, 200, 120);
  EXPECT_TRUE(group->ControlStyle.Contains(csAcceptsControls));
  int clicks = 0;
  group->OnClick = [&](TObject*) { ++clicks; };
  // Each added item makes its button at once, with no Pump needed before counting.
  for (const char* s : {"a", "b", "c", "d"}) group->Items()->Add(s);
  EXPECT_EQ(group->ButtonCount(), 4);
  group->SetItemIndex(1);
  EXPECT_TRUE(group->Buttons(1)->Checked());
  // Choosing by program checks the button but does not raise the group's OnClick; only the user's
  // click below does.
  EXPECT_EQ(clicks, 0);
  Pump();
  driver.ClickClient(group->Buttons(3)->Handle(), 5, 5);
  Pump();
  EXPECT_EQ(group->ItemIndex(), 3);
  EXPECT_FALSE(group->Buttons(1)->Checked());
  EXPECT_EQ(clicks, 1);
  // Fewer items: fewer buttons, and the choice stays in range.
  group->Items()->Delete(3);
  EXPECT_EQ(group->ButtonCount(), 3);
  // The deleted item was the chosen one, index 3. The choice moves to the new last index, 2,
  // rather than to none.
  EXPECT_EQ(group->ItemIndex(), 2);
  group->SetItemIndex(7);
  // An index past the end is brought back to the last button.
  EXPECT_EQ(group->ItemIndex(), 2);
  group->SetEnabled(false);
  // The buttons are separate windows, so disabling the group has to be passed on to them.
  EXPECT_FALSE(group->Buttons(0)->Enabled());
  group->SetColumns(0);
  // The layout needs at least one column, so 0 becomes 1.
  EXPECT_EQ(group->Columns(), 1);
}

TEST_F(Groups, AGroupBoxHoldsItsChildrenUnderItsCaptionAndItsLetterFocusesThem) {
  TForm* form = MakeForm(300, 200);
  auto* box = new TGroupBox(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 200, 120);
  box->SetCaption("&Name");
  EXPECT_TRUE(box->ControlStyle.Contains(csAcceptsControls));
  auto* edit = new TEdit(form);
  edit->SetParent(box);
  edit->SetAlign(alClient);
  // An aligned child does not fill the whole client area: it leaves room for the caption above and
  // 2 pixels for the frame on each side.
  EXPECT_GT(edit->Top(), 10);
  EXPECT_EQ(edit->Left(), 2);
  EXPECT_EQ(edit->Left() + edit->Width(), box->ClientWidth() - 2);
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetTop(150);
  // The focus starts outside the box, so Alt+N has to move it. The box does not keep it but gives
  // it to the edit it holds.
  other->SetFocus();
  Pump();
  driver.PressKey('N', ModAlt);
  Pump();
  EXPECT_TRUE(edit->Focused());
}

TEST_F(Groups, AScrollBarKeepsItsPositionInItsLimitsAndScrollsByItsSteps) {
  TForm* form = MakeForm(300, 200);
  auto* bar = new TScrollBar(form);
  bar->SetParent(form);
  bar->SetBounds(10, 10, 200, 17);
  bar->SetSmallChange(5);
  bar->SetLargeChange(0);
  // A large step of 0 would not move the bar, so it is raised to 1.
  EXPECT_EQ(bar->LargeChange(), 1);
  std::vector<int> changes;
  bar->OnChange = [&](TObject*) { changes.push_back(bar->Position()); };
  bar->SetPosition(150);
  // The upper limit is still its default, 100, and 150 is cut to it.
  EXPECT_EQ(bar->Position(), 100);
  // The lower limit 10 lies above the upper limit 5. The call is refused as a whole, so Min stays
  // 0 and no change is recorded.
  EXPECT_THROW(bar->SetParams(0, 10, 5), EInvalidOperation);
  EXPECT_EQ(bar->Min(), 0);
  bar->SetMax(40);
  EXPECT_EQ(bar->Position(), 40);
  // Lowering Max to 40 pulls the position down from 100, and this counts as a change like any
  // other.
  EXPECT_EQ(changes, (std::vector<int>{100, 40}));
  bar->SetPosition(10);
  Pump();
  // The left arrow: one small step, which the scroll event may change.
  driver.ClickClient(bar->Handle(), 3, 8);
  Pump();
  // One small step of 5 down from 10.
  EXPECT_EQ(bar->Position(), 5);
  bar->OnScroll = [](TObject*, TScrollCode code, int& pos) {
    // The position comes by reference, so the handler can replace it before it takes effect. From
    // 30 the arrow alone would give 25, but the bar goes to 0.
    if (code == scLineUp) pos = 0;
  };
  bar->SetPosition(30);
  driver.ClickClient(bar->Handle(), 3, 8);
  Pump();
  EXPECT_EQ(bar->Position(), 0);
  bar->SetKind(sbVertical);
  // Turning the bar swaps its sides: 200 by 17 becomes 17 by 200.
  EXPECT_EQ(bar->Width(), 17);
  EXPECT_EQ(bar->Height(), 200);
  EXPECT_TRUE(win::GetWindowLong(bar->Handle(), win::GWL_STYLE) & win::SBS_VERT);
}

// Code that makes a control names it and sets its caption before giving it
// a parent; measuring the caption for the layout waits for the window.
TEST_F(Groups, CaptionedControlsAreNamedAndCaptionedBeforeTheyHaveAParent) {
  TForm* form = MakeForm();
  const struct {
    const char* className;
    bool followsName;  // a speed button shows its glyph, not its name
  } cases[] = {{"TLabel", true},      {"TButton", true},      {"TBitBtn", true},
               {"TSpeedButton", false}, {"TCheckBox", true},  {"TRadioButton", true},
               {"TGroupBox", true},   {"TRadioGroup", true},  {"TPanel", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    // The control is made through the class registry by name, with the form as its owner but no
    // parent yet.
    auto* control = As<TControl>(FindClass(c.className)->Create(form));
    ASSERT_NE(control, nullptr);
    // The leading T is skipped, so TLabel gives the name Label1.
    const std::string name = std::string(c.className + 1) + "1";
    EXPECT_NO_THROW(control->SetName(name));
    EXPECT_EQ(control->Caption(), c.followsName ? name : "");
    EXPECT_NO_THROW(control->SetCaption("&Shown"));
    EXPECT_NO_THROW(control->SetParent(form));
    // The caption set before there was a parent must survive the making of the window.
    EXPECT_EQ(control->Caption(), "&Shown");
    delete control;
  }
}

// A child aligned inside a box that has no window yet stays under the
// caption once the box is shown.
TEST_F(Groups, AParentlessBoxAlignsItsChildrenUnderItsCaption) {
  TForm* form = MakeForm();
  auto* box = new TGroupBox(form);
  box->SetBounds(8, 8, 185, 105);
  box->SetName("Box");
  auto* inner = new TPanel(form);
  inner->SetParent(box);
  // The panel is aligned while its box has neither parent nor caption. The caption and the window
  // come later, and the panel must still end up below the caption.
  inner->SetAlign(alClient);
  box->SetCaption("Options");
  box->SetParent(form);
  form->Show();
  Pump();
  const win::RECT client = box->ClientRect();
  EXPECT_GT(inner->Top(), 0);
  // The panel stops 2 pixels above the bottom edge, inside the frame, as it does at the left.
  EXPECT_EQ(inner->Top() + inner->Height(), client.bottom - 2);
  EXPECT_EQ(inner->Left(), 2);
}

}  // namespace
}  // namespace brevan::widgetstest
