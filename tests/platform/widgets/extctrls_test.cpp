// Panels, bevels, shapes, paint boxes, images, scroll boxes and timers:
// their stored properties, their looks and their behaviour.
#include "platform/widgets/extctrls.h"

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/streams.h"
#include "platform/user/user.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// The stock classes are registered before a test body runs, so that a stored form can name them.
// Tests of looks build a form, pump it until it is painted and compare single pixels; tests of
// timers run the driver's clock and count events. The sizes and colours chosen in a test decide
// which pixels it probes.
class ExtCtrls : public WidgetsTest {
 protected:
  ExtCtrls() { RegisterStandardClasses(); }
};

TEST_F(ExtCtrls, AFormOfEveryClassIsWrittenBackAsItWasRead) {
  // The order of the objects and properties matters, since the text is compared whole. DragPanel
  // stands before Panel1 although its TabOrder is 1, so children must keep their stored order and
  // not be sorted by tab order. The timer has no window, and its Left and Top come after its own
  // properties.
  const std::string source =
      "object Holder: THolder\n"
      "  Left = 10\n"
      "  Top = 20\n"
      "  AutoScroll = False\n"
      "  Caption = 'Holder'\n"
      "  ClientHeight = 200\n"
      "  ClientWidth = 300\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Shape1: TShape\n"
      "    Left = 8\n"
      "    Top = 100\n"
      "    Width = 40\n"
      "    Height = 30\n"
      "    Brush.Color = clRed\n"
      "    Pen.Width = 2\n"
      "    Shape = stCircle\n"
      "  end\n"
      "  object PaintBox1: TPaintBox\n"
      "    Left = 60\n"
      "    Top = 100\n"
      "    Width = 20\n"
      "    Height = 20\n"
      "    OnPaint = PaintBox1Paint\n"
      "  end\n"
      "  object DragPanel: TPanel\n"
      "    Left = 116\n"
      "    Top = 4\n"
      "    Width = 3\n"
      "    Height = 127\n"
      "    Cursor = crHSplit\n"
      "    BevelOuter = bvNone\n"
      "    ParentColor = True\n"
      "    TabOrder = 1\n"
      "    OnMouseDown = DragPanelMouseDown\n"
      "    OnMouseUp = DragPanelMouseUp\n"
      "  end\n"
      "  object Panel1: TPanel\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 100\n"
      "    Height = 80\n"
      "    Alignment = taLeftJustify\n"
      "    BevelInner = bvRaised\n"
      "    BevelOuter = bvLowered\n"
      "    BorderWidth = 1\n"
      "    BorderStyle = bsSingle\n"
      "    Caption = 'Inside'\n"
      "    Color = 14745599\n"
      "    TabOrder = 0\n"
      "    object Bevel1: TBevel\n"
      "      Left = 4\n"
      "      Top = 4\n"
      "      Width = 40\n"
      "      Height = 4\n"
      "      ParentShowHint = False\n"
      "      Shape = bsBottomLine\n"
      "      ShowHint = False\n"
      "      Style = bsRaised\n"
      "    end\n"
      "    object Image1: TImage\n"
      "      Left = 4\n"
      "      Top = 20\n"
      "      Width = 32\n"
      "      Height = 32\n"
      "      OnClick = Image1Click\n"
      "      Center = True\n"
      "      Stretch = True\n"
      "      IsControl = True\n"
      "    end\n"
      "  end\n"
      "  object ScrollBox1: TScrollBox\n"
      "    Left = 150\n"
      "    Top = 8\n"
      "    Width = 100\n"
      "    Height = 100\n"
      "    AutoScroll = False\n"
      "    BorderStyle = bsNone\n"
      "    HorzScrollBar.Range = 400\n"
      "    TabOrder = 2\n"
      "  end\n"
      "  object DragTimer: TTimer\n"
      "    Enabled = False\n"
      "    Interval = 54\n"
      "    OnTimer = DragTimerTimer\n"
      "    Left = 25\n"
      "    Top = 94\n"
      "  end\n"
      "end\n";
  TForm* form = ReadForm(source, false);
  EXPECT_EQ(WriteForm(form), source);
  auto* timer = As<TTimer>(form->FindComponent("DragTimer"));
  // Stops the test here when the timer is missing or of another class, before the pointer is used.
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 54);
  // A disabled timer holds no system timer, even with an interval and a handler set.
  EXPECT_EQ(timer->TimerId(), 0u);
  delete form;
}

