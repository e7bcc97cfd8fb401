#pragma once
// Tells AddressSanitizer about every change of stack, so that it checks each
// thread against its own stack. Without the sanitizer these cost nothing.
#include <cstddef>

// Whatever build asks for the sanitizer, the compiler says so.
#if defined(__SANITIZE_ADDRESS__)
#define BREVAN_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVAN_FIBER_ASAN 1
#endif
#endif

#ifdef BREVAN_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace brevan::fiberasan {

#ifdef BREVAN_FIBER_ASAN
constexpr bool Active = true;
#else
constexpr bool Active = false;
#endif

// fakeStackSave null means the thread being left never runs again.
inline void LeaveStack([[maybe_unused]] void** fakeStackSave, [[maybe_unused]] const void* low,
                       [[maybe_unused]] size_t size) {
#ifdef BREVAN_FIBER_ASAN
  __sanitizer_start_switch_fiber(fakeStackSave, low, size);
#endif
}

inline void ArriveOnStack([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** oldLow = nullptr,
                          [[maybe_unused]] size_t* oldSize = nullptr) {
#ifdef BREVAN_FIBER_ASAN
  __sanitizer_finish_switch_fiber(fakeStack, oldLow, oldSize);
#endif
}

// A stack that is handed out again must not keep the poison of frames that
// never returned.
inline void ForgetStackFrames([[maybe_unused]] const void* low, [[maybe_unused]] size_t size) {
#ifdef BREVAN_FIBER_ASAN
  __asan_unpoison_memory_region(low, size);
#endif
}

}  // namespace brevan::fiberasan
