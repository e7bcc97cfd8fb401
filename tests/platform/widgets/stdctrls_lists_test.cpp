// List boxes and combo boxes: items in the window and kept across a new
// one, clicks that are the user's, owner-drawn items on a prepared canvas,
// the combo box's three styles, its edit's keys and a designed combo box.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/colors.h"
#include "platform/user/user.h"
#include "platform/widgets/lists.h"
#include "stdctrls_testing.h"

namespace brevan::widgetstest {
namespace {

using Lists = StdCtrlsTest;

// Used whole for the round trip, and cut off before its first component as the head of another
// form. It has to match the writer's output to the letter, and the text "  object List" must stay,
// since the tests search for it.
const char* const ListForm =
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
    "  object List: TListBox\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 121\n"
    "    Height = 96\n"
    "    BorderStyle = bsNone\n"
    "    DragMode = dmAutomatic\n"
    "    IntegralHeight = True\n"
    "    ItemHeight = 16\n"
    "    Items.Strings = (\n"
    "      'Zebra'\n"
    "      'Apple'\n"
    "      'Mango')\n"
    "    MultiSelect = True\n"
    "    Style = lbOwnerDrawFixed\n"
    "    TabOrder = 0\n"
    "    OnClick = ListClick\n"
    "    OnDrawItem = ListDrawItem\n"
    "  end\n"
    "  object Combo: TComboBox\n"
    "    Left = 150\n"
    "    Top = 8\n"
    "    Width = 145\n"
    "    Height = 21\n"
    "    Style = csDropDownList\n"
    "    DropDownCount = 4\n"
    "    ItemHeight = 13\n"
    "    Items.Strings = (\n"
    "      'one'\n"
    "      'two')\n"
    "    MaxLength = 10\n"
    "    Sorted = True\n"
    "    TabOrder = 1\n"
    "    OnChange = ComboChange\n"
    "  end\n"
    "end\n";

TEST_F(Lists, StoredListsAreReadIntoTheirWindowsAndWrittenBack) {
  TForm* form = ReadForm(ListForm, false);
  // Written back before the form is shown, when the items have only been read. The same is asked
  // again below, once the windows hold them.
  EXPECT_EQ(WriteForm(form), ListForm);
  form->Show();
  Pump();
  auto* list = As<TListBox>(form->FindComponent("List"));
  auto* combo = As<TComboBox>(form->FindComponent("Combo"));
  ASSERT_TRUE(list->HandleAllocated());
  EXPECT_EQ(win::SendMessage(list->Handle(), win::LB_GETCOUNT, 0, 0), 3);
  // The list is not sorted, so the stored order stands and Zebra stays ahead of Apple.
  EXPECT_EQ(list->Items()->Get(0), "Zebra");
  // The properties show up as window styles: MultiSelect as LBS_EXTENDEDSEL, and IntegralHeight as
  // the absence of LBS_NOINTEGRALHEIGHT.
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(list->Handle(), win::GWL_STYLE));
  EXPECT_TRUE(style & win::LBS_OWNERDRAWFIXED);
  EXPECT_TRUE(style & win::LBS_EXTENDEDSEL);
  EXPECT_FALSE(style & win::LBS_NOINTEGRALHEIGHT);
  EXPECT_EQ(win::SendMessage(list->Handle(), win::LB_GETITEMHEIGHT, 0, 0), 16);
  EXPECT_EQ(win::SendMessage(combo->Handle(), win::CB_GETCOUNT, 0, 0), 2);
  const std::string written = WriteForm(form);
  // Only the text from the first component on is compared, so a change that showing makes to the
  // form's own properties does not count.
  const std::string components = std::string(ListForm).substr(std::string(ListForm).find("  object List"));
  EXPECT_EQ(written.substr(written.find("  object List")), components);
}

TEST_F(Lists, AListKeepingWholeRowsTakesThemOfItsOwnFont) {
  // 95 high with the 3D border holds seven rows of 13 exactly; a window
  // made with the system's font first would have lost rows to it.
  for (bool read : {true, false}) {
    SCOPED_TRACE(read);
    // The list is reached in two ways, since the order of steps differs: read, its size and
    // IntegralHeight are stored together; made in code, it has a parent before either is set.
    TForm* form = read ? ReadForm(std::string(ListForm).substr(0, std::string(ListForm).find("  object List")) +
                                      "  object Tall: TListBox\n    Left = 8\n    Top = 8\n    Width = 112\n"
                                      "    Height = 95\n    IntegralHeight = True\n    TabOrder = 0\n  end\nend\n")
                       : MakeForm();
    TListBox* list = read ? As<TListBox>(form->FindComponent("Tall")) : new TListBox(form);
    if (!read) {
      list->SetParent(form);
      list->SetBounds(8, 8, 112, 95);
      list->SetIntegralHeight(true);
    }
    Pump();
    EXPECT_EQ(list->Height(), 95);
    // Of 100 pixels the border takes 4 and leaves 96. Seven rows need 7 * 13 = 91, and the 5 left
    // over are no row, so the height falls back to 91 + 4 = 95.
    list->SetHeight(100);
    Pump();
    EXPECT_EQ(list->Height(), 95);
    delete form;
  }
}

TEST_F(Lists, AListOfWholeRowsAlignedToAnEdgeKeepsThemAndReadsBackTheSame) {
  // Rows of another height make the list shorter of its own accord. At the
  // bottom it stays on its edge and the one aligned next stands against it;
  // at the right it keeps whole rows rather than the height the edge gives.
  // Either way the layout reads back as it was saved.
  for (TAlign align : {alBottom, alRight}) {
    SCOPED_TRACE(align);
    TForm* form = MakeForm();
    form->SetClientHeight(200);
    auto* list = new TListBox(form);
    list->SetName("Rows");
    list->SetParent(form);
    list->SetIntegralHeight(true);
    list->SetAlign(align);
    // At the bottom this height is the list's own to keep. At the right the edge sets the height,
    // and only the width is the list's.
    list->SetHeight(95);
    auto* next = new TListBox(form);
    next->SetName("Next");
    next->SetParent(form);
    next->SetAlign(align);
    Pump();
    list->SetStyle(lbOwnerDrawFixed);
    // Rows of 16 now have to fit. At the bottom 95 - 4 = 91 holds five of them, which makes 80 + 4
    // = 84. At the right 200 - 4 = 196 holds twelve, which makes 192 + 4 = 196.
    list->SetItemHeight(16);
    Pump();
    if (align == alBottom) {
      EXPECT_EQ(list->Height(), 84);
      EXPECT_EQ(list->Top() + list->Height(), 200);
      EXPECT_EQ(next->Top() + next->Height(), list->Top());
    } else {
      EXPECT_EQ(list->Height(), 196);
      EXPECT_EQ(next->Left() + next->Width(), list->Left());
    }
    // Writes the form, reads the text into a second, shown form and writes that one too. Both
    // texts are compared from the first list on, so the lists' stored sizes must survive being
    // aligned again while they are read.
    const auto readsBack = [&] {
      const std::string written = WriteForm(form);
      TForm* read = ReadForm(written);
      Pump();
      const std::string again = WriteForm(read);
      EXPECT_EQ(again.substr(again.find("  object Rows")), written.substr(written.find("  object Rows")));
      delete read;
    };
    readsBack();
    // Whole rows no longer kept, the list at the right takes its edge's height.
    list->SetIntegralHeight(false);
    Pump();
    // The bottom list keeps the 84 it had shrunk to, since its height is its own; the one at the
    // right is stretched to the full 200.
    EXPECT_EQ(list->Height(), align == alBottom ? 84 : 200);
    readsBack();
    delete form;
  }
}

TEST_F(Lists, ItemsWithTheirObjectsAndTheSelectionOutliveANewWindow) {
  TForm* form = MakeForm();
  auto* list = new TListBox(form);
  list->SetParent(form);
  // Kept by the component before the window exists, in order when sorted.
  auto* hidden = new TListBox(form);
  // This list never gets a parent and so has no window. Its items are sorted and kept by the
  // component alone, which the check on HandleAllocated confirms.
  hidden->SetSorted(true);
  hidden->Items()->Add("pear");
  hidden->Items()->Add("apple");
  EXPECT_EQ(hidden->Items()->Get(0), "apple");
  // Many at once, as a form is read: in order once the run ends.
  hidden->Items()->BeginUpdate();
  for (const char* s : {"zeta", "mango", "banana"}) hidden->Items()->Add(s);
  hidden->Items()->EndUpdate();
  EXPECT_EQ(hidden->Items()->Text(), "apple\r\nbanana\r\nmango\r\npear\r\nzeta\r\n");
  EXPECT_FALSE(hidden->HandleAllocated());

  int marker = 0;
  // The value needs more than 32 bits, so an object shortened to 32 bits on its way through the
  // window would not compare equal. It is only ever compared, never followed.
  void* big = reinterpret_cast<void*>(uintptr_t{0x7f1234567890});
  for (int i = 0; i < 30; ++i) list->Items()->AddObject("Item " + std::to_string(i), i == 3 ? &marker : nullptr);
  list->Items()->PutObject(29, big);
  list->SetItemIndex(20);
  list->SetTopIndex(15);
  // Read back instead of taken to be 15, so the test holds whatever first row the window settles
  // on.
  const int top = list->TopIndex();
  list->SetStyle(lbOwnerDrawFixed);  // a new window
  EXPECT_EQ(list->Items()->Count(), 30);
  EXPECT_EQ(list->Items()->GetObject(3), &marker);
  EXPECT_EQ(list->Items()->GetObject(29), big);
  EXPECT_EQ(list->ItemIndex(), 20);
  EXPECT_EQ(list->TopIndex(), top);
  // The chosen item stays selected among several.
  list->SetMultiSelect(true);
  EXPECT_EQ(list->SelCount(), 1);
  EXPECT_TRUE(list->Selected(20));
  // With item 20 already chosen this makes three selected items. Sorting then moves items to other
  // indexes, so only the number is checked afterwards.
  list->SetSelected(2, true);
  list->SetSelected(5, true);
  list->SetSorted(true);
  EXPECT_EQ(list->SelCount(), 3);
  EXPECT_EQ(list->Items()->IndexOf("item 5"), list->Items()->IndexOf("Item 5"));
  // Thirty items have the indexes 0 to 29, so 30 is the first one Get refuses. For Insert, 31 is
  // one beyond the place after the last item.
  EXPECT_THROW(list->Items()->Get(30), EListError);
  EXPECT_THROW(list->Items()->Insert(31, "x"), EListError);
  // In a sorted list the changed text need not stay at index 0, so it is looked up by its text.
  list->Items()->Put(0, "Changed");
  EXPECT_EQ(list->Items()->IndexOf("Changed") >= 0, true);
  list->Clear();
  EXPECT_EQ(list->Items()->Count(), 0);
}

TEST_F(Lists, OnlyTheUsersSelectionChangeIsAClick) {
  TForm* form = MakeForm();
  auto* list = new TListBox(form);
  list->SetParent(form);
  list->SetBounds(10, 10, 120, 100);
  for (const char* s : {"a", "b", "c"}) list->Items()->Add(s);
  int clicks = 0, doubles = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  list->OnDblClick = [&](TObject*) { ++doubles; };
  // Choosing an item in code must raise no OnClick. The messages are pumped before the count is
  // checked, so a late notification would show as well.
  list->SetItemIndex(1);
  Pump();
  EXPECT_EQ(clicks, 0);
  const win::RECT r = list->ItemRect(2);
  driver.ClickClient(list->Handle(), r.left + 5, r.top + 2);
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->ItemAtPos({r.left + 5, r.top + 2}, true), 2);
  // A height of 90 is inside the list but below its three rows. With true, a place without an item
  // gives -1; with false it gives the number of items, 3.
  EXPECT_EQ(list->ItemAtPos({5, 90}, true), -1);
  EXPECT_EQ(list->ItemAtPos({5, 90}, false), 3);
  // The double click wants screen coordinates, unlike ClickClient, so the point within the item is
  // converted first.
  driver.DoubleClick(driver.ScreenPoint(list->Handle(), r.left + 5, r.top + 2).x,
                     driver.ScreenPoint(list->Handle(), r.left + 5, r.top + 2).y);
  Pump();
  EXPECT_EQ(doubles, 1);
}

