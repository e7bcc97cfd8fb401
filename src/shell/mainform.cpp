/*
 * Runs the design centre's main window, a bar with menu and buttons that tracks the form being
 * worked on and opens the forms named on the command line. The constructor reads the layout,
 * FormCreate hooks the application's events, and the first FormShow handles the arguments and
 * settles design or run mode, which a posted PWM_FIXDESIGNMODE then carries out. SetCurrentForm
 * sets the Label fields, from which CurrentEditor, FrontEditor and UpdateCommands work. Window
 * menu items keep form pointers in their tags, so OnScreen is asked before such a pointer is
 * followed.
 */
#include "shell/mainform.h"

#include <sys/stat.h>

#include <algorithm>

#include "controls/utilities.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/dialogs/msgdlg.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/files.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/resources.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/screen.h"
#include "shell/displaytext.h"
#include "shell/formfiles.h"
#include "shell/splash.h"
#include "threads/scheduler.h"

namespace brevan {

// Zero until RegisterDesignCentreMessages has run; WndProc tests for that, since 0 is also the
// number of WM_NULL.
win::UINT PWM_FIXDESIGNMODE = 0;
TBrevanMainForm_Vusk* BrevanMainForm_Vusk = nullptr;

namespace {
// Posted by the first show when forms were run: the window is shown, and
// so brought forward, only after its show handler.
constexpr win::UINT WM_SENDBEHIND = win::WM_USER + 1;
}  // namespace

// Has to run before the main window posts or expects PWM_FIXDESIGNMODE. The system gives the same
// number for the same text, so the text is what ties senders and receivers together.
void RegisterDesignCentreMessages() {
  WM_CLOSE_EDIT();
  PWM_FIXDESIGNMODE = win::RegisterWindowMessage("PWM_FIXDESIGNMODE");
}

// The member's own spelling becomes its published name, so renaming a member also renames it for
// the layout. Stored(false) keeps these references from being written out with the form.
#define FIELD(name) p.Property<&TBrevanMainForm_Vusk::name>(#name).Stored(false)
#define HANDLER(name) p.Method<&TBrevanMainForm_Vusk::name>(#name)

BREVAN_ABSTRACT_PUBLISHED(TBrevanMainForm_Vusk) {
  FIELD(Panel1); FIELD(OpenBtn); FIELD(SaveButton); FIELD(SpeedButton1); FIELD(DelButton);
  FIELD(CutButton); FIELD(PasteButton); FIELD(CopyButton); FIELD(TutorButton); FIELD(HelpButton);
  FIELD(Panel2); FIELD(Label1); FIELD(EditForm); FIELD(MainMenu1);
  FIELD(FileItem); FIELD(FileNewItem); FIELD(FileOpenItem); FIELD(FileCloseItem); FIELD(FileSaveItem);
  FIELD(FileSaveAsItem); FIELD(BVXtoTXTItem); FIELD(TXTtoBVXItem); FIELD(FileExitItem);
  FIELD(Edit1); FIELD(CutItem); FIELD(CopyItem); FIELD(PasteItem); FIELD(DelItem);
  FIELD(AlignToGridItem); FIELD(BringToFrontItem); FIELD(SendToBackItem);
  FIELD(Options1); FIELD(LiveDragItem); FIELD(FullIntersectItem); FIELD(SetCaptiontoFilenameItem); FIELD(SHowHints1);
  FIELD(Window1); FIELD(ShowControlCentre1); FIELD(ShowInspectorItem); FIELD(ShowPalette1);
  FIELD(MinimizeAllItem); FIELD(MinimizeallRuntimeItem); FIELD(DesignBar); FIELD(RunBar);
  FIELD(Help1); FIELD(HelponHelp1); FIELD(HelpAboutItem); FIELD(OpenDialog); FIELD(SaveDialog);
  HANDLER(FormCreate); HANDLER(FormShow); HANDLER(FormClose); HANDLER(FormDestroy); HANDLER(FormKeyDown);
  HANDLER(FileNewItemClick); HANDLER(FileOpenItemClick); HANDLER(FileCloseItemClick); HANDLER(FileSaveItemClick);
  HANDLER(FileSaveAsItemClick); HANDLER(BVXtoTXTItemClick); HANDLER(TXTtoBVXItemClick); HANDLER(FileExitItemClick);
  HANDLER(CutItemClick); HANDLER(CopyItemClick); HANDLER(PasteItemClick); HANDLER(DelItemClick);
  HANDLER(DelButtonClick); HANDLER(AlignToGridItemClick); HANDLER(BringToFrontItemClick);
  HANDLER(SendToBackItemClick); HANDLER(LiveDragItemClick); HANDLER(FullIntersectItemClick);
  HANDLER(SetCaptiontoFilenameItemClick); HANDLER(SHowHints1Click); HANDLER(ShowControlCentre1Click);
  HANDLER(ShowInspectorItemClick); HANDLER(ShowPalette1Click); HANDLER(MinimizeAllItemClick);
  HANDLER(MinimizeallRuntimeItemClick); HANDLER(HelpButtonClick); HANDLER(TutorButtonClick);
  HANDLER(HelponHelp1Click); HANDLER(HelpAboutItemClick);
}

#undef FIELD
#undef HANDLER

TBrevanMainForm_Vusk::TBrevanMainForm_Vusk(TComponent* AOwner) : TForm(AOwner) {
  // Set before ReadLayout, so that code run while the layout is read can already find this window.
  BrevanMainForm_Vusk = this;
  DesignCentre = this;
  Application->OnShowHint = [this](std::string& s, bool& show, THintInfo& info) { AppShowHint(s, show, info); };
  ReadLayout();
  // Until here WndProc leaves WM_GETMINMAXINFO alone; the fixed height may apply only once the
  // layout has given the bar its size.
  loading_ = false;
}

TBrevanMainForm_Vusk::~TBrevanMainForm_Vusk() {
  // The form's own destroy event would come when this part of it is gone.
  if (OnDestroy) {
    // Cleared first so that the base class does not run the handler a second time.
    OnDestroy = nullptr;
    FormDestroy(this);
  }
  OnShow = nullptr;
  OnClose = nullptr;
  if (Application) {
    // These handlers hold a pointer to this window, and the application may outlive it.
    Application->OnIdle = nullptr;
    Application->OnShowHint = nullptr;
  }
  // The globals are cleared only while they still name this window, so another one that has taken
  // its place keeps them.
  if (DesignCentre == this) DesignCentre = nullptr;
  // The editors that told the inspector are gone; nothing tells it more.
  if (InspectorWindow && Inspector == InspectorWindow) Inspector = nullptr;
  if (BrevanMainForm_Vusk == this) BrevanMainForm_Vusk = nullptr;
}

// Sets up what needs the loaded controls. The check marks are taken from the options' current
// values, and the last step, SetCurrentForm(nullptr), puts the label and the commands in their
// empty state.
void TBrevanMainForm_Vusk::FormCreate(TObject*) {
  SettingsFileName_ = ExecutableDir() + "Property.map";
  SettingsFile_ = std::make_unique<TIniFile>(SettingsFileName_);
  Application->OnIdle = [this](TObject* sender, bool& done) { AppIdle(sender, done); };
  LiveDragItem->SetChecked(LiveDrag != 0);
  FullIntersectItem->SetChecked(FullIntersect != 0);
  SHowHints1->SetChecked(Application->ShowHint());
  NoNameCounter = 1;
  SetParentShowHint(true);
  // The glyphs are resources of their own: two images each, up and disabled.
  const std::pair<TSpeedButton*, const char*> glyphs[] = {
      {OpenBtn, "OPENGLYPH"},     {SaveButton, "SAVEGLYPH"},   {SpeedButton1, "EXITGLYPH"},
      {DelButton, "DELETEGLYPH"}, {CutButton, "CUTGLYPH"},     {PasteButton, "PASTEGLYPH"},
      {CopyButton, "COPYGLYPH"},  {TutorButton, "TUTORGLYPH"}, {HelpButton, "HELPGLYPH"}};
  for (const auto& [button, name] : glyphs) {
    // A missing bitmap leaves that button as it was; the others still get theirs.
    if (!FindResource(ResourceType::Bitmap, name)) continue;
    TBitmap glyph;
    glyph.LoadFromResourceName(name);
    button->SetGlyph(&glyph);
    button->SetNumGlyphs(2);
  }
  Screen->OnActiveFormChange = [this](TObject* sender) { ActiveFormChanged(sender); };
  // F1 gives the help of the window in use, whichever of the program's it is.
  OnShortCut = [this](TObject* sender, win::WORD& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
  SetCurrentForm(nullptr);
}

// Only the first show counts; showing the window again, as FixDesignMode may, must not open the
// files a second time. In run mode drawing is locked here and the window hidden later by the
// posted message, whose nonzero WParam also ends the lock.
void TBrevanMainForm_Vusk::FormShow(TObject*) {
  if (Shown) return;
  Shown = 1;
  UpdateCommands();
  ProcessCommandLine();
  if (DesignMode) {
    FreeSplashForm();
  } else {
    win::LockWindowUpdate(Handle());
    win::PostMessage(Handle(), PWM_FIXDESIGNMODE, 0xFFFF, 0);
  }
}

// Entries are handled from left to right, so /p affects only the names after it and the last of /d
// and /rd wins. With /p, forms and a.bvx the directory becomes forms/ and the file opened is
// forms/a.bvx, while a name with a path of its own is used as given.
void TBrevanMainForm_Vusk::ProcessCommandLine() {
  const std::vector<std::string> entries = Arguments;
  std::string defaultDirectory;
  DesignMode = 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    try {
      // Lower case serves only to compare the options; file names keep their spelling.
      const std::string arg = LowerCase(entries[i]);
      if (arg == "/d") {
        DesignMode = 1;
        win::PostMessage(Handle(), PWM_FIXDESIGNMODE, 0, 0);
      } else if (arg == "/rd") {
        DesignMode = 0;
      } else if (arg == "/p") {
        // The value is taken by moving i on, so it is not read as a file name next. A /p at the
        // very end does nothing.
        if (i + 1 < entries.size()) {
          defaultDirectory = entries[++i].substr(0, FileNameLimit);
          if (defaultDirectory.empty()) defaultDirectory = ".";
          if (defaultDirectory.back() != '/' && defaultDirectory.back() != '\\') defaultDirectory += '/';
        }
      } else {
        const std::string& name = entries[i];
        OpenForRun(ExtractFilePath(name).empty() ? defaultDirectory + name : name);
        win::PostMessage(Handle(), WM_SENDBEHIND, 0, 0);
      }
    } catch (...) {
      // Caught per entry, so one file that fails does not stop the rest.
      Application->HandleException(this);
    }
  }
}

// LParam counts the rounds to wait: sent with 2, the message is posted again with 1 and then with
// 0 before it acts, which lets messages already waiting go first.
void TBrevanMainForm_Vusk::FixDesignMode(TMessage& Message) {
  if (Message.LParam != 0) {
    win::PostMessage(Handle(), PWM_FIXDESIGNMODE, Message.WParam, Message.LParam - 1);
    return;
  }
  SetVisible(DesignMode != 0);
  if (DesignMode) FreeSplashForm();
  // A nonzero WParam comes from the first show in run mode and ends the lock set there; the post
  // for /d sends 0 because it locked nothing.
  if (Message.WParam) win::LockWindowUpdate(0);
  // In run mode with no plain form on the screen the hidden bar would be all that is left, so
  // RunFormOpened decides between closing it and entering RunOpenLoop.
  if (!DesignMode && !FindPlainForm(false)) {
    if (RunFormOpened) Close();
    else RunOpenLoop();
    return;
  }
  FreeSplashForm();
}

// The program's own messages are answered before TForm sees them. The registered ones get their
// numbers at run time, so they cannot be case labels.
void TBrevanMainForm_Vusk::WndProc(TMessage& Message) {
  if (PWM_FIXDESIGNMODE && Message.Msg == PWM_FIXDESIGNMODE) {
    FixDesignMode(Message);
    return;
  }
  if (Message.Msg == WM_CLOSE_EDIT()) {
    Message.Result = 0;
    // The form may have gone while the message waited.
    auto* form = reinterpret_cast<TCustomForm*>(Message.LParam);
    // OnScreen compares the pointer without following it, so it must come before EditorOf.
    if (OnScreen(form) && EditorOf(form)) CloseEditor(form, false);
    return;
  }
  if (Message.Msg == WM_SENDBEHIND) {
    win::SetWindowPos(Handle(), win::HWND_BOTTOM, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    return;
  }
  if (Message.Msg == win::WM_QUERYENDSESSION) {
    Message.Result = PrepareClose(true) ? 1 : 0;
    return;
  }
  TForm::WndProc(Message);
  // Placed after the inherited call so that these limits win. With a height of 90 both track sizes
  // get y 90, and only the width can vary, from 200 up to ptMaxSize.x.
  if (Message.Msg == win::WM_GETMINMAXINFO && !loading_) {
    // A bar across the screen: the width may change, the height not.
    auto* info = reinterpret_cast<win::MINMAXINFO*>(Message.LParam);
    info->ptMaxSize.y = Height();
    info->ptMaxTrackSize = info->ptMaxSize;
    info->ptMinTrackSize = win::POINT{200, Height()};
    Message.Result = 0;
  }
}

void TBrevanMainForm_Vusk::AppIdle(TObject*, bool& Done) {
  // The cooperative threads run while the user does nothing; the loop
  // waits for input only when the application's own thread is alone.
  if (ThreadManager) Yield();
  // False asks for another idle call without waiting, so the other threads keep getting turns;
  // true lets the loop sleep until input comes.
  Done = !ThreadManager || ThreadCount() <= 1;
  // The end of the session is asked about outside any modal loop.
  bool modal = false;
  for (int i = 0; i < Screen->FormCount(); ++i) modal = modal || Screen->Forms(i)->FormState().Contains(fsModal);
  // TakeEndRequest is not called while a modal form is open, which leaves a request made then to a
  // later idle call.
  if (!modal && TakeEndRequest && TakeEndRequest()) {
    if (PrepareClose(true)) Application->Terminate();
  }
}

void TBrevanMainForm_Vusk::AppShowHint(std::string&, bool&, THintInfo& HintInfo) {
  // A screen 800 wide gives hints at most 200 wide.
  HintInfo.HintMaxWidth = Screen->Width() / 4;
}

void TBrevanMainForm_Vusk::ActiveFormChanged(TObject*) {
  // Until the inspector reports the current form, the form the user
  // activated last is the current one.
  if (Inspector) return;
  TCustomForm* active = Screen->ActiveForm();
  // The exact class is compared, so this window, whose class derives from TForm, does not become
  // the current form when it is activated.
  if (active && active->ClassType() == TForm::StaticClass()) SetCurrentForm(static_cast<TForm*>(active));
}

// Looks the pointer up in the screen's list without following it, so it can be asked about a form
// that is already freed.
bool TBrevanMainForm_Vusk::OnScreen(TCustomForm* Form) const {
  if (!Form) return false;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i) == Form) return true;
  return false;
}

