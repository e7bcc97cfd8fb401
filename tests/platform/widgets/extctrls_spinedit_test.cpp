// Spin edits and spin buttons: the value and its limits, the arrows by
// mouse (held down they repeat) and by keys, and what the files store.
#include "platform/widgets/spinedit.h"

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// A form with one spin edit is built and pumped before a test body starts, so the windows exist
// when input is sent. The tests set values directly or send mouse and key input through the
// driver, then pump and read Value or Text back. Points for the mouse come from ArrowPoint in
// screen coordinates.
class SpinEdits : public WidgetsTest {
 protected:
  SpinEdits() {
    RegisterStandardClasses();
    form = MakeForm(300, 200);
    spin = new TSpinEdit(form);
    spin->SetParent(form);
    spin->SetBounds(10, 10, 60, 24);
    Pump();
  }
  // The middle of the arrow, worked out at the time of the call: an arrow 15 wide gives x 7 before
  // the change to screen coordinates.
  win::POINT ArrowPoint(bool up) {
    TSpeedButton* arrow = up ? spin->Button()->UpButton() : spin->Button()->DownButton();
    return arrow->ClientToScreen({arrow->Width() / 2, arrow->Height() / 2});
  }
  // Pumps after the click, so the step has been handled when the caller reads Value.
  void ClickArrow(bool up) {
    const win::POINT p = ArrowPoint(up);
    driver.Click(p.x, p.y);
    Pump();
  }

  TForm* form;
  TSpinEdit* spin;
};

TEST_F(SpinEdits, TheValueIsKeptWithinItsLimitsUnlessTheyAreEqual) {
  EXPECT_EQ(spin->Text(), "0");
  spin->SetValue(120);
  EXPECT_EQ(spin->Value(), 120) << "0 to 0 limits nothing";
  // Between these two calls the limits stand at 2 and 0, so nothing is checked until both are set
  // and a new value is assigned.
  spin->SetMinValue(2);
  spin->SetMaxValue(50);
  // Both edges and their neighbours: 1 is raised to 2, 51 is lowered to 50, while 2 and 50 pass
  // unchanged.
  struct {
    int set, got;
  } cases[] = {{1, 2}, {2, 2}, {25, 25}, {50, 50}, {51, 50}, {-7, 2}};
  for (const auto& c : cases) {
    spin->SetValue(c.set);
    EXPECT_EQ(spin->Value(), c.got) << c.set;
  }
  // Text set directly is read as it stands, so "-3" gives -3 below the minimum of 2. Text that is
  // no whole number, or one too large for an int, reads as the minimum.
  const struct {
    const char* text;
    int value;
  } texts[] = {{"17", 17}, {" +8 ", 8}, {"-3", -3}, {"abc", 2}, {"", 2}, {"12x", 2}, {"99999999999", 2}};
  for (const auto& t : texts) {
    spin->SetText(t.text);
    EXPECT_EQ(spin->Value(), t.value) << '"' << t.text << '"';
  }
}

TEST_F(SpinEdits, TheArrowsStepByTheIncrementAndFocusTheEdit) {
  spin->SetIncrement(5);
  ClickArrow(true);
  EXPECT_EQ(spin->Value(), 5);
  EXPECT_TRUE(spin->Focused());
  // Up to 10 and back to 5: both arrows use the increment.
  ClickArrow(true);
  ClickArrow(false);
  EXPECT_EQ(spin->Value(), 5);
  spin->SetReadOnly(true);
  ClickArrow(true);
  EXPECT_EQ(spin->Value(), 5) << "a read-only spin edit only beeps";
}

TEST_F(SpinEdits, AnArrowHeldDownRepeatsAfterAPause) {
  const win::POINT p = ArrowPoint(true);
  driver.MoveTo(p.x, p.y);
  driver.Press();
  // Pressing alone does not step, and 350 ms ends before the first repeat at 400.
  driver.RunFor(350);
  EXPECT_EQ(spin->Value(), 0);
  driver.RunFor(300);  // 650 ms: repeats at 400, 500 and 600
  EXPECT_EQ(spin->Value(), 3);
  driver.Release();
  Pump();
  EXPECT_EQ(spin->Value(), 4) << "and the release inside is a click";
  // Long enough for several more repeats, had the release not ended them.
  driver.RunFor(500);
  EXPECT_EQ(spin->Value(), 4);
}

