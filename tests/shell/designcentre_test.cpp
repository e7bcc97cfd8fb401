/*
 * Starts the design centre's main window in a headless session and checks what a user would see of
 * it: menus, captions, window order, saved files and the way the program ends. Each test gets a
 * new application and a directory of its own from the fixture, writes the form files it needs
 * there, and calls Start unless it needs no windows. It then acts through menu items, methods of
 * the main window or typed keys, and often calls Pump so that posted work is done before the
 * checks. The forms being edited are found through the global list FormEditors, the newest at its
 * back, while running forms are found through the main window. Keys that answer a modal box are
 * typed before the call that opens it, because that call returns after the box is closed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/screen.h"
#include "designer/gridedit.h"
#include "designer/tokens.h"
#include "platform/design/compedit.h"
#include "platform/design/designintf.h"
#include "inspector/loader.h"
#include "threads/scheduler.h"
#include "shell/mainform.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "support/driver.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

// The driver is the first member, so it exists before the constructor's body makes the application
// and is still there while the destructor takes the windows down. Until Start has run, main is
// null.
class DesignCentreStart : public ::testing::Test {
 protected:
  explicit DesignCentreStart(win::SIZE screen = win::SIZE{800, 600}) : driver(screen) {
    InitializeUnits();
    app = new TApplication(nullptr);
    // The process number keeps test processes running side by side out of each other's files. Two
    // fixtures have a test of the same name, but in one process they run one after the other and
    // each removes the directory at its end.
    dir = fs::temp_directory_path() /
          ("designcentre_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~DesignCentreStart() override {
    // A null main means that Start was not called or that the test deleted the window itself. Such
    // a test must set main to null, or this branch would use a dangling pointer.
    if (main) DestroyWindows(app, main);
    else delete app;
    // The grid editor is a component of the application and went with it, so the global would
    // otherwise carry a dangling pointer into the next test.
    GridEditor = nullptr;
    fs::remove_all(dir);
  }

  // The start-up past the About box: the bar shown for the first time.
  void Start(std::vector<std::string> arguments = {}) {
    main = CreateWindows(app, arguments);
    // This is asked for after run-only arguments too. The window is expected to stay hidden then,
    // and the run-only test checks that.
    main->SetVisible(true);  // as the application's loop shows it
    Pump();
  }
  // Messages are handled first and then the driver runs until idle, so that work the messages
  // leave behind is also done. Tests that look at a state in between, such as a loader still
  // running, must not call it first.
  void Pump() {
    app->ProcessMessages();
    driver.RunUntilIdle();
  }

  // Writes a text form with one button, Go, and returns its full path. The width is that of the
  // client area, not of the whole window. The caption goes between quotes as it is, so it must not
  // contain a quote itself. The stream is a temporary, so the file is complete and closed before
  // the path is returned.
  std::string Form(const std::string& name, const std::string& caption, int width = 200) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary)
        << "object RunMe: TRunMe\n  Left = 300\n  Top = 200\n  Caption = '" << caption
        << "'\n  ClientHeight = 100\n  ClientWidth = " << width
        << "\n  Font.Color = clBlack\n  Font.Height = -12\n  Font.Name = 'Arial'\n  Font.Style = []\n"
           "  object Go: TButton\n    Left = 10\n    Top = 20\n    Width = 80\n    Height = 24\n"
           "    Caption = 'Go'\n    Font.Color = clBlack\n    Font.Height = -12\n    Font.Name = 'Arial'\n"
           "    Font.Style = []\n    ParentFont = False\n    TabOrder = 0\n  end\nend\n";
    return path.string();
  }

  // The Window menu's items after the run bar, by caption.
  std::vector<std::string> WindowEntries(TMenuItem* after) const {
    std::vector<std::string> captions;
    // Given the design bar, the walk stops at the run bar and yields the edited forms. Given the
    // run bar, it goes on to the end of the menu and yields the running ones. This relies on the
    // design entries standing before the run bar.
    for (int i = main->Window1->IndexOf(after) + 1; i < main->Window1->Count(); ++i) {
      TMenuItem* item = main->Window1->Items(i);
      if (item == main->RunBar) break;
      captions.push_back(item->Caption());
    }
    return captions;
  }

  // The first visible top-level window from the top of the z-order.
  static bool Topmost(TCustomForm* form) {
    // Hidden windows are passed over, and the first visible one decides the answer, whether it is
    // this form or another. With no visible window the answer is false.
    for (win::HWND h = win::GetTopWindow(0); h; h = win::GetWindow(h, win::GW_HWNDNEXT))
      if (win::IsWindowVisible(h)) return h == form->Handle();
    return false;
  }

  testing::Driver driver;
  TApplication* app = nullptr;
  TBrevanMainForm_Vusk* main = nullptr;
  fs::path dir;
};

TEST_F(DesignCentreStart, WithoutArgumentsTheBarShowsWithTheFormCommandsDisabled) {
  Start();
  EXPECT_TRUE(main->Visible());
  EXPECT_EQ(main->Caption(), "Brevan - Design Centre");
  EXPECT_EQ(app->Title(), "Brevan");
  EXPECT_EQ(app->MainForm(), main);
  // The windows in the order they are made, the Design Centre first.
  ASSERT_GE(app->ComponentCount(), 5);
  EXPECT_EQ(app->Components(1), main->InspectorWindow);
  EXPECT_EQ(app->Components(2), AboutBox);
  EXPECT_EQ(app->Components(3), GridEditor);
  EXPECT_EQ(app->Components(4), main->Palette);
  EXPECT_EQ(SplashForm, nullptr);
  EXPECT_EQ(main->EditForm->Caption(), "No active form");
  for (TMenuItem* item : {main->FileSaveItem, main->FileSaveAsItem, main->FileCloseItem, main->CutItem,
                          main->CopyItem, main->PasteItem, main->DelItem, main->MinimizeallRuntimeItem})
    EXPECT_FALSE(item->Enabled()) << item->Name();
  for (TSpeedButton* b : {main->SaveButton, main->DelButton, main->CutButton, main->CopyButton, main->PasteButton})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_TRUE(main->FileNewItem->Enabled());
  EXPECT_FALSE(main->DesignBar->Visible());
  EXPECT_FALSE(main->RunBar->Visible());
  // A bar across the screen.
  EXPECT_EQ(main->WindowState(), wsMaximized);
  EXPECT_GE(main->Width(), 800);
  EXPECT_LT(main->Height(), 100);
}

// A running form is told from an edited one by its missing designer. The closing half checks
// numbers of entries, not captions, so it does not matter which of the two forms is found first.
TEST_F(DesignCentreStart, TwoFilesRunAsTwoFormsListedInTheWindowMenuWithTheBarBehind) {
  const std::string pump = Form("PUMP.TXT", "Pump");
  const std::string tank = Form("TANK.TXT", "Tank");
  Start({pump, tank});
  EXPECT_TRUE(main->RunFormOpened);
  EXPECT_EQ(WindowEntries(main->RunBar), (std::vector<std::string>{"Pump", "Tank"}));
  EXPECT_TRUE(main->RunBar->Visible());
  EXPECT_FALSE(main->DesignBar->Visible());
  EXPECT_TRUE(main->FileCloseItem->Enabled());
  EXPECT_TRUE(main->MinimizeallRuntimeItem->Enabled());
  TForm* front = main->FindPlainForm(true);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->Designer(), nullptr);
  EXPECT_EQ(front->HelpContext(), 20);
  EXPECT_FALSE(Topmost(main));

  // Closing them takes their entries, and the last one the run bar.
  front->Close();
  Pump();
  EXPECT_EQ(WindowEntries(main->RunBar).size(), 1u);
  EXPECT_TRUE(main->RunBar->Visible());
  main->FindPlainForm(true)->Close();
  Pump();
  EXPECT_TRUE(WindowEntries(main->RunBar).empty());
  EXPECT_FALSE(main->RunBar->Visible());
  EXPECT_TRUE(main->Visible()) << "the Design Centre stays with DesignMode set";
}

TEST_F(DesignCentreStart, TheDefaultDirectoryOfSlashPServesOnlyLaterBareNames) {
  Form("A.TXT", "A");
  Form("B.TXT", "B");
  const std::string here = fs::current_path().string();
  // The current directory belongs to the whole process. It is moved here so that "./A.TXT" is
  // found, and put back after the start because later tests share it and this directory is about
  // to be removed.
  fs::current_path(dir);
  // "/p" with an empty value is "./"; a later "/p" changes only what follows;
  // "/p" last does nothing; a name with a directory ignores the default.
  Start({"/P", "", "A.TXT", "/p", "/nowhere", "B.TXT", (dir / "B.TXT").string(), "/p"});
  fs::current_path(here);
  // A.TXT is found as "./A.TXT". The bare B.TXT is looked for under /nowhere and gives no entry,
  // so the single B comes from the full path.
  std::vector<std::string> entries = WindowEntries(main->RunBar);
  EXPECT_EQ(entries, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DesignCentreStart, RunOnlyEndsOnTheThirdArrivalAfterTheLastRunFormCloses) {
  Start({"/d", "/rd", Form("PUMP.TXT", "Pump")});
  EXPECT_FALSE(main->DesignMode);
  EXPECT_FALSE(main->Visible()) << "the run-only state keeps the bar hidden";
  TForm* form = main->FindPlainForm(true);
  ASSERT_NE(form, nullptr);
  form->Close();
  // The close posts the message with LParam 2: it is posted on twice.
  app->ProcessMessages();
  EXPECT_TRUE(app->Terminated() || driver.QuitSeen());
}

// Each form is closed before the next is made, so its number is free again at once. The 99th form
// still gets NoName99, which shows that the numbers count on and do not fall back to the lowest
// free one; the 100th starts again at NoName1.
TEST_F(DesignCentreStart, NewFormsAreNumberedToNinetyNineThenFromOneAgain) {
  Start();
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) {
    main->NewForm();
    TFormEditor2* editor = FormEditors.back();
    names.push_back(editor->FileName);
    main->CloseEditor(editor->EditedForm(), false);
  }
  EXPECT_EQ(names[0], "NoName1");
  EXPECT_EQ(names[98], "NoName99");
  EXPECT_EQ(names[99], "NoName1");
  EXPECT_TRUE(FormEditors.empty());
}

// Start is not called, because the fixture's InitializeUnits alone must have registered the editor
// and set the hook.
TEST_F(DesignCentreStart, TheUnitsGiveTokensTheirEditorAndTheMenuDesignerItsSelectionHook) {
  TComponentHolder token(nullptr);
  EXPECT_TRUE(dynamic_cast<TComponentHolderEditor*>(GetComponentEditor(&token, nullptr).get()));
  EXPECT_TRUE(DesignerSelectionHook);
}

TEST_F(DesignCentreStart, TheEditMenusOrderCommandsActOnTheCurrentFormsSelection) {
  Start();
  main->NewForm();
  TFormEditor2* editor = FormEditors.back();
  TForm* form = editor->EditedForm();
  auto* lower = new TPanel(form);
  lower->SetParent(form);
  // Position 13 is off the grid of 8 (13 % 8 is 5), so the alignment has to move the panel for the
  // last checks to hold. The panel also starts as the back control, overlapped by the other one,
  // so coming to the front is a real change.
  lower->SetBounds(13, 13, 50, 50);
  auto* upper = new TPanel(form);
  upper->SetParent(form);
  upper->SetBounds(30, 30, 50, 50);
  Pump();
  editor->SelectOnly(lower);
  main->BringToFrontItem->Click();
  Pump();
  // The last control in the list is the front one and the first is the back one.
  EXPECT_EQ(form->Controls(form->ControlCount() - 1), lower);
  main->SendToBackItem->Click();
  Pump();
  EXPECT_EQ(form->Controls(0), lower);
  main->AlignToGridItem->Click();
  Pump();
  EXPECT_EQ(lower->Left() % 8, 0);
  EXPECT_EQ(lower->Top() % 8, 0);
  main->CloseEditor(form, false);
}

// The number after the ampersand is the entry's place in the menu, not the form's own number.
// After NoName1 is closed, NoName2 moves from 2 to 1 and NoName3 from 3 to 2.
TEST_F(DesignCentreStart, DesignEntriesAreRenumberedAndTheirBarHiddenWithTheLast) {
  Start();
  TForm* forms[3];
  for (TForm*& f : forms) {
    main->NewForm();
    f = FormEditors.back()->EditedForm();
    main->SetCurrentForm(f);
  }
  ASSERT_EQ(WindowEntries(main->DesignBar).size(), 3u);
  EXPECT_EQ(WindowEntries(main->DesignBar)[2].substr(0, 3), "&3 ");
  EXPECT_TRUE(main->DesignBar->Visible());
  main->CloseEditor(forms[0], false);
  const std::vector<std::string> left = WindowEntries(main->DesignBar);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].substr(0, 3), "&1 ");
  EXPECT_EQ(left[1].substr(0, 3), "&2 ");
  EXPECT_NE(left[1].find("NoName3"), std::string::npos);
  main->CloseEditor(forms[1], false);
  main->CloseEditor(forms[2], false);
  EXPECT_TRUE(WindowEntries(main->DesignBar).empty());
  EXPECT_FALSE(main->DesignBar->Visible());
  EXPECT_EQ(main->EditForm->Caption(), "No active form");
  EXPECT_FALSE(main->FileSaveItem->Enabled());
}

TEST_F(DesignCentreStart, OpeningAFileEditedAlreadyBringsItsFormForward) {
  const std::string pump = Form("PUMP.TXT", "Pump");
  Start();
  main->OpenForEdit(pump);
  ASSERT_EQ(FormEditors.size(), 1u);
  // The key is queued before the call because the box is modal: OpenForEdit would otherwise wait
  // for an answer that no one gives.
  driver.PressKey(win::VK_RETURN);  // the information box
  // The extra "." makes the path a different string for the same file, so a plain comparison of
  // names would open a second editor.
  main->OpenForEdit((dir / "." / "PUMP.TXT").string());
  EXPECT_EQ(FormEditors.size(), 1u);
  // The same file may run beside its edited form.
  TForm* running = main->OpenForRun(pump);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->Designer(), nullptr);
  EXPECT_EQ(FormEditors.size(), 1u);
}

// The scale comes from the width alone: at one and a half times the width, the button goes from 80
// to 120 and its font height from -12 to -18. Going back must give the exact opening values, which
// would not be sure if each step were rounded from the step before.
TEST_F(DesignCentreStart, ARunFormScalesFromItsOpeningSizeAndComesBackExactly) {
  Start({Form("PUMP.TXT", "Pump", 200)});
  TForm* form = main->FindPlainForm(true);
  ASSERT_NE(form, nullptr);
  auto* go = static_cast<TButton*>(form->FindComponent("Go"));
  const int width = form->Width();
  const int height = form->Height();
  const win::RECT bounds = go->BoundsRect();
  const int font = go->Font()->Height();
  // The height asked for, 7 more than before, is there to be overruled. The form's height is its
  // opening height times 3/2 with a half rounded up, so 123 would give 185.
  form->SetBounds(form->Left(), form->Top(), width * 3 / 2, height + 7);
  Pump();
  EXPECT_EQ(form->Width(), width * 3 / 2);
  EXPECT_EQ(form->Height(), (height * 3 + 1) / 2) << "the height follows the width";
  EXPECT_EQ(go->Width(), bounds.Width() * 3 / 2);
  EXPECT_EQ(go->Font()->Height(), font * 3 / 2);
  form->SetBounds(form->Left(), form->Top(), width, 50);
  Pump();
  EXPECT_EQ(form->Width(), width);
  EXPECT_EQ(form->Height(), height);
  EXPECT_EQ(go->BoundsRect().left, bounds.left);
  EXPECT_EQ(go->BoundsRect().top, bounds.top);
  EXPECT_EQ(go->Width(), bounds.Width());
  EXPECT_EQ(go->Height(), bounds.Height());
  EXPECT_EQ(go->Font()->Height(), font);
}

}  // namespace
}  // namespace brevan

namespace brevan {
namespace {

TEST_F(DesignCentreStart, TheEndOfTheSessionAsksAboutChangedFormsAndACancelKeepsEverything) {
  Start();
  main->NewForm();
  TFormEditor2* editor = FormEditors.back();
  editor->MarkChanged();
  // The request comes once; the answer to the save question is typed as
  // the question comes up.
  std::function<void()> answer;
  bool requested = false;
  // The hook hands out one request and then returns false until the flag is reset. The keys are
  // typed from inside it, so they are already waiting when the save question opens.
  main->TakeEndRequest = [&] {
    if (requested) return false;
    requested = true;
    answer();
    return true;
  };
  answer = [&] { driver.PressKey(win::VK_ESCAPE); };  // Cancel
  // Idle moments until the request is taken (past it, the headless loop
  // would be told to quit with nothing left to wait for).
  for (int i = 0; i < 20 && !requested; ++i) app->HandleMessage();
  app->ProcessMessages();
  EXPECT_TRUE(requested);
  EXPECT_FALSE(app->Terminated());
  ASSERT_EQ(FormEditors.size(), 1u);

  // Resetting the flag lets the same hook ask a second time, now with the other answer.
  requested = false;
  answer = [&] { driver.Type("n"); };  // No: not saved, and the program may end
  for (int i = 0; i < 20 && !app->Terminated(); ++i) app->HandleMessage();
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(FormEditors.size(), 1u) << "asked about, not freed";
  // Repeats the loader's idle step until it reports nothing more to do, so that no loading is left
  // over when the fixture takes the windows down.
  while (LoaderIdle()) {
  }
}

}  // namespace
}  // namespace brevan

namespace brevan {
namespace {

TEST_F(DesignCentreStart, F10InAnEditedFormBringsThePaletteAndItsReleaseOpensNoMenu) {
  Start();
  main->NewForm();
  TForm* form = FormEditors.back()->EditedForm();
  win::SetActiveWindow(form->Handle());
  // The palette is sent to the bottom without being activated. The form therefore keeps the
  // keyboard, and finding the palette on top afterwards can only be the work of F10.
  win::SetWindowPos(main->Palette->Handle(), win::HWND_BOTTOM, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  Pump();
  ASSERT_EQ(win::GetActiveWindow(), form->Handle());
  // Had the release opened a system menu, "c" would choose its Close.
  driver.PressKey(win::VK_F10);
  driver.Type("c");
  Pump();
  EXPECT_EQ(win::GetTopWindow(0), main->Palette->Handle());
  EXPECT_EQ(main->Palette->WindowState(), wsNormal);
  // The typed "c" would have closed the form through an open system menu, so the editor still
  // being listed shows that no menu opened.
  EXPECT_EQ(FormEditors.size(), 1u);
  EXPECT_TRUE(main->Palette->Visible());
}

}  // namespace
}  // namespace brevan

namespace brevan {
namespace {

TEST_F(DesignCentreStart, FileCloseClosesTheFormActiveLastNotTheBarOrThePalette) {
  const std::string pump = Form("PUMP.TXT", "Pump");
  const std::string tank = Form("TANK.TXT", "Tank");
  Start();
  main->OpenForEdit(pump);
  main->OpenForEdit(tank);
  ASSERT_EQ(FormEditors.size(), 2u);
  // Both pointers are taken before the closing, because the list shifts: Tank moves from index 1
  // to index 0 once Pump is gone.
  TForm* pumpForm = FormEditors[0]->EditedForm();
  TForm* tankForm = FormEditors[1]->EditedForm();
  // The user works in Pump, then in the palette and the bar.
  for (TForm* window : {pumpForm, static_cast<TForm*>(main->Palette), static_cast<TForm*>(main)}) {
    // Pump was opened first but is used last among the forms, so closing by order of opening would
    // take Tank instead. The bar is activated last, as it is when a user reaches for its menu.
    win::SetActiveWindow(window->Handle());
    Pump();
  }
  ASSERT_EQ(win::GetActiveWindow(), main->Handle());
  EXPECT_TRUE(main->FileCloseItem->Enabled());
  main->FileCloseItem->Click();
  Pump();
  ASSERT_EQ(FormEditors.size(), 1u);
  EXPECT_EQ(FormEditors[0]->EditedForm(), tankForm);
  EXPECT_TRUE(main->Visible());
  EXPECT_TRUE(main->Palette->Visible());
  EXPECT_EQ(main->Palette->WindowState(), wsNormal);
  const std::vector<std::string> entries = WindowEntries(main->DesignBar);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].find("TANK.TXT"), std::string::npos) << entries[0];

  // A run-time form active last is closed the same way; the edited one stays.
  TForm* running = main->OpenForRun(pump);
  ASSERT_NE(running, nullptr);
  win::SetActiveWindow(running->Handle());
  win::SetActiveWindow(main->Handle());
  Pump();
  main->FileCloseItem->Click();
  Pump();
  EXPECT_EQ(main->FindPlainForm(true), nullptr);
  EXPECT_EQ(FormEditors.size(), 1u);
}

TEST_F(DesignCentreStart, ACancelledSaveAsLeavesTheFormUnsavedUnderItsNameAndWritesNothing) {
  const std::string pump = Form("PUMP.TXT", "Pump");
  const std::string before = [&] {
    std::ifstream in(pump, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // A new form's box opens in the home directory; nothing may be put there.
  const char* homeVariable = std::getenv("HOME");
  const fs::path home = homeVariable && *homeVariable ? homeVariable : "/";
  // The box really opens in the user's home directory, where a file of this name may already be.
  // The final check therefore compares with this answer and does not demand that the file is
  // absent.
  const bool otherThere = fs::exists(home / "Other.txt");
  Start();
  main->NewForm();
  main->OpenForEdit(pump);
  ASSERT_EQ(FormEditors.size(), 2u);
  // The two editors cover both cases: a new form, whose name is not yet a file, and one opened
  // from a file, whose name is its path. The expected directory of the box is chosen by that
  // difference.
  for (TFormEditor2* editor : FormEditors) {
    TForm* form = editor->EditedForm();
    const std::string name = editor->FileName;
    const int handle = editor->FileHandle;
    editor->MarkChanged();
    main->SetCurrentForm(form);
    const std::string label = main->EditForm->Caption();
    const std::vector<std::string> entries = WindowEntries(main->DesignBar);
    // A name typed into the box, then Cancel.
    driver.Type("Other.txt");
    driver.PressKey(win::VK_ESCAPE);
    main->FileSaveAsItem->Click();
    Pump();
    EXPECT_TRUE(fs::equivalent(main->SaveDialog->InitialDir, name == pump ? dir : home))
        << "the box was shown in " << main->SaveDialog->InitialDir;
    EXPECT_EQ(editor->FileName, name);
    EXPECT_EQ(editor->FileHandle, handle);
    EXPECT_TRUE(editor->FormChanged) << name;
    EXPECT_TRUE(main->SaveButton->Enabled()) << name;
    EXPECT_EQ(main->EditForm->Caption(), label);
    EXPECT_EQ(WindowEntries(main->DesignBar), entries);
  }
  EXPECT_EQ(fs::exists(home / "Other.txt"), otherThere);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  // The whole listing is compared, so a stray file of any name left by the cancelled save would
  // show, not just Other.txt.
  EXPECT_EQ(files, (std::vector<std::string>{"PUMP.TXT"}));
  std::ifstream in(pump, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
  for (TFormEditor2* editor : std::vector<TFormEditor2*>(FormEditors)) editor->FormChanged = 0;
}

}  // namespace
}  // namespace brevan

namespace brevan {
namespace {

TEST_F(DesignCentreStart, ASavedFormKeepsItsOwnHelpContextNotThePageEditingShows) {
  const std::string pump = Form("PUMP.TXT", "Pump");
  // A function and not a stored string, so that each check reads the file afresh after a save.
  const auto contents = [&] {
    std::ifstream in(pump, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string text = contents();
  // The first match is the form's own caption line, as the button's comes later, so the new
  // property lands in the form and not in the button.
  text.insert(text.find("  Caption"), "  HelpContext = 7\n");
  std::ofstream(pump, std::ios::binary) << text;
  Start();
  main->OpenForEdit(pump);
  ASSERT_EQ(FormEditors.size(), 1u);
  TForm* form = FormEditors.front()->EditedForm();
  EXPECT_EQ(form->HelpContext(), 60);
  ASSERT_TRUE(main->SaveForm(form, false));
  // The line end is part of the search, so that 7 is not found in a longer number such as 70. It
  // also shows that the save writes CR LF, although the file was written with LF alone.
  EXPECT_NE(contents().find("HelpContext = 7\r\n"), std::string::npos) << contents();
  EXPECT_EQ(form->HelpContext(), 60);
  // A context the user gives the form in the inspector is its own.
  form->SetHelpContext(12);
  ASSERT_TRUE(main->SaveForm(form, false));
  EXPECT_NE(contents().find("HelpContext = 12\r\n"), std::string::npos) << contents();
}

TEST_F(DesignCentreStart, AtTheEndTheEditorsGoFirstAndTheLoaderEndsItsJobBeforeTheInspectorGoes) {
  Start();
  main->NewForm();
  TFormEditor2* editor = FormEditors.back();
  auto* button = new TButton(editor->EditedForm());
  button->SetParent(editor->EditedForm());
  editor->SelectOnly(button);
  ASSERT_NE(TheLoader, nullptr);
  // There is no Pump after the selection, because it could let the loader finish and leave nothing
  // for the deletion to end.
  ASSERT_TRUE(TheLoader->Running) << "the rows are still loading";
  TInspector* inspector = main->InspectorWindow;
  // The Design Centre goes first, as the program's end takes it.
  delete main;
  // Tells the fixture to delete just the application. The inspector is a component of the
  // application, not of the main window, so it outlives this deletion and the loader can still
  // name it as owner.
  main = nullptr;
  EXPECT_TRUE(FormEditors.empty());
  ASSERT_NE(TheLoader, nullptr) << "the inspector is still there";
  EXPECT_EQ(TheLoader->OwnerInspector, inspector);
  EXPECT_FALSE(TheLoader->Running) << "loader drained at exit";
  EXPECT_EQ(ThreadCount(), 1);
}

}  // namespace
}  // namespace brevan

namespace brevan {
namespace {

class DesignCentreOnALargeScreen : public DesignCentreStart {
 protected:
  // The size has to be given here, because the driver takes its screen when it is built, before a
  // test's body runs.
  DesignCentreOnALargeScreen() : DesignCentreStart(win::SIZE{1280, 1024}) {}
};

// The bar across the top, the palette over the inspector below it, and a
// new form to their right: none hides another.
void ExpectToolWindowsApart(TBrevanMainForm_Vusk* main, win::SIZE screen) {
  const win::RECT shown{0, 0, screen.cx, screen.cy};
  // Bounds are cut to the screen first, since a window may reach past its edges and only the parts
  // that show can hide one another.
  auto onScreen = [&](TCustomForm* form) {
    const win::RECT r = form->BoundsRect();
    return win::RECT{std::max(r.left, shown.left), std::max(r.top, shown.top), std::min(r.right, shown.right),
                     std::min(r.bottom, shown.bottom)};
  };
  // Right and bottom are exclusive, so windows that touch are apart: one ending at 200 and one
  // starting at 200 share no pixel.
  auto apart = [](const win::RECT& a, const win::RECT& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  };
  // Callers must have made a form first, as back() on an empty list is undefined.
  TForm* form = FormEditors.back()->EditedForm();
  const std::pair<const char*, TCustomForm*> windows[] = {
      {"bar", main}, {"palette", main->Palette}, {"inspector", main->InspectorWindow}, {"form", form}};
  for (const auto& [name, window] : windows) EXPECT_TRUE(window->Visible()) << name;
  // The inner loop starts one past the outer, so the four windows give six pairs and none is
  // compared with itself.
  for (size_t a = 0; a < std::size(windows); ++a)
    for (size_t b = a + 1; b < std::size(windows); ++b)
      EXPECT_TRUE(apart(onScreen(windows[a].second), onScreen(windows[b].second)))
          << windows[a].first << " and " << windows[b].first;
  // The two tool windows are held to more than the others: their uncut bounds must lie on the
  // screen, and they must stay tall enough to use.
  for (TCustomForm* tool : {static_cast<TCustomForm*>(main->Palette), static_cast<TCustomForm*>(main->InspectorWindow)}) {
    const win::RECT r = tool->BoundsRect();
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.cx && r.bottom <= screen.cy) << tool->Name();
    EXPECT_GE(r.Height(), 200) << tool->Name();
  }
  EXPECT_LT(main->Palette->Top(), main->InspectorWindow->Top());
  EXPECT_GE(form->Left(), main->Palette->BoundsRect().right);
}

TEST_F(DesignCentreStart, TheToolWindowsStandApartBelowTheBarWithANewFormToTheirRight) {
  Start();
  main->NewForm();
  Pump();
  ExpectToolWindowsApart(main, {800, 600});
}

TEST_F(DesignCentreOnALargeScreen, TheToolWindowsStandApartBelowTheBarWithANewFormToTheirRight) {
  Start();
  main->NewForm();
  Pump();
  ExpectToolWindowsApart(main, {1280, 1024});
  EXPECT_EQ(main->Palette->ClientHeight(), 381) << "room for the palette's stored height";
}

}  // namespace
}  // namespace brevan

namespace brevan {
namespace {

TEST_F(DesignCentreStart, F1OpensThePageOfTheWindowInUse) {
  const std::string pump = Form("PUMP.TXT", "Pump");
  Start();
  std::vector<std::string> opened;
  app->HelpOpener = [&](const std::string& page) {
    // Keeps what follows the last slash. With no slash, rfind gives npos, and adding one wraps to
    // 0, so the whole name is kept.
    opened.push_back(page.substr(page.rfind('/') + 1));
    return true;
  };
  main->NewForm();
  TForm* edited = FormEditors.back()->EditedForm();
  TForm* running = main->OpenForRun(pump);
  ASSERT_NE(running, nullptr);
  struct Case {
    const char* window;
    TForm* form;
    const char* page;
  };
  const Case cases[] = {{"bar", main, "30.html"},
                        {"edited form", edited, "60.html"},
                        {"run-time form", running, "20.html"},
                        {"inspector", main->InspectorWindow, "40.html"}};
  for (const Case& c : cases) {
    // Cleared for each window, so the comparison also catches a page opened twice or a second page
    // opened by a window further up.
    opened.clear();
    win::SetActiveWindow(c.form->Handle());
    Pump();
    ASSERT_EQ(win::GetActiveWindow(), c.form->Handle()) << c.window;
    driver.PressKey(win::VK_F1);
    Pump();
    EXPECT_EQ(opened, (std::vector<std::string>{c.page})) << c.window;
  }
  // A row of the inspector in use keeps F1 the inspector's.
  opened.clear();
  // Moves the focus to a control inside the inspector, so F1 now arrives at that control and has
  // to find its way to the inspector's page.
  main->InspectorWindow->SelectNext(nullptr, true, true);
  Pump();
  ASSERT_NE(main->InspectorWindow->ActiveControl(), nullptr);
  driver.PressKey(win::VK_F1);
  Pump();
  EXPECT_EQ(opened, (std::vector<std::string>{"40.html"}));
}

}  // namespace
}  // namespace brevan
