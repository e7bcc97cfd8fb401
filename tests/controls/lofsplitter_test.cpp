// The splitter: limits of the band, the resize on release, partners and cursors.
#include "controls/lofsplitter.h"

#include "controlstesting.h"

namespace brevan::controlstest {
namespace {

// The palette's arrangement: a list on top, the splitter, a client-aligned area.
class Splitter : public ControlsTest {
 protected:
  Splitter() {
    form = MakeForm(167, 381);
    upper = new TPanel(form);
    upper->SetParent(form);
    upper->SetBounds(0, 0, 167, 105);
    upper->SetAlign(alTop);
    splitter = new TLofSplitter(form);
    splitter->SetParent(form);
    // Placed right below the list, whose height is 105, before it is aligned, so the two
    // top-aligned controls stack in this order.
    splitter->SetBounds(0, 105, 167, 4);
    splitter->SetAlign(alTop);
    splitter->SetOrientation(soHorizontal);
    lower = new TPanel(form);
    lower->SetParent(form);
    lower->SetAlign(alClient);
    splitter->SetLeftTopControl(upper);
    splitter->SetRightBottomControl(lower);
    splitter->OnBeginSplit = [this](TObject*) { events.push_back("begin"); };
    splitter->OnEndSplit = [this](TObject*) { events.push_back("end"); };
    upper->SetAlign(alTop);
    lower->SetAlign(alClient);
    Pump();
  }

  TForm* form;
  TPanel* upper;
  TLofSplitter* splitter;
  TPanel* lower;
  std::vector<std::string> events;
};

// The lower limit is the form's client height of 381 less the bar's 4 and the margin of 20, so the
// upper panel ends at 357. Both events fire in each case, even when the mouse is released where it
// was pressed.
TEST_F(Splitter, ReleasedAtEitherLimitOrWithoutMovement) {
  struct Case {
    const char* what;
    int toY;  // in the splitter's coordinates
    bool hideLower;
    int upperHeight;
  } cases[] = {
      {"dragged above the window: 20 pixels stay", -300, false, 20},
      {"dragged below: 20 pixels plus the bar stay above the bottom", 600, false, 381 - 4 - 20},
      {"released where pressed", 2, false, 105},
      {"a partner never shown leaves the parent's client area as the limit", 600, true, 381 - 4 - 20},
  };
  for (const Case& c : cases) {
    // Undoes the resize of the case before; the alignment then brings the splitter back to 105,
    // which the assertion checks.
    upper->SetHeight(105);
    lower->SetVisible(!c.hideLower);
    Pump();
    ASSERT_EQ(splitter->Top(), 105) << c.what;
    events.clear();
    Drag(splitter, {50, 2}, {50, c.toY});
    EXPECT_EQ(upper->Height(), c.upperHeight) << c.what;
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"})) << c.what;
    EXPECT_FALSE(splitter->DragActive()) << c.what;
    EXPECT_EQ(splitter->Top(), c.upperHeight) << c.what << ": the alignment follows";
  }
}

TEST_F(Splitter, TheBandIsInvertedOnTheScreenAndLosingTheMouseErasesIt) {
  // Read at row 60 but compared with row 58 later, so the panel must have one plain colour across
  // both.
  const uint32_t before = Pixel(form, 50, 60);
  const win::POINT press = splitter->ClientToScreen({50, 2});
  // Pressed and moved step by step, since Drag would release the button before the band could be
  // looked at.
  driver.MoveTo(press.x, press.y);
  driver.Press();
  Pump();
  const win::POINT to = form->ClientToScreen({50, 60});
  driver.MoveTo(to.x, to.y);
  Pump();
  EXPECT_TRUE(splitter->DragActive());
  // Pressed 2 pixels into the bar, so the band's top row is 2 above the mouse.
  EXPECT_EQ(Pixel(form, 50, 58), before ^ 0xFFFFFF) << "the band follows the mouse, inverted";
  EXPECT_EQ(win::GetCapture(), splitter->Handle()) << "the bar holds the mouse";

  // Cancels the split while the button is still down. The release that follows finds nothing to
  // finish, so the panel keeps its height and "end" is not reported.
  splitter->Perform(win::WM_CANCELMODE, 0, 0);
  driver.Release();
  Pump();
  EXPECT_FALSE(splitter->DragActive());
  EXPECT_EQ(Pixel(form, 50, 58), before) << "the band is gone";
  EXPECT_EQ(upper->Height(), 105) << "nothing is resized";
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
}

// The cursor names run across the orientation: a horizontal bar moves up and down and shows
// crVSplit.
TEST_F(Splitter, PartnersAndCursor) {
  splitter->SetLeftTopControl(splitter);
  splitter->SetLeftTopControl(lower);
  EXPECT_EQ(splitter->LeftTopControl(), upper) << "itself or the other partner is ignored";
  EXPECT_EQ(splitter->Cursor(), crVSplit);
  splitter->SetOrientation(soVertical);
  EXPECT_EQ(splitter->Cursor(), crHSplit);
  splitter->SetOrientation(soHorizontal);
  EXPECT_EQ(splitter->Cursor(), crVSplit);

  // The splitter must drop its pointer to a partner that is destroyed. The fixture's own upper
  // dangles from here on.
  delete upper;
  EXPECT_EQ(splitter->LeftTopControl(), nullptr);
  EXPECT_EQ(lower->Align(), alNone) << "the remaining partner stops aligning";
  EXPECT_EQ(splitter->Align(), alNone);
}

// The splitter gets no parent, so these are the values of its constructor. The margins of 20 are
// the ones the drag test counts on.
TEST_F(Splitter, ANewSplitter) {
  auto* fresh = new TLofSplitter(form);
  EXPECT_EQ(fresh->Width(), 4);
  EXPECT_EQ(fresh->Cursor(), crHSplit);
  EXPECT_EQ(fresh->Orientation(), soVertical);
  EXPECT_EQ(fresh->BevelOuter(), bvNone);
  EXPECT_EQ(fresh->Color(), clBtnFace);
  EXPECT_EQ(fresh->LeftTopMargin(), 20);
  EXPECT_EQ(fresh->RightBottomMargin(), 20);
  EXPECT_EQ(fresh->Caption(), "");
}

}  // namespace
}  // namespace brevan::controlstest