// Records what each item's drawing found prepared.
class TRecordingListBox : public TListBox {
 public:
  using TListBox::TListBox;
  // Holds both the device context's background and the canvas brush, since a handler may draw with
  // either and the two are set separately.
  struct Drawn {
    int index;
    win::COLORREF background;
    TColor brush;
    TColor text;
    bool selected;
  };
  std::vector<Drawn> drawn;
  std::vector<int> measured;

 protected:
  // The record is made before the inherited call, so it shows what the caller prepared and not
  // what the drawing left behind.
  void DrawItem(int Index, win::RECT Rect, TOwnerDrawState State) override {
    drawn.push_back({Index, gdi::GetBkColor(Canvas()->Handle()), Canvas()->Brush()->Color(),
                     Canvas()->Font()->Color(), State.Contains(odSelected)});
    TListBox::DrawItem(Index, Rect, State);
  }
  // Gives each item a height of its own: 10, 15 and 20 for the indexes 0, 1 and 2.
  void MeasureItem(int Index, int& Height) override {
    measured.push_back(Index);
    Height = 10 + Index * 5;
  }
};

TEST_F(Lists, OwnerDrawnItemsFindTheirColoursInTheDeviceContext) {
  TForm* form = MakeForm();
  auto* list = new TRecordingListBox(form);
  list->SetParent(form);
  list->SetStyle(lbOwnerDrawFixed);
  list->SetColor(clAqua);
  for (const char* s : {"a", "b", "c"}) list->Items()->Add(s);
  list->SetItemIndex(1);
  // Drops whatever was drawn while the list was being set up, when item 1 may not have been
  // selected yet. More than one round of drawing may follow, hence at least three records.
  list->drawn.clear();
  list->Invalidate();
  Pump();
  ASSERT_GE(list->drawn.size(), 3u);
  for (const auto& d : list->drawn) {
    const TColor expected = d.index == 1 ? clHighlight : clAqua;
    EXPECT_EQ(d.selected, d.index == 1);
    EXPECT_EQ(d.brush, expected) << d.index;
    // The device context holds a plain colour value while clHighlight stands for a system colour,
    // so the expected colour is converted before it is compared.
    EXPECT_EQ(d.background, ColorToRGB(expected)) << d.index;
    EXPECT_EQ(d.text, d.index == 1 ? TColor(clHighlightText) : list->Font()->Color());
  }
  // The event replaces the drawing, with the control and the item's place.
  std::vector<int> events;
  list->OnDrawItem = [&](TWinControl* control, int index, win::RECT rect, TOwnerDrawState) {
    EXPECT_EQ(control, list);
    // Holds while all rows are equally high and the list is not scrolled, so item 2 starts at
    // twice the item height.
    EXPECT_EQ(rect.top, index * list->ItemHeight());
    events.push_back(index);
  };
  list->drawn.clear();
  list->Invalidate();
  Pump();
  EXPECT_GE(events.size(), 3u);
  // The handler goes before the rows get different heights, since its check of rect.top relies on
  // equal ones.
  list->OnDrawItem = nullptr;
  // Variable heights are measured per item.
  list->SetStyle(lbOwnerDrawVariable);
  Pump();
  EXPECT_GE(list->measured.size(), 3u);
  EXPECT_EQ(list->ItemRect(2).Height(), 20);
}