// Plain means of class TForm itself, not of a derived class. With SkipEdited, forms that have a
// designer are passed over, which leaves the running ones.
TForm* TBrevanMainForm_Vusk::FindPlainForm(bool SkipEdited) const {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form->ClassType() != TForm::StaticClass()) continue;
    if (SkipEdited && form->Designer()) continue;
    return static_cast<TForm*>(form);
  }
  return nullptr;
}

TFormEditor2* TBrevanMainForm_Vusk::CurrentEditor() const { return LabelForm ? EditorOf(LabelForm) : nullptr; }

// Brings the form forward even when it has no editor, in which case the result is null.
TFormEditor2* TBrevanMainForm_Vusk::FrontEditor() {
  if (!LabelForm) return nullptr;
  LabelForm->BringToFront();
  return EditorOf(LabelForm);
}

void TBrevanMainForm_Vusk::UpdateCommands() {
  const bool e = LabelForm != nullptr;
  for (TSpeedButton* b : {DelButton, CutButton, CopyButton, PasteButton}) b->SetEnabled(e);
  // A current form without an editor leaves the button enabled, one with an editor only after a
  // change; the menu's save item does not make this distinction.
  SaveButton->SetEnabled(e && (!LabelEditor || LabelEditor->FormChanged));
  for (TMenuItem* item : {FileSaveItem, FileSaveAsItem, CutItem, CopyItem, PasteItem, DelItem, ShowInspectorItem,
                          MinimizeAllItem, AlignToGridItem, BringToFrontItem, SendToBackItem, SetCaptiontoFilenameItem})
    item->SetEnabled(e);
  FileCloseItem->SetEnabled(FindPlainForm(false) != nullptr);
  MinimizeallRuntimeItem->SetEnabled(FindPlainForm(true) != nullptr);
}

