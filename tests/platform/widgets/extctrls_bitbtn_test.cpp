// Bitmap buttons: the kinds and what they give, what is stored, the face
// they draw and the clicks that close their forms.
#include "platform/widgets/bitbtn.h"

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// Checks bitmap buttons as property holders, as streamed components and as running controls.
// Setting a kind fills in the caption, modal result, default and cancel flags and glyph in one
// step. Changing the result, the glyph or the default flag afterwards turns the kind into
// bkCustom, while a caption of its own does not. The fixture registers the standard classes first,
// because reading a form has to find TBitBtn by its class name.
class BitBtns : public WidgetsTest {
 protected:
  BitBtns() { RegisterStandardClasses(); }
};

TEST_F(BitBtns, EachKindGivesItsCaptionResultAndGlyph) {
  TForm* form = MakeForm();
  auto* button = new TBitBtn(form);
  EXPECT_EQ(button->Width(), 75);
  EXPECT_EQ(button->Height(), 25);
  struct Case {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool isDefault, isCancel;
  } cases[] = {
      {bkOK, "OK", mrOk, true, false},        {bkCancel, "Cancel", mrCancel, false, true},
      {bkHelp, "&Help", mrNone, false, false}, {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},        {bkClose, "&Close", mrNone, false, false},
      {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
      {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false},
  };
  // One button goes through all the kinds, so each kind must also undo what the one before it
  // gave. After bkOK has set Default, for example, bkCancel has to clear it and set Cancel.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    button->SetKind(c.kind);
    EXPECT_EQ(button->Kind(), c.kind);
    EXPECT_EQ(button->Caption(), c.caption);
    EXPECT_EQ(button->ModalResult(), c.result);
    EXPECT_EQ(button->Default(), c.isDefault);
    EXPECT_EQ(button->Cancel(), c.isCancel);
    EXPECT_FALSE(button->Glyph()->Empty());
  }
}

TEST_F(BitBtns, ChangingWhatTheKindGaveMakesTheButtonCustom) {
  TForm* form = MakeForm();
  auto* button = new TBitBtn(form);
  button->SetKind(bkOK);
  button->SetCaption("Fine");
  EXPECT_EQ(button->Kind(), bkOK) << "a caption of its own keeps the kind";
  EXPECT_TRUE(button->IsCustomCaption());
  button->SetModalResult(mrYes);
  EXPECT_EQ(button->Kind(), bkCustom);
  // The kind is set again before each further change, since the button is already custom and the
  // next check would otherwise pass without doing anything.
  button->SetKind(bkCancel);
  TBitmap glyph;
  glyph.SetSize(4, 4);
  button->SetGlyph(&glyph);
  EXPECT_EQ(button->Kind(), bkCustom);
  button->SetKind(bkCancel);
  // bkCancel leaves Default false, so this is a real change and not a repeat of the same value.
  button->SetDefault(true);
  EXPECT_EQ(button->Kind(), bkCustom);
}

TEST_F(BitBtns, AKindButtonStoresOnlyWhatIsItsOwn) {
  // Three cases share one form. BitBtn1 has just its Kind, so caption and result must come from
  // the kind and not be written back. OKButton has its own Caption, which is read before Kind and
  // must survive it. CloseBtn has no Kind, so its caption, flags and result are all stored.
  // Property order matters, as the output is compared whole.
  const std::string source = std::string(HolderHead) +
                             "  object BitBtn1: TBitBtn\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    Width = 75\n"
                             "    Height = 25\n"
                             "    TabOrder = 0\n"
                             "    OnClick = BitBtn1Click\n"
                             "    Kind = bkOK\n"
                             "    Margin = 2\n"
                             "    Spacing = -1\n"
                             "  end\n"
                             "  object OKButton: TBitBtn\n"
                             "    Left = 8\n"
                             "    Top = 40\n"
                             "    Width = 75\n"
                             "    Height = 25\n"
                             "    Caption = 'Okay'\n"
                             "    TabOrder = 1\n"
                             "    Kind = bkOK\n"
                             "  end\n"
                             "  object CloseBtn: TBitBtn\n"
                             "    Left = 100\n"
                             "    Top = 8\n"
                             "    Width = 88\n"
                             "    Height = 23\n"
                             "    Cancel = True\n"
                             "    Caption = '&Close'\n"
                             "    Default = True\n"
                             "    ModalResult = 1\n"
                             "    TabOrder = 2\n"
                             "    OnClick = CloseBtnClick\n"
                             "    NumGlyphs = 2\n"
                             "    Style = bsNew\n"
                             "    IsControl = True\n"
                             "  end\n"
                             "end\n";
  const std::string binary = Binary(source);
  TForm* form = ReadBinary(binary);
  auto* ok = As<TBitBtn>(form->FindComponent("BitBtn1"));
  auto* okay = As<TBitBtn>(form->FindComponent("OKButton"));
  ASSERT_TRUE(ok && okay);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_EQ(ok->ModalResult(), mrOk);
  EXPECT_EQ(okay->Caption(), "Okay") << "a caption read before the kind stays";
  EXPECT_EQ(WriteForm(form), source);
  // The text comparison shows which property differs; the binary one also catches a value stored
  // in another form that reads the same as text.
  EXPECT_EQ(WriteBinary(form), binary);
  delete form;
}

