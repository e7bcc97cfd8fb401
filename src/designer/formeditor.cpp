#include "designer/formeditor.h"

#include <algorithm>

#include "designer/handles.h"
#include "designer/services.h"
#include "designer/tokens.h"
#include "controls/utilities.h"
#include "platform/classes/resheader.h"
#include "platform/user/message.h"
#include "platform/widgets/application.h"
#include "platform/widgets/screen.h"

namespace brevan {

std::vector<TFormEditor2*> FormEditors;
uint8_t LiveDrag = 0;
uint8_t FullIntersect = 0;
TDesignCentreLink* DesignCentre = nullptr;
TInspectorLink* Inspector = nullptr;

namespace {
// The help page of edited forms, which F1 on one opens.
constexpr int EditedFormHelpContext = 60;

// Posted to a designed form after a right click was given to an interactive
// control as a left one: what the click changed (a notebook's page) counts.
win::UINT WM_DESIGN_CLICKED() {
  static const win::UINT message = win::RegisterWindowMessage("BrevanDesignClicked");
  return message;
}
}  // namespace

win::UINT WM_CLOSE_EDIT() {
  static const win::UINT message = win::RegisterWindowMessage("WM_CLOSE_EDIT");
  return message;
}

TFormEditor2::TFormEditor2() {
  FormEditors.push_back(this);
  EditorSettings = std::make_unique<TIniFile>(DesignCentre ? DesignCentre->SettingsFileName() : "");
  ContainerLinks = std::make_unique<TStringList>();
  EditorSettings->ReadSectionValues("Freakers", *ContainerLinks);
  ReadContainerLinks();
  HandleOwner = new TComponent(nullptr);
  HandlesCreated = 1;
}

TFormEditor2::~TFormEditor2() {
  InDestruction = 1;
  std::erase(FormEditors, this);
  DetachForm();
  // The handles and tokens go with their owner; their windows with them.
  delete HandleOwner;
}

TForm* TFormEditor2::EditedForm() const { return static_cast<TForm*>(Form()); }

void TFormEditor2::LoadForm(TStream* Stream, const std::string& Name, int Handle) {
  if (!Stream) return;
  FileName = Name.substr(0, FileNameLimit);
  FileHandle = Handle;
  // Not first made zero-sized: a client size read into a window clamped to
  // its smallest size would come out a pixel off, and be written so.
  TForm* form = new TForm(Application);
  form->SetDesigner(this);
  form->SetDesigning(true);
  form->Show();
  MakeTokens = 1;
  try {
    SkipResourceHeader(*Stream);
    form->ReadFrom(*Stream);
  } catch (...) {
    MakeTokens = 0;
    pendingTokens_.clear();
    // Shown, the form was already the inspector's: it must let go of it
    // before the half-read form goes, and that at once, before the error
    // box takes the active window as its owner.
    DetachForm();
    delete form;
    throw;
  }
  if (FileHandle < 0) form->SetCaption(FileName);
  FileHelpContext = form->HelpContext();
  form->SetHelpContext(EditedFormHelpContext);
  Loaded = 1;
  MakeTokens = 0;
  MakePendingTokens();
  CreateHandles();
  ClearSelection();
  PlaceTokens();
  LinkAllComponents();
  if (DesignCentre) DesignCentre->ShowToolWindows(true);
  SetHandlesShown(1);
  PublishIfNotCurrent();
}

int TFormEditor2::HelpContextToStore() const {
  // A context the user set in the inspector is the form's own.
  const TCustomForm* form = Form();
  if (!form || form->HelpContext() == EditedFormHelpContext) return FileHelpContext;
  return form->HelpContext();
}

void TFormEditor2::DetachForm() {
  TCustomForm* form = Form();
  if (!form) return;
  if (Inspector) {
    Inspector->FinishEditing(this, false);
    Inspector->SelectionChanged(nullptr, this);
  }
  // Nothing may keep pointing into a form that is going.
  Selection_.clear();
  TopSelection_.clear();
  selected_.clear();
  form->SetDesigning(false);
  form->SetDesigner(nullptr);
  if (!form->ComponentState().Contains(csDestroying)) form->Release();
  const bool lastEditor =
      std::ranges::all_of(FormEditors, [this](const TFormEditor2* e) { return e == this; });
  if (lastEditor && DesignCentre) DesignCentre->ShowToolWindows(false);
}

void TFormEditor2::MarkChanged() {
  const bool wasChanged = FormChanged;
  FormChanged = 1;
  if (!wasChanged && DesignCentre) DesignCentre->UpdateCommands();
}

void TFormEditor2::RenameFile(const std::string& NewName) {
  if (TCustomForm* form = Form(); form && form->Caption() == FileName) form->SetCaption(NewName);
  FileName = NewName.substr(0, FileNameLimit);
  Modified();
}

bool TFormEditor2::IsMouseMessage(win::UINT Msg) const {
  switch (Msg) {
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP: return true;
    default: return false;
  }
}

void TFormEditor2::PublishIfNotCurrent() {
  if (!Inspector || Inspector->CurrentDesigner() != this) PublishSelection();
}

bool TFormEditor2::IsDesignMsg(TControl* Sender, TMessage& Message) {
  LastSender = Sender;
  TCustomForm* form = Form();
  if (!form) return false;
  switch (Message.Msg) {
    case win::WM_MOVE:
    case win::WM_SIZE:
      if (Sender == form && Loaded) {
        MarkChanged();
        Modified();
      }
      return false;
    case win::WM_SETFOCUS:
      if (Sender == form) PublishIfNotCurrent();
      return false;
    case win::WM_CLOSE:
      if (DesignCentre)
        win::PostMessage(DesignCentre->MainWindowHandle(), WM_CLOSE_EDIT(), 0,
                         reinterpret_cast<win::LPARAM>(form));
      return false;
    case win::WM_SYSCOMMAND:
      switch (Message.WParam & 0xFFF0) {
        case win::SC_MINIMIZE:
          if (Inspector) Inspector->SelectionChanged(nullptr, this);
          break;
        case win::SC_MAXIMIZE:
        case win::SC_RESTORE: PublishIfNotCurrent(); break;
        default: break;
      }
      return false;
    case win::WM_KEYDOWN: return DesignKey(Message.WParam);
    default: break;
  }
  if (Message.Msg == WM_DESIGN_CLICKED() && Sender == form) {
    Modified();
    return true;
  }
  if (!IsMouseMessage(Message.Msg)) return false;
  const TWMMouse& mouse = static_cast<const TWMMouse&>(Message);
  MouseScreenPoint = Sender->ClientToScreen(mouse.Pos());
  MousePoint = form->ScreenToClient(MouseScreenPoint);
  ClickedItem = ClickTarget(Sender);
  if (Sender->ControlStyle.Contains(csDesignInteractive) &&
      (Message.Msg == win::WM_RBUTTONDOWN || Message.Msg == win::WM_RBUTTONUP)) {
    if (Message.Msg == win::WM_RBUTTONUP) win::PostMessage(form->Handle(), WM_DESIGN_CLICKED(), 0, 0);
    Message.Msg = Message.Msg == win::WM_RBUTTONDOWN ? win::WM_LBUTTONDOWN : win::WM_LBUTTONUP;
    return false;
  }
  return DesignMouse(Sender, Message);
}

void TFormEditor2::Modified() {
  RefreshContainerLinks();
  TokensLastInTabOrder();
  if (Inspector) Inspector->DesignerModified(this);
  RefreshMarks();
  MarkChanged();
}

void TFormEditor2::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opInsert) {
    if (MakeTokens) pendingTokens_.push_back(AComponent);
    return;
  }
  std::erase(pendingTokens_, AComponent);
  std::erase(LinkedComponents, AComponent);
  if (TComponentHolder* token = TokenOf(AComponent)) {
    if (LastToken == token) LastToken = nullptr;
    delete token;
  }
  if (InsertParent == AComponent) InsertParent = nullptr;
  if (ClickedItem == AComponent) ClickedItem = nullptr;
  if (LastSender == AComponent) LastSender = nullptr;
  // Whatever removes a selected component (the menu designer, a component
  // editor), the selection lets it go and is shown again.
  // The component may be half gone already: find it by identity, not by class.
  const auto found = std::find_if(Selection_.begin(), Selection_.end(),
                                  [AComponent](TControl* c) { return c == AComponent; });
  if (found != Selection_.end()) {
    selected_.erase(*found);
    Selection_.erase(found);
    RebuildTopSelection();
    if (!InDestruction) PublishSelection();
  }
}

