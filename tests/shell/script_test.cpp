/*
 * Checks scripts in two stages: text parsed into commands, then commands run against a live form
 * on a display without a screen. The running tests show a form, take positions from its real
 * windows, put them into a script and pump the message loop until the runner is done. What
 * happened is then read from click and quit counters, the edit's text, the files written and the
 * list of failures.
 */
#include "shell/script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/display/keys.h"
#include "platform/display/null_display.h"
#include "platform/display/png.h"
#include "platform/user/desktop.h"
#include "platform/widgets/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

TEST(ScriptParse, EveryCommandWithItsWordsAndFlags) {
  const auto commands = ParseScript(
      "# a comment, then a blank line\n"
      "\n"
      "click 10 20\n"
      "CLICK 1 2 right double shift ctrl\n"
      "move 5 6\n"
      "drag 1 2 30 40 shift\n"
      "key f12 shift ctrl alt\n"
      "key a\n"
      "key Enter\n"
      "type  Hello world\r\n"
      "wait 250\n"
      "shot out.png\n"
      "clip board.txt\n"
      "origin   Save Form  \n"
      "origin\n"
      "quit\n");
  ASSERT_EQ(commands.size(), 14u);
  EXPECT_EQ(commands[0].Action, TScriptAction::Click);
  EXPECT_EQ(commands[0].Line, 3);
  EXPECT_EQ(commands[0].From.x, 10);
  EXPECT_EQ(commands[0].From.y, 20);
  EXPECT_EQ(commands[0].Button, ButtonLeft);
  EXPECT_FALSE(commands[0].Double);
  EXPECT_EQ(commands[1].Button, ButtonRight);
  EXPECT_TRUE(commands[1].Double);
  EXPECT_EQ(commands[1].Modifiers, ModShift | ModCtrl);
  EXPECT_EQ(commands[2].Action, TScriptAction::Move);
  EXPECT_EQ(commands[3].To.x, 30);
  EXPECT_EQ(commands[3].To.y, 40);
  EXPECT_EQ(commands[3].Modifiers, ModShift);
  EXPECT_EQ(commands[4].Key, win::VK_F12);
  EXPECT_EQ(commands[4].Modifiers, ModShift | ModCtrl | ModAlt);
  EXPECT_EQ(commands[5].Key, 'A');
  EXPECT_EQ(commands[6].Key, win::VK_RETURN);
  EXPECT_EQ(commands[7].Text, " Hello world");  // all after the one space
  EXPECT_EQ(commands[8].Milliseconds, 250u);
  EXPECT_EQ(commands[9].Text, "out.png");
  EXPECT_EQ(commands[10].Action, TScriptAction::Clip);
  EXPECT_EQ(commands[10].Text, "board.txt");
  EXPECT_EQ(commands[11].Action, TScriptAction::Origin);
  EXPECT_EQ(commands[11].Text, "Save Form");  // a caption, blanks inside kept
  EXPECT_EQ(commands[12].Text, "");           // the screen again
  EXPECT_EQ(commands[13].Action, TScriptAction::Quit);
  EXPECT_EQ(commands[13].Line, 16);
}

TEST(ScriptParse, ABadLineIsNamedByItsNumber) {
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"jump 1 2", "unknown command 'jump'"},
      {"click 10", "missing y"},
      {"click 10 x", "bad y 'x'"},
      {"click -1 5", "bad x '-1'"},
      {"click 1 2 triple", "unexpected 'triple'"},
      {"drag 1 2 3 4 ctrl", "unexpected 'ctrl'"},
      {"move 1 2 shift", "unexpected 'shift'"},
      {"key", "missing key name"},
      {"key F13", "unknown key 'F13'"},
      {"key F0", "unknown key 'F0'"},
      {"key ab", "unknown key 'ab'"},
      {"type", "missing text"},
      {"wait soon", "bad milliseconds 'soon'"},
      {"shot", "missing file"},
      {"clip", "missing file"},
      {"clip a.txt b.txt", "unexpected 'b.txt'"},
      {"quit now", "unexpected 'now'"},
  };
  for (const auto& c : cases) {
    try {
      // The bad line stands third, after a good command and a blank line, so the expected 3 also
      // shows that blank lines are counted.
      ParseScript("move 1 1\n\n" + std::string(c.line) + "\nquit\n");
      ADD_FAILURE() << c.line << " was taken";
    } catch (const EScriptError& e) {
      EXPECT_EQ(e.Line, 3) << c.line;
      EXPECT_EQ(std::string(e.what()), std::string("line 3: ") + c.problem);
    }
  }
}