TEST_F(ExtCtrls, NewComponentsHaveTheClassSizesAndContainersAcceptControls) {
  TForm* form = MakeForm();
  // The controls get an owner but no parent, so no alignment can have changed the sizes their
  // constructors gave them. The last field tells whether the control takes children, which holds
  // for the panel and the scroll box.
  struct Case {
    TControl* control;
    int width, height;
    bool container;
  } cases[] = {
      {new TPanel(form), 185, 41, true},    {new TBevel(form), 50, 50, false},
      {new TShape(form), 65, 65, false},    {new TPaintBox(form), 105, 105, false},
      {new TImage(form), 105, 105, false},  {new TScrollBox(form), 185, 41, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->ClassName());
    EXPECT_EQ(c.control->Width(), c.width);
    EXPECT_EQ(c.control->Height(), c.height);
    EXPECT_EQ(c.control->ControlStyle.Contains(csAcceptsControls), c.container);
  }
}

TEST_F(ExtCtrls, APanelsCaptionFollowsItsNameUntilChanged) {
  TForm* form = MakeForm();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetName("Panel1");
  EXPECT_EQ(panel->Caption(), "Panel1");
  // The caption still follows the name here, so the second name replaces "Panel1" as well.
  panel->SetName("Status");
  EXPECT_EQ(panel->Caption(), "Status");
  panel->SetCaption("Ready");
  // "Ready" was set by hand and differs from the name, so this rename must leave it alone.
  panel->SetName("Other");
  EXPECT_EQ(panel->Caption(), "Ready");
}

TEST_F(ExtCtrls, APanelAlignsItsChildrenInsideItsBevelsAndBorder) {
  TForm* form = MakeForm();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 100, 60);
  auto* child = new TTestPanel(form);
  child->SetParent(panel);
  child->SetAlign(alClient);
  // A new panel has one outer bevel, 1 wide, which takes 1 from each side: 100 by 60 leaves 1,1 to
  // 99,59.
  EXPECT_EQ(child->BoundsRect(), (win::RECT{1, 1, 99, 59}));
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(2);
  // Outer bevel 1, inner bevel 1 and border 2 make 4 on each side. Nothing is pumped in between,
  // so the setters themselves must realign the child.
  EXPECT_EQ(child->BoundsRect(), (win::RECT{4, 4, 96, 56}));
  panel->SetBevelWidth(3);
  // The bevel width counts for both bevels: 3 + 3 + 2 = 8.
  EXPECT_EQ(child->BoundsRect(), (win::RECT{8, 8, 92, 52}));
  panel->SetBevelOuter(bvNone);
  panel->SetBevelInner(bvNone);
  // Without bevels their width of 3 no longer counts, and the border of 2 is left.
  EXPECT_EQ(child->BoundsRect(), (win::RECT{2, 2, 98, 58}));
}

