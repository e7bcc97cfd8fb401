// Labels: fitted to their text, read back as stored, drawn plain, transparent
// or greyed, and their underlined letter moving the focus.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/widgets/labels.h"
#include "stdctrls_testing.h"

namespace brevan::widgetstest {
namespace {

using Labels = StdCtrlsTest;

// Measures in the screen's device context with the given font selected, giving the tests a width
// in pixels that does not come from the label itself.
int ScreenTextWidth(TFont* font, const std::string& text) {
  const win::HDC dc = win::GetDC(0);
  // Saving the state here and restoring it before the release takes the font out of the context
  // again, so the borrowed context goes back as it came.
  const int saved = gdi::SaveDC(dc);
  gdi::SelectObject(dc, font->Handle());
  const int width = gdi::GetTextExtent(dc, text).cx;
  gdi::RestoreDC(dc, saved);
  win::ReleaseDC(0, dc);
  return width;
}

TEST_F(Labels, APlacedLabelShowsItsNameAndFitsItsText) {
  TForm* form = MakeForm();
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetName("Label1");
  EXPECT_EQ(label->Caption(), "Label1");
  EXPECT_EQ(label->Width(), ScreenTextWidth(label->Font(), "Label1"));
  EXPECT_TRUE(label->ControlStyle.Contains(csOpaque));
  EXPECT_FALSE(label->ControlStyle.Contains(csAcceptsControls));

  // The 200 by 40 given here lasts only until the caption is set. That fits the label anew from
  // its left top corner, so 100 and 10 stay while the right and bottom edges move in.
  label->SetBounds(100, 10, 200, 40);
  label->SetCaption("Wider caption");
  const int width = ScreenTextWidth(label->Font(), "Wider caption");
  EXPECT_EQ(label->BoundsRect(), (win::RECT{100, 10, 100 + width, 10 + label->Height()}));
  EXPECT_LT(label->Height(), 40);
  // Right-justified text keeps its right edge.
  label->SetAlignment(taRightJustify);
  // The right edge is noted while the long caption is in place. "W" is narrower, so for the sum of
  // left and width to stay the same, Left has to grow by as much as the width shrinks.
  const int right = label->Left() + label->Width();
  label->SetCaption("W");
  EXPECT_EQ(label->Left() + label->Width(), right);
  // Without AutoSize a new caption keeps the size.
  label->SetAutoSize(false);
  const win::RECT kept = label->BoundsRect();
  label->SetCaption("A much longer caption than before");
  EXPECT_EQ(label->BoundsRect(), kept);
}

TEST_F(Labels, WordWrapKeepsTheWidthAndGrowsTheHeight) {
  TForm* form = MakeForm();
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetCaption("one two three four five six seven");
  // Taken while AutoSize still fits the label to the unwrapped caption, so it is the height of a
  // single line.
  const int oneLine = label->Height();
  // AutoSize is off while the width and wrapping are set, and comes back last, so the fit happens
  // with both in place and starts from a width of 60.
  label->SetAutoSize(false);
  label->SetWidth(60);
  label->SetWordWrap(true);
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width() <= 60, true);
  EXPECT_GE(label->Height(), 3 * oneLine);
}

TEST_F(Labels, AStoredLabelKeepsItsStoredSizeAndWritesBackAsRead) {
  const std::string source =
      "object Form1: TForm\n"
      "  Left = 10\n"
      "  Top = 10\n"
      "  Width = 300\n"
      "  Height = 200\n"
      "  Caption = 'Form1'\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Name: TLabel\n"
      "    Left = 8\n"
      "    Top = 12\n"
      "    Width = 99\n"
      "    Height = 31\n"
      "    Cursor = crHourGlass\n"
      "    Hint = 'Who|Who it is'\n"
      "    Alignment = taCenter\n"
      "    Caption = '&Name:'\n"
      "    Color = clYellow\n"
      "    FocusControl = Edit\n"
      "    Font.Color = clRed\n"
      "    Font.Height = -13\n"
      "    Font.Name = 'Arial'\n"
      "    Font.Style = [fsBold]\n"
      "    ParentColor = False\n"
      "    ParentFont = False\n"
      "    ParentShowHint = False\n"
      "    ShowAccelChar = False\n"
      "    ShowHint = True\n"
      "    Transparent = True\n"
      "    WordWrap = True\n"
      "    OnClick = NameClick\n"
      "    IsControl = True\n"
      "  end\n"
      "  object Edit: TTestEdit\n"
      "    Left = 120\n"
      "    Top = 8\n"
      "    Width = 80\n"
      "    Height = 22\n"
      "    TabOrder = 0\n"
      "  end\n"
      "end\n";
  // Read without being shown, so the text written next reflects reading alone. The comparison is
  // exact: the source has to list its properties in the writer's order and leave out what the
  // writer leaves out.
  TForm* form = ReadForm(source, false);
  EXPECT_EQ(WriteForm(form), source);
  form->Show();
  Pump();
  auto* label = As<TLabel>(form->FindComponent("Name"));
  ASSERT_NE(label, nullptr);
  // The stored size wins over a fit to the text: 8 + 99 = 107 and 12 + 31 = 43.
  EXPECT_EQ(label->BoundsRect(), (win::RECT{8, 12, 107, 43}));
  // The label comes before Edit in the source and names a control that does not exist yet when the
  // line is read, so the reference has to be resolved later.
  EXPECT_EQ(label->FocusControl(), form->FindComponent("Edit"));
}

TEST_F(Labels, OpaqueLabelsFillTheirColourTransparentOnesLeaveTheParent) {
  TForm* form = MakeForm();
  form->SetColor(clBlue);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 80, 20);
  label->SetCaption("");
  label->SetColor(clYellow);
  Pump();
  // Pixel values have red in the high byte, so yellow is 0xFFFF00 and the form's blue 0x0000FF.
  EXPECT_EQ(Pixel(label, 40, 10), 0xFFFF00u);
  label->SetTransparent(true);
  Pump();
  EXPECT_EQ(Pixel(label, 40, 10), 0x0000FFu);
}

