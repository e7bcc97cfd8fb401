// Pastes arbitrary clipboard text into a designed form through the form
// editor, on the headless display, with every class the program registers:
// the text is converted, read into the form, placed, linked to containers
// and selected. An error may stop the paste, never crash it. Odd-sized
// inputs paste into the selected panel, even-sized ones onto the form.
//
// The form editor is made once; after each input the pasted components go
// and the form must write the same bytes as before, else it is read again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>

#include "designer/formeditor.h"
#include "designer/services.h"
#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/display/null_display.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/globalmem.h"
#include "platform/rtl/msgbox.h"
#include "platform/user/clipboard.h"
#include "platform/user/desktop.h"
#include "platform/widgets/application.h"
#include "shell/startup.h"
#include "threads/scheduler.h"

namespace {

using namespace brevan;

// The form pasted into: a container to paste into, a label inside it (the
// settings below link it, and so move it onto the form, since it names no
// container), and a control where pasted controls first try to go. Nothing
// of it sits where pasted components usually do, which would move the
// linked label away at the next change.
constexpr const char* BaseForm =
    "object Form1: TForm\n  Left = 40\n  Top = 30\n  Width = 320\n  Height = 240\n"
    "  Caption = 'Form1'\n"
    "  object Panel1: TPanel\n    Left = 120\n    Top = 16\n    Width = 150\n    Height = 100\n"
    "    object Label1: TLabel\n      Left = 37\n      Top = 53\n      Width = 40\n      Height = 16\n"
    "      Caption = 'Inside'\n    end\n  end\n"
    "  object Edit1: TEdit\n    Left = 0\n    Top = 0\n    Width = 75\n    Height = 25\n  end\n"
    "  object GroupBox1: TGroupBox\n    Left = 16\n    Top = 130\n    Width = 120\n    Height = 80\n  end\n"
    "end\n";

// Labels are linked to the panel or group box they are pasted into.
constexpr const char* Settings = "[Freakers]\nTLabel=FocusControl,TPanel,TGroupBox\n";

struct Centre : TDesignCentreLink {
  bool HasComponentPick() override { return false; }
  TClass PickedComponentClass() override { return nullptr; }
  void ClearComponentPick() override {}
  void UpdateCommands() override {}
  std::string SettingsFileName() override { return settings; }
  win::HWND MainWindowHandle() override { return 0; }
  void ShowToolWindows(bool) override {}
  std::string settings;
};

struct QuietInspector : TInspectorLink {
  void SelectionChanged(std::unique_ptr<TComponentList>, TFormDesigner* Designer) override {
    current = Designer;
  }
  void DesignerModified(TFormDesigner*) override {}
  void FinishEditing(TFormDesigner*, bool) override {}
  TFormDesigner* CurrentDesigner() override { return current; }
  TFormDesigner* current = nullptr;
};

// What the standard exception box would have shown, the last one only.
struct Shown {
  std::string last;
  long count = 0;
};

std::string Written(TComponent* root) {
  TMemoryStream out;
  {
    TWriter writer(out);
    writer.WriteRootComponent(root);
  }
  return {reinterpret_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size())};
}

class Session {
 public:
  Session() {
    char path[] = "/tmp/fuzz_paste_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, Settings, strlen(Settings)) < 0) __builtin_trap();
    close(fd);
    centre_.settings = path;
    InitializeUnits();
    win::StartWindowSystem(CreateNullDisplay(win::SIZE{640, 480}));
    SetPlatformMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
      shown_.last = text;
      ++shown_.count;
      return 1;
    });
    app_ = std::make_unique<TApplication>(nullptr);
    DesignCentre = &centre_;
    Inspector = &inspector_;
    TextToBinary(BaseForm, base_);
    Open();
    // One paste now, so that the tables it uses are made before this
    // session and outlive it at exit.
    constexpr std::string_view First = "object Timer1: TTimer\nend\nobject Label2: TLabel\nend\n";
    Paste(reinterpret_cast<const uint8_t*>(First.data()), First.size());
  }

  // Everything goes before the leak check at exit.
  ~Session() {
    editor_.reset();
    app_.reset();
    if (win::OpenClipboard(0)) {
      win::EmptyClipboard();
      win::CloseClipboard();
    }
    DesignCentre = nullptr;
    Inspector = nullptr;
    win::StopWindowSystem();
    ExitThreadLibrary();
    unlink(centre_.settings.c_str());
  }

  void Paste(const uint8_t* data, size_t size) {
    PutOnClipboard(data, size);
    if (size % 2) {
      TControl* panel = As<TControl>(form_->FindComponent("Panel1"));
      editor_->SelectOnly(panel);
      editor_->InsertParent = As<TWinControl>(panel);
    } else {
      editor_->ClearSelection();
      editor_->InsertParent = nullptr;
    }
    try {
      editor_->PasteClipboard();
    } catch (const Exception&) {
      // Text that is not form text stops the paste with the converter's error.
    }
    app_->ProcessMessages();
    Check();
    Reset();
  }

 private:
  void Open() {
    editor_.reset();
    TReadOnlyMemoryStream stream(base_.data(), static_cast<int64_t>(base_.size()));
    editor_ = std::make_unique<TFormEditor2>();
    editor_->LoadForm(&stream, "NoName1", -1);
    form_ = editor_->EditedForm();
    app_->ProcessMessages();
    original_.clear();
    for (int i = 0; i < form_->ComponentCount(); ++i) original_.insert(form_->Components(i));
    written_ = Written(form_);
  }

  static void PutOnClipboard(const uint8_t* data, size_t size) {
    if (!win::OpenClipboard(0)) __builtin_trap();
    const win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<win::DWORD>(size + 1));
    auto* bytes = static_cast<char*>(win::GlobalLock(block));
    if (size) std::memcpy(bytes, data, size);
    bytes[size] = 0;
    win::GlobalUnlock(block);
    win::EmptyClipboard();
    win::SetClipboardData(win::CF_TEXT, block);
    win::CloseClipboard();
  }

  // What a paste selects is placed inside the form, no part of it left or
  // above its parent's client area.
  void Check() const {
    for (TControl* item : editor_->Selection()) {
      if (item->Left() < 0 || item->Top() < 0) __builtin_trap();
      TWinControl* top = item->Parent();
      while (top && top->Parent()) top = top->Parent();
      if (top != form_) __builtin_trap();
    }
  }

  // The pasted components go, the last first (a freed container takes its
  // children, so each is looked for again).
  void Reset() {
    editor_->ClearSelection();
    for (int i = form_->ComponentCount() - 1; i >= 0; i = std::min(i - 1, form_->ComponentCount() - 1))
      if (!original_.contains(form_->Components(i))) delete form_->Components(i);
    app_->ProcessMessages();
    // A paste may change what was there ("inherited" objects): start again.
    if (Written(form_) != written_) Open();
  }

  Centre centre_;
  QuietInspector inspector_;
  Shown shown_;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<TFormEditor2> editor_;
  TForm* form_ = nullptr;
  std::string base_;
  std::string written_;
  std::set<TComponent*> original_;
};

}  // namespace

// Fontconfig keeps what it learns of each family asked for (a pasted font
// name) in tables of its own that the leak check cannot follow.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session session;
  session.Paste(data, size);
  return 0;
}
