// The keyboard of forms: Enter and Escape, mnemonics, menu short cuts.
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// A button that answers Enter (default), Escape (cancel) and its letter.
class TDialogButton : public TTestButton {
 public:
  using TTestButton::TTestButton;
  bool Default = false;
  bool Cancel = false;
  char Accel = 0;
  int Clicks = 0;

 protected:
  void Click() override { ++Clicks; }
  void Dispatch(TMessage& Message) override {
    const auto key = static_cast<win::WORD>(Message.WParam);
    if (Message.Msg == CM_DIALOGKEY &&
        ((key == win::VK_RETURN && Default) || (key == win::VK_ESCAPE && Cancel))) {
      Click();
      Message.Result = 1;
      return;
    }
    if (Message.Msg == CM_DIALOGCHAR && Accel && std::toupper(key) == Accel) {
      Click();
      Message.Result = 1;
      return;
    }
    TTestButton::Dispatch(Message);
  }
};

// An edit that takes Enter itself, as an inspector row does.
class TCommittingEdit : public TTestEdit {
 public:
  using TTestEdit::TTestEdit;
  int Commits = 0;

 protected:
  void KeyDown(win::WORD& Key, TShiftState Shift) override {
    if (Key == win::VK_RETURN) ++Commits;
    TTestEdit::KeyDown(Key, Shift);
  }
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_WANTSPECIALKEY && Message.WParam == win::VK_RETURN) {
      Message.Result = 1;
      return;
    }
    TTestEdit::Dispatch(Message);
  }
};

// A menu that knows one short cut.
class TTestMenu : public TComponent, public TMenuHooks {
 public:
  explicit TTestMenu(TComponent* owner, win::WORD key) : TComponent(owner), key_(key) {}
  bool IsShortCut(const TWMKey& Message) override {
    if (Message.CharCode() != key_ || win::GetKeyState(win::VK_CONTROL) >= 0) return false;
    ++Runs;
    return true;
  }
  win::HMENU MenuHandle() override { return 0; }
  void Popup(int, int) override {}
  int Runs = 0;

 private:
  win::WORD key_;
};

class Keys : public WidgetsTest {
 protected:
  Keys() {
    form = MakeForm();
    edit = new TTestEdit(form);
    edit->SetBounds(10, 10, 100, 22);
    edit->SetParent(form);
    ok = new TDialogButton(form);
    ok->SetBounds(10, 50, 75, 25);
    ok->Default = true;
    ok->SetParent(form);
    cancel = new TDialogButton(form);
    cancel->SetBounds(100, 50, 75, 25);
    cancel->Cancel = true;
    cancel->Accel = 'N';
    cancel->SetParent(form);
    Pump();
    edit->SetFocus();
    Pump();
  }
  TForm* form;
  TTestEdit* edit;
  TDialogButton* ok;
  TDialogButton* cancel;
};

TEST_F(Keys, EnterAndEscapeGoToTheDefaultAndCancelButtons) {
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_EQ(ok->Clicks, 1);
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  EXPECT_EQ(cancel->Clicks, 1);
  EXPECT_EQ(ok->Clicks, 1);
}

TEST_F(Keys, AFocusedControlThatWantsEnterGetsIt) {
  auto* row = new TCommittingEdit(form);
  row->SetBounds(10, 100, 100, 22);
  row->SetParent(form);
  Pump();
  row->SetFocus();
  Pump();
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_EQ(row->Commits, 1);
  EXPECT_EQ(ok->Clicks, 0);
}

TEST_F(Keys, AltAndALetterIsAMnemonic) {
  driver.PressKey('N', ModAlt);
  Pump();
  EXPECT_EQ(cancel->Clicks, 1);
  // In an edit a plain letter is typed, not a mnemonic.
  driver.Type("n");
  Pump();
  EXPECT_EQ(cancel->Clicks, 1);
  EXPECT_EQ(edit->Text(), "n");
}

TEST_F(Keys, TheFormsMenuFirstThenTheMainFormsUnlessATextControlTakesTheKey) {
  TForm* main = nullptr;
  app->CreateForm(main);
  auto* mainMenu = new TTestMenu(main, 'S');
  main->SetMenu(mainMenu);
  auto* copyMenu = new TTestMenu(main, 'C');
  main->Show();
  Pump();
  form->Show();
  edit->SetFocus();
  Pump();

  // The form has no menu: the main form's short cut works from here.
  driver.PressKey('S', ModCtrl);
  Pump();
  EXPECT_EQ(mainMenu->Runs, 1);

  // The form's own menu comes first.
  auto* ownMenu = new TTestMenu(form, 'S');
  form->SetMenu(ownMenu);
  driver.PressKey('S', ModCtrl);
  Pump();
  EXPECT_EQ(ownMenu->Runs, 1);
  EXPECT_EQ(mainMenu->Runs, 1);

  // Ctrl+C belongs to the focused edit, not to the main form's menu.
  main->SetMenu(copyMenu);
  driver.PressKey('C', ModCtrl);
  Pump();
  EXPECT_EQ(copyMenu->Runs, 0);
  // Without a text control in the way the main form's menu gets it.
  ok->SetFocus();
  Pump();
  driver.PressKey('C', ModCtrl);
  Pump();
  EXPECT_EQ(copyMenu->Runs, 1);
}

TEST_F(Keys, ADesignedFormsControlsTakeNoKeys) {
  TRecordingDesigner designer;
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  Pump();
  driver.PressKey(win::VK_RETURN);
  driver.PressKey('N', ModAlt);
  driver.Type("x");
  Pump();
  EXPECT_EQ(ok->Clicks, 0);
  EXPECT_EQ(cancel->Clicks, 0);
  EXPECT_EQ(edit->Text(), "");
  form->SetDesigner(nullptr);
}

}  // namespace
}  // namespace brevan::widgetstest