TEST_F(ExtCtrls, APanelPaintsItsBevelsFaceAndCaption) {
  TForm* form = MakeForm();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 120, 40);
  panel->SetBevelInner(bvLowered);
  panel->SetCaption("WWWW");
  Pump();
  // Raised outside: light top-left, dark bottom-right; lowered inside: the reverse.
  EXPECT_EQ(Pixel(panel, 0, 0), Rgb(clBtnHighlight));
  // The panel is 120 by 40, so 119,39 is its last pixel and 118,38 belongs to the inner bevel.
  EXPECT_EQ(Pixel(panel, 119, 39), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(panel, 1, 1), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(panel, 118, 38), Rgb(clBtnHighlight));
  EXPECT_EQ(Pixel(panel, 5, 20), Rgb(clBtnFace));
  // Counts pixels of the exact text colour around the middle of the panel, which is at 60,20. A
  // lower bound is enough, as the number depends on how the font is drawn.
  int ink = 0;
  for (int x = 40; x < 80; ++x)
    for (int y = 12; y < 28; ++y) ink += Pixel(panel, x, y) == Rgb(clWindowText);
  EXPECT_GT(ink, 20) << "the caption is drawn in the middle";
  // From x 2, just inside both bevels, the left part must be bare face; a caption drawn at the
  // left would show here.
  for (int x = 2; x < 30; ++x) EXPECT_EQ(Pixel(panel, x, 20), Rgb(clBtnFace));

  panel->SetAlignment(taLeftJustify);
  Pump();
  ink = 0;
  // The same strip that was bare before must now hold text.
  for (int x = 2; x < 30; ++x)
    for (int y = 12; y < 28; ++y) ink += Pixel(panel, x, y) == Rgb(clWindowText);
  EXPECT_GT(ink, 10) << "the caption moves to the left";
}

TEST_F(ExtCtrls, ABevelDrawsEachShapeInItsStyle) {
  TForm* form = MakeForm();
  // Yellow is neither of the bevel's colours, so wherever the bevel draws nothing the form shows
  // through.
  form->SetColor(clYellow);
  auto* bevel = new TBevel(form);
  bevel->SetParent(form);
  bevel->SetBounds(10, 10, 20, 10);
  const uint32_t dark = Rgb(clBtnShadow), light = Rgb(clBtnHighlight), ground = Rgb(clYellow);
  // The bevel is 20 by 10, so column 19 and row 9 are its last. A box is one pixel thick, a frame
  // is two boxes one inside the other with the colours swapped, and a line is two pixels thick. A
  // lowered top line is therefore dark in row 0 and light in row 1, and row 2 is ground again.
  struct Case {
    TBevelShape shape;
    TBevelStyle style;
    struct {
      int x, y;
      uint32_t rgb;
    } pixels[4];
  } cases[] = {
      {bsBox, bsLowered, {{0, 0, dark}, {19, 9, light}, {19, 0, light}, {10, 5, ground}}},
      {bsBox, bsRaised, {{0, 0, light}, {19, 9, dark}, {19, 0, dark}, {0, 9, light}}},
      {bsFrame, bsLowered, {{0, 0, dark}, {1, 1, light}, {18, 8, dark}, {19, 9, light}}},
      {bsTopLine, bsLowered, {{5, 0, dark}, {5, 1, light}, {5, 2, ground}, {5, 9, ground}}},
      {bsBottomLine, bsRaised, {{5, 8, light}, {5, 9, dark}, {5, 0, ground}, {5, 7, ground}}},
      {bsLeftLine, bsLowered, {{0, 5, dark}, {1, 5, light}, {2, 5, ground}, {19, 5, ground}}},
      {bsRightLine, bsLowered, {{18, 5, dark}, {19, 5, light}, {17, 5, ground}, {0, 5, ground}}},
  };
  // One bevel goes through the cases, so a setter that did not repaint would leave the last shape
  // behind. After the top line, for example, the bottom line's case wants ground at 5,0.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shape " << int(c.shape) << " style " << int(c.style));
    bevel->SetShape(c.shape);
    bevel->SetStyle(c.style);
    Pump();
    for (const auto& px : c.pixels) EXPECT_EQ(Pixel(bevel, px.x, px.y), px.rgb) << px.x << "," << px.y;
  }
}