std::string TBrevanMainForm_Vusk::DisplayText(TCustomForm* Form, int Width) const {
  TFormEditor2* editor = EditorOf(Form);
  // Qualified because the member of the same name hides the free function.
  return brevan::DisplayText(Form->Caption(), editor ? editor->FileName : std::string(), Width);
}

void TBrevanMainForm_Vusk::SetCurrentForm(TForm* Form) {
  if (Form) {
    TFormEditor2* editor = EditorOf(Form);
    const std::string fileName = editor ? editor->FileName : std::string();
    // Skips the label and menu work when nothing they show has changed. UpdateCommands below still
    // runs, since an editor's FormChanged can change on its own.
    if (Form->Caption() != LabelCaption || fileName != LabelFileName || Form != LabelForm) {
      LabelCaption = Form->Caption();
      LabelFileName = fileName;
      LabelForm = Form;
      LabelEditor = editor;
      EditForm->SetCaption(DisplayText(Form, 70));
      if (editor) UpdateWindowEntry(Form, DisplayText(Form, 255));
    }
  } else {
    LabelCaption.clear();
    LabelFileName.clear();
    LabelForm = nullptr;
    LabelEditor = nullptr;
    EditForm->SetCaption("No active form");
  }
  // The commands never stay enabled for a form that is gone.
  UpdateCommands();
}

