// Mask edits: masks read, text typed into them, stored and checked.
#include "platform/widgets/maskedit.h"

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// Tests masks on their own and then in a live control. TEditMask turns stored text into shown text
// with ToEdit and back with FromEdit, while Accept judges one character and Complete the whole
// entry. The MaskEdits fixture types into a focused TMaskEdit, whose EditText is the shown form
// and whose Text is the stored one. Leaving the control checks that the entry is complete, and can
// put up a message and take the focus back.
TEST(EditMasks, TheShownTextAndTheStoredTextOfCommonMasks) {
  struct Case {
    const char* mask;
    const char* stored;
    const char* shown;
    const char* storedAgain;
  } cases[] = {
      {"!99/99/00;1;_", "12/05/97", "12/05/97", "12/05/97"},
      {"!99/99/00;1;_", "1 /  /  ", "1_/__/__", "1 /  /  "},
      {"(999) 000-0000;0;_", "5551234567", "(555) 123-4567", "5551234567"},
      {"(999) 000-0000;0;*", "555", "(555) ***-****", "555       "},
      {">LL-0000;1", "ab-1234", "AB-1234", "AB-1234"},
      {"<LLL;1;_", "ABC", "abc", "abc"},
      {"!90:00 >LL;1;_", " 9:30 pm", "_9:30 PM", " 9:30 PM"},
      {"\\A\\B-00", "AB-12", "AB-12", "AB-12"},
      {"00_00;0", "1234", "12 34", "1234"},
      {"00;1;_", "x1", "_1", " 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const TEditMask mask(c.mask);
    const std::string shown = mask.ToEdit(c.stored);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(mask.FromEdit(shown), c.storedAgain);
  }
}

TEST(EditMasks, RequiredPositionsMustBeFilled) {
  // L and 0 must be filled, while l and 9 may stay blank, so "A1__" is complete and "A_b2" is not.
  // The > raises letters, which turns q into Q at position 0. Accept answers 0 for a character it
  // refuses.
  const TEditMask mask(">L0l9;1;_");
  EXPECT_TRUE(mask.Complete("A1__"));
  EXPECT_TRUE(mask.Complete("A1b2"));
  EXPECT_FALSE(mask.Complete("_1b2"));
  EXPECT_FALSE(mask.Complete("A_b2"));
  EXPECT_EQ(mask.Accept(0, 'q'), 'Q');
  EXPECT_EQ(mask.Accept(1, 'q'), 0);
  EXPECT_EQ(mask.Accept(1, '7'), '7');
  EXPECT_EQ(mask.Accept(9, '7'), 0) << "past the end";
  EXPECT_TRUE(TEditMask("").Empty());
}

class MaskEdits : public WidgetsTest {
 protected:
  MaskEdits() {
    RegisterStandardClasses();
    form = MakeForm(300, 200);
    edit = new TMaskEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 24);
    edit->SetEditMask("!99/99/00;1;_");
    edit->SetFocus();
    Pump();
    // The caret is placed last, once the focus change has been handled, so typing begins at the
    // first position.
    edit->SetSelStart(0);
  }
  TForm* form;
  TMaskEdit* edit;
};

TEST_F(MaskEdits, TypingFillsThePositionsAndStepsOverLiterals) {
  EXPECT_EQ(edit->EditText(), "__/__/__");
  EXPECT_EQ(edit->Text(), "  /  /  ");
  // After 1 and 2 the x is refused without moving the caret, and the 0 goes to the position past
  // the slash.
  driver.Type("12x0597");
  Pump();
  EXPECT_EQ(edit->EditText(), "12/05/97") << "x is no digit and is refused";
  EXPECT_EQ(edit->Text(), "12/05/97");
  EXPECT_TRUE(edit->Modified());
  driver.Type("3");
  Pump();
  EXPECT_EQ(edit->EditText(), "12/05/97") << "nothing is past the end";
}

