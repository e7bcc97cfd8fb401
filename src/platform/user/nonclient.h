#pragma once
// The non-client area in the classic look: frame, caption with its system
// menu box and minimise and maximise buttons, menu bar, scroll bars; where
// each part lies, what a point hits, and drawing it.
#include "platform/user/windowobject.h"

namespace brevan::win {

// Parts of a window's non-client area, in window coordinates.
struct NonClientLayout {
  int border = 0;    // frame thickness on each side
  RECT caption;      // empty without a caption
  RECT sysMenuBox;   // empty without WS_SYSMENU
  RECT minBox;       // empty without WS_MINIMIZEBOX
  RECT maxBox;       // empty without WS_MAXIMIZEBOX
  RECT menuBar;      // empty without a menu
  RECT vScroll;      // empty without WS_VSCROLL
  RECT hScroll;      // empty without WS_HSCROLL
  RECT client;
};

NonClientLayout LayOutNonClient(Window* w);
// Thickness of the frame the styles give (sizing, dialog or thin border).
SIZE FrameSize(DWORD style, DWORD exStyle);
// The rows a caption adds below the frame: its top row is the frame's inner line.
int CaptionRows();
// A minimised window: its icon with the title below.
SIZE IconicWindowSize();
// The classic answer to WM_NCHITTEST for a screen point.
LRESULT NonClientHitTest(Window* w, POINT screen);
// WM_NCPAINT: frame, caption (active or not), buttons, menu bar, scroll bars.
void DrawNonClient(Window* w);
bool IsActiveFrame(const Window* w);
// The caption's look follows WM_NCACTIVATE.
void SetFrameActive(Window* w, bool active);

}  // namespace brevan::win
