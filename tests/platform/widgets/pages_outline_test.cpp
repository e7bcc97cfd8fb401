// The outline: its tree as indented lines, items opened and closed by
// mouse, keys and program, rows following, streaming.
#include <gtest/gtest.h>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/widgets/outline.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// Checks an outline built from indented text: which items show as rows, how opening, closing and
// selecting change those rows, and how the lines pass through a stored form. The first three tests
// start from the seven items of MakeOutline: 1 Fruit, 2 Apple, 3 Pear, 4 Conference, 5 Vegetables,
// 6 Leek, 7 Nuts. Items count from 1 but rows from 0, and a row number holds only until an item
// opens or closes. The constructor registers the standard classes, which must be known before a
// stored form can name TOutline.
class Outline : public WidgetsTest {
 protected:
  Outline() { RegisterStandardClasses(); }

  // The number of leading tabs sets an item's depth, so Conference with two tabs is at level 3,
  // under Pear. The tests rely on the exact order of these lines for their item numbers.
  TOutline* MakeOutline(TForm* form) {
    auto* outline = new TOutline(form);
    outline->SetParent(form);
    outline->SetBounds(10, 10, 200, 160);
    outline->Lines()->SetText("Fruit\n\tApple\n\tPear\n\t\tConference\nVegetables\n\tLeek\nNuts\n");
    Pump();
    return outline;
  }
};

TEST_F(Outline, LinesMakeTheTreeAndOnlyOpenItemsShowTheirChildren) {
  auto* form = MakeForm(300, 200);
  TOutline* outline = MakeOutline(form);
  ASSERT_EQ(outline->ItemCount(), 7);
  EXPECT_EQ(outline->Items(4)->Text(), "Conference");
  EXPECT_EQ(outline->Items(4)->Level(), 3);
  EXPECT_EQ(outline->Items(4)->FullPath(), "Fruit\\Pear\\Conference");
  EXPECT_EQ(outline->Items(4)->Parent(), outline->Items(3));
  EXPECT_TRUE(outline->Items(1)->HasItems());
  EXPECT_FALSE(outline->Items(7)->HasItems());
  EXPECT_THROW(outline->Items(0), EListError);
  // Closed at first: one row per top-level item.
  EXPECT_EQ(outline->RowCount(), 3);
  // With only Fruit, Vegetables and Nuts showing, item 5 is the second row, which is row 1.
  EXPECT_EQ(outline->RowOfItem(5), 1);

  std::vector<std::string> events;
  outline->OnExpand = [&](TObject*, int index) { events.push_back("expand " + std::to_string(index)); };
  outline->OnCollapse = [&](TObject*, int index) { events.push_back("collapse " + std::to_string(index)); };
  outline->Items(1)->Expand();
  // Fruit's two children join the three top-level rows. Conference stays hidden, because opening
  // an item does not open the items inside it.
  EXPECT_EQ(outline->RowCount(), 5);
  EXPECT_EQ(outline->RowOfItem(3), 2);
  EXPECT_EQ(outline->RowOfItem(4), -1);  // inside Pear, which is closed
  outline->Items(7)->Expand();          // a leaf has nothing to open
  outline->FullExpand();
  EXPECT_EQ(outline->RowCount(), 7);

  // Closing an item with the selection inside it selects the item.
  outline->SetSelectedItem(4);
  EXPECT_EQ(outline->SelectedItem(), 4);
  outline->Items(1)->Collapse();
  EXPECT_EQ(outline->SelectedItem(), 1);
  EXPECT_EQ(outline->RowCount(), 4);  // Vegetables stays open
  // Neither expanding the leaf nor FullExpand added an event, and FullExpand left Fruit open, so
  // the later Collapse had something to close and tell.
  EXPECT_EQ(events, (std::vector<std::string>{"expand 1", "collapse 1"}));

  // Selecting a hidden item opens the way to it.
  outline->FullCollapse();
  outline->SetSelectedItem(4);
  EXPECT_TRUE(outline->Items(1)->Expanded());
  EXPECT_TRUE(outline->Items(3)->Expanded());
  EXPECT_EQ(outline->SelectedItem(), 4);
}

