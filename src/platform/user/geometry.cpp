// SetWindowPos and ShowWindow, the show states, mapping and hit testing.
#include "platform/user/geometry.h"

#include <algorithm>

#include "platform/gdi/syscolors.h"
#include "platform/user/focus.h"
#include "platform/user/message.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/pointparam.h"
#include "platform/user/windowobject.h"
#include "platform/user/windowtree.h"

namespace brevan::win {

namespace {

// Places, shows, hides and hit-tests windows. MoveWindow, ShowWindow and SetWindowPlacement go
// through SetWindowPos, which lets the window edit the request, applies it with ApplyWindowPos and
// reports what really changed. A window's rect is relative to its parent's client area, and its
// client rectangle is relative to that rect. Handlers run in the middle of these calls and may
// destroy the window, so it is looked up again by handle before it is touched.
MINMAXINFO DefaultMinMaxInfo(const Window* w) {
  const RECT screen = DesktopWindow()->rect;
  const SIZE frame = FrameSize(w->style, w->exStyle);
  MINMAXINFO info;
  info.ptMaxSize = POINT{screen.Width() + 2 * frame.cx, screen.Height() + 2 * frame.cy};
  info.ptMaxPosition = POINT{-frame.cx, -frame.cy};
  info.ptMinTrackSize = POINT{gdi::GetSystemMetrics(gdi::SM_CXMINTRACK), gdi::GetSystemMetrics(gdi::SM_CYMINTRACK)};
  info.ptMaxTrackSize = info.ptMaxSize;
  return info;
}

MINMAXINFO QueryMinMaxInfo(Window* w) {
  // Filled with defaults first, so a window that ignores the message still yields usable limits; a
  // handler edits the structure in place.
  MINMAXINFO info = DefaultMinMaxInfo(w);
  SendTo(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// Iconic windows sit in a row along the bottom of the desktop.
RECT IconRect(Window* w) {
  const RECT screen = DesktopWindow()->rect;
  const int spacing = gdi::GetSystemMetrics(gdi::SM_CXICONSPACING);
  const SIZE size = IconicWindowSize();
  // A negative x means no place has been chosen yet. Once chosen, the place is kept, so the window
  // returns to it each time it is minimized.
  if (w->iconPos.x < 0) {
    std::vector<RECT> taken;
    for (Window* other : DesktopWindow()->children)
      if (other != w && (other->style & WS_MINIMIZE)) taken.push_back(other->rect);
    for (int slot = 0;; ++slot) {
      // Centres the icon in its slot: with spacing 100 and width 60, slot 0 starts at 20 and slot
      // 1 at 120.
      const int x = screen.left + slot * spacing + (spacing - size.cx) / 2;
      const RECT candidate{x, screen.bottom - size.cy - 4, x + size.cx, screen.bottom - 4};
      const bool free = std::none_of(taken.begin(), taken.end(), [&](const RECT& r) {
        return !gdi::IntersectRects(r, candidate).IsEmpty();
      });
      // The last slot before the right edge is used even when taken; otherwise a full row would
      // keep the loop running forever.
      if (free || x + spacing > screen.right) {
        w->iconPos = POINT{candidate.left, candidate.top};
        break;
      }
    }
  }
  return RECT{w->iconPos.x, w->iconPos.y, w->iconPos.x + size.cx, w->iconPos.y + size.cy};
}

bool ActivatesOnShow(int command) {
  switch (command) {
    case SW_SHOWNORMAL:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_SHOW:
    case SW_RESTORE: return true;
    default: return false;
  }
}

// Moves w to its new place, show state and z-order; invalidates what is
// uncovered and what must be drawn anew.
void ApplyWindowPos(Window* w, const WINDOWPOS& pos) {
  // Old place and visibility are read before anything changes, because both are worked out from
  // the window's current state.
  const RECT oldScreen = ScreenWindowRect(w);
  const bool wasVisible = IsReallyVisible(w);
  const RECT oldRect = w->rect;
  const RECT newRect = WindowRectAt(pos.x, pos.y, pos.cx, pos.cy);
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  const bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
  w->rect = newRect;
  // A plain move leaves the client rectangle alone, as it is relative to the window's own corner.
  if (sized || (pos.flags & SWP_FRAMECHANGED)) UpdateClientRect(w);
  bool restacked = false;
  if (!(pos.flags & SWP_NOZORDER)) restacked = Restack(w, pos.hwndInsertAfter);
  if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  MarkHitBoxesStale(w);
  const bool isVisible = IsReallyVisible(w);
  const bool changed = moved || sized || restacked || wasVisible != isVisible || (pos.flags & SWP_FRAMECHANGED);
  // The new state is already stored here; SWP_NOREDRAW skips only the invalidation.
  if (!changed || (pos.flags & SWP_NOREDRAW)) return;

  // What the window covered before is uncovered now, and its new place is
  // drawn anew (a top-level window keeps its pixels when only moved).
  if (wasVisible) InvalidateBehind(w, oldScreen);
  if (isVisible) {
    if (w->IsTopLevel() && !sized && !(pos.flags & SWP_FRAMECHANGED) && wasVisible) {
      // Its surface is still right, so the screen only has to be composed again.
      InvalidateScreenArea(ScreenWindowRect(w));
    } else {
      RedrawWindow(w->handle, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      InvalidateScreenArea(ScreenWindowRect(w));
    }
  }
}

}  // namespace

SIZE ApplyTrackingLimits(Window* w, SIZE size) {
  const MINMAXINFO info = QueryMinMaxInfo(w);
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow. With a minimum of 200 and a maximum of 100, the size becomes 200.
  size.cx = std::clamp<LONG>(size.cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
  size.cy = std::clamp<LONG>(size.cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
  return size;
}

void SendSizeAndMove(Window* w) {
  const HWND hwnd = w->handle;
  // Minimized is tested first, so it wins if both styles are set.
  const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendTo(w, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(w->client.Width()), static_cast<WORD>(w->client.Height())));
  if (!(w = FindWindowObject(hwnd))) return;
  // WM_MOVE reports the client area's corner, not the window's: a window at 100,50 with its client
  // area at 4,23 sends 104,73.
  const POINT origin{w->rect.left + w->client.left, w->rect.top + w->client.top};
  SendTo(w, WM_MOVE, 0, PackPoint(origin));
}

RECT WindowRectAt(int x, int y, int width, int height) {
  // With position and size both held to this limit, their sum stays far inside an int. Negative
  // sizes become 0.
  constexpr int farthest = 1 << 24;
  x = std::clamp(x, -farthest, farthest);
  y = std::clamp(y, -farthest, farthest);
  return RECT{x, y, x + std::clamp(width, 0, farthest), y + std::clamp(height, 0, farthest)};
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return FALSE;
  // The flags win over the arguments, so callers may pass zeros for whatever they leave unchanged.
  if (flags & SWP_NOMOVE) {
    x = w->rect.left;
    y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    cx = w->rect.Width();
    cy = w->rect.Height();
  }
  // Showing a visible window or hiding a hidden one is no change; dropping the flag here also
  // keeps WindowLeaving from running for a window already hidden.
  if (w->IsVisible()) flags &= ~SWP_SHOWWINDOW;
  else flags &= ~SWP_HIDEWINDOW;
  // Values between the special constants name a real window, which must be a sibling, since
  // z-order exists only among children of one parent.
  if (!(flags & SWP_NOZORDER) && insertAfter > HWND_BOTTOM && insertAfter < HWND_NOTOPMOST) {
    Window* after = FindWindowObject(insertAfter);
    if (!after || after->parent != w->parent) return FALSE;
  }

  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  SendTo(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = FindWindowObject(hwnd))) return FALSE;
  // The handler could write to any field, so the handle is put back, and a place or size the flags
  // hold fixed is taken from the window again.
  pos.hwnd = hwnd;
  if (pos.flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (pos.flags & SWP_NOSIZE) {
    pos.cx = w->rect.Width();
    pos.cy = w->rect.Height();
  }
  // Done before the style changes, so capture, activation and focus move away while the window is
  // still shown.
  if (pos.flags & SWP_HIDEWINDOW) WindowLeaving(w);
  if (!(w = FindWindowObject(hwnd))) return FALSE;
  const RECT oldRect = w->rect;
  ApplyWindowPos(w, pos);
  // Tells the window what really happened: a move to the place it already had is reported with
  // SWP_NOMOVE.
  if (oldRect.left == w->rect.left && oldRect.top == w->rect.top) pos.flags |= SWP_NOMOVE;
  if (oldRect.Width() == w->rect.Width() && oldRect.Height() == w->rect.Height()) pos.flags |= SWP_NOSIZE;
  SendTo(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // The new position was applied even if the handler destroyed the window, so this still counts as
  // success.
  if (!(w = FindWindowObject(hwnd))) return TRUE;
  if (w->IsTopLevel() && IsReallyVisible(w) && !(flags & SWP_NOACTIVATE)) SetActiveWindow(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return FALSE;
  const BOOL wasVisible = w->IsVisible() ? TRUE : FALSE;
  // The switch only picks the target rectangle and the state style; the common code at the end
  // applies them. These flags keep z-order and activation as they are unless the command
  // activates.
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  RECT target = w->rect;
  DWORD stateStyle = w->style & (WS_MINIMIZE | WS_MAXIMIZE);

  switch (command) {
    case SW_HIDE:
      // The answer throughout is whether the window was visible before the call, not whether the
      // call succeeded.
      if (!wasVisible) return FALSE;
      SendTo(w, WM_SHOWWINDOW, FALSE, 0);
      if (!(w = FindWindowObject(hwnd))) return wasVisible;
      SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | flags);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if (!(w->style & WS_MINIMIZE)) {
        // rect is the normal place only while the window is neither minimized nor maximized.
        // Minimizing a maximized window therefore keeps the normalRect saved earlier.
        if (!(w->style & WS_MAXIMIZE)) w->normalRect = w->rect;
        w->restoreMaximized = (w->style & WS_MAXIMIZE) != 0;
        stateStyle = WS_MINIMIZE;
        target = IconRect(w);
      }
      break;
    case SW_SHOWMAXIMIZED:
      // A child window keeps its current state and place here and is merely shown.
      if (!(w->style & WS_MAXIMIZE) && !w->IsChild()) {
        if (!(w->style & WS_MINIMIZE)) w->normalRect = w->rect;
        const MINMAXINFO info = QueryMinMaxInfo(w);
        if (!(w = FindWindowObject(hwnd))) return wasVisible;
        stateStyle = WS_MAXIMIZE;
        target = RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                      info.ptMaxPosition.y + info.ptMaxSize.y};
      }
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      if (w->style & WS_MINIMIZE) {
        if (w->restoreMaximized && command == SW_RESTORE) {
          w->restoreMaximized = false;
          w->style &= ~WS_MINIMIZE;
          MarkHitBoxesStale(w);
          ShowWindow(hwnd, SW_SHOWMAXIMIZED);
          return wasVisible;
        }
        stateStyle = 0;
        target = w->normalRect;
      } else if (w->style & WS_MAXIMIZE) {
        stateStyle = 0;
        target = w->normalRect;
      }
      break;
    case SW_SHOW:
    case SW_SHOWNA:
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return wasVisible;
  }

  // Only a window that was hidden is told it is being shown; a mere change of state sends no
  // WM_SHOWWINDOW.
  if (!wasVisible) {
    SendTo(w, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = FindWindowObject(hwnd))) return wasVisible;
  }
  // Compared before the style is overwritten on the next line, after which the two would always
  // match.
  const bool stateChanged = stateStyle != (w->style & (WS_MINIMIZE | WS_MAXIMIZE));
  w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | stateStyle;
  MarkHitBoxesStale(w);
  // Makes ApplyWindowPos work out the client area and redraw the frame even if the size happens to
  // stay the same.
  if (stateChanged) flags |= SWP_FRAMECHANGED;
  if (ActivatesOnShow(command) && !w->IsChild()) flags &= ~SWP_NOACTIVATE;
  // Activation raises the window; the show itself keeps the z-order.
  SetWindowPos(hwnd, 0, target.left, target.top, target.Width(), target.Height(), flags | SWP_SHOWWINDOW);
  if (!(w = FindWindowObject(hwnd))) return wasVisible;
  // SW_MINIMIZE passes activation on to another window, while SW_SHOWMINIMIZED leaves the iconic
  // window active.
  if (command == SW_MINIMIZE && GetActiveWindow() == hwnd) ActivateNextWindow(w);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && IsReallyVisible(w);
}

BOOL IsIconic(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !placement) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  // Visibility is tested first, so a hidden window answers SW_HIDE even when it is minimized;
  // IsWindowMinimized then says false for it.
  placement->showCmd = !w->IsVisible()            ? SW_HIDE
                       : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = w->iconPos;
  placement->ptMaxPosition = POINT{-1, -1};
  // While minimized or maximized, rect holds the icon or the enlarged place, so the saved normal
  // place is given instead.
  placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !placement) return FALSE;
  w->normalRect = placement->rcNormalPosition;
  // A negative x leaves the icon's place as it was.
  if (placement->ptMinPosition.x >= 0) w->iconPos = placement->ptMinPosition;
  // A minimized or maximized window does not move yet: the new normalRect is only stored, and
  // ShowWindow below uses it if the command restores the window.
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    const RECT& r = w->normalRect;
    SetWindowPos(hwnd, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

bool IsWindowMinimized(HWND hwnd) {
  WINDOWPLACEMENT placement;
  placement.length = sizeof placement;
  return GetWindowPlacement(hwnd, &placement) && placement.showCmd == SW_SHOWMINIMIZED;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->client.Width(), w->client.Height()};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ScreenWindowRect(w);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !point) return FALSE;
  const POINT origin = ClientOrigin(w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !point) return FALSE;
  const POINT origin = ClientOrigin(w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  // A zero handle stands for the screen, whose origin stays 0,0.
  POINT a{0, 0}, b{0, 0};
  if (from) {
    Window* w = FindWindowObject(from);
    // An unknown window gives 0 with the points untouched, but so does a pair of windows with the
    // same origin.
    if (!w) return 0;
    a = ClientOrigin(w);
  }
  if (to) {
    Window* w = FindWindowObject(to);
    if (!w) return 0;
    b = ClientOrigin(w);
  }
  // With client origins 100,50 and 30,20 the offset is 70,30, so the point 5,5 becomes 75,35.
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Each offset is cut to 16 bits, x in the low word and y in the high one; a caller must read
  // them as signed, since -10 is stored as 0xFFF6.
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Goes down one level per round and answers the deepest window reached, or 0 when only the desktop
// lies there.
HWND WindowFromPoint(POINT screen) {
  Window* found = nullptr;
  Window* level = DesktopWindow();
  POINT local = screen;  // in level's client coordinates
  for (;;) {
    Window* hit = ChildAtPoint(level, local);
    if (!hit) break;
    // A disabled child leaves the point to its parent; a disabled top-level
    // window still owns its area.
    if ((hit->style & WS_DISABLED) && found) break;
    found = hit;
    if (hit->style & (WS_MINIMIZE | WS_DISABLED)) break;
    const POINT inWindow{local.x - hit->rect.left, local.y - hit->rect.top};
    // A point on the frame belongs to the window itself, as children lie only in the client area.
    if (!hit->client.Contains(inWindow)) break;
    // Turns the point into the hit window's client coordinates for the next round: x 150 in a
    // window at 100 whose client area starts at 4 becomes 46.
    local = POINT{inWindow.x - hit->client.left, inWindow.y - hit->client.top};
    level = hit;
  }
  return found ? found->handle : 0;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  Window* p = FindWindowObject(parent);
  if (!p) return 0;
  // Outside the client area the answer is 0; inside it, a point no child covers gives the parent.
  // Unlike WindowFromPoint, this looks at direct children only.
  if (!RECT{0, 0, p->client.Width(), p->client.Height()}.Contains(client)) return 0;
  Window* hit = ChildAtPoint(p, client);
  return hit ? hit->handle : parent;
}

}  // namespace brevan::win
