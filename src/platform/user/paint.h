#pragma once
// The painting protocol: update regions, WM_PAINT and WM_ERASEBKGND, window
// DCs clipped to visible regions, scrolling window contents.
#include "platform/rtl/wintypes.h"
#include "platform/user/constants.h"

namespace brevan::win {

struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;  // TRUE when WM_ERASEBKGND left the background to the painter
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[16] = {};
};

// Rectangles are client coordinates; nullptr means the whole client area.
// Children are included unless the window clips them (WS_CLIPCHILDREN).
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN rgn);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT now to the window and its children that need it.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags);
// While a window is locked nothing draws on it; unlocking repaints it.
// One window at a time; 0 unlocks.
BOOL LockWindowUpdate(HWND hwnd);

// WM_NCPAINT and WM_ERASEBKGND as needed, then a DC clipped to the update
// region; the window counts as painted from here.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// 0 gives the screen: drawing over every window, kept by none of them.
HDC GetDC(HWND hwnd);        // the client area
HDC GetWindowDC(HWND hwnd);  // the whole window, frame included
// A DC of the client area (or with DCX_WINDOW the whole window). With
// DCX_CACHE the flags decide whether children and the window's siblings are
// left out, not the window's styles: without DCX_CLIPCHILDREN it draws over
// the child windows. DCX_INTERSECTRGN or DCX_EXCLUDERGN limit it further by
// clipRgn (client or window coordinates).
HDC GetDCEx(HWND hwnd, HRGN clipRgn, DWORD flags);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);

// Moves the client area's pixels (of scrollRect, or all of it with its
// children) by dx, dy and invalidates what is uncovered.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);

}  // namespace brevan::win