TEST_F(Labels, AMovedOpaqueLabelLeavesItsParentWhereItWas) {
  TForm* form = MakeForm();
  form->SetColor(clBlue);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 80, 20);
  label->SetColor(clYellow);
  Pump();
  // The point (20, 15) lies inside the label's first place, 10 to 90 across and 10 to 30 down. It
  // is asserted yellow first, since finding blue there later proves nothing unless the label had
  // been drawn.
  ASSERT_EQ(Pixel(form, 20, 15), 0xFFFF00u);
  label->SetBounds(50, 40, 80, 20);
  Pump();
  EXPECT_EQ(Pixel(form, 20, 15), 0x0000FFu);
  // The new place runs from 50 to 130 across and 40 to 60 down, so it covers (60, 45) and no
  // longer touches (20, 15).
  EXPECT_EQ(Pixel(form, 60, 45), 0xFFFF00u);
}

TEST_F(Labels, DisabledTextIsEmbossedInHighlightAndShadow) {
  TForm* form = MakeForm();
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetLeft(10);
  label->SetTop(10);
  label->SetCaption("MMMM");
  Pump();
  const win::RECT r = label->ClientRect();
  EXPECT_GT(CountColor(label, r, Rgb(clWindowText)), 10);
  label->SetEnabled(false);
  Pump();
  // Not one pixel of the normal text colour may remain, so the greyed text cannot simply be drawn
  // over the old.
  EXPECT_EQ(CountColor(label, r, Rgb(clWindowText)), 0);
  EXPECT_GT(CountColor(label, r, Rgb(clBtnShadow)), 10);
  EXPECT_GT(CountColor(label, r, Rgb(clBtnHighlight)), 2);
}

TEST_F(Labels, TheUnderlinedLetterFocusesTheFocusControl) {
  TForm* form = MakeForm();
  auto* edit = new TTestEdit(form);
  edit->SetParent(form);
  edit->SetBounds(100, 10, 80, 22);
  auto* other = new TTestEdit(form);
  other->SetParent(form);
  other->SetBounds(100, 50, 80, 22);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetCaption("&Name");
  label->SetFocusControl(edit);
  // The focus starts on a third control, so its arrival at edit can only come from the key.
  other->SetFocus();
  Pump();
  ASSERT_TRUE(other->Focused());
  driver.PressKey('N', ModAlt);
  Pump();
  EXPECT_TRUE(edit->Focused());
  // Not while ShowAccelChar is off, and nothing once the control is gone.
  other->SetFocus();
  // With ShowAccelChar off the & is plain text and N is no longer the label's letter, so the same
  // key leaves the focus where it is.
  label->SetShowAccelChar(false);
  driver.PressKey('N', ModAlt);
  Pump();
  EXPECT_TRUE(other->Focused());
  label->SetShowAccelChar(true);
  // The label holds a pointer to edit, and deleting edit must clear it. Otherwise the next Alt+N
  // would reach for a control that no longer exists.
  delete edit;
  EXPECT_EQ(label->FocusControl(), nullptr);
  driver.PressKey('N', ModAlt);
  Pump();
  EXPECT_TRUE(other->Focused());
}

}  // namespace
}  // namespace brevan::widgetstest