TEST_F(MaskEdits, BackspaceAndDeleteEmptyPositionsWithoutMovingTheRest) {
  driver.Type("120597");
  Pump();
  // The caret stands after the 7. The three keys empty the 7, the 9 and, stepping over the slash,
  // the 5.
  driver.PressKey(win::VK_BACK);
  driver.PressKey(win::VK_BACK);
  driver.PressKey(win::VK_BACK);
  Pump();
  EXPECT_EQ(edit->EditText(), "12/0_/__");
  edit->SetSelStart(0);
  driver.PressKey(win::VK_DELETE);
  Pump();
  EXPECT_EQ(edit->EditText(), "_2/0_/__");
  edit->SetSelStart(1);
  // The selection covers the 2, the slash and the 0. Both digits are emptied, the literal stays,
  // and the 7 lands at position 1, where the selection began.
  edit->SetSelLength(3);
  driver.Type("7");
  Pump();
  EXPECT_EQ(edit->EditText(), "_7/__/__") << "typing over a selection empties it first";
}

TEST_F(MaskEdits, EscapeGivesUpTheChangesSinceTheEditTookTheFocus) {
  edit->SetText("01/02/03");
  auto* other = new TTestEdit(form);
  other->SetParent(form);
  other->SetTop(60);
  // Taking the focus away and back makes "01/02/03" the text that Escape returns to.
  other->SetFocus();
  edit->SetFocus();
  edit->SetSelStart(0);
  Pump();
  driver.Type("99");
  Pump();
  EXPECT_EQ(edit->Text(), "99/02/03");
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  EXPECT_EQ(edit->Text(), "01/02/03");
}

TEST_F(MaskEdits, LeavingAnIncompleteEntryTakesTheFocusBackAndSaysWhy) {
  auto* other = new TTestEdit(form);
  other->SetParent(form);
  other->SetTop(60);
  // All four digits are required, so "12" leaves the entry incomplete when the click on the other
  // edit tries to take the focus.
  edit->SetEditMask("00-00;1;_");
  edit->SetFocus();
  edit->SetSelStart(0);
  driver.Type("12");
  Pump();
  const win::POINT p = other->ClientToScreen({5, 5});
  driver.Click(p.x, p.y);
  Pump();
  EXPECT_TRUE(edit->Focused());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Invalid input value"), std::string::npos) << boxes[0];
  // With a complete entry the same click moves the focus, and no second message appears.
  edit->SetText("12-34");
  driver.Click(p.x, p.y);
  Pump();
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MaskEdits, WithoutAMaskItIsAPlainEdit) {
  edit->SetEditMask("");
  edit->SetText("free text");
  EXPECT_EQ(edit->Text(), "free text");
  edit->SelectAll();
  driver.Type("x/y");
  Pump();
  EXPECT_EQ(edit->Text(), "x/y");
}

TEST_F(MaskEdits, AMaskEditIsWrittenBackAsItWasRead) {
  // The middle mask field is 0, so literals are not stored: the text has ten characters, six
  // digits and four blanks for the empty positions. MaxLength is 14, the length of the shown
  // "(555) 123-____".
  const std::string source = std::string(HolderHead) +
      "  object Phone: TMaskEdit\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 121\n"
      "    Height = 24\n"
      "    EditMask = '(999) 000-0000;0;_'\n"
      "    MaxLength = 14\n"
      "    TabOrder = 0\n"
      "    Text = '555123    '\n"
      "    OnChange = PhoneChange\n"
      "  end\n"
      "end\n";
  const std::string binary = Binary(source);
  auto* read = ReadBinary(binary);
  EXPECT_EQ(As<TMaskEdit>(read->FindComponent("Phone"))->EditText(), "(555) 123-____");
  EXPECT_EQ(WriteBinary(read), binary);
  delete read;
}

}  // namespace
}  // namespace brevan::widgetstest
