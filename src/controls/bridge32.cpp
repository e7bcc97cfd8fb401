/*
 * Loads libraries by name, finds functions in them and calls them through libffi, with a small
 * integer standing for each declared function. DeclareBridgeFunction checks the services, turns
 * the argument letters into bit masks and stores library, address and masks in a table.
 * BridgeCallSlots takes an index, checks the argument count, translates window handles and passes
 * the slots to the call service. All of them work on the one shared Bridge state.
 * SelectBridgeServices empties the table, so an index handed out before it must not be used
 * afterwards.
 */
#include "controls/bridge32.h"

#include <dlfcn.h>
#include <ffi.h>

#include <cstdlib>
#include <limits>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/globalmem.h"
#include "platform/rtl/msgbox.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/user.h"

namespace brevan {

namespace {

using win::DWORD;
using win::HWND;

// One declared function. Each entry holds its own load of Library, even if several entries name
// the same one, so the code behind Proc stays loaded. Bit 0 of both masks belongs to the last
// argument.
struct TBridgeEntry {
  void* Library;
  void* Proc;
  DWORD PointerMask;
  DWORD WindowMask;
  DWORD ArgumentCount;
};

constexpr int TableGrowth = 10;
// Indices are 16-bit signed; the table never grows past them.
constexpr int MaxTableEntries = std::numeric_limits<int16_t>::max();
// The name buffer of the lookups holds 128 characters with the decorations.
constexpr size_t MaxDecoratedBaseName = 121;
// With 121 characters, "_", "@", at most three digits (4 * 32 = 128) and the final zero a name
// takes 127 places; 125 characters, "A" and the zero take 127 as well.
constexpr size_t MaxAnsiBaseName = 125;

// Describes the call at run time: types gives the kind of each argument and values the address of
// its copy in pointers or integers. Those arrays must live until ffi_call returns, since libffi
// reads the arguments through these addresses.
DWORD CallWithFfi(void* proc, std::span<const uintptr_t> args, DWORD pointerMask) {
  if (args.size() > MaxBridgeArguments)
    throw EInvalidOperation("Too many arguments for a 32 bit function");
  std::array<ffi_type*, MaxBridgeArguments> types{};
  std::array<void*, MaxBridgeArguments> values{};
  std::array<void*, MaxBridgeArguments> pointers{};
  std::array<uint32_t, MaxBridgeArguments> integers{};
  const size_t count = args.size();
  for (size_t i = 0; i < count; ++i) {
    // The mask counts from the last argument: with three arguments and mask 1, i = 2 shifts by 0
    // and is a pointer, while i = 0 shifts by 2 and is an integer.
    if ((pointerMask >> (count - 1 - i)) & 1) {
      pointers[i] = reinterpret_cast<void*>(args[i]);
      types[i] = &ffi_type_pointer;
      values[i] = &pointers[i];
    } else {
      integers[i] = static_cast<uint32_t>(args[i]);
      types[i] = &ffi_type_uint32;
      values[i] = &integers[i];
    }
  }
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(count), &ffi_type_uint32, types.data()) != FFI_OK)
    throw EInvalidOperation("Cannot prepare a 32 bit function call");
  // libffi widens small integer results to a whole ffi_arg, so a 32-bit variable would be too
  // small here.
  ffi_arg result = 0;
  ffi_call(&cif, FFI_FN(proc), &result, values.data());
  return static_cast<DWORD>(result);
}

// dlclose gives 0 on success, the reverse of a BOOL.
win::BOOL FreeWithLoader(void* module) { return dlclose(module) == 0; }