TEST_F(ExtCtrls, AShapeFillsWithItsBrushInsideItsPen) {
  TForm* form = MakeForm();
  form->SetColor(clYellow);
  auto* shape = new TShape(form);
  shape->SetParent(form);
  // In 60 by 30 the circle gets the middle square, x 15 to 45. The point 2,15 lies outside it,
  // 15,0 is a bare corner of the square, and 30,0 is the top of the circle.
  shape->SetBounds(10, 10, 60, 30);
  shape->Brush()->SetColor(clRed);
  shape->SetShape(stCircle);
  Pump();
  EXPECT_EQ(Pixel(shape, 30, 15), 0xFF0000u);
  EXPECT_EQ(Pixel(shape, 2, 15), 0xFFFF00u) << "a circle keeps to the square in the middle";
  EXPECT_EQ(Pixel(shape, 15, 0), 0xFFFF00u);
  EXPECT_EQ(Pixel(shape, 30, 0), 0x000000u) << "the pen outlines it";
  shape->SetShape(stRectangle);
  Pump();
  // The rectangle uses the full width, so this point, yellow a moment ago, is now filled.
  EXPECT_EQ(Pixel(shape, 2, 15), 0xFF0000u);
  EXPECT_EQ(Pixel(shape, 0, 0), 0x000000u);
  // The change goes to the pen and not to the shape, so the pen has to tell its owner about it.
  shape->Pen()->SetColor(clBlue);
  Pump();
  EXPECT_EQ(Pixel(shape, 0, 0), 0x0000FFu) << "a change of the pen repaints";
}

TEST_F(ExtCtrls, APaintBoxCallsItsPaintEventWithItsCanvas) {
  TForm* form = MakeForm();
  auto* box = new TPaintBox(form);
  box->SetParent(form);
  box->SetBounds(20, 20, 30, 30);
  int paints = 0;
  // The handler checks its sender and paints through the box's own canvas. FillRect leaves out the
  // right and bottom edges, so pixels 5 to 9 turn lime and 20,20 keeps the form's face.
  box->OnPaint = [&](TObject* sender) {
    ++paints;
    EXPECT_EQ(sender, box);
    box->Canvas()->Brush()->SetColor(clLime);
    box->Canvas()->FillRect({5, 5, 10, 10});
  };
  Pump();
  // The number of paints depends on how often the window is asked to draw, so at least one is
  // enough.
  EXPECT_GE(paints, 1);
  EXPECT_EQ(Pixel(box, 6, 6), 0x00FF00u);
  EXPECT_EQ(Pixel(box, 20, 20), Rgb(clBtnFace));
}

TEST_F(ExtCtrls, AnImageDrawsItsPictureAtTheCornerCentredOrStretched) {
  TForm* form = MakeForm();
  form->SetColor(clYellow);
  auto* image = new TImage(form);
  image->SetParent(form);
  image->SetBounds(10, 10, 40, 40);
  TBitmap* bitmap = image->Picture()->Bitmap();
  // A blue picture of 10 by 10 in an image of 40 by 40, small enough to tell the three placements
  // apart.
  bitmap->SetSize(10, 10);
  bitmap->Canvas()->Brush()->SetColor(clBlue);
  bitmap->Canvas()->FillRect({0, 0, 10, 10});
  image->Picture()->SetGraphic(bitmap);
  Pump();
  // In the corner the picture covers 0 to 9, so 20,20 still shows the form.
  EXPECT_EQ(Pixel(image, 5, 5), 0x0000FFu);
  EXPECT_EQ(Pixel(image, 20, 20), 0xFFFF00u);
  image->SetCenter(true);
  Pump();
  // Centred it starts at (40 - 10) / 2 = 15 and covers 15 to 24, which frees the corner.
  EXPECT_EQ(Pixel(image, 5, 5), 0xFFFF00u);
  EXPECT_EQ(Pixel(image, 20, 20), 0x0000FFu);
  // Center is still on, so this shows as well that stretching wins over centring: both ends of the
  // image are blue.
  image->SetStretch(true);
  Pump();
  EXPECT_EQ(Pixel(image, 1, 1), 0x0000FFu);
  EXPECT_EQ(Pixel(image, 38, 38), 0x0000FFu);
  // The image takes the picture's own size at once, even while Stretch is on.
  image->SetAutoSize(true);
  EXPECT_EQ(image->Width(), 10);
  EXPECT_EQ(image->Height(), 10);
}

