// The vertical tab list: tabs drawn at the coordinates of their item, the
// front tab open at the bottom, and drawing handed to OnDrawItem.
#include "controls/newtabs.h"

#include "controlstesting.h"

namespace brevan::controlstest {
namespace {

class Newtabs : public ControlsTest {
 protected:
  Newtabs() {
    form = MakeForm(200, 120);
    tabs = new TNewtabs(form);
    tabs->SetParent(form);
    // Three items of 16 pixels plus the border above and below make 52, so each item is fully
    // visible and none is scrolled.
    tabs->SetBounds(10, 10, 150, 3 * 16 + 4);  // inside a border of 2
    tabs->Tabs()->Add("Text");
    tabs->Tabs()->Add("Look");
    tabs->Tabs()->Add("Layout");
    // The middle tab is in front, which leaves a tab behind it on either side to compare with.
    tabs->SetItemIndex(1);
    Pump();
  }
  // A pixel of item i at a point of the item's own rectangle.
  uint32_t ItemPixel(int i, int x, int y) { return Pixel(tabs, x, 16 * i + y); }

  TForm* form;
  TNewtabs* tabs;
};

TEST_F(Newtabs, OwnerDrawnItemsOfFixedHeight) {
  EXPECT_EQ(tabs->Style(), lbOwnerDrawFixed);
  EXPECT_EQ(tabs->ItemHeight(), 16);
  EXPECT_EQ(tabs->BorderStyle(), bsSingle);
  EXPECT_EQ(tabs->Color(), clWindow);
}

TEST_F(Newtabs, TheSelectedItemIsTheFrontTab) {
  // h is the last row of an item, not its height.
  const int w = tabs->ClientWidth(), mid = w / 2, h = 15;
  const uint32_t frame = Rgb(clWindowFrame), face = Rgb(clBtnFace), window = Rgb(clWindow);
  // The rows are read in the middle of a tab. Each has the frame colour on top, but only the front
  // tab has a highlight under it and button face down to the last row, where it stays open.
  struct Case {
    int item;
    uint32_t top, second, bottom;
  } cases[] = {
      {0, frame, window, window},
      {1, frame, Rgb(clBtnHighlight), face},
      {2, frame, window, window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(ItemPixel(c.item, mid, 0), c.top);
    EXPECT_EQ(ItemPixel(c.item, mid, 1), c.second);
    EXPECT_EQ(ItemPixel(c.item, mid, h), c.bottom);
    EXPECT_EQ(ItemPixel(c.item, 8, 0), frame) << "the left slant meets the top at 8";
    EXPECT_EQ(ItemPixel(c.item, w - 10, 0), frame) << "the right one at w - 10";
    EXPECT_EQ(ItemPixel(c.item, 2, 2), window) << "the corner keeps the list's colour";
  }
  EXPECT_EQ(ItemPixel(1, 6, 14), face) << "the front tab's slanted end is button face";
  EXPECT_EQ(ItemPixel(0, 6, 14), window);
}

// Items 0 and 2 are not selected, yet their last row is button face as well, as it is for the
// front tab on a white list.
TEST_F(Newtabs, AnyListColourButWhiteDrawsEveryItemInFront) {
  tabs->SetColor(clAqua);
  Pump();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ItemPixel(i, tabs->ClientWidth() / 2, 15), Rgb(clBtnFace)) << i;
}

// The canvas origin is moved to the item before the handler runs, so each rectangle starts at 0,
// 0. The small blue square drawn at the origin therefore shows up in item 2, 32 pixels down the
// list.
TEST_F(Newtabs, OnDrawItemReplacesTheTabsAndDrawsFromTheItemsCorner) {
  std::vector<win::RECT> rects;
  tabs->OnDrawItem = [&](TWinControl* control, int, win::RECT rect, TOwnerDrawState) {
    TCanvas* canvas = static_cast<TNewtabs*>(control)->Canvas();
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(rect);
    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect({0, 0, 3, 3});
    rects.push_back(rect);
  };
  // Has the items that are already on the screen drawn again, this time by the handler.
  tabs->Invalidate();
  Pump();
  ASSERT_FALSE(rects.empty());
  for (const win::RECT& r : rects) {
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 16);
  }
  EXPECT_EQ(ItemPixel(2, 1, 1), Rgb(clBlue));
  EXPECT_EQ(ItemPixel(2, 5, 5), Rgb(clRed));
  EXPECT_EQ(ItemPixel(1, tabs->ClientWidth() / 2, 0), Rgb(clRed)) << "no tab edge drawn";
}

// The form is used only as a pointer that can be recognised, to show that objects are taken over
// with their strings.
TEST_F(Newtabs, WritingTabsReplacesTheItems) {
  TListControlStrings other;
  other.AddObject("Only", form);
  tabs->SetTabs(&other);
  ASSERT_EQ(tabs->Tabs()->Count(), 1);
  EXPECT_EQ(tabs->Tabs()->Get(0), "Only");
  EXPECT_EQ(tabs->Tabs()->GetObject(0), form);
  tabs->SetItemIndex(0);
  Pump();
  EXPECT_EQ(ItemPixel(0, tabs->ClientWidth() / 2, 15), Rgb(clBtnFace)) << "a single tab, in front";
  EXPECT_EQ(ItemPixel(1, tabs->ClientWidth() / 2, 0), Rgb(clWindow)) << "nothing below it";
}

}  // namespace
}  // namespace brevan::controlstest
