// The move and size loop.
#include "platform/user/movesize.h"

#include "platform/display/keys.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/trackingloop.h"

namespace brevan::win {

namespace {

// Moves or sizes a window live under mouse capture, running its own message loop until the button
// is released, Enter or Esc is pressed, or the capture is lost. Each step computes the rectangle
// from the starting one and the whole distance travelled, so size limits hit on the way leave no
// error behind. Handlers that run meanwhile may destroy the window, so it is looked up again by
// its handle.
struct Edges {
  bool left = false, top = false, right = false, bottom = false;
};

Edges EdgesOf(LRESULT hit) {
  switch (hit) {
    case HTLEFT: return {true, false, false, false};
    case HTRIGHT: return {false, false, true, false};
    case HTTOP: return {false, true, false, false};
    case HTBOTTOM: return {false, false, false, true};
    case HTTOPLEFT: return {true, true, false, false};
    case HTTOPRIGHT: return {false, true, true, false};
    case HTBOTTOMLEFT: return {true, false, false, true};
    case HTBOTTOMRIGHT: return {false, false, true, true};
    default: return {};
  }
}

// The rectangle (parent coordinates) for the pointer moved by dx, dy.
RECT Tracked(Window* w, const RECT& start, LRESULT hit, int dx, int dy) {
  if (hit == HTCAPTION) return RECT{start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
  const Edges e = EdgesOf(hit);
  RECT r = start;
  if (e.left) r.left += dx;
  if (e.right) r.right += dx;
  if (e.top) r.top += dy;
  if (e.bottom) r.bottom += dy;
  const SIZE limited = ApplyTrackingLimits(w, SIZE{r.Width(), r.Height()});
  // The side opposite the dragged one stays put when a limit applies. If the left edge of 100..300
  // is dragged by 150 and the minimum width is 112, left becomes 300 - 112 = 188.
  if (e.left) r.left = r.right - limited.cx;
  else r.right = r.left + limited.cx;
  if (e.top) r.top = r.bottom - limited.cy;
  else r.bottom = r.top + limited.cy;
  return r;
}

void Place(HWND hwnd, const RECT& r) {
  SetWindowPos(hwnd, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool MoveSizeLoop(Window* w, LRESULT hit, POINT screen) {
  const HWND hwnd = w->handle;
  const RECT start = w->rect;
  SendTo(w, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  POINT pointer = screen;
  MSG msg;
  while (GetCapture() == hwnd && GetMessage(&msg, 0, 0, 0)) {
    if (!(w = FindWindowObject(hwnd))) return false;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      pointer = msg.pt;
      const RECT r = Tracked(w, start, hit, pointer.x - screen.x, pointer.y - screen.y);
      if (!(w = FindWindowObject(hwnd))) return false;
      if (r != w->rect) Place(hwnd, r);
      // The release is placed like a move first, so the window ends where the button came up.
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    // The four arrow codes are consecutive, from VK_LEFT through VK_UP and VK_RIGHT to VK_DOWN, so
    // a range test covers them.
    if (msg.message == WM_KEYDOWN && msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN) {
      // The arrows move the pointer by a step, as a keyboard user moves and sizes.
      constexpr int Step = 8;
      // Only this local position moves, so the arrow steps add up until the next mouse message
      // replaces it with the real pointer.
      pointer.x += msg.wParam == VK_LEFT ? -Step : msg.wParam == VK_RIGHT ? Step : 0;
      pointer.y += msg.wParam == VK_UP ? -Step : msg.wParam == VK_DOWN ? Step : 0;
      const RECT r = Tracked(w, start, hit, pointer.x - screen.x, pointer.y - screen.y);
      if (!(w = FindWindowObject(hwnd))) return false;
      if (r != w->rect) Place(hwnd, r);
      continue;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      Place(hwnd, start);
      break;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) break;
    if (!PassOnDuringTracking(msg)) break;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!(w = FindWindowObject(hwnd))) return false;
  // Compared before WM_EXITSIZEMOVE is sent, because w may no longer be valid after that.
  const bool changed = w->rect != start;
  SendTo(w, WM_EXITSIZEMOVE, 0, 0);
  return changed;
}

}  // namespace brevan::win
