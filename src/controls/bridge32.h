#pragma once
// The 32-bit call bridge: a function of a 32-bit system library is declared
// once by name, library and argument letters, then called through one
// generic entry. Where the call services are missing every declaration fails
// and callers fall back to their plain behaviour.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/rtl/wintypes.h"

namespace brevan {

// The kernel's 32-bit call services. Module handles are those of the loader;
// nullptr is failure. A missing service is a null member.
struct TBridgeServices {
  // Calls proc with one slot per argument, first argument first. Bit 0 of
  // pointerMask stands for the last argument; a marked slot is a pointer,
  // every other slot passes its low 32 bits.
  win::DWORD (*CallProc32W)(void* proc, std::span<const uintptr_t> args, win::DWORD pointerMask);
  win::BOOL (*FreeLibrary32W)(void* module);
  void* (*LoadLibraryEx32W)(const char* name);
  void* (*GetProcAddress32W)(void* module, const char* name);
};

// This platform's services: the dynamic loader and a generic call.
const TBridgeServices& SystemBridgeServices();

// The file the loader opens for a library name: empty for "user32" and
// "kernel32", which are the executable itself; "lib<name>.so" for a bare name;
// any name with a path or extension unchanged.
std::string BridgeLibraryFileName(const std::string& name);

// Starts the bridge afresh on the given services (nullptr: the plain system,
// where every declaration fails). Libraries declared so far are released.
void SelectBridgeServices(const TBridgeServices* services);

constexpr size_t MaxBridgeArguments = 32;

struct TBridgeMasks {
  win::DWORD Pointer = 0;  // one bit per "p" argument, first letter highest
  win::DWORD Window = 0;   // one bit per "w" argument
  friend bool operator==(const TBridgeMasks&, const TBridgeMasks&) = default;
};

// The masks for argument letters "p", "i" and "w"; none for more than 32
// letters or any other letter.
std::optional<TBridgeMasks> BridgeArgumentMasks(std::string_view letters);

// Declares a function; the result is its index, or -(letters + 1) when the
// declaration failed. Failures are silent apart from DeclarationFailed.
int16_t DeclareBridgeFunction(const std::string& functionName, const std::string& libraryName,
                              std::string_view letters);

// Set by every failed declaration since the bridge started; a later success
// does not clear it.
bool DeclarationFailed();

// The generic call entry: one slot per declared argument, in declaration
// order. A failed declaration's index asks whether to go on ("No" ends the
// program with exit code 1) and gives 0.
win::DWORD BridgeCallSlots(int32_t index, std::span<const uintptr_t> args);

template <class T>
uintptr_t BridgeSlot(T value) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<uintptr_t>(value);
  else
    return static_cast<uintptr_t>(value);
}

template <class... Args>
win::DWORD BridgeCall(int32_t index, Args... args) {
  const std::array<uintptr_t, sizeof...(Args)> slots{BridgeSlot(args)...};
  return BridgeCallSlots(index, slots);
}

// How the program ends when the user declines to go on after a failed call;
// std::exit unless replaced. Returns the previous handler.
using BridgeExitHandler = std::function<void(int exitCode)>;
BridgeExitHandler SetBridgeExitHandler(BridgeExitHandler handler);

// Releases every declared library, last to first, and frees the table. Runs
// at program exit.
void ReleaseBridgeLibraries();

// The scroll box's start-up: declares "GetScrollInfo" ("wip") and
// "SetScrollInfo" ("wipi") of "user32".
struct TScrollInfoFunctions {
  int16_t GetScrollInfo = -1;
  int16_t SetScrollInfo = -1;
  bool UseScrollInfo = false;  // no declaration has failed
};
TScrollInfoFunctions DeclareScrollInfoFunctions();

}  // namespace brevan
