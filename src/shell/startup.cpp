/*
 * Takes the program from its registrations to its exit code. RunDesignCentre starts the window
 * system on the display, wrapped first if a script is to run, creates the windows, shows the About
 * box, runs the message loop and then takes everything down. Signals and the display's quit
 * request merely set EndRequested, which the main form collects through TakeEndRequest.
 */
#include "shell/startup.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "designer/gridedit.h"
#include "designer/registrations.h"
#include "inspector/inspector.h"
#include "inspector/niceenum.h"
#include "palette/registration.h"
#include "platform/design/compedit.h"
#include "platform/design/menudesigner.h"
#include "platform/design/stdpropedits.h"
#include "platform/dialogs/dialogs.h"
#include "platform/display/wake.h"
#include "platform/rtl/resources.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/standardclasses.h"
#include "shell/mainform.h"
#include "shell/splash.h"
#include "threads/scheduler.h"
#include "threads/threadstacks.h"

namespace brevan {

namespace {

volatile std::sig_atomic_t EndRequested = 0;

void EndSignal(int) {
  // The flag is still set when an earlier request has not been collected yet, so the program
  // leaves at once, without exit handlers. After TakeEndRequest has cleared it, the next signal
  // counts as a first one again.
  if (EndRequested) _exit(1);
  EndRequested = 1;
  WakeDisplayWait();
}

// The display's quit request is the end of the desktop session.
void EndOfSession() { EndRequested = 1; }

}  // namespace

void InstallEndSignals() {
  // The zeroed flags leave out SA_RESTART, so a blocking system call that the signal interrupts
  // may fail with EINTR instead of resuming.
  struct sigaction action {};
  action.sa_handler = EndSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

void InitializeUnits() {
  StartThreadLibrary();
  InitializeRegistrationList();
  RegisterStandardClasses();
  RegisterDialogClasses();
  RegisterMenuDesignerClasses();
  RegisterLibraryPropertyEditors();
  RegisterLibraryComponentEditors();
  RegisterTokens();
  RegisterDesignCentreMessages();
  RegisterDesignerPropertyEditors();
  InstallMenuSelectionHook();
  RegisterStartupComponents();
  RegisterNiceEnumProperty();
  // StartThreadLibrary sets a root stack top of its own, so this call must come after it to have
  // the last word.
  SetRootStackTop(RootStackBottom() - 17000);
}

TBrevanMainForm_Vusk* CreateWindows(TApplication* App, const std::vector<std::string>& Arguments) {
  if (FindResource(ResourceType::Icon, "APPICON")) App->Icon()->LoadFromResourceName("APPICON");
  App->SetTitle("Brevan");
  new TSplashForm(App);
  TBrevanMainForm_Vusk* main = nullptr;
  App->CreateForm(main);
  // Set before the form is first shown, which is when it processes them.
  main->Arguments = Arguments;
  main->InspectorWindow = new TInspector(App, main);
  Inspector = main->InspectorWindow;
  App->CreateForm(AboutBox);
  main->AboutWindow = AboutBox;
  App->CreateForm(GridEditor);
  // The palette reads the registration list once it is complete.
  if (const TIniFile* settings = main->SettingsFile()) RegisterSettingsPalettePages(*settings);
  main->Palette = new TPalette(App, main);
  main->ArrangeToolWindows();
  return main;
}

void DestroyWindows(TApplication* App, TBrevanMainForm_Vusk* Main) {
  delete Main;
  delete App;
  GridEditor = nullptr;
}

int RunDesignCentre(std::unique_ptr<DisplayBackend> Display, const TStartUp& StartUp) {
  InitializeUnits();
  TScriptedDisplay* scripted = nullptr;
  if (StartUp.Scripted) {
    auto wrapper = std::make_unique<TScriptedDisplay>(std::move(Display));
    // Ownership moves on to the window system, so this plain pointer is good only until
    // StopWindowSystem.
    scripted = wrapper.get();
    Display = std::move(wrapper);
  }
  win::StartWindowSystem(std::move(Display));
  win::SetDisplayQuitHandler(EndOfSession);
  // Declared outside the block because OnFailure writes to it by reference while the windows live.
  int exitCode = 0;
  {
    auto app = std::make_unique<TApplication>(nullptr);
    TBrevanMainForm_Vusk* main = CreateWindows(app.get(), StartUp.Arguments);
    std::unique_ptr<TScriptRunner> runner;
    if (scripted) {
      runner = std::make_unique<TScriptRunner>(StartUp.Script, *scripted);
      // As when the user closes the bar, once the current message is done.
      runner->OnQuit = [main] { win::PostMessage(main->Handle(), win::WM_CLOSE, 0, 0); };
      runner->OnFailure = [&exitCode](const std::string& message) {
        std::fprintf(stderr, "brevan: script %s\n", message.c_str());
        exitCode = 1;
      };
    }
    main->TakeEndRequest = [] {
      // Reading also clears the flag, so one request is answered with true once.
      const bool requested = EndRequested != 0;
      EndRequested = 0;
      return requested;
    };

    AboutBox->ShowModal();
    // The application may already have been terminated while the About box was up; the main loop
    // is then skipped.
    if (!app->Terminated()) app->Run();
    // The runner refers to the main form and the scripted display, so it goes before both. The
    // release leaves DestroyWindows as the sole owner of the application, which would otherwise be
    // deleted twice.
    runner.reset();
    DestroyWindows(app.release(), main);
  }
  win::SetDisplayQuitHandler(nullptr);
  win::StopWindowSystem();
  ExitThreadLibrary();
  return exitCode;
}

}  // namespace brevan