void TBrevanMainForm_Vusk::ClearComponentPick() {
  PickedComponentClass_ = nullptr;
  if (Palette) Palette->ReleaseDownButton();
}

void TBrevanMainForm_Vusk::OnComponentClick(TObject* Sender) {
  auto* button = static_cast<TSpeedButton*>(Sender);
  // A button that is up after the click has been released, which cancels the pick.
  if (!button->Down()) {
    PickedComponentClass_ = nullptr;
    if (Palette) Palette->DownButton = nullptr;
    return;
  }
  // The button's Tag carries the class it stands for, as a pointer kept in an integer.
  PickedComponentClass_ = reinterpret_cast<TClass>(button->Tag);
  if (Palette) Palette->DownButton = button;
}

void TBrevanMainForm_Vusk::ShowToolWindows(bool Visible) {
  for (TForm* window : {static_cast<TForm*>(InspectorWindow), static_cast<TForm*>(Palette)})
    if (window) window->SetVisible(Visible);
}

void TBrevanMainForm_Vusk::ArrangeToolWindows() {
  if (!Palette || !InspectorWindow) return;
  // A maximised bar's side frame hangs past the screen's edges, and so
  // does its top one.
  const int frame = (Width() - ClientWidth()) / 2;
  // On a screen 600 high with a bar 100 high at the top, top is 100 and room 500. A palette of 300
  // is cut to 250, and the inspector takes the other 250 from 350 down.
  const int top = std::max(0, (WindowState() == wsMaximized ? -frame : Top()) + Height());
  const int room = std::max(0, Screen->Height() - top);
  // The palette keeps its own height when half the room holds it.
  const int paletteHeight = std::min(Palette->Height(), room / 2);
  Palette->SetBounds(0, top, Palette->Width(), paletteHeight);
  InspectorWindow->SetBounds(0, top + paletteHeight, InspectorWindow->Width(), room - paletteHeight);
}