TEST_F(Lists, ComboBoxesOfEveryStyleTakeTheirItemsAndAChosenItemIsAChange) {
  TForm* form = MakeForm();
  for (TComboBoxStyle style : {csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable}) {
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetStyle(style);
    // In this style the list stays open under the field and needs room of its own for its items to
    // be clicked.
    if (style == csSimple) combo->SetHeight(100);
    combo->Items()->Add("first");
    combo->Items()->Add("second");
    std::vector<std::string> events;
    combo->OnClick = [&](TObject*) { events.push_back("click " + combo->Text()); };
    combo->OnChange = [&](TObject*) { events.push_back("change " + combo->Text()); };
    Pump();
    // Done in code, so no event may follow. It also gives the user's step below a starting point,
    // from the first item to the second.
    combo->SetItemIndex(0);
    EXPECT_TRUE(events.empty()) << int(style);
    combo->SetFocus();
    Pump();
    if (style == csSimple) {
      // Its list is a child window under the field.
      win::HWND list = win::GetWindow(combo->Handle(), win::GW_CHILD);
      while (list && win::GetClassName(list) == "EDIT") list = win::GetWindow(list, win::GW_HWNDNEXT);
      ASSERT_NE(list, 0u);
      // One row height and 2 pixels down lands in the second row, which is "second".
      driver.ClickClient(list, 5, static_cast<int>(win::SendMessage(list, win::LB_GETITEMHEIGHT, 0, 0)) + 2);
    } else if (style == csDropDown) {
      // F4 opens the list, Down moves from the first item to the second and Return takes it.
      driver.PressKey(win::VK_F4);
      driver.PressKey(win::VK_DOWN);
      driver.PressKey(win::VK_RETURN);
    } else {
      // These styles have no edit field, so Down changes the choice even with the list closed.
      driver.PressKey(win::VK_DOWN);
    }
    Pump();
    EXPECT_EQ(combo->ItemIndex(), 1) << int(style);
    // Only the last two events are checked, since opening the list or moving in it may raise
    // others first. The click has to come before the change, and both must already see the new
    // text.
    ASSERT_GE(events.size(), 2u) << int(style);
    EXPECT_EQ(events[events.size() - 2], "click second") << int(style);
    EXPECT_EQ(events.back(), "change second") << int(style);
    // A new window keeps the items and the choice.
    combo->RecreateWnd();
    EXPECT_EQ(combo->Items()->Count(), 2);
    EXPECT_EQ(combo->ItemIndex(), 1) << int(style);
    delete combo;
  }
}