void* LoadWithLoader(const char* name) {
  // No file name opens the executable itself, which exports the window
  // system's and the kernel's functions.
  const std::string file = BridgeLibraryFileName(name);
  // RTLD_NOW resolves the library's functions while loading, so one that cannot be resolved fails
  // the declaration and not a later call.
  return dlopen(file.empty() ? nullptr : file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LookUpWithLoader(void* module, const char* name) { return dlsym(module, name); }

// The order is that of the members of TBridgeServices: call, free, load, look up.
constinit const TBridgeServices LoaderServices{CallWithFfi, FreeWithLoader, LoadWithLoader, LookUpWithLoader};

// TableBlock is the movable memory and Table its locked address. Entries 0 to Count - 1 are
// filled; Capacity is how many there is room for. Once Available is true, later declarations skip
// StartServices.
struct TBridgeState {
  const TBridgeServices* Services = &LoaderServices;
  void* GetLastErrorProc = nullptr;
  void* GetCaptureProc = nullptr;
  bool Available = false;
  bool DeclarationFailed = false;
  win::HGLOBAL TableBlock = 0;
  TBridgeEntry* Table = nullptr;
  int Count = 0;
  int Capacity = 0;
};

// Constant initialization sets this up before the constructor of any static object runs, so a
// declaration made from one finds it ready.
constinit TBridgeState Bridge;

void ReleaseAtExit() { ReleaseBridgeLibraries(); }

BridgeExitHandler& ExitHandler() {
  static BridgeExitHandler handler = [](int exitCode) { std::exit(exitCode); };
  return handler;
}

// Proves the services work by finding "GetLastError" in "kernel32".
bool StartServices() {
  if (!Bridge.Services) return false;
  const TBridgeServices& services = *Bridge.Services;
  if (services.LoadLibraryEx32W && services.GetProcAddress32W && services.FreeLibrary32W) {
    if (void* kernel = services.LoadLibraryEx32W("kernel32")) {
      Bridge.GetLastErrorProc = services.GetProcAddress32W(kernel, "GetLastError");
      services.FreeLibrary32W(kernel);
    }
  }
  return services.CallProc32W && Bridge.GetLastErrorProc;
}

// Adds room for ten entries. Capacity goes 0, 10, 20 and so on, and rises only when the memory was
// both obtained and locked.
bool GrowTable() {
  if (Bridge.Capacity >= MaxTableEntries) return false;
  const DWORD bytes = static_cast<DWORD>((Bridge.Capacity + TableGrowth) * sizeof(TBridgeEntry));
  win::HGLOBAL block;
  if (!Bridge.TableBlock) {
    block = win::GlobalAlloc(win::GMEM_MOVEABLE, bytes);
    // Registered after the global memory is in use, so the release runs
    // while the memory still exists.
    static const bool releaseAtExit = std::atexit(ReleaseAtExit) == 0;
    (void)releaseAtExit;
  } else {
    // Unlocked first so that the block may move. Its address can differ afterwards, which is why
    // callers are given an index and not a pointer to an entry.
    win::GlobalUnlock(Bridge.TableBlock);
    block = win::GlobalReAlloc(Bridge.TableBlock, bytes, win::GMEM_MOVEABLE);
  }
  if (block) Bridge.TableBlock = block;
  // A failed reallocation keeps the old block, locked again so its entries stay in use.
  Bridge.Table = Bridge.TableBlock ? static_cast<TBridgeEntry*>(win::GlobalLock(Bridge.TableBlock)) : nullptr;
  if (!block || !Bridge.Table) return false;
  Bridge.Capacity += TableGrowth;
  return true;
}

// Tries the plain, the decorated and the ANSI name in that order and gives nullptr if none is
// found. For "GetScrollInfo" with three arguments these are "GetScrollInfo", "_GetScrollInfo@12"
// and "GetScrollInfoA"; each argument counts four bytes.
void* LookUpFunction(void* library, const std::string& name, size_t argumentCount) {
  const TBridgeServices& services = *Bridge.Services;
  void* proc = services.GetProcAddress32W(library, name.c_str());
  if (!proc && name.size() <= MaxDecoratedBaseName)
    proc = services.GetProcAddress32W(library, Format("_%s@%d", {name, 4 * argumentCount}).c_str());
  if (!proc && name.size() <= MaxAnsiBaseName) proc = services.GetProcAddress32W(library, (name + "A").c_str());
  return proc;
}

// Hands a window of this system to the 32-bit side by giving it the mouse
// capture and asking the 32-bit "GetCapture" which window has it. A slot
// with upper bits set already holds a 32-bit handle.
uintptr_t TranslateWindowSlot(uintptr_t slot) {
  if ((slot >> 16) != 0) return slot;
  const HWND window = static_cast<HWND>(slot);
  // Zero and numbers that are no window here go on unchanged, as there is nothing to give the
  // capture to.
  if (window == 0 || !win::IsWindow(window)) return slot;
  const TBridgeServices& services = *Bridge.Services;
  // Looked up for the first window that needs it, then kept until SelectBridgeServices clears it.
  if (!Bridge.GetCaptureProc) {
    if (void* user = services.LoadLibraryEx32W("user32")) {
      Bridge.GetCaptureProc = services.GetProcAddress32W(user, "GetCapture");
      services.FreeLibrary32W(user);
    }
    if (!Bridge.GetCaptureProc) return slot;
  }
  // Another window may hold the capture, so it is remembered and given back after the question.
  const HWND previous = win::SetCapture(window);
  const DWORD translated = services.CallProc32W(Bridge.GetCaptureProc, {}, 0);
  if (previous)
    win::SetCapture(previous);
  else
    win::ReleaseCapture();
  return translated ? translated : slot;
}

// A failed declaration's call: the user decides whether the program goes on.
DWORD CallFailedDeclaration() {
  if (PlatformMessageBox("Error calling 32 bit function, continue?", "Call32", win::MB_YESNO | win::MB_ICONQUESTION) ==
      win::IDNO)
    ExitHandler()(1);
  return 0;
}

}  // namespace

const TBridgeServices& SystemBridgeServices() { return LoaderServices; }

// The comparisons ignore case. "user32.dll" matches neither name and, having a dot, is returned as
// it is, while "comctl32" becomes "libcomctl32.so".
std::string BridgeLibraryFileName(const std::string& name) {
  if (SameText(name, "user32") || SameText(name, "kernel32")) return {};
  if (name.find_first_of("/.") == std::string::npos) return "lib" + name + ".so";
  return name;
}

void SelectBridgeServices(const TBridgeServices* services) {
  // Must come before Services changes, so that each library is freed by the services that loaded
  // it.
  ReleaseBridgeLibraries();
  Bridge.Services = services;
  Bridge.GetLastErrorProc = nullptr;
  Bridge.GetCaptureProc = nullptr;
  Bridge.Available = false;
  Bridge.DeclarationFailed = false;
}

std::optional<TBridgeMasks> BridgeArgumentMasks(std::string_view letters) {
  // The masks have 32 bits; one more shift would push out the first letter's bit.
  if (letters.size() > MaxBridgeArguments) return std::nullopt;
  TBridgeMasks masks;
  // Each step moves the earlier letters up one bit, so "wip" ends with Window 4 (binary 100) and
  // Pointer 1.
  for (const char letter : letters) {
    masks.Pointer <<= 1;
    masks.Window <<= 1;
    switch (letter) {
      case 'p': masks.Pointer |= 1; break;
      case 'w': masks.Window |= 1; break;
      case 'i': break;
      default: return std::nullopt;
    }
  }
  return masks;
}

int16_t DeclareBridgeFunction(const std::string& functionName, const std::string& libraryName,
                              std::string_view letters) {
  const bool wasFailed = Bridge.DeclarationFailed;
  // Set in advance so that every early return below leaves it set. Success puts the earlier value
  // back, which keeps an older failure visible.
  Bridge.DeclarationFailed = true;
  // Very long letter strings still give a negative result.
  const int16_t failure = static_cast<int16_t>(
      -static_cast<int32_t>(std::min<size_t>(letters.size(), MaxTableEntries) + 1));

  if (!Bridge.Available) Bridge.Available = StartServices();
  if (!Bridge.Available) return failure;
  // Room is made and the letters are checked before the library is loaded, so these failures have
  // nothing to free.
  if (Bridge.Count == Bridge.Capacity && !GrowTable()) return failure;
  const std::optional<TBridgeMasks> masks = BridgeArgumentMasks(letters);
  if (!masks) return failure;

  const TBridgeServices& services = *Bridge.Services;
  void* library = services.LoadLibraryEx32W(libraryName.c_str());
  if (!library) return failure;
  void* proc = LookUpFunction(library, functionName, letters.size());
  if (!proc) {
    services.FreeLibrary32W(library);
    return failure;
  }
  Bridge.Table[Bridge.Count] = {library, proc, masks->Pointer, masks->Window, static_cast<DWORD>(letters.size())};
  Bridge.DeclarationFailed = wasFailed;
  // Count rises only here, once the entry is complete, so a failed declaration uses up no index.
  return static_cast<int16_t>(Bridge.Count++);
}

bool DeclarationFailed() { return Bridge.DeclarationFailed; }

DWORD BridgeCallSlots(int32_t index, std::span<const uintptr_t> args) {
  if (index < 0) return CallFailedDeclaration();
  if (index >= Bridge.Count) throw EInvalidOperation(Format("Invalid 32 bit function index %d", {index}));
  const TBridgeEntry& entry = Bridge.Table[index];
  // The masks are aligned to the last argument; another count would apply them to the wrong slots.
  if (args.size() != entry.ArgumentCount)
    throw EInvalidOperation(Format("32 bit function %d takes %d arguments, not %d",
                                   {index, entry.ArgumentCount, args.size()}));
  std::array<uintptr_t, MaxBridgeArguments> slots{};
  const size_t count = args.size();
  for (size_t i = 0; i < count; ++i)
    slots[i] = (entry.WindowMask >> (count - 1 - i)) & 1 ? TranslateWindowSlot(args[i]) : args[i];
  return Bridge.Services->CallProc32W(entry.Proc, std::span(slots.data(), count), entry.PointerMask);
}

BridgeExitHandler SetBridgeExitHandler(BridgeExitHandler handler) {
  BridgeExitHandler previous = std::move(ExitHandler());
  ExitHandler() = std::move(handler);
  return previous;
}

// Frees a library once for each entry that loaded it. A second call does nothing, as Count and
// TableBlock are zero by then, and a later declaration starts a new table.
void ReleaseBridgeLibraries() {
  for (int i = Bridge.Count - 1; i >= 0; --i) Bridge.Services->FreeLibrary32W(Bridge.Table[i].Library);
  if (Bridge.TableBlock) {
    win::GlobalUnlock(Bridge.TableBlock);
    win::GlobalFree(Bridge.TableBlock);
  }
  Bridge.TableBlock = 0;
  Bridge.Table = nullptr;
  Bridge.Count = 0;
  Bridge.Capacity = 0;
}

TScrollInfoFunctions DeclareScrollInfoFunctions() {
  TScrollInfoFunctions functions;
  functions.GetScrollInfo = DeclareBridgeFunction("GetScrollInfo", "user32", "wip");
  functions.SetScrollInfo = DeclareBridgeFunction("SetScrollInfo", "user32", "wipi");
  // The flag covers the whole bridge, so an earlier failure of some other function also turns this
  // off.
  functions.UseScrollInfo = !DeclarationFailed();
  return functions;
}

}  // namespace brevan
