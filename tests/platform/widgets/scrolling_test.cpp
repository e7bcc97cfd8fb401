// Scrolling forms: a stored scroll position reads back as it was saved.
#include <gtest/gtest.h>

#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

class ScrollingForms : public WidgetsTest {
 protected:
  // A form read as the form editor reads it, and written back.
  std::string DesignedRoundTrip(const std::string& text);
};

std::string ScrollingForms::DesignedRoundTrip(const std::string& text) {
  TRecordingDesigner designer;
  TForm* form = DesignedForm(designer, Binary(text));
  std::string written = WriteForm(form);
  form->SetDesigner(nullptr);
  delete form;
  return written;
}

// The controls reach below the form's short client area, so the vertical
// bar narrows the view the horizontal range is taken against: the largest
// position is the one over that narrower view, 697 - 237.
TEST_F(ScrollingForms, TheLargestPositionSurvivesABarThatNarrowsTheViewWhileReading) {
  const std::string source =
      "object Scrolled: TForm\n"
      "  Left = 21\n"
      "  Top = 152\n"
      "  ClientHeight = 20\n"
      "  ClientWidth = 254\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  HorzScrollBar.Position = 460\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  BorderStyle = bsNone\n"
      "  object Filling: TTestPanel\n"
      "    Left = -460\n"
      "    Top = 0\n"
      "    Width = 697\n"
      "    Height = 3\n"
      "    Align = alClient\n"
      "    TabOrder = 0\n"
      "  end\n"
      "  object Far: TTestPanel\n"
      "    Left = 116\n"
      "    Top = 40\n"
      "    Width = 121\n"
      "    Height = 20\n"
      "    TabOrder = 1\n"
      "  end\n"
      "end\n";
  EXPECT_EQ(DesignedRoundTrip(source), source);
}

// A control placed once the form is read, beyond the others, widens the
// range. The position the file asked for comes back with it, and one the
// user scrolls to stays.
TEST_F(ScrollingForms, APositionReadWaitsForWhatIsPlacedAfterReading) {
  const std::string source =
      "object Scrolled: TForm\n"
      "  ClientHeight = 100\n"
      "  ClientWidth = 200\n"
      "  HorzScrollBar.Position = 150\n"
      "  object Near: TTestPanel\n"
      "    Left = 50\n"
      "    Top = 10\n"
      "    Width = 100\n"
      "    Height = 20\n"
      "  end\n"
      "end\n";
  for (const bool userScrolls : {false, true}) {
    TForm* form = ReadForm(source);
    TControlScrollBar* bar = form->HorzScrollBar();
    EXPECT_EQ(bar->Position(), 100) << "held to the range of the controls read";
    if (userScrolls) bar->SetPosition(20);
    auto* placed = new TTestPanel(form);
    placed->SetBounds(250 - bar->Position(), 10, 100, 20);
    placed->SetParent(form);
    Pump();
    EXPECT_EQ(bar->Position(), userScrolls ? 20 : 150) << userScrolls;
    delete form;
  }
}

// The designer's own controls on a designed form (the tokens of non-visual
// components) are no part of it: they widen nothing, so the range is the one
// the form has when it runs and the one its file is read back with.
TEST_F(ScrollingForms, TheDesignersOwnControlsWidenNoDesignedFormsRange) {
  TRecordingDesigner designer;
  TForm* form = DesignedForm(designer);
  form->SetClientWidth(200);
  auto* designed = new TTestPanel(form);
  designed->SetBounds(100, 10, 250, 20);
  designed->SetParent(form);
  auto* token = new TTestPanel(form);
  token->SetDesigning(false);
  token->SetBounds(400, 40, 28, 28);
  token->SetParent(form);
  Pump();
  EXPECT_EQ(form->HorzScrollBar()->Range(), 350);
  form->SetDesigner(nullptr);
  delete form;
}

}  // namespace
}  // namespace brevan::widgetstest