TEST_F(ExtCtrls, DesignedImagesAndPaintBoxesShowADashedOutline) {
  TRecordingDesigner designer;
  auto* form = new TForm(app);
  form->SetBounds(40, 30, 200, 150);
  form->SetColor(clYellow);
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  auto* image = new TImage(form);
  image->SetParent(form);
  image->SetBounds(10, 10, 40, 40);
  auto* box = new TPaintBox(form);
  box->SetParent(form);
  box->SetBounds(60, 10, 40, 40);
  // A form that is not designed, for comparison. It is moved to 300 because the designed form
  // reaches from 40 to 240 and must not cover it.
  TForm* running = MakeForm(100, 80);
  running->SetLeft(300);
  auto* plain = new TImage(running);
  plain->SetParent(running);
  plain->SetBounds(10, 10, 40, 40);
  form->Show();
  Pump();
  // The casts give the list one element type. The black pixels in the top row are counted: more
  // than 10 of 40 prove an outline, fewer than 40 prove gaps in it.
  for (TControl* control : {static_cast<TControl*>(image), static_cast<TControl*>(box)}) {
    SCOPED_TRACE(control->ClassName());
    int ink = 0;
    for (int x = 0; x < 40; ++x) ink += Pixel(control, x, 0) == 0x000000u;
    EXPECT_GT(ink, 10);
    EXPECT_LT(ink, 40) << "dashes, not a line";
  }
  int ink = 0;
  for (int x = 0; x < 40; ++x) ink += Pixel(plain, x, 0) == 0x000000u;
  EXPECT_EQ(ink, 0) << "nothing at run time";
  // The designer goes first, so that it hears nothing of the form's destruction.
  form->SetDesigner(nullptr);
  delete form;
}

TEST_F(ExtCtrls, AScrollBoxScrollsChildrenBeyondItsClientArea) {
  TForm* form = MakeForm();
  auto* box = new TScrollBox(form);
  box->SetParent(form);
  box->SetBounds(0, 0, 100, 100);
  auto* child = new TTestPanel(form);
  child->SetParent(box);
  // The child ends at 320, far below a box 100 high, so the vertical bar has to appear.
  child->SetBounds(0, 300, 20, 20);
  Pump();
  EXPECT_TRUE(box->VertScrollBar()->Visible());
  box->VertScrollBar()->SetPosition(250);
  // The position is read back because 250 may be more than the bar allows: with a client height of
  // 98 it ends at 320 - 98 = 222. The child's Top moves up by whatever was granted.
  EXPECT_EQ(child->Top(), 300 - box->VertScrollBar()->Position());
  EXPECT_NE(win::GetWindowLong(box->Handle(), win::GWL_STYLE) & win::WS_BORDER, 0);
  box->SetBorderStyle(bsNone);
  // The handle is asked for again, since the box has a new window after the change of border.
  EXPECT_EQ(win::GetWindowLong(box->Handle(), win::GWL_STYLE) & win::WS_BORDER, 0);
  EXPECT_EQ(child->Parent(), box) << "re-creating the window keeps the children";
}

