#pragma once
// The program's start, life and end: the registrations, the windows in
// their order, the About box, the message loop, and an orderly end when
// the desktop session or a signal asks for it.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/backend.h"
#include "shell/script.h"

namespace brevan {

struct TStartUp {
  // The program's own arguments ("/d", "/rd", "/p DIR", form files).
  std::vector<std::string> Arguments;
  // Run one at each idle moment, from the About box on.
  std::vector<TScriptCommand> Script;
  bool Scripted = false;
};

class TBrevanMainForm_Vusk;
class TApplication;

// What the units register before any window exists, and the application
// thread's stack top.
void InitializeUnits();
// The application's icon and title, the splash window, then the Design
// Centre, the About box and the palette in their order; the Design Centre
// processes Arguments when it is first shown.
TBrevanMainForm_Vusk* CreateWindows(TApplication* App, const std::vector<std::string>& Arguments);

// The orderly end: the Design Centre goes first, freeing the form editors
// and ending the inspector's loader; the inspector, the palette and the
// other windows go with the application after it.
void DestroyWindows(TApplication* App, TBrevanMainForm_Vusk* Main);

// Runs the Design Centre on the display until it ends; answers the exit
// code (1 when a scripted command failed).
int RunDesignCentre(std::unique_ptr<DisplayBackend> Display, const TStartUp& StartUp);

// SIGTERM and SIGHUP ask the program to end as the desktop session's end
// does, waking the message loop if it waits for input; a second one ends it
// at once.
void InstallEndSignals();

}  // namespace brevan
