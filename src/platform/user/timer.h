#pragma once
// Timers: WM_TIMER when due, at most one pending per timer, after posted
// messages, input and painting.
#include "platform/rtl/wintypes.h"

namespace brevan::win {

using TIMERPROC = void (*)(HWND hwnd, UINT msg, WPARAM id, DWORD time);

// With a window, the id is the caller's and setting it again restarts it;
// without, a new id comes back. 0 on failure.
WPARAM SetTimer(HWND hwnd, WPARAM id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, WPARAM id);
// Milliseconds since the window system started (the display's clock).
DWORD GetTickCount();

}  // namespace brevan::win
