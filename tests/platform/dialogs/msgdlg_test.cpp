// Message dialogs and the input box, answered by keyboard while they run modally.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/msgdlg.h"
#include "platform/display/keys.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/form.h"
#include "platform/widgets/labels.h"
#include "support/driver.h"

namespace brevan {
namespace {

// Sets an application title because message boxes without a kind of their own use it as their
// caption.
class MessageDialogs : public ::testing::Test {
 protected:
  MessageDialogs() {
    app = new TApplication(nullptr);
    app->SetTitle("Brevan");
  }
  ~MessageDialogs() override { delete app; }

  testing::Driver driver;
  TApplication* app;
};

// Runs one modal box for each row. The keys are queued first, since MessageDlg returns only after
// a button has been chosen.
TEST_F(MessageDialogs, AnsweredByKeyboard) {
  using Keys = std::function<void(testing::Driver&)>;
  // The inner lambda captures by value because it runs long after press has returned. The same
  // holds for type, where the captured pointer refers to a string literal.
  auto press = [](int key, uint8_t modifiers = 0) { return Keys([=](testing::Driver& d) { d.PressKey(key, modifiers); }); };
  auto type = [](const char* text) { return Keys([=](testing::Driver& d) { d.Type(text); }); };
  struct Case {
    const char* what;
    TMsgDlgButtons buttons;
    Keys keys;
    int result;
  } cases[] = {
      {"Enter takes the default Yes", mbYesNoCancel, press(win::VK_RETURN), mrYes},
      {"Escape takes Cancel", mbYesNoCancel, press(win::VK_ESCAPE), mrCancel},
      {"Escape takes No without Cancel", TMsgDlgButtons{mbYes, mbNo}, press(win::VK_ESCAPE), mrNo},
      {"a letter takes its button", mbYesNoCancel, type("n"), mrNo},
      {"Alt and a letter too", mbYesNoCancel, press('N', ModAlt), mrNo},
      {"Enter takes the default OK", mbOKCancel, press(win::VK_RETURN), mrOk},
      {"Tab moves on, Enter takes the focused button", mbOKCancel,
       [](testing::Driver& d) {
         // Focus starts on OK, so one Tab reaches Cancel, and Return then presses the focused
         // button instead of the default.
         d.PressKey(win::VK_TAB);
         d.PressKey(win::VK_RETURN);
       },
       mrCancel},
      {"Ignore by its letter", mbAbortRetryIgnore, type("i"), mrIgnore},
      {"Retry is the default without OK and Yes", mbAbortRetryIgnore, press(win::VK_RETURN), mrRetry},
      {"All by its letter", TMsgDlgButtons{mbYes, mbNo, mbAll}, type("a"), mrAll},
  };
  for (const Case& c : cases) {
    // Each row must use up its own keys, since a leftover one would answer the next row's box.
    c.keys(driver);
    EXPECT_EQ(MessageDlg("Save changes to form 'x.BVX' before close?", mtConfirmation, c.buttons, 0), c.result)
        << c.what;
  }
}

TEST_F(MessageDialogs, TheBoxIsCaptionedAfterItsKindWithItsButtonsInOrder) {
  struct Case {
    TMsgDlgType type;
    const char* caption;
  } cases[] = {{mtWarning, "Warning"}, {mtError, "Error"}, {mtInformation, "Information"},
               {mtConfirmation, "Confirm"}, {mtCustom, "Brevan"}};
  for (const Case& c : cases) {
    // The caller owns the form CreateMessageDialog returns, and here it is examined without being
    // run.
    std::unique_ptr<TForm> form(CreateMessageDialog("Text", c.type, mbYesNoCancel));
    EXPECT_EQ(form->Caption(), c.caption);
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    std::vector<std::string> captions;
    // Controls that are not buttons, such as the message label, give null from the cast and are
    // skipped. What remains shows the buttons in the order they were added.
    for (int i = 0; i < form->ControlCount(); ++i)
      if (auto* button = As<TButton>(form->Controls(i))) captions.push_back(button->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
  }
  // A long message wraps within half the screen, and the box grows to hold it.
  std::string longText;
  // 200 times five characters makes 1000, far too long for one line.
  for (int i = 0; i < 200; ++i) longText += "word ";
  std::unique_ptr<TForm> wide(CreateMessageDialog(longText, mtInformation, TMsgDlgButtons{mbOK}));
  // Half of a screen 640 wide is 320, and another 100 is allowed for what surrounds the text, so
  // the limit is 420.
  EXPECT_LE(wide->Width(), 640 / 2 + 100);
  auto* label = As<TLabel>(wide->FindComponent("Message"));
  ASSERT_NE(label, nullptr);
  // The text must end more than 25 pixels above the bottom edge, which leaves room for the buttons
  // below it.
  EXPECT_LT(label->Top() + label->Height(), wide->ClientHeight() - 25);
}

TEST_F(MessageDialogs, HelpOpensTheHelpContextAndLeavesTheBoxUp) {
  std::vector<std::string> pages;
  // Stands in for the real help viewer: it records the page and reports success, so nothing is
  // opened outside the test.
  app->HelpOpener = [&](const std::string& page) {
    pages.push_back(page);
    return true;
  };
  // The letter presses Help, which does not close the box. Return is then still needed to take OK
  // and end the modal run.
  driver.Type("h");
  driver.PressKey(win::VK_RETURN);
  EXPECT_EQ(MessageDlg("Delete the component?", mtWarning, TMsgDlgButtons{mbOK, mbHelp}, 42), mrOk);
  ASSERT_EQ(pages.size(), 1u);
  // Only the context number is looked for, so the rest of the page's form is free to change.
  EXPECT_NE(pages[0].find("42"), std::string::npos) << pages[0];
}

TEST_F(MessageDialogs, ShowMessageHasOnlyOK) {
  // Escape must close a box that has neither Cancel nor No; otherwise ShowMessage would not
  // return.
  driver.PressKey(win::VK_ESCAPE);
  ShowMessage("Done.");
  std::unique_ptr<TForm> form(CreateMessageDialog("Done.", mtCustom, TMsgDlgButtons{mbOK}));
  EXPECT_EQ(form->Caption(), "Brevan");
}

TEST_F(MessageDialogs, TheInputBoxGivesTheTypedTextOnOKOnly) {
  std::string value = "Form1";
  // The old value is selected when the box opens, so typing replaces it.
  driver.Type("Main");
  driver.PressKey(win::VK_RETURN);
  EXPECT_TRUE(InputQuery("Rename", "New name:", value));
  EXPECT_EQ(value, "Main");
  driver.Type("Other");
  driver.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(InputQuery("Rename", "New name:", value));
  // A cancelled query must leave the caller's string alone, even though "Other" had been typed.
  EXPECT_EQ(value, "Main");
  // End drops the selection and puts the caret after "Form", so the 2 is appended.
  driver.PressKey(win::VK_END);
  driver.Type("2");
  driver.PressKey(win::VK_RETURN);
  EXPECT_EQ(InputBox("Rename", "New name:", "Form"), "Form2");
  driver.PressKey(win::VK_ESCAPE);
  // InputBox returns only a string, so cancelling gives back the default, just as accepting it
  // unchanged would.
  EXPECT_EQ(InputBox("Rename", "New name:", "Form"), "Form");
}

}  // namespace
}  // namespace brevan
