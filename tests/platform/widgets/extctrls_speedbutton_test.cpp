// Speed buttons: groups, clicks, glyphs and their looks.
#include "platform/widgets/speedbutton.h"

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// Checks speed buttons through real mouse input, screen pixels and form files. Buttons with the
// same nonzero group index and the same parent form a group in which one at a time is down; a
// button without a group comes back up after its click. Make wires each button to record its
// clicks and whether it was down at that moment, so tests can tell the order of state change and
// event. Glyph tests use MakeGlyph, whose images differ in the place of one blue dot, which shows
// from the pixels which image was drawn.
class SpeedButtons : public WidgetsTest {
 protected:
  SpeedButtons() {
    RegisterStandardClasses();
    form = MakeForm(300, 100);
  }

  // The form owns the button whatever its parent is, so buttons in different panels are still
  // freed with the form. Without a group argument the index stays 0, which means no group.
  TSpeedButton* Make(TWinControl* parent, int left, int group = 0) {
    auto* button = new TSpeedButton(form);
    button->SetParent(parent);
    button->SetLeft(left);
    button->SetGroupIndex(group);
    button->OnClick = [this](TObject* sender) {
      clicks.push_back(static_cast<TSpeedButton*>(sender));
      downWhenClicked.push_back(static_cast<TSpeedButton*>(sender)->Down());
    };
    return button;
  }
  // The default point lies inside a button of 25 by 25. Pump has to run before the caller looks at
  // clicks or Down.
  void ClickOn(TControl* control, int x = 10, int y = 10) {
    const win::POINT p = control->ClientToScreen({x, y});
    driver.Click(p.x, p.y);
    Pump();
  }
  // A glyph of square images: each a red square on an olive ground (the
  // bottom-left pixel), image i with a blue dot at (i, 0).
  static void MakeGlyph(TBitmap* bitmap, int images) {
    bitmap->SetSize(8 * images, 8);
    TCanvas* c = bitmap->Canvas();
    c->Brush()->SetColor(clOlive);
    c->FillRect({0, 0, 8 * images, 8});
    for (int i = 0; i < images; ++i) {
      c->Brush()->SetColor(clRed);
      c->FillRect({8 * i + 2, 2, 8 * i + 6, 6});
      // The first i is the image's left edge in the strip, the second the dot's column within the
      // image: for image 3 that is x = 24 + 3 = 27.
      c->SetPixels(8 * i + i, 0, clBlue);
    }
  }

  TForm* form;
  std::vector<TSpeedButton*> clicks;
  std::vector<bool> downWhenClicked;
};

TEST_F(SpeedButtons, ANewSpeedButtonIsASquareOfTwentyFive) {
  auto* button = new TSpeedButton(form);
  EXPECT_EQ(button->Width(), 25);
  EXPECT_EQ(button->Height(), 25);
  EXPECT_FALSE(button->ControlStyle.Contains(csAcceptsControls));
  EXPECT_FALSE(button->ControlStyle.Contains(csClickEvents)) << "it clicks itself on release";
}

TEST_F(SpeedButtons, AButtonWithoutGroupClicksAndComesBackUp) {
  TSpeedButton* button = Make(form, 10);
  ClickOn(button);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(button->Down());
  EXPECT_EQ(button->State(), bsUp);
  button->SetDown(true);
  EXPECT_FALSE(button->Down()) << "only grouped buttons stay down";
}

TEST_F(SpeedButtons, AReleaseOutsideTheButtonIsNoClick) {
  // The button is in a group, so a click taken by mistake would also leave it down.
  TSpeedButton* button = Make(form, 10, 1);
  const win::POINT in = button->ClientToScreen({10, 10});
  // x = 60 is beyond the button's 25 pixels. Moving, pressing and releasing are separate steps so
  // that the state can be read in the middle of the drag.
  const win::POINT out = button->ClientToScreen({60, 10});
  driver.MoveTo(in.x, in.y);
  driver.Press();
  Pump();
  EXPECT_EQ(button->State(), bsDown);
  driver.MoveTo(out.x, out.y);
  Pump();
  EXPECT_EQ(button->State(), bsUp) << "dragged off, it shows up again";
  driver.Release();
  Pump();
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(button->Down());
}

