#pragma once
// Mouse capture, the cursor and its clip rectangle, key state and cursors.
#include "platform/rtl/wintypes.h"
#include "platform/user/constants.h"

namespace brevan::win {

// While a window holds the capture every mouse message goes to it, in its
// client coordinates, wherever the pointer is. Answers the previous holder.
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();

// The cursor stays inside the clip rectangle (screen coordinates); nullptr
// frees it. GetClipCursor answers the screen when nothing confines it.
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);
BOOL GetCursorPos(POINT* point);
// Moves the pointer (inside the clip rectangle); the window under it gets a
// WM_MOUSEMOVE as if the user had moved it.
BOOL SetCursorPos(int x, int y);

// High bit: the key is down; low bit: toggled (Caps Lock and the like).
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
void GetKeyboardState(BYTE* keys256);

// Standard cursors have fixed handles; LoadCursor(0, IDC_...) answers them.
HCURSOR LoadCursor(HINSTANCE instance, UINT cursorId);
HCURSOR SetCursor(HCURSOR cursor);  // answers the previous cursor
HCURSOR GetCursor();
int ShowCursor(BOOL show);

UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);
BOOL SwapMouseButton(BOOL swap);

// The classic beep, through the display.
BOOL MessageBeep(UINT type);

}  // namespace brevan::win