class ScriptRun : public testing::Test {
 protected:
  ScriptRun() {
    auto inner = CreateNullDisplay(win::SIZE{320, 240});
    // The plain pointers are taken before the displays are moved away, as the tests still need
    // both: null_ for its clock, clipboard and frames, display_ for the runner.
    null_ = inner.get();
    auto display = std::make_unique<TScriptedDisplay>(std::move(inner));
    display_ = display.get();
    win::StartWindowSystem(std::move(display));
    app_ = std::make_unique<TApplication>(nullptr);
    dir_ = fs::temp_directory_path() / ("script_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  // Taken down in the reverse of the order it was built: the runner works on the display and the
  // application on the window system, so each goes before what it uses.
  ~ScriptRun() override {
    runner_.reset();
    app_.reset();
    win::StopWindowSystem();
    fs::remove_all(dir_);
  }

  // The loop as the program runs it, the runner at each moment the window
  // system waits for input, until the script is done and its input taken.
  void RunScript(const std::string& text) {
    // The callbacks are set before the loop starts, so that no report of the script is missed. The
    // loop gives up after 10000 rounds, finished or not.
    runner_ = std::make_unique<TScriptRunner>(ParseScript(text), *display_);
    runner_->OnQuit = [this] { quits_++; };
    runner_->OnFailure = [this](const std::string& m) { failures_.push_back(m); };
    // A loop told to quit ends the run, as it ends the program.
    for (int i = 0; i < 10000 && !(runner_->Finished() && !display_->Injecting()) && !app_->Terminated(); ++i)
      app_->HandleMessage();
    // The loop can end with messages still queued; they are handled before a test looks at the
    // results.
    app_->ProcessMessages();
  }

  // The form is made with app_ as its owner and the controls with the form as theirs, so the tests
  // delete none of them. Call it before Centre, which needs the controls and the real place of
  // their windows.
  TForm* FormWithButtonAndEdit() {
    auto* form = new TForm(app_.get());
    form->SetBounds(20, 10, 200, 150);
    button_ = new TButton(form);
    button_->SetParent(form);
    button_->SetBounds(10, 10, 75, 25);
    button_->OnClick = [this](TObject*) { ++clicks_; };
    edit_ = new TEdit(form);
    edit_->SetParent(form);
    edit_->SetBounds(10, 50, 120, 22);
    form->Show();
    app_->ProcessMessages();
    return form;
  }

  // The answer is in screen coordinates, as a script takes them while no origin is set. Edges at
  // 30 and 105 give 67, the half dropped.
  win::POINT Centre(TWinControl* c) {
    win::RECT r;
    win::GetWindowRect(c->Handle(), &r);
    return win::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  NullDisplay* null_ = nullptr;
  TScriptedDisplay* display_ = nullptr;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<TScriptRunner> runner_;
  fs::path dir_;
  TButton* button_ = nullptr;
  TEdit* edit_ = nullptr;
  int clicks_ = 0;
  int quits_ = 0;
  std::vector<std::string> failures_;
};

TEST_F(ScriptRun, ClicksAndTypingReachTheControlsUnderThem) {
  FormWithButtonAndEdit();
  const win::POINT b = Centre(button_);
  const win::POINT e = Centre(edit_);
  RunScript("click " + std::to_string(b.x) + " " + std::to_string(b.y) + "\n" +
            "click " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n" +
            "type Ab 1\n"
            "key Backspace\n"
            "quit\n");
  EXPECT_EQ(clicks_, 1);
  // Backspace takes the 1 and leaves the blank before it, which shows that blanks inside the typed
  // text arrive too.
  EXPECT_EQ(edit_->Text(), "Ab ");
  EXPECT_EQ(quits_, 1);
  EXPECT_TRUE(failures_.empty());
}

TEST_F(ScriptRun, PositionsAfterAnOriginAreInThatWindowsClientArea) {
  TForm* form = FormWithButtonAndEdit();
  form->SetCaption("Probe form");
  app_->ProcessMessages();
  const win::POINT client = form->ClientToScreen({0, 0});
  const win::POINT b = Centre(button_);
  // Subtracting the client corner turns the screen point into one counted from the form's client
  // area, without its frame and caption.
  const std::string inForm = std::to_string(b.x - client.x) + " " + std::to_string(b.y - client.y);
  // By its whole caption or, with '*', by its end; "origin" alone is the
  // screen again.
  RunScript("origin Probe form\nclick " + inForm + "\norigin *form\nclick " + inForm + "\norigin\nclick " +
            std::to_string(b.x) + " " + std::to_string(b.y) + "\norigin Nothing\nclick 1 1\nquit\n");
  EXPECT_EQ(clicks_, 3);
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0], "line 7: no window 'Nothing'");
  EXPECT_EQ(quits_, 0);
}

TEST_F(ScriptRun, ClicksInQuickSuccessionStaySingleUnlessDouble) {
  FormWithButtonAndEdit();
  int doubles = 0;
  edit_->OnDblClick = [&](TObject*) { ++doubles; };
  const win::POINT e = Centre(edit_);
  const std::string at = std::to_string(e.x) + " " + std::to_string(e.y);
  RunScript("click " + at + "\nclick " + at + "\nclick " + at + " double\nquit\n");
  // Had two neighbouring single clicks been paired, the count would be above one.
  EXPECT_EQ(doubles, 1);
}

TEST_F(ScriptRun, ADragShowsEachStepAndALetterKeyTypesItsCharacter) {
  TForm* form = FormWithButtonAndEdit();
  std::vector<int> xs;
  form->OnMouseMove = [&](TObject*, TShiftState, int x, int) { xs.push_back(x); };
  const win::POINT client = form->ClientToScreen({0, 0});
  const win::POINT e = Centre(edit_);
  // The drag runs at client x 140 to 180 and y 100, clear of the button and of the edit, which
  // ends at 130 and 72. Steps of 10 make five positions, both ends included.
  RunScript("drag " + std::to_string(client.x + 140) + " " + std::to_string(client.y + 100) + " " +
            std::to_string(client.x + 180) + " " + std::to_string(client.y + 100) + "\n" +
            "click " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n" +
            "key a\nkey b shift\nkey 1\nkey c ctrl\nquit\n");
  // The form holds the mouse while its button is down: every step arrives.
  EXPECT_EQ(xs, (std::vector<int>{140, 150, 160, 170, 180}));
  // Shift makes the b a capital, and c with Ctrl adds no character.
  EXPECT_EQ(edit_->Text(), "aB1");
}

TEST_F(ScriptRun, ClipWritesTheClipboardsText) {
  FormWithButtonAndEdit();
  // The literal is split because a hex escape takes in all the hex digits that follow it: without
  // the break, the e would become part of the escape before it.
  null_->SetExternalClipboardText("Gr\xC3\xBC\xC3\x9F" "e\r\n");
  const std::string file = (dir_ / "board.txt").string();
  RunScript("clip " + file + "\nclip " + (dir_ / "missing" / "x.txt").string() + "\nquit\n");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Gr\xC3\xBC\xC3\x9F" "e\r\n");
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].rfind("line 2: cannot write ", 0), 0u) << failures_[0];
}

