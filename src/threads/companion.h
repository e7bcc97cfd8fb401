#pragma once
// The optional companion library "FIBCORE.dll", shared by the applications
// that use this threading library: an ELF shared object next to the
// executable. When it is there and answers version 785, the application
// registers with it at start-up and de-registers at exit.
#include <string>

#include "threads/threadrecord.h"

namespace brevan {

constexpr const char* CompanionLibraryName = "FIBCORE.dll";

// Loads the library from the companion directory; a missing library or one
// of another version is not used, without a word. Each other missing entry
// point is reported in its own "DLL Error" box.
void LoadCompanionLibrary(TThreadManager& manager);
// De-registers and unloads; the library is unloaded even when the
// de-registration raises, and the exception is passed on.
void UnloadCompanionLibrary(TThreadManager& manager);
bool CompanionLibraryInUse();

// Where the library is looked for: the executable's directory unless set.
std::string CompanionLibraryDirectory();
void SetCompanionLibraryDirectory(std::string directory);

}  // namespace brevan
