#pragma once
// The classic message box: text, an icon, a row of buttons; modal.
#include <string>

#include "platform/rtl/wintypes.h"
#include "platform/user/constants.h"

namespace brevan::win {

// Disables the owner's top-level window (every window for MB_SYSTEMMODAL)
// until answered. The box is a dialog of STATIC and BUTTON controls run by
// the dialog manager: Enter takes the focused button, Esc cancels where there
// is a way to, a letter takes the button it underlines, Tab and the arrows
// move the focus. Answers IDOK, IDCANCEL, IDYES, IDNO, ...
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// The box's icon for MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or
// MB_ICONASTERISK, 32 by 32 pixels with its top-left corner at (x, y).
void DrawMessageBoxIcon(HDC dc, UINT icon, int x, int y);
// While a box is up, its window (0 otherwise), for tests.
HWND ActiveMessageBox();

// The window system's start puts the real box in place of the platform's,
// and its stop puts the platform's back.
void InstallMessageBox();
void RemoveMessageBox();

}  // namespace brevan::win
