#pragma once
// Keyboard focus, the active window and enabling windows.
#include "platform/rtl/wintypes.h"

namespace brevan::win {

// WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one; activates the
// new window's top-level window first. Answers the previous focus.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to the old active window, then
// WM_NCACTIVATE and WM_ACTIVATE to the new one, which is raised and, unless
// it keeps focus inside itself, gets the focus.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL BringWindowToTop(HWND hwnd);
// A disabled window gets no mouse or keyboard input; modal loops disable
// the windows they stand in front of. Answers whether it was disabled.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

}  // namespace brevan::win
