#pragma once
// Cutting a wait for input short from a signal handler: the handler asks
// for a wake (nothing but a lock-free flag, so it is safe there), a display
// that blocks waits in short slices and gives up its wait once one is
// asked for, and the window system takes the wake as something arrived.
#include <cstdint>

namespace brevan {

// Safe in a signal handler.
void WakeDisplayWait();
bool DisplayWakePending();
// True once for each wake asked for.
bool TakeDisplayWake();

// The longest a blocking display waits before it looks for a wake.
constexpr int DisplayWakeSliceMs = 20;

// Waits as a blocking display does: waitSlice(ms) waits up to ms (never
// without limit) and answers whether an event came; timeoutMs negative is
// without limit; elapsed() is the display's clock in milliseconds. False
// when the time ran out or a wake was asked for.
template <typename WaitSlice, typename Elapsed>
bool WaitInSlices(int timeoutMs, WaitSlice&& waitSlice, Elapsed&& elapsed) {
  const uint32_t start = elapsed();
  for (;;) {
    if (DisplayWakePending()) return false;
    int slice = DisplayWakeSliceMs;
    if (timeoutMs >= 0) {
      const int left = timeoutMs - static_cast<int>(elapsed() - start);
      if (left <= 0) return waitSlice(0);
      if (left < slice) slice = left;
    }
    if (waitSlice(slice)) return true;
  }
}

}  // namespace brevan