TEST_F(ExtCtrls, AScrollBoxFollowsItsBarAndBringsAControlIntoView) {
  TForm* form = MakeForm();
  auto* box = new TScrollBox(form);
  box->SetParent(form);
  box->SetBounds(0, 0, 100, 100);
  auto* tall = new TTestPanel(form);
  tall->SetParent(box);
  tall->SetBounds(0, 300, 20, 200);
  Pump();
  TControlScrollBar* bar = box->VertScrollBar();
  const int page = box->ClientHeight();
  // The child ends at 300 + 200 = 500, so the last position shows the final page: with a page of
  // 98 that is 402.
  const int last = 500 - page;
  box->Perform(win::WM_VSCROLL, win::SB_PAGEDOWN, 0);
  EXPECT_EQ(bar->Position(), page);
  // The scroll code goes into the low word and the thumb's position, 40, into the high word, as
  // WM_VSCROLL carries them.
  box->Perform(win::WM_VSCROLL, win::MAKELONG(win::SB_THUMBTRACK, 40), 0);
  EXPECT_EQ(bar->Position(), page) << "the thumb's track moves nothing without Tracking";
  bar->SetTracking(true);
  box->Perform(win::WM_VSCROLL, win::MAKELONG(win::SB_THUMBTRACK, 40), 0);
  EXPECT_EQ(bar->Position(), 40);
  box->Perform(win::WM_VSCROLL, win::SB_BOTTOM, 0);
  EXPECT_EQ(bar->Position(), last);
  // The bar stands at its end, past the child's top at 300, so the box has to scroll back.
  box->ScrollInView(tall);
  EXPECT_EQ(bar->Position(), 300) << "from below, the top of a control taller than the view";
  box->Perform(win::WM_VSCROLL, win::SB_TOP, 0);
  // From position 0 the child lies below the view. Showing its bottom edge would need position 500
  // - page and hide its top, so the box stops at 300.
  box->ScrollInView(tall);
  EXPECT_EQ(bar->Position(), 300) << "from above, its top too, as much as fits";
  EXPECT_EQ(tall->Top(), 0);
  // The lower part is still outside the view, yet asking again must not make the box jump between
  // the two ends.
  box->ScrollInView(tall);
  EXPECT_EQ(bar->Position(), 300) << "a control in view stays";
}

TEST_F(ExtCtrls, ATimerTicksWhileEnabledAndStopsWhenFreedOrDesigned) {
  auto* timer = new TTimer(app);
  timer->SetInterval(100);
  int ticks = 0;
  timer->OnTimer = [&](TObject* sender) {
    EXPECT_EQ(sender, timer);
    ++ticks;
  };
  // Ticks fall at 100, 200 and 300 ms. SetEnabled was not called before, so a new timer starts
  // enabled.
  driver.RunFor(350);
  EXPECT_EQ(ticks, 3);
  timer->SetEnabled(false);
  driver.RunFor(300);
  EXPECT_EQ(ticks, 3);
  timer->SetEnabled(true);
  // Enabled again but with interval 0 before any time has passed, so not even the old interval of
  // 100 gets a tick in.
  timer->SetInterval(0);
  driver.RunFor(300);
  EXPECT_EQ(ticks, 3) << "no interval, no ticks";
  timer->SetInterval(50);
  // Two ticks, at 50 and 100 ms, take the count from 3 to 5.
  driver.RunFor(120);
  EXPECT_EQ(ticks, 5);
  timer->SetDesigning(true);
  driver.RunFor(200);
  EXPECT_EQ(ticks, 5) << "a designed timer does not tick";
  // Design mode is left first, so that it cannot be what keeps the timer silent after the delete.
  timer->SetDesigning(false);
  delete timer;
  driver.RunFor(200);
  EXPECT_EQ(ticks, 5);
}

TEST_F(ExtCtrls, ATimerThatFreesItselfFromItsEventStopsCleanly) {
  auto* timer = new TTimer(app);
  timer->SetInterval(20);
  int ticks = 0;
  // The count comes before the delete because the handler belongs to the timer; after the delete
  // nothing of it may be used.
  timer->OnTimer = [&](TObject*) {
    ++ticks;
    delete timer;
  };
  // Time enough for ten ticks of 20 ms, so a timer that outlived its component would show up.
  driver.RunFor(200);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace brevan::widgetstest