// Window menu.

void TBrevanMainForm_Vusk::AddWindowEntry(TCustomForm* Form, const std::string& Text, bool Design) {
  // The end of the Window menu is kept in the order DesignBar, design entries, RunBar, run
  // entries. The other menu methods find their section by the places of the two bars.
  auto* item = new TMenuItem(this);
  item->Tag = reinterpret_cast<intptr_t>(Form);
  item->OnClick = [this](TObject* sender) { WindowEntryClick(sender); };
  if (Design) {
    // The distance between the bars is the next free number: side by side they give 1, with two
    // entries between them 3.
    item->SetCaption(MenuNumber(Window1->IndexOf(RunBar) - Window1->IndexOf(DesignBar)) + " " + Text);
    DesignBar->SetVisible(true);
    Window1->Insert(Window1->IndexOf(RunBar), item);
  } else {
    item->SetCaption(Text);
    RunBar->SetVisible(true);
    Window1->Add(item);
  }
}

void TBrevanMainForm_Vusk::UpdateWindowEntry(TCustomForm* Form, const std::string& Text) {
  const intptr_t tag = reinterpret_cast<intptr_t>(Form);
  // n is 0 at DesignBar itself, so the first entry behind it gets 1, the same numbering as in
  // AddWindowEntry.
  for (int i = Window1->IndexOf(DesignBar), n = 0; i < Window1->Count(); ++i, ++n) {
    if (Window1->Items(i)->Tag == tag) {
      Window1->Items(i)->SetCaption(MenuNumber(n) + " " + Text);
      return;
    }
  }
  // A form without an entry is taken for a design form and gets one.
  AddWindowEntry(Form, Text, true);
}

