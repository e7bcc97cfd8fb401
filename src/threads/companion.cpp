/*
 * Finds, loads and releases one optional shared object and registers the thread manager with it.
 * Companion holds the whole state: a null Module means that nothing is loaded, and both loading
 * and unloading test it first. A directory override has to be set before LoadCompanionLibrary runs
 * to affect that load.
 */
#include "threads/companion.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>

#include "platform/rtl/msgbox.h"

namespace brevan {

namespace {

constexpr unsigned DllErrorBox = 0x0040;  // MB_ICONINFORMATION, no owner

using CoreVersionEntry = uint16_t (*)();
using ApplicationEntry = void (*)(TThreadManager*);

// Looked up in this order; only the first two are ever called.
constexpr std::array<const char*, 6> EntryNames = {"RegisterApplication", "DeRegisterApplication",
                                                   "GetThreadsByHandle",  "GetThreadsByCount",
                                                   "GetCountByHandle",    "ApplicationCount"};

// Entries runs parallel to EntryNames, and the two accessors rely on positions 0 and 1, so
// reordering the names would call the wrong function.
struct CompanionLibrary {
  void* Module = nullptr;
  std::array<void*, EntryNames.size()> Entries{};
  ApplicationEntry RegisterApplication() const { return reinterpret_cast<ApplicationEntry>(Entries[0]); }
  ApplicationEntry DeRegisterApplication() const { return reinterpret_cast<ApplicationEntry>(Entries[1]); }
};
CompanionLibrary Companion;

std::string& DirectoryOverride() {
  static std::string directory;
  return directory;
}

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  // "/opt/app/brevan" gives "/opt/app"; a failed read gives the current directory.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string executable(path, static_cast<size_t>(length));
  const size_t slash = executable.rfind('/');
  return slash == std::string::npos ? "." : executable.substr(0, slash);
}

void Unload() {
  dlclose(Companion.Module);
  // Resetting the record drops pointers into the unmapped library and lets a later load start
  // afresh.
  Companion = CompanionLibrary{};
}

}  // namespace

std::string CompanionLibraryDirectory() {
  return DirectoryOverride().empty() ? ExecutableDirectory() : DirectoryOverride();
}

void SetCompanionLibraryDirectory(std::string directory) { DirectoryOverride() = std::move(directory); }

bool CompanionLibraryInUse() { return Companion.Module != nullptr; }

void LoadCompanionLibrary(TThreadManager& manager) {
  if (Companion.Module) return;
  // A full path: the library is never searched for anywhere else.
  const std::string path = CompanionLibraryDirectory() + "/" + CompanionLibraryName;
  // RTLD_NOW resolves the library's function references here, so an unresolved one shows up as a
  // failed load rather than in a later call. RTLD_LOCAL keeps its symbols from serving libraries
  // loaded afterwards.
  Companion.Module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Companion.Module) return;
  const auto coreVersion = reinterpret_cast<CoreVersionEntry>(dlsym(Companion.Module, "CoreVersion"));
  // A library without CoreVersion is treated like one of the wrong version: it is dropped before
  // any other entry is looked up.
  if (!coreVersion || coreVersion() != ThreadLibraryVersion) {
    Unload();
    return;
  }
  for (size_t i = 0; i < EntryNames.size(); ++i) {
    Companion.Entries[i] = dlsym(Companion.Module, EntryNames[i]);
    // A missing entry does not stop the load; the library stays in use, and a null registration
    // entry is just not called.
    if (!Companion.Entries[i]) PlatformMessageBox(std::string(EntryNames[i]) + " not found", "DLL Error", DllErrorBox);
  }
  if (Companion.RegisterApplication()) Companion.RegisterApplication()(&manager);
}

void UnloadCompanionLibrary(TThreadManager& manager) {
  if (!Companion.Module) return;
  // The destructor runs after the call below returns or throws, so the library's code stays mapped
  // while it de-registers.
  struct UnloadOnExit {
    ~UnloadOnExit() { Unload(); }
  } unloadOnExit;
  if (Companion.DeRegisterApplication()) Companion.DeRegisterApplication()(&manager);
}

}  // namespace brevan