TEST_F(BitBtns, AnOKButtonEndsAModalFormAndACloseButtonClosesItsForm) {
  auto* dialog = new TForm(app);
  dialog->SetBounds(40, 40, 200, 120);
  auto* ok = new TBitBtn(dialog);
  ok->SetParent(dialog);
  ok->SetKind(bkOK);
  // ShowModal does not return until a result is set, so the click has to be arranged beforehand.
  // The messages are posted, not sent, so they wait in the queue for the modal loop. Point (5, 5)
  // is in the button's client coordinates.
  dialog->OnShow = [&](TObject*) { win::PostMessage(ok->Handle(), win::WM_LBUTTONDOWN, 0, win::MAKELONG(5, 5)); 
                                   win::PostMessage(ok->Handle(), win::WM_LBUTTONUP, 0, win::MAKELONG(5, 5)); };
  EXPECT_EQ(dialog->ShowModal(), mrOk);

  TForm* form = MakeForm();
  auto* close = new TBitBtn(form);
  close->SetParent(form);
  // bkClose has the result mrNone, so no modal result can be what ends the form; the click has to
  // close it, which OnClose shows.
  close->SetKind(bkClose);
  bool closed = false;
  form->OnClose = [&](TObject*, TCloseAction& action) {
    closed = true;
    // Hiding keeps the form object alive after the click.
    action = caHide;
  };
  close->Click();
  EXPECT_TRUE(closed);
  delete dialog;
}

TEST_F(BitBtns, TheFaceShowsTheGlyphBesideTheCaptionAndTheDefaultFrame) {
  TForm* form = MakeForm();
  auto* button = new TBitBtn(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 90, 30);
  button->SetKind(bkCancel);
  auto* other = new TBitBtn(form);
  other->SetParent(form);
  other->SetBounds(10, 50, 90, 30);
  other->SetKind(bkOK);
  Pump();
  // Turns a control's client point into a screen pixel and drops the byte above the colour,
  // leaving 0xRRGGBB.
  auto pixel = [&](TControl* c, int x, int y) {
    const win::POINT p = c->ClientToScreen({x, y});
    return driver.PixelAt(p.x, p.y) & 0xFFFFFF;
  };
  int red = 0, green = 0;
  // Just the left 45 of the 90 pixels are scanned, so a glyph drawn right of the caption would not
  // count. Counting pixels, instead of testing fixed ones, leaves the glyph's exact place and
  // shape open.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 45; ++x) {
      red += pixel(button, x, y) == 0xFF0000u;
      green += pixel(other, x, y) == 0x008000u;
    }
  EXPECT_GT(red, 20) << "the cross left of the caption";
  EXPECT_GT(green, 20) << "the tick";
  // Pixel (1, 1) lies inside a frame one pixel thick but on one of two, so it tells the default
  // button from the other.
  EXPECT_EQ(pixel(other, 1, 1), 0x000000u) << "the default button's frame is two pixels thick";
  EXPECT_NE(pixel(button, 1, 1), 0x000000u);
}

}  // namespace
}  // namespace brevan::widgetstest