void TBrevanMainForm_Vusk::RemoveWindowEntry(TCustomForm* Form) {
  const intptr_t tag = reinterpret_cast<intptr_t>(Form);
  for (int i = Window1->IndexOf(DesignBar) + 1; i < Window1->Count(); ++i) {
    TMenuItem* item = Window1->Items(i);
    if (item == RunBar || item->Tag != tag) continue;
    // Found out before the delete, which moves RunBar when the item stood in front of it.
    const bool design = i < Window1->IndexOf(RunBar);
    delete item;
    if (!design) {
      RunBar->SetVisible(Window1->IndexOf(RunBar) + 1 < Window1->Count());
      return;
    }
    const int first = Window1->IndexOf(DesignBar) + 1;
    const int end = Window1->IndexOf(RunBar);
    // Closes the gap in the numbers: when the second of three entries goes, the third becomes 2.
    // The caption's text from the first blank on is kept.
    for (int j = first; j < end; ++j) {
      TMenuItem* entry = Window1->Items(j);
      const std::string& caption = entry->Caption();
      const size_t blank = caption.find(' ');
      entry->SetCaption(MenuNumber(j - first + 1) + (blank == std::string::npos ? " " : caption.substr(blank)));
    }
    DesignBar->SetVisible(end > first);
    return;
  }
}

void TBrevanMainForm_Vusk::WindowEntryClick(TObject* Sender) {
  auto* form = reinterpret_cast<TCustomForm*>(static_cast<TMenuItem*>(Sender)->Tag);
  // The form may be gone while its entry is still in the menu, so the tag is checked before it is
  // followed.
  if (!OnScreen(form)) return;
  if (form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
  form->BringToFront();
}

void TBrevanMainForm_Vusk::MinimizeForms(bool Designed) {
  // Each minimise reorders the screen's list, so the forms are taken first.
  std::vector<TCustomForm*> forms;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    // Designed chooses between forms with a designer and running ones; this window is left out
    // either way, as its class is not TForm itself.
    if (form->ClassType() == TForm::StaticClass() && (form->Designer() != nullptr) == Designed) forms.push_back(form);
  }
  for (TCustomForm* form : forms) win::SendMessage(form->Handle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
  if (InspectorWindow && InspectorWindow->Visible()) InspectorWindow->SetWindowState(wsMinimized);
}

}  // namespace brevan