TEST_F(Lists, TheEditOfAComboBoxTypesThroughTheComponentsKeyEvents) {
  TForm* form = MakeForm();
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetText("");
  std::string pressed;
  int changes = 0;
  // The key is passed by reference, so the handler can alter it: 0 drops the character, another
  // value replaces it. Each key is noted before that. Typing "axb" therefore records "axb", but
  // the edit receives A and b, which makes "Ab" and two changes.
  combo->OnKeyPress = [&](TObject*, char& key) {
    pressed += key;
    if (key == 'x') key = 0;
    if (key == 'a') key = 'A';
  };
  combo->OnChange = [&](TObject*) { ++changes; };
  int enters = 0;
  combo->OnEnter = [&](TObject*) { ++enters; };
  combo->SetFocus();
  Pump();
  // The focus goes to the edit window inside the combo box, yet it counts as one entry into the
  // component, which also becomes the form's active control.
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(form->ActiveControl(), combo);
  driver.Type("axb");
  Pump();
  EXPECT_EQ(pressed, "axb");
  EXPECT_EQ(combo->Text(), "Ab");
  EXPECT_EQ(changes, 2);
}

TEST_F(Lists, ADesignedComboBoxIsTheSenderOfClicksOnItsEdit) {
  TForm* form = MakeForm();
  TRecordingDesigner designer;
  // Consumes every mouse message, so the click is seen by the designer and goes no further.
  designer.Hook = [](TControl*, TMessage& m) { return m.Msg >= win::WM_MOUSEFIRST && m.Msg <= win::WM_MOUSELAST; };
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetBounds(20, 20, 145, 25);
  Pump();
  // In its default style the combo box has the edit as its first child window. The click goes
  // straight to that window, while the designer has to be told of the combo box.
  const win::HWND edit = win::GetWindow(combo->Handle(), win::GW_CHILD);
  ASSERT_NE(edit, 0u);
  designer.Messages.clear();
  driver.ClickClient(edit, 10, 5);
  Pump();
  EXPECT_TRUE(designer.Saw(combo, win::WM_LBUTTONDOWN));
  EXPECT_TRUE(designer.Saw(combo, win::WM_LBUTTONUP));
  // A consumed click must not put the focus into the edit either.
  EXPECT_NE(win::GetFocus(), edit);
  // The designer lives on this test's stack and the form does not, so the form has to let go of it
  // before the test returns.
  form->SetDesigner(nullptr);
}

}  // namespace
}  // namespace brevan::widgetstest
