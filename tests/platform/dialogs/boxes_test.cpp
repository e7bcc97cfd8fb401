// The colour, find, replace, font and print boxes, answered by keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/colorbox.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/findbox.h"
#include "platform/dialogs/fontbox.h"
#include "platform/dialogs/printbox.h"
#include "platform/display/keys.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/standardclasses.h"
#include "support/driver.h"

namespace brevan {
namespace {

// Ties one application to each test. The driver is a member, so it exists before the constructor
// body creates the application and outlives the delete in the destructor.
class Boxes : public ::testing::Test {
 protected:
  Boxes() {
    RegisterStandardClasses();
    app = new TApplication(nullptr);
  }
  ~Boxes() override { delete app; }
  // Lets a modeless box catch up. Execute on such a box returns at once, so queued keys and clicks
  // take effect only when a test calls this. Modal boxes need no pumping, because their keys are
  // pressed before Execute and consumed inside it.
  void Pump() {
    app->ProcessMessages();
    driver.RunUntilIdle();
  }

  testing::Driver driver;
  TApplication* app;
};

TEST_F(Boxes, TheColourBoxChoosesAmongTheBasicAndCustomColours) {
  auto* dialog = new TColorDialog(app);
  dialog->Color = clRed;
  dialog->CustomColors()->Add("ColorA=808080");
  // The letter after Color picks the cell and the value is hexadecimal: A fills cell 0 and C fills
  // cell 2. Nothing is stored for B, so cell 1 stays white.
  dialog->CustomColors()->Add("ColorC=123456");
  {
    // The box lives only in this block, so it is gone before Execute opens one of its own to take
    // the keys.
    TColorBox box(app, dialog);
    EXPECT_EQ(box.BasicCells->Selected(), 8);  // red, first of the second row
    EXPECT_EQ(int32_t(box.CustomCells->Colors()[0]), 0x808080);
    EXPECT_EQ(int32_t(box.CustomCells->Colors()[1]), int32_t(clWhite));
    EXPECT_EQ(int32_t(box.CustomCells->Colors()[2]), 0x123456);
  }
  // The arrow keys move the choice: yellow is to the right of red.
  driver.PressKey(win::VK_RIGHT);
  // Keys go in before Execute, since Execute does not return until the box closes. From red at
  // cell 8, Right followed by Return gives yellow.
  driver.PressKey(win::VK_RETURN);
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(int32_t(dialog->Color), int32_t(clYellow));
  // The second run starts from yellow. Down moves the choice, but Escape must drop it and leave
  // Color as it was.
  driver.PressKey(win::VK_DOWN);
  driver.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(int32_t(dialog->Color), int32_t(clYellow));
  // A colour only the custom cells hold is chosen there.
  dialog->Color = 0x123456;
  TColorBox custom(app, dialog);
  // No basic cell holds 0x123456, so the selection there is -1, and the custom grid selects cell
  // 2, filled from ColorC.
  EXPECT_EQ(custom.BasicCells->Selected(), -1);
  EXPECT_EQ(custom.CustomCells->Selected(), 2);
}

TEST_F(Boxes, FindAndReplaceAreModelessAndTellTheirEvents) {
  auto* find = new TFindDialog(app);
  std::vector<std::string> events;
  // The handler reads FindText when it runs, so the event text shows that the box had already
  // copied its edit back into the dialog.
  find->OnFind = [&](TObject*) { events.push_back("find " + find->FindText); };
  find->FindText = "old";
  ASSERT_TRUE(find->Execute());
  Pump();
  ASSERT_NE(find->Box(), nullptr);
  EXPECT_TRUE(find->Box()->Visible());
  EXPECT_EQ(find->Box()->FindEdit->Text(), "old");
  // Typing replaces the text the box opened with: the event says "word", not "oldword".
  driver.Type("word");
  driver.PressKey(win::VK_RETURN);  // Find Next, the default button
  Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"find word"}));
  EXPECT_TRUE(find->Options.Contains(frFindNext));
  EXPECT_TRUE(find->Options.Contains(frDown));
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  // Closing only hides a modeless box. Box() still returns an object that can be asked whether it
  // is visible.
  EXPECT_FALSE(find->Box()->Visible());

  auto* replace = new TReplaceDialog(app);
  replace->Options = {frDown, frHideWholeWord};
  replace->OnReplace = [&](TObject*) {
    // The Replace and Replace All buttons share OnReplace, and only frReplaceAll tells them apart.
    // The prefix records which one the handler saw.
    events.push_back(std::string(replace->Options.Contains(frReplaceAll) ? "all " : "one ") + replace->FindText +
                     ">" + replace->ReplaceText);
  };
  ASSERT_TRUE(replace->Execute());
  Pump();
  // The cast is unchecked and relies on a replace dialog making a TReplaceBox.
  auto* box = static_cast<TReplaceBox*>(replace->Box());
  EXPECT_FALSE(box->WholeWordCheck->Visible());
  driver.Type("a");
  driver.PressKey(win::VK_TAB);
  driver.Type("b");
  Pump();
  // The clicks land at (10, 10) inside each button. Replace All goes first, so the later "one"
  // also shows that frReplaceAll does not stay set after its event.
  driver.ClickClient(box->ReplaceAllButton->Handle(), 10, 10);
  driver.ClickClient(box->ReplaceButton->Handle(), 10, 10);
  Pump();
  // The list is shared with the find handler above, so its "find word" still leads.
  EXPECT_EQ(events, (std::vector<std::string>{"find word", "all a>b", "one a>b"}));
  delete replace;  // takes its box with it
}

