// The tab label: its size from the caption and its drawing, open on one edge.
#include "controls/tablabel.h"

#include "controlstesting.h"
#include "platform/widgets/fontmetrics.h"

namespace brevan::controlstest {
namespace {

// Each test gets a fresh form with one tab on it. The bounds set here have no width or height, so
// the size a test measures comes from the label's own sizing.
class TabLabel : public ControlsTest {
 protected:
  TabLabel() {
    form = MakeForm(300, 100);
    tab = new TTabLabel(form);
    tab->SetParent(form);
    tab->SetBounds(20, 20, 0, 0);
    tab->SetCaption("Graphical Controls");
    tab->SetGroupIndex(11);
    tab->SetAllowAllUp(true);
    Pump();
  }
  TForm* form;
  TTabLabel* tab;
};

TEST_F(TabLabel, SizedFromItsCaptionInTheParentsFont) {
  EXPECT_TRUE(tab->ParentFont());
  // The width is that of the text plus a fixed 18 pixels, so a caption 100 wide gives a tab of
  // 118. The height is one bare line of the font.
  EXPECT_EQ(tab->Width(), MeasureText(form->Font(), "Graphical Controls").cx + 18);
  EXPECT_EQ(tab->Height(), MeasureText(form->Font(), "Mg").cy);
  EXPECT_EQ(tab->Left(), 20);
  EXPECT_EQ(tab->Top(), 20);

  // Turning AutoSize back on must measure the caption set while it was off, at once and without a
  // Pump.
  const int width = tab->Width();
  tab->SetAutoSize(false);
  tab->SetCaption("Standard");
  EXPECT_EQ(tab->Width(), width) << "without AutoSize the size stays";
  tab->SetAutoSize(true);
  EXPECT_EQ(tab->Width(), MeasureText(form->Font(), "Standard").cx + 18);
}

TEST_F(TabLabel, DrawnOpenTowardsItsPage) {
  const uint32_t frame = Rgb(clWindowFrame), face = Rgb(clBtnFace), window = Rgb(clWindow);
  const uint32_t highlight = Rgb(clBtnHighlight), shadow = Rgb(clBtnShadow);
  struct Case {
    TTabLabelOrientation orientation;
    bool down;
    // Down the middle column: the top row, the second row, the last row.
    uint32_t top, second, bottom;
  } cases[] = {
      {toTop, true, frame, highlight, face},
      {toTop, false, frame, window, window},
      {toBottom, true, face, face, shadow},
      {toBottom, false, window, window, frame},
  };
  for (const Case& c : cases) {
    tab->SetOrientation(c.orientation);
    tab->SetDown(c.down);
    Pump();
    // Row 0 is the closed edge of a top tab and the open edge of a bottom one; for the last row it
    // is the reverse.
    const int middle = tab->Width() / 2, last = tab->Height() - 1;
    SCOPED_TRACE(std::string(c.orientation == toTop ? "top" : "bottom") + (c.down ? " down" : " up"));
    EXPECT_EQ(Pixel(tab, middle, 0), c.top);
    EXPECT_EQ(Pixel(tab, middle, 1), c.second);
    EXPECT_EQ(Pixel(tab, middle, last), c.bottom);
    // The corners outside the slanted ends show the parent.
    EXPECT_EQ(Pixel(tab, 0, c.orientation == toTop ? 0 : last), Rgb(form->Color()));
    EXPECT_EQ(Pixel(tab, tab->Width() - 1, c.orientation == toTop ? 0 : last), Rgb(form->Color()));
  }
}

TEST_F(TabLabel, TheLeftEndOfATopTab) {
  tab->SetDown(false);
  Pump();
  // The index of the last row, not the height. The slant leans right from the open edge to x = 8
  // at the top, so x = 5 is inside it near the bottom while x = 2 is still outside at row 2.
  const int h = tab->Height() - 1;
  EXPECT_EQ(Pixel(tab, 8, 0), Rgb(clWindowFrame)) << "the slant reaches the closed edge at 8";
  EXPECT_EQ(Pixel(tab, 1, h), Rgb(clWindow)) << "the open edge is drawn over in the fill colour";
  EXPECT_EQ(Pixel(tab, 5, h - 2), Rgb(clWindow)) << "inside the slant: the fill";
  EXPECT_EQ(Pixel(tab, 2, 2), Rgb(form->Color())) << "outside the slant: the parent";
}

}  // namespace
}  // namespace brevan::controlstest
