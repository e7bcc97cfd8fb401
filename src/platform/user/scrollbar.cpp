// Scroll bars of windows and scroll-bar controls: state, drawing, tracking.
#include "platform/user/scrollbar.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/display/keys.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/syscolors.h"
#include "platform/user/caret.h"
#include "platform/user/focus.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/pointparam.h"
#include "platform/user/timer.h"
#include "platform/user/trackingloop.h"

namespace brevan::win {

namespace {

// Keeps range, page and position for each bar, turns them into pixels and turns mouse and keys
// into scroll messages. SetScrollInfo is where range, page and position are stored and clamped;
// Refresh then shows, hides or repaints the bar. Measure computes the layout from that state, and
// both drawing and hit testing use it, so what is seen and what is clicked agree. TrackScrollBar
// runs its own message loop while the button is down and only notifies: the receiver must set the
// new position itself. Code that sends messages looks the window up again before touching it.
constexpr UINT FirstRepeatMs = 400;
constexpr UINT RepeatMs = 100;
// Shares the window's own timer ids, so a window must not use this id itself while one of its bars
// is tracked.
constexpr WPARAM RepeatTimerId = 0xFFF0;

// In the order in which they lie along the bar, from top or left.
enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Scroll bar controls of classes made from this one under another name (a
// component's): known as such once the control's procedure has run for them.
std::unordered_set<HWND>& MadeFromScrollBar() {
  static std::unordered_set<HWND> windows;
  return windows;
}

bool IsControl(const Window* w) {
  return w->wndClass->name == ScrollBarClassName || MadeFromScrollBar().count(w->handle) != 0;
}

// A control has no state of its own kind: it borrows the window's vertical or horizontal one, by
// its style. Null for SB_BOTH, for unknown values and for SB_CTL on a window that is not a
// scroll-bar control.
ScrollBarState* StateOf(Window* w, int bar) {
  if (bar == SB_CTL) {
    if (!IsControl(w)) return nullptr;
    return (w->style & SBS_VERT) ? &w->vScroll : &w->hScroll;
  }
  if (bar == SB_HORZ) return &w->hScroll;
  if (bar == SB_VERT) return &w->vScroll;
  return nullptr;
}

// The last position at which a full page still fits. Range 0 to 99 with page 10 gives 90; page 0
// and page 1 both give 99. The outer max matters when the range has shrunk below the page: range 0
// to 49 with page 100 gives 0, not -50.
int MaxPos(const ScrollBarState& s) {
  return std::max(s.min, s.max - std::max(static_cast<int>(s.page) - 1, 0));
}

// Range 0 to 99 has 100 positions, so page 99 still needs a bar and page 100 does not. Page 0
// means no page size, and then any non-empty range will do.
bool Needed(const ScrollBarState& s) {
  return s.max > s.min && (s.page == 0 || static_cast<int>(s.page) <= s.max - s.min);
}

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

bool Vertical(const Window* w, int bar) { return bar == SB_VERT || (bar == SB_CTL && (w->style & SBS_VERT)); }

// Shows or hides a window bar as its state asks, and redraws what changed.
void Refresh(Window* w, int bar, bool redraw, bool disableNoScroll) {
  if (bar != SB_CTL) {
    const bool show = Needed(*StateOf(w, bar)) || disableNoScroll;
    const bool shown = w->style & StyleBit(bar);
    if (show != shown) {
      // ShowScrollBar changes the frame and so redraws by itself; nothing is left to invalidate.
      ShowScrollBar(w->handle, bar, show);
      return;
    }
    if (redraw && shown) RedrawWindow(w->handle, nullptr, 0, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    return;
  }
  if (redraw) InvalidateRect(w->handle, nullptr, TRUE);
}

struct Geometry {
  bool vertical = false;
  int start = 0;       // where the shaft begins along the bar
  int length = 0;      // shaft length
  int arrow = 0;       // arrow button size
  int thumbStart = 0;  // thumb, along the bar
  int thumbLength = 0;
};

// Example: a vertical bar 16 wide and 132 high, top at 0, range 0 to 99, page 10, position 45. The
// arrows take 16 each and leave a shaft of 100; the thumb is 100 * 10 / 100 = 10 long and can
// travel 90 pixels over 90 positions, so it starts at 16 + 45 = 61.
Geometry Measure(const ScrollBarState& s, const RECT& rect, bool vertical) {
  Geometry g;
  g.vertical = vertical;
  const int along = vertical ? rect.Height() : rect.Width();
  const int across = vertical ? rect.Width() : rect.Height();
  // On a short bar the arrows share what there is: 20 long and 16 across gives two arrows of 10
  // and an empty shaft.
  g.arrow = std::min(across, along / 2);
  g.start = (vertical ? rect.top : rect.left) + g.arrow;
  g.length = std::max(along - 2 * g.arrow, 0);
  const int range = s.max - s.min + 1;
  // The thumb is proportional but at least 8 pixels long, or as long as the bar is thick without a
  // page size. The product is taken in 64 bits because a large range would overflow an int.
  g.thumbLength = s.page ? std::max<int>(static_cast<int>(static_cast<long long>(g.length) * s.page / range), 8)
                         : across;
  // The minimum may exceed a tiny shaft; cutting it here keeps travel from going negative.
  g.thumbLength = std::min(g.thumbLength, g.length);
  const int travel = g.length - g.thumbLength;
  const int positions = MaxPos(s) - s.min;
  g.thumbStart = g.start + (positions > 0 ? static_cast<int>(static_cast<long long>(travel) * (s.pos - s.min) /
                                                             positions)
                                          : 0);
  return g;
}

// Looks only along the bar, so a point beyond either end counts as that end's arrow. A caller who
// cares whether the point is on the bar at all must test the rectangle too.
Part PartAt(const Geometry& g, int along) {
  if (along < g.start) return Part::LineUp;
  if (along >= g.start + g.length) return Part::LineDown;
  if (along < g.thumbStart) return Part::PageUp;
  if (along >= g.thumbStart + g.thumbLength) return Part::PageDown;
  return Part::Thumb;
}

// The thumb has no code of its own here, since dragging it sends SB_THUMBTRACK and
// SB_THUMBPOSITION instead.
WORD CodeOf(Part part) {
  switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    case Part::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
  }
}

void DrawArrowButton(HDC dc, const RECT& r, bool vertical, bool towardsStart, bool enabled) {
  gdi::FillRect(dc, &r, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
  gdi::FrameRect(dc, &r, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  gdi::DrawEdge(dc, &inner, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const HBRUSH ink = gdi::GetSysColorBrush(enabled ? gdi::COLOR_BTNTEXT : gdi::COLOR_GRAYTEXT);
  // Four lines of 1, 3, 5 and 7 pixels make the triangle. Towards the start the offsets run from
  // -2 to 1, so the tip comes first; the other way they run from 1 to -2 and the tip comes last.
  for (int i = 0; i < 4; ++i) {
    const int offset = towardsStart ? i - 2 : 1 - i;
    const RECT line = vertical ? RECT{cx - i, cy + offset, cx + i + 1, cy + offset + 1}
                               : RECT{cx + offset, cy - i, cx + offset + 1, cy + i + 1};
    gdi::FillRect(dc, &line, ink);
  }
}

RECT ThumbRect(const Geometry& g, const RECT& rect) {
  return g.vertical ? RECT{rect.left, g.thumbStart, rect.right, g.thumbStart + g.thumbLength}
                    : RECT{g.thumbStart, rect.top, g.thumbStart + g.thumbLength, rect.bottom};
}

// A shaft under 8 pixels cannot hold the smallest thumb.
bool ShowsThumb(const ScrollBarState& s, const Geometry& g) { return Needed(s) && g.length >= 8; }

// A disabled bar shows grey arrows and no thumb.
void DrawBar(HDC dc, const ScrollBarState& s, const RECT& rect, bool vertical, HBRUSH shaftBrush, bool enabled) {
  const Geometry g = Measure(s, rect, vertical);
  const RECT shaft = vertical ? RECT{rect.left, g.start, rect.right, g.start + g.length}
                              : RECT{g.start, rect.top, g.start + g.length, rect.bottom};
  gdi::FillRect(dc, &shaft, shaftBrush);
  gdi::FrameRect(dc, &rect, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
  const RECT first = vertical ? RECT{rect.left, rect.top, rect.right, rect.top + g.arrow}
                              : RECT{rect.left, rect.top, rect.left + g.arrow, rect.bottom};
  const RECT last = vertical ? RECT{rect.left, rect.bottom - g.arrow, rect.right, rect.bottom}
                             : RECT{rect.right - g.arrow, rect.top, rect.right, rect.bottom};
  DrawArrowButton(dc, first, vertical, true, enabled);
  DrawArrowButton(dc, last, vertical, false, enabled);
  if (!enabled || !ShowsThumb(s, g)) return;
  RECT thumb = ThumbRect(g, rect);
  gdi::FillRect(dc, &thumb, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
  gdi::FrameRect(dc, &thumb, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
  RECT inner{thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1};
  gdi::DrawEdge(dc, &inner, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
}

// The bar's rectangle on the screen.
RECT ScreenBarRect(Window* w, int bar) {
  if (bar == SB_CTL) return ScreenClientRect(w);
  // The layout is relative to the window's corner, so the origin is added to reach screen
  // coordinates.
  const NonClientLayout l = LayOutNonClient(w);
  RECT r = bar == SB_VERT ? l.vScroll : l.hScroll;
  const POINT origin = WindowOrigin(w);
  return RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
}

// A control reports to its parent and passes its own handle in lParam, so that the parent can tell
// its bars apart. A window's bar reports to the window itself, with 0 there.
void Notify(Window* w, int bar, WORD code, int pos) {
  const UINT msg = Vertical(w, bar) ? WM_VSCROLL : WM_HSCROLL;
  // Only 16 bits of the position fit: 70000 arrives as 4464. During SB_THUMBTRACK the receiver can
  // read the full value from nTrackPos in GetScrollInfo.
  const WPARAM wParam = MAKELONG(code, static_cast<WORD>(pos));
  if (bar == SB_CTL) {
    if (w->parent && !w->parent->IsDesktop()) SendMessage(w->parent->handle, msg, wParam, w->handle);
  } else {
    SendMessage(w->handle, msg, wParam, 0);
  }
}

// The inverse of Measure's thumb placement, rounding down. With a travel of 84 pixels and 200
// positions above the minimum, a thumb 42 pixels into the shaft gives min + 100. Dragging past
// either end is held at that end.
int PosForThumb(const ScrollBarState& s, const Geometry& g, int thumbStart) {
  const int travel = g.length - g.thumbLength;
  if (travel <= 0) return s.min;
  const int offset = std::clamp(thumbStart - g.start, 0, travel);
  return s.min + static_cast<int>(static_cast<long long>(offset) * (MaxPos(s) - s.min) / travel);
}

// The shaft's brush comes from the parent, as every control's colours do.
HBRUSH ShaftBrush(Window* w, HDC dc) {
  if (w->parent && !w->parent->IsDesktop()) {
    const LRESULT brush = SendMessage(w->parent->handle, WM_CTLCOLOR, static_cast<WPARAM>(dc),
                                      CtlColorParam(w->handle, CTLCOLOR_SCROLLBAR));
    // A parent that answers 0 leaves the choice to the system colour below.
    if (brush) return static_cast<HBRUSH>(brush);
  }
  return gdi::GetSysColorBrush(gdi::COLOR_SCROLLBAR);
}

// A focused scroll-bar control shows it by a caret blinking over its thumb.
void PlaceFocusCaret(Window* w) {
  RECT r;
  GetClientRect(w->handle, &r);
  const ScrollBarState& s = *StateOf(w, SB_CTL);
  const Geometry g = Measure(s, r, Vertical(w, SB_CTL));
  const RECT thumb = ThumbRect(g, r);
  // The caret sits one pixel inside the thumb's frame, so a thumb under 3 pixels either way has no
  // room for it. A disabled bar draws no thumb to put it on.
  if (!ShowsThumb(s, g) || (w->style & WS_DISABLED) || thumb.Width() < 3 || thumb.Height() < 3) {
    DestroyCaret();
    return;
  }
  CreateCaret(w->handle, 0, thumb.Width() - 2, thumb.Height() - 2);
  SetCaretPos(thumb.left + 1, thumb.top + 1);
  ShowCaret(w->handle);
}

// Keys of a focused bar: the arrows either way by lines, Page Up and Down by
// pages, Home and End to the ends; letting go ends the scroll.
WORD KeyCode(WPARAM key) {
  switch (key) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    // Doubles as the mark for a key that does not scroll; the key handlers test for it before they
    // notify.
    default: return SB_ENDSCROLL;
  }
}

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  // Any message that reaches this procedure for a window of another class marks that window as a
  // control, which StateOf relies on. The mark goes with the last message, so a later window given
  // the same handle does not inherit it.
  if (msg == WM_NCDESTROY)
    MadeFromScrollBar().erase(hwnd);
  else if (w->wndClass->name != ScrollBarClassName)
    MadeFromScrollBar().insert(hwnd);
  const int bar = SB_CTL;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      DrawBar(dc, *StateOf(w, bar), r, Vertical(w, bar), ShaftBrush(w, dc), !(w->style & WS_DISABLED));
      EndPaint(hwnd, &ps);
      // Painting follows a change of position, so the caret is moved here to stay over the thumb.
      if (GetFocus() == hwnd) PlaceFocusCaret(w);
      return 0;
    }
    // DrawBar covers the whole rectangle, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // Keeps a dialog from taking the arrow keys to move the focus between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if ((w->style & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
      // The focus change runs window procedures, and one of them may have destroyed this window.
      if (!(w = FindWindowObject(hwnd))) return 0;
      POINT p = UnpackPoint(lParam);
      ClientToScreen(hwnd, &p);
      TrackScrollBar(w, bar, p);
      return 0;
    }
    case WM_KEYDOWN:
      // The bar does not move itself: the parent gets the code and sets the position.
      if (KeyCode(wParam) != SB_ENDSCROLL) Notify(w, bar, KeyCode(wParam), 0);
      return 0;
    case WM_KEYUP:
      if (KeyCode(wParam) != SB_ENDSCROLL) Notify(w, bar, SB_ENDSCROLL, 0);
      return 0;
    case WM_SETFOCUS: PlaceFocusCaret(w); return 0;
    case WM_KILLFOCUS: DestroyCaret(); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Leaves the page as it is, but SetScrollInfo still pulls the position into the new range.
int SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = min;
  info.nMax = max;
  if (!IsWindow(hwnd)) return FALSE;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  if (!GetScrollInfo(hwnd, bar, &info)) return FALSE;
  if (min) *min = info.nMin;
  if (max) *max = info.nMax;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  // Read first, since the call below overwrites it.
  const int old = GetScrollPos(hwnd, bar);
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = pos;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

// Answers 0 on failure too, which a caller cannot tell from a real position 0.
int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info;
  info.fMask = SIF_POS;
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  ScrollBarState* s = StateOf(w, bar);
  if (!s || !info || info->cbSize != sizeof(SCROLLINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The order matters: the page is limited by the range, and the position by both. Fields outside
  // the mask keep their value, but the position is clamped again in every case.
  if (info->fMask & SIF_RANGE) {
    // Held so that the count of positions still fits in an int.
    constexpr long long widest = std::numeric_limits<int>::max() - 1;
    s->min = info->nMin;
    // A maximum below the minimum becomes an empty range: 10 to 5 is stored as 10 to 10. The
    // difference is taken in 64 bits, because two ints far apart would overflow.
    s->max = static_cast<int>(info->nMin + std::clamp<long long>(static_cast<long long>(info->nMax) - info->nMin, 0, widest));
  }
  // No larger than the count of positions: page 500 on range 0 to 99 is stored as 100.
  if (info->fMask & SIF_PAGE) s->page = std::min<UINT>(info->nPage, static_cast<UINT>(s->max - s->min + 1));
  if (info->fMask & SIF_POS) s->pos = info->nPos;
  s->pos = std::clamp(s->pos, s->min, MaxPos(*s));
  // Copied before Refresh, which can run window procedures that change the state or destroy the
  // window.
  const int pos = s->pos;
  Refresh(w, bar, redraw, info->fMask & SIF_DISABLENOSCROLL);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  ScrollBarState* s = StateOf(w, bar);
  if (!s || !info || info->cbSize != sizeof(SCROLLINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (info->fMask & SIF_RANGE) {
    info->nMin = s->min;
    info->nMax = s->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s->page;
  if (info->fMask & SIF_POS) info->nPos = s->pos;
  // Outside a thumb drag there is no tracked position, so the current one is answered.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->tracking ? s->trackPos : s->pos;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  if (bar == SB_CTL) {
    // A control is a window of its own, so showing the bar means showing the window.
    ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
    return TRUE;
  }
  const DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(bar);
  const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  if (style == w->style) return TRUE;
  w->style = style;
  // Nothing moves; SWP_FRAMECHANGED has the frame laid out again, since the bar takes its room
  // from the client area.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

void DrawWindowScrollBar(Window* w, HDC dc, int bar, const RECT& rect) {
  DrawBar(dc, *StateOf(w, bar), rect, bar == SB_VERT, gdi::GetSysColorBrush(gdi::COLOR_SCROLLBAR), true);
}

// Returns only when the button is up, the capture is lost or the window has gone. Line and page
// parts notify at once and then repeat by timer; the thumb notifies on each mouse move. The caller
// must look its window up again afterwards.
void TrackScrollBar(Window* w, int bar, POINT screen) {
  const HWND hwnd = w->handle;
  const bool vertical = Vertical(w, bar);
  RECT rect = ScreenBarRect(w, bar);
  ScrollBarState* s = StateOf(w, bar);
  if (!s || !Needed(*s)) return;
  const Geometry start = Measure(*s, rect, vertical);
  const Part part = PartAt(start, vertical ? screen.y : screen.x);
  // Where in the thumb it was grabbed, so that it does not jump under the pointer. Pressed at 65
  // on a thumb starting at 61, the offset is 4, and moving to 75 asks for a thumb at 71.
  const int grabOffset = (vertical ? screen.y : screen.x) - start.thumbStart;

  SetCapture(hwnd);
  if (part != Part::Thumb) {
    Notify(w, bar, CodeOf(part), 0);
    SetTimer(hwnd, RepeatTimerId, FirstRepeatMs, nullptr);
  }
  POINT pointer = screen;
  MSG msg;
  while (GetCapture() == hwnd && GetMessage(&msg, 0, 0, 0)) {
    // The last message may have destroyed the window, so both pointers are fetched anew before
    // use.
    if (!(w = FindWindowObject(hwnd)) || !(s = StateOf(w, bar))) break;
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE) {
      pointer = msg.pt;
      if (part == Part::Thumb) {
        const Geometry g = Measure(*s, rect, vertical);
        s->tracking = true;
        s->trackPos = PosForThumb(*s, g, (vertical ? pointer.y : pointer.x) - grabOffset);
        Notify(w, bar, SB_THUMBTRACK, s->trackPos);
      }
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == RepeatTimerId) {
      // The same window and id restart the timer, which turns the longer first delay into the
      // shorter period.
      SetTimer(hwnd, RepeatTimerId, RepeatMs, nullptr);
      rect = ScreenBarRect(w, bar);
      const Geometry g = Measure(*s, rect, vertical);
      // Measured afresh because the last notification may have moved the thumb. Paging therefore
      // pauses once the thumb reaches the pointer, and goes on if the pointer returns to the same
      // part.
      if (rect.Contains(pointer) && PartAt(g, vertical ? pointer.y : pointer.x) == part)
        Notify(w, bar, CodeOf(part), 0);
      continue;
    }
    if (!PassOnDuringTracking(msg)) break;
  }
  KillTimer(hwnd, RepeatTimerId);
  // Another window may have taken the capture meanwhile, and that one must keep it.
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!(w = FindWindowObject(hwnd)) || !(s = StateOf(w, bar))) return;
  // A thumb pressed but never moved did not start tracking, so no final position is sent.
  if (part == Part::Thumb && s->tracking) {
    s->tracking = false;
    Notify(w, bar, SB_THUMBPOSITION, s->trackPos);
  }
  if ((w = FindWindowObject(hwnd))) Notify(w, bar, SB_ENDSCROLL, 0);
}

void RegisterScrollBarClass() {
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ScrollBarProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = ScrollBarClassName;
  WNDCLASS existing;
  if (!GetClassInfo(0, ScrollBarClassName, &existing)) RegisterClass(wc);
}

}  // namespace brevan::win