TEST_F(ScriptRun, AWaitLetsTheDisplaysClockRunBeforeTheNextCommand) {
  FormWithButtonAndEdit();
  const uint32_t start = null_->TickCount();
  RunScript("wait 500\nquit\n");
  // The difference is unsigned, so it holds even if the tick count wraps between the two readings.
  EXPECT_GE(null_->TickCount() - start, 500u);
  EXPECT_LT(null_->TickCount() - start, 600u);
  EXPECT_EQ(quits_, 1);
}

TEST_F(ScriptRun, AShotIsTheWholeDesktopAndAFailingOneStopsTheScript) {
  FormWithButtonAndEdit();
  const std::string good = (dir_ / "desk.png").string();
  RunScript("shot " + good + "\nshot " + (dir_ / "missing" / "x.png").string() + "\nquit\n");
  Surface picture;
  ASSERT_TRUE(LoadPng(good, picture));
  EXPECT_EQ(picture.Width(), 320);
  EXPECT_EQ(picture.Height(), 240);
  EXPECT_EQ(picture.At(100, 100), null_->LastFrame().At(100, 100));
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].rfind("line 2: cannot write ", 0), 0u) << failures_[0];
  EXPECT_EQ(quits_, 0);  // the script stopped before its quit
}

TEST_F(ScriptRun, TheScreenshotScriptTakesThePictureThenQuits) {
  FormWithButtonAndEdit();
  const std::string file = (dir_ / "shot.png").string();
  // This script comes ready as commands, not as text for RunScript, so the test makes its own
  // runner and loop. OnFailure is not set; a failure would show in the missing file or the missing
  // quit.
  runner_ = std::make_unique<TScriptRunner>(ScreenshotScript(file), *display_);
  runner_->OnQuit = [this] { quits_++; };
  for (int i = 0; i < 100 && !runner_->Finished(); ++i) app_->HandleMessage();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(quits_, 1);
}

}  // namespace
}  // namespace brevan