TEST_F(Boxes, TheFontBoxOffersTheSystemsFontsAndTheFormsFace) {
  auto* dialog = new TFontDialog(app);
  dialog->Font()->SetName("MS Sans Serif");
  dialog->Font()->SetSize(10);
  {
    TFontBox box(app, dialog);
    // IndexOf gives a negative number for a missing name, so 0 or more means the face is listed.
    EXPECT_GE(box.FaceList->Items()->IndexOf("Liberation Sans"), 0);
    EXPECT_EQ(box.FaceList->Items()->Get(box.FaceList->ItemIndex()), "MS Sans Serif");
    EXPECT_EQ(box.SizeList->Items()->Get(box.SizeList->ItemIndex()), "10");
    EXPECT_TRUE(box.UnderlineCheck->Visible());  // effects are on by default
  }
  driver.PressKey(win::VK_TAB);   // to the styles
  driver.PressKey(win::VK_DOWN);  // Italic
  // The styles list holds one choice at a time, so passing over Italic leaves no trace and the
  // result is fsBold alone. Face and size were not touched and must come back unchanged.
  driver.PressKey(win::VK_DOWN);  // Bold
  driver.PressKey(win::VK_RETURN);
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(dialog->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(dialog->Font()->Size(), 10);
}

TEST_F(Boxes, ThePrintBoxesSayWhenNoPrinterIsInstalled) {
  auto* print = new TPrintDialog(app);
  {
    TPrintBox box(app, false, 0);
    // Printers depend on the machine running the test, so the expectations follow what the combo
    // holds: with none, the label shows and OK is disabled.
    const bool none = box.PrinterCombo->Items()->Count() == 0;
    EXPECT_EQ(box.NoPrinterLabel->Visible(), none);
    EXPECT_EQ(box.OKButton->Enabled(), !none);
    EXPECT_EQ(box.CopiesEdit->Text(), "1");
    // The second argument turns the same box into the setup box, which has its own caption and
    // hides the copies edit.
    TPrintBox setup(app, true, 0);
    EXPECT_EQ(setup.Caption(), "Print Setup");
    EXPECT_FALSE(setup.CopiesEdit->Visible());
  }
  driver.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(print->Execute());
  auto* setup = new TPrinterSetupDialog(app);
  driver.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(setup->Execute());
}

}  // namespace
}  // namespace brevan
