#pragma once
// Scroll bars: the window's own (SB_HORZ, SB_VERT) and scroll-bar controls
// (SB_CTL, class "ScrollBar"), with proportional thumbs from a page size.
#include "platform/user/windowobject.h"

namespace brevan::win {

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
static_assert(sizeof(SCROLLINFO) == 28, "the scroll information record is 28 bytes");

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr const char* ScrollBarClassName = "ScrollBar";

// A window bar shows while its range is not empty and the page does not
// cover it; with min = max it disappears.
int SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
// The position is kept inside the range (less the page); answers the old one.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
// Answers the new position.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

// For the non-client code: drawing a window bar, and the mouse on it
// (sends WM_HSCROLL / WM_VSCROLL with their codes while the button is down).
void DrawWindowScrollBar(Window* w, HDC dc, int bar, const RECT& rect);
void TrackScrollBar(Window* w, int bar, POINT screen);
// Registers the scroll-bar control class once.
void RegisterScrollBarClass();

}  // namespace brevan::win