TEST_F(SpeedButtons, ButtonsOfAGroupAreDownOneAtATimeAmongTheirSiblings) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 200, 30);
  auto* other = new TPanel(form);
  other->SetParent(form);
  other->SetBounds(0, 40, 200, 30);
  TSpeedButton* a = Make(panel, 2, 10);
  TSpeedButton* b = Make(panel, 30, 10);
  TSpeedButton* c = Make(panel, 60, 11);
  TSpeedButton* elsewhere = Make(other, 2, 10);
  // Both are put down before the clicks, one in another panel and one with another index, so that
  // a group reaching too far would show by raising them.
  elsewhere->SetDown(true);
  c->SetDown(true);

  ClickOn(a);
  EXPECT_TRUE(a->Down());
  ClickOn(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(c->Down()) << "another group index";
  EXPECT_TRUE(elsewhere->Down()) << "another parent";
  ASSERT_EQ(clicks, (std::vector<TSpeedButton*>{a, b}));
  EXPECT_EQ(downWhenClicked, (std::vector<bool>{true, true})) << "the click comes after the change";

  ClickOn(b);
  EXPECT_TRUE(b->Down()) << "without AllowAllUp the down button stays down";
  // The click event comes even though the state did not change.
  EXPECT_EQ(clicks.size(), 3u);
  a->SetAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp()) << "the group shares it";
  // With all-up allowed, clicking the button that is down raises it, and the group is left with
  // none down.
  ClickOn(b);
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(b->State(), bsUp);
}

TEST_F(SpeedButtons, ADoubleClickCountsOnlyOnAButtonThatIsDown) {
  TSpeedButton* button = Make(form, 10, 1);
  int doubles = 0;
  button->OnDblClick = [&](TObject*) { ++doubles; };
  const win::POINT p = button->ClientToScreen({10, 10});
  // The first click leaves the grouped button down, so the second press finds it down and counts.
  // The plain button below is up again by then, so its double click does not count.
  driver.DoubleClick(p.x, p.y);
  Pump();
  EXPECT_EQ(doubles, 1) << "the first click put it down";
  TSpeedButton* plain = Make(form, 60);
  plain->OnDblClick = [&](TObject*) { ++doubles; };
  const win::POINT q = plain->ClientToScreen({10, 10});
  driver.DoubleClick(q.x, q.y);
  Pump();
  EXPECT_EQ(doubles, 1);
}

TEST_F(SpeedButtons, ADisabledButtonIgnoresTheMouse) {
  TSpeedButton* button = Make(form, 10, 1);
  button->SetEnabled(false);
  ClickOn(button);
  EXPECT_FALSE(button->Down());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(button->State(), bsDisabled);
}

TEST_F(SpeedButtons, AStripOfSquareImagesSetsTheNumberOfGlyphs) {
  TSpeedButton* button = Make(form, 10);
  TBitmap strip;
  // The strip is 16 by 8, twice as wide as it is high, which gives two images.
  MakeGlyph(&strip, 2);
  button->SetGlyph(&strip);
  EXPECT_EQ(button->NumGlyphs(), 2);
  TBitmap wide;
  // 48 / 8 would be six images, more than the limit of four, so the bitmap is taken as a single
  // image.
  wide.SetSize(48, 8);
  button->SetGlyph(&wide);
  EXPECT_EQ(button->NumGlyphs(), 1) << "six images are one wide image";
  // A number above the limit is brought down to 4, not refused.
  button->SetNumGlyphs(9);
  EXPECT_EQ(button->NumGlyphs(), 4);
}

TEST_F(SpeedButtons, TheGlyphShowsTheImageOfTheStateOverTheFace) {
  TSpeedButton* button = Make(form, 10, 1);
  TBitmap strip;
  MakeGlyph(&strip, 4);
  button->SetGlyph(&strip);
  Pump();
  // 25 by 25, no caption: the face's inside is (1,1)-(23,23), the 8 by 8
  // image centred in it at (8, 8).
  EXPECT_EQ(Pixel(button, 12, 12), 0xFF0000u);
  EXPECT_EQ(Pixel(button, 8, 9), Rgb(clBtnFace)) << "olive, the transparent colour, is not drawn";
  // The image starts at (8, 8) and the dot of image 0 is in its column 0. Image 1 would show its
  // dot at x = 9.
  EXPECT_EQ(Pixel(button, 8, 8), 0x0000FFu) << "image 0 when up";
  EXPECT_EQ(Pixel(button, 0, 0), Rgb(clWindowFrame));
  EXPECT_EQ(Pixel(button, 1, 1), Rgb(clBtnHighlight));

  button->SetDown(true);
  Pump();
  // Image 3 has its dot in column 3, and the shift moves the image to (9, 9), so the dot is at
  // (12, 9).
  EXPECT_EQ(Pixel(button, 9 + 3, 9), 0x0000FFu) << "image 3, shifted by one, when held down";
  button->SetDown(false);
  button->SetEnabled(false);
  Pump();
  // Image 1 has its dot in column 1 and a disabled button does not shift, so the dot is at (9, 8).
  EXPECT_EQ(Pixel(button, 8 + 1, 8), 0x0000FFu) << "image 1 when disabled";
}

TEST_F(SpeedButtons, AOneImageGlyphIsEmbossedWhenDisabled) {
  TSpeedButton* button = Make(form, 10);
  TBitmap glyph;
  MakeGlyph(&glyph, 1);
  button->SetGlyph(&glyph);
  button->SetEnabled(false);
  Pump();
  // The red square takes columns and rows 2 to 5 of the image, which is 10 to 13 on the button.
  // The light copy, one pixel on, reaches 14, so (14, 14) belongs to that copy alone.
  EXPECT_EQ(Pixel(button, 10, 10), Rgb(clBtnShadow)) << "the red square in shadow";
  EXPECT_EQ(Pixel(button, 14, 14), Rgb(clBtnHighlight)) << "and in light one pixel down and right";
  // This is the image's bottom-left pixel, the transparent colour, which must not be embossed.
  EXPECT_EQ(Pixel(button, 8, 15), Rgb(clBtnFace));
}