TEST_F(Outline, ItemsAreAddedAndDeletedWithTheirChildren) {
  auto* form = MakeForm(300, 200);
  TOutline* outline = MakeOutline(form);
  const int child = outline->AddChild(1, "Plum");
  // Conference was item 4, so Plum becomes 5 and Vegetables moves from 5 to 6, the number the next
  // Add uses.
  EXPECT_EQ(child, 5);  // after Fruit's last descendant
  EXPECT_EQ(outline->Items(5)->Parent(), outline->Items(1));
  const int sibling = outline->Add(6, "Fungi");  // beside Vegetables
  EXPECT_EQ(outline->Items(sibling)->Level(), 1);
  EXPECT_EQ(outline->Items(sibling)->Text(), "Fungi");
  outline->Items(sibling)->SetText("Mushrooms");
  // Lines count from 0 and items from 1, hence the one less.
  EXPECT_EQ(outline->Lines()->Get(sibling - 1), "Mushrooms");
  outline->Delete(1);
  // Nine items stood here after the two additions. Fruit takes Apple, Pear, Conference and Plum
  // with it, five in all, which leaves four.
  EXPECT_EQ(outline->ItemCount(), 4);
  EXPECT_EQ(outline->Items(1)->Text(), "Vegetables");
  EXPECT_THROW(outline->Delete(9), EListError);
}

TEST_F(Outline, TheMouseAndKeysOpenAndCloseItems) {
  auto* form = MakeForm(300, 200);
  TOutline* outline = MakeOutline(form);
  // The box of the first item, in the margin before its picture.
  const win::RECT first = outline->CellRect(0, 0);
  // Half an indent past a margin of 2 is the middle of the first item's box.
  const int boxX = 2 + TOutline::IndentWidth / 2;
  driver.ClickClient(outline->Handle(), boxX, (first.top + first.bottom) / 2);
  Pump();
  EXPECT_TRUE(outline->Items(1)->Expanded());
  EXPECT_EQ(outline->SelectedItem(), 1);

  // A double click on an item's text opens or closes it.
  const win::RECT veg = outline->CellRect(0, outline->RowOfItem(5));
  // Time passes so that the click on the box is not counted as the first half of the double click.
  driver.AdvanceTime(1000);
  driver.DoubleClick(testing::Driver::ScreenPoint(outline->Handle(), 80, veg.top + 4).x,
                     testing::Driver::ScreenPoint(outline->Handle(), 80, veg.top + 4).y);
  Pump();
  EXPECT_EQ(outline->SelectedItem(), 5);
  EXPECT_TRUE(outline->Items(5)->Expanded());

  // The key acts on the selected item, here Vegetables, which the double click has just selected
  // and opened.
  driver.Type("-");
  Pump();
  EXPECT_FALSE(outline->Items(5)->Expanded());
  outline->SetSelectedItem(1);
  driver.Type("*");
  Pump();
  // Pear was never opened by itself, so the star key must open the whole branch below the selected
  // Fruit, not just its first level.
  EXPECT_TRUE(outline->Items(3)->Expanded());
}

TEST_F(Outline, AnOutlineReadsAndWritesItsLines) {
  const std::string text =
      "object Tree: TForm\n"
      "  Left = 10\n"
      "  Top = 10\n"
      "  AutoScroll = False\n"
      "  ClientHeight = 180\n"
      "  ClientWidth = 300\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Outline1: TOutline\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 200\n"
      "    Height = 150\n"
      "    Lines.Strings = (\n"
      "      'Root'\n"
      "      ' Child'\n"
      "      '  Grandchild')\n"
      "    OutlineStyle = osPlusMinusText\n"
      "    ItemHeight = 18\n"
      "    TabOrder = 0\n"
      "    OnExpand = Outline1Expand\n"
      "  end\n"
      "end\n";
  const std::string binary = Binary(text);
  auto* form = ReadBinary(binary);
  auto* outline = As<TOutline>(form->FindComponent("Outline1"));
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->Items(3)->Level(), 3);  // spaces indent as tabs do
  EXPECT_EQ(outline->ItemHeight(), 18);
  // Comparing the binary forms also covers the OnExpand name, which has to be kept although no
  // such handler exists here.
  EXPECT_EQ(WriteBinary(form), binary);
  delete form;
}

}  // namespace
}  // namespace brevan::widgetstest
