// Reads arbitrary bytes as the settings file "Property.map" the way the
// program uses it, on the headless display with every class it registers:
// the palette registers the pages of "Palette" and builds its window with
// the hints of "PaletteHints"; a form editor reads "Freakers" and links a
// form's components to their containers; the inspector, behind that form
// editor, builds its tabs and rows from the class sections for a few
// selections and refreshes them. Errors are shown, never crash.
//
// The inspector is made once; the palette, its registration list and the
// form editor are made again for each input, as each reads the file once.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "designer/formeditor.h"
#include "designer/services.h"
#include "designer/tokens.h"
#include "inspector/inspector.h"
#include "inspector/loader.h"
#include "palette/palette.h"
#include "palette/registration.h"
#include "platform/classes/converters.h"
#include "platform/display/null_display.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/msgbox.h"
#include "platform/user/desktop.h"
#include "platform/widgets/application.h"
#include "shell/startup.h"
#include "threads/scheduler.h"
#include "threads/threadstacks.h"

namespace {

using namespace brevan;

// A label linked to the panel it sits in (with a matching "Freakers"
// line), an edit box and a non-visual component.
constexpr const char* BaseForm =
    "object Form1: TForm\n  Left = 40\n  Top = 30\n  Width = 320\n  Height = 240\n"
    "  Caption = 'Form1'\n"
    "  object Panel1: TPanel\n    Left = 120\n    Top = 16\n    Width = 150\n    Height = 100\n"
    "    object Label1: TLabel\n      Left = 8\n      Top = 8\n      Caption = 'Inside'\n"
    "      FocusControl = Panel1\n    end\n  end\n"
    "  object Edit1: TEdit\n    Left = 8\n    Top = 40\n    Width = 75\n    Height = 25\n  end\n"
    "  object Timer1: TTimer\n    Left = 8\n    Top = 120\n  end\n"
    "end\n";

struct Host : TDesignCentreLink, TInspectorHost, TPaletteHost {
  // The Design Centre's part the form editor asks for.
  bool HasComponentPick() override { return false; }
  TClass PickedComponentClass() override { return nullptr; }
  void ClearComponentPick() override {}
  void UpdateCommands() override {}
  std::string SettingsFileName() override { return path; }
  win::HWND MainWindowHandle() override { return 0; }
  void ShowToolWindows(bool) override {}
  // The inspector's and the palette's.
  void SetCurrentForm(TForm*) override {}
  const TIniFile* SettingsFile() const override { return settings.get(); }
  void OnComponentClick(TObject*) override {}

  std::string path;
  std::unique_ptr<TIniFile> settings;
};

class Session {
 public:
  Session() {
    char path[] = "/tmp/fuzz_settings_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) __builtin_trap();
    close(fd);
    host_.path = path;
    InitializeUnits();
    win::StartWindowSystem(CreateNullDisplay(win::SIZE{800, 600}));
    SetPlatformMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
      shown_ = text;
      return 1;
    });
    app_ = std::make_unique<TApplication>(nullptr);
    DesignCentre = &host_;
    inspector_ = new TInspector(app_.get(), &host_);
    Inspector = inspector_;
    TextToBinary(BaseForm, base_);
    startupPages_ = RegistrationList;
    // One round now, so that the tables it uses are made before this
    // session and outlive it at exit.
    constexpr std::string_view First = "[TComponent]\n_All=All\n";
    Read(reinterpret_cast<const uint8_t*>(First.data()), First.size());
  }

  ~Session() {
    delete inspector_;
    Inspector = nullptr;
    DesignCentre = nullptr;
    app_.reset();
    win::StopWindowSystem();
    ExitThreadLibrary();
    unlink(host_.path.c_str());
  }

  void Read(const uint8_t* data, size_t size) {
    std::ofstream(host_.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    host_.settings = std::make_unique<TIniFile>(host_.path);
    Palette();
    Editor();
    host_.settings.reset();
  }

 private:
  // The settings' pages are registered on a copy of the start-up list,
  // which comes back afterwards.
  void Palette() {
    auto pages = std::make_unique<TRegistrationList>();
    for (int i = 0; i < startupPages_->PageCount(); ++i) {
      TRegistrationPage* from = startupPages_->Page(i);
      TRegistrationPage* to = pages->AddPage(from->PageCaption());
      for (int c = 0; c < from->Count(); ++c) to->AddClass(from->ComponentClass(c));
    }
    RegistrationList = pages.get();
    RegisterSettingsPalettePages(*host_.settings);
    delete new TPalette(app_.get(), &host_);
    RegistrationList = startupPages_;
    app_->ProcessMessages();
  }

  void Editor() {
    TReadOnlyMemoryStream stream(base_.data(), static_cast<int64_t>(base_.size()));
    auto editor = std::make_unique<TFormEditor2>();
    editor->LoadForm(&stream, "NoName1", -1);
    TForm* form = editor->EditedForm();
    Settle();
    editor->SelectOnly(As<TControl>(form->FindComponent("Label1")));
    Settle();
    editor->AddToSelection(As<TControl>(form->FindComponent("Edit1")));
    Settle();
    editor->Modified();
    Settle();
    editor->SelectOnly(editor->TokenOf(form->FindComponent("Timer1")));
    Settle();
    editor.reset();
    Settle();
  }

  void Settle() {
    app_->ProcessMessages();
    while (TheLoader && TheLoader->Running) Yield();
    app_->ProcessMessages();
  }

  Host host_;
  std::string shown_;
  std::unique_ptr<TApplication> app_;
  TInspector* inspector_ = nullptr;
  TRegistrationList* startupPages_ = nullptr;
  std::string base_;
};

}  // namespace

// Fontconfig keeps what it learns of each family asked for in tables of its
// own that the leak check cannot follow.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session session;
  session.Read(data, size);
  return 0;
}