void TFormEditor2::ValidateRename(TComponent*, const std::string&, const std::string&) {}

// A designed form has no event handlers: none can be made, found or shown.
TMethod TFormEditor2::CreateMethod(const std::string&, const TTypeInfo*) { return {}; }
std::string TFormEditor2::GetMethodName(const TMethod&) { return "NullName"; }
void TFormEditor2::GetMethods(const TTypeInfo*, const TGetStrProc& Proc) { Proc("NoNamesAtAll"); }
std::string TFormEditor2::GetPrivateDirectory() { return {}; }
bool TFormEditor2::MethodExists(const std::string&) { return false; }
void TFormEditor2::RenameMethod(const std::string&, const std::string&) {}
void TFormEditor2::ShowMethod(const std::string&) {}

std::string TFormEditor2::UniqueName(const std::string&, TComponent* Component) {
  // The first free number is taken again, so the numbers are tried from 1.
  // Asking for a clash by name gives what the form's rename check gives,
  // without raising an exception for every number taken.
  const std::string base = ShortClassName(Component->ClassName());
  TCustomForm* form = Form();
  for (int n = 1;; ++n) {
    std::string candidate = base + std::to_string(n);
    TComponent* holder = form ? form->FindComponent(candidate) : nullptr;
    if (!holder || holder == Component) return candidate;
  }
}

TFormEditor2* EditorOf(TCustomForm* Form) {
  if (!Form) return nullptr;
  return dynamic_cast<TFormEditor2*>(Form->Designer());
}

TFormEditor2* FindEditorByFile(const std::string& Name) {
  if (!Screen) return nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form->ClassType() != TForm::StaticClass()) continue;
    if (TFormEditor2* editor = EditorOf(form); editor && editor->FileName == Name) return editor;
  }
  return nullptr;
}

}  // namespace brevan