TEST_F(SpeedButtons, CaptionAndGlyphFollowLayoutMarginAndSpacing) {
  TSpeedButton* button = Make(form, 10);
  button->SetBounds(10, 10, 80, 25);
  button->SetCaption("Go");
  TBitmap glyph;
  MakeGlyph(&glyph, 1);
  button->SetGlyph(&glyph);
  button->SetMargin(4);
  Pump();
  // Inside (1,1)-(78,23): the glyph 4 from the left, vertically centred.
  EXPECT_EQ(Pixel(button, 1 + 4 + 3, 1 + 7 + 3), 0xFF0000u);
  button->SetLayout(blGlyphRight);
  Pump();
  // Counted from the right edge: 78 - 4 - 8 + 3 = 69, inside the red square. The row is unchanged,
  // as the layout moves the glyph sideways only.
  EXPECT_EQ(Pixel(button, 78 - 4 - 8 + 3, 1 + 7 + 3), 0xFF0000u);
  EXPECT_EQ(Pixel(button, 1 + 4 + 3, 1 + 7 + 3), Rgb(clBtnFace));
}

TEST_F(SpeedButtons, AButtonReadDownShowsHeldDown) {
  std::string binary;
  // Down holds only for a grouped button, so GroupIndex stands before it in the text. The second
  // button shares the group but is stored without Down.
  TextToBinary(
      "object Holder: THolder\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  object SpeedButton1: TSpeedButton\n"
      "    Left = 2\n"
      "    Top = 2\n"
      "    Width = 25\n"
      "    Height = 25\n"
      "    GroupIndex = 1\n"
      "    Down = True\n"
      "  end\n"
      "  object SpeedButton2: TSpeedButton\n"
      "    Left = 30\n"
      "    Top = 2\n"
      "    Width = 25\n"
      "    Height = 25\n"
      "    GroupIndex = 1\n"
      "  end\n"
      "end\n",
      binary);
  auto* read = new TForm(app);
  TReadOnlyMemoryStream in(binary.data(), static_cast<int64_t>(binary.size()));
  read->ReadFrom(in);
  auto* first = As<TSpeedButton>(read->FindComponent("SpeedButton1"));
  auto* second = As<TSpeedButton>(read->FindComponent("SpeedButton2"));
  EXPECT_TRUE(first->Down());
  // bsExclusive is the state of a button that stays down, as against bsDown while the mouse holds
  // it.
  EXPECT_EQ(first->State(), bsExclusive);
  // The group works for buttons that were read, too: putting the second down raises the first.
  second->SetDown(true);
  EXPECT_FALSE(first->Down());
  delete read;
}

TEST_F(SpeedButtons, ASpeedButtonIsWrittenBackWithItsGlyphData) {
  TSpeedButton* button = Make(form, 10, 10);
  button->SetName("OpenBtn");
  button->SetHint("Open|Opens a form for editing");
  button->SetShowHint(true);
  button->SetAllowAllUp(true);
  TBitmap glyph;
  MakeGlyph(&glyph, 2);
  button->SetGlyph(&glyph);
  // This takes effect because Make has already given the button group 10; without a group it would
  // stay up and Down would not be written.
  button->SetDown(true);
  form->SetName("Holder");
  TMemoryStream binary;
  {
    TWriter writer(binary);
    writer.WriteRootComponent(form);
  }
  std::string text;
  BinaryToText(std::string_view(reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size())),
               text);
  const size_t start = text.find("object OpenBtn: TSpeedButton");
  ASSERT_NE(start, std::string::npos);
  const std::string block = text.substr(start, text.find("\n  end", start) - start);
  std::string names;
  // Collects the names of properties indented by exactly four spaces; at + 5 skips the newline and
  // the indent. A deeper line, such as glyph data, yields a name with a blank or a line break in
  // it and is dropped. The step past each match keeps the search from finding it again.
  for (size_t at = 0; (at = block.find("\n    ", at)) != std::string::npos; ++at) {
    const size_t end = block.find(" = ", at);
    const std::string name = block.substr(at + 5, end - at - 5);
    if (end != std::string::npos && name.find_first_of(" \r\n") == std::string::npos) names += name + " ";
  }
  // Names and their order are compared, not values, so the glyph's bytes need not be spelt out
  // here.
  EXPECT_EQ(names,
            "Left Top Width Height Hint AllowAllUp GroupIndex Down Glyph.Data NumGlyphs ParentShowHint ShowHint ");
}

}  // namespace
}  // namespace brevan::widgetstest