TEST_F(SpinEdits, KeysSpinAndOnlyNumbersCanBeTyped) {
  // Keys go to the focused window, so the edit needs the focus first.
  spin->SetFocus();
  Pump();
  driver.PressKey(win::VK_UP);
  driver.PressKey(win::VK_UP);
  driver.PressKey(win::VK_DOWN);
  Pump();
  EXPECT_EQ(spin->Value(), 1);
  // The selected "1" is replaced by what is typed. The x is dropped but the trailing minus stays,
  // so characters are filtered one by one and the text need not be a number.
  spin->SelectAll();
  driver.Type("4x2-");
  Pump();
  EXPECT_EQ(spin->Text(), "42-");
  spin->SetEditorEnabled(false);
  // With everything selected, an accepted 7 would have replaced the text.
  spin->SelectAll();
  driver.Type("7");
  Pump();
  EXPECT_EQ(spin->Text(), "42-") << "with the editor off it only spins";
}

TEST_F(SpinEdits, LeavingTheEditPutsTheValueBackInRange) {
  auto* other = new TTestEdit(form);
  other->SetParent(form);
  other->SetTop(60);
  spin->SetMinValue(2);
  spin->SetMaxValue(50);
  spin->SetFocus();
  // SetText goes past the limit that SetValue would apply; the move of the focus then turns 80
  // into 50.
  spin->SetText("80");
  other->SetFocus();
  Pump();
  EXPECT_EQ(spin->Text(), "50");
}

TEST_F(SpinEdits, ASpinEditIsWrittenBackAsTheFilesCarryItWithoutItsArrows) {
  const std::string source = std::string(HolderHead) +
      "  object KBDecimalsEdit: TSpinEdit\n"
      "    Left = 91\n"
      "    Top = 68\n"
      "    Width = 45\n"
      "    Height = 22\n"
      "    MaxLength = 1\n"
      "    MaxValue = 3\n"
      "    MinValue = 0\n"
      "    TabOrder = 0\n"
      "    Value = 0\n"
      "    OnChange = KBDecimalsEditChange\n"
      "  end\n"
      "  object SizeEdit: TSpinEdit\n"
      "    Left = 91\n"
      "    Top = 20\n"
      "    Width = 45\n"
      "    Height = 22\n"
      "    MaxValue = 0\n"
      "    MinValue = 0\n"
      "    TabOrder = 1\n"
      "    Value = 8\n"
      "  end\n"
      "end\n";
  const std::string binary = Binary(source);
  auto* read = ReadBinary(binary);
  // The limits 0 and 0 are equal, so the stored 8 is not cut to 0.
  EXPECT_EQ(As<TSpinEdit>(read->FindComponent("SizeEdit"))->Value(), 8);
  // A byte comparison also catches arrows written as child objects, or properties in another
  // order.
  EXPECT_EQ(WriteBinary(read), binary);
  delete read;
}

TEST_F(SpinEdits, ADesignedSpinEditHandsTheClicksOnItsArrowsToTheDesigner) {
  TRecordingDesigner designer;
  // Returning true claims a mouse message for the designer, so the arrow does not act on it.
  designer.Hook = [](TControl*, TMessage& m) {
    return m.Msg >= win::WM_MOUSEFIRST && m.Msg <= win::WM_MOUSELAST;
  };
  auto* designed = new TForm(app);
  designed->SetBounds(40, 240, 200, 100);
  designed->SetDesigner(&designer);
  designed->SetDesigning(true);
  auto* edit = new TSpinEdit(designed);
  edit->SetParent(designed);
  designed->Show();
  Pump();
  TSpeedButton* up = edit->Button()->UpButton();
  const win::POINT p = up->ClientToScreen({up->Width() / 2, up->Height() / 2});
  driver.Click(p.x, p.y);
  Pump();
  EXPECT_TRUE(designer.Saw(up, win::WM_LBUTTONDOWN));
  EXPECT_EQ(edit->Value(), 0);
  // Taken off first, so destroying the form sends nothing more to the designer.
  designed->SetDesigner(nullptr);
  delete designed;
}

}  // namespace
}  // namespace brevan::widgetstest
