// The default window procedure: it only hands each message to a small
// handler with the classic default behaviour.
#include <algorithm>
#include <utility>

#include "platform/display/keys.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/syscolors.h"
#include "platform/user/focus.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/inputstate.h"
#include "platform/user/menutrack.h"
#include "platform/user/message.h"
#include "platform/user/movesize.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/pointparam.h"
#include "platform/user/scrollbar.h"
#include "platform/user/textbuffer.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// A class may give a system colour plus one in place of a brush: 6 means colour 5. The one added
// keeps colour 0 apart from 0, which means no brush.
HBRUSH BrushFor(HBRUSH classBrush) {
  if (classBrush > 0 && classBrush <= static_cast<HBRUSH>(gdi::COLOR_COUNT))
    return gdi::GetSysColorBrush(static_cast<int>(classBrush) - 1);
  return classBrush;
}

LRESULT HandleEraseBackground(Window* w, HDC dc) {
  const HBRUSH brush = BrushFor(w->wndClass->background);
  // Answering 0 leaves the background to the window's own painting.
  if (!brush) return 0;
  const RECT r{0, 0, w->client.Width(), w->client.Height()};
  gdi::FillRect(dc, &r, brush);
  return 1;
}

LRESULT HandlePaint(HWND hwnd) {
  PAINTSTRUCT ps;
  // Draws nothing, but the pair validates the window; without it WM_PAINT would keep coming back.
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
  return 0;
}

UINT SizingCursor(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

// The parent has the first say; then the class cursor in the client area,
// the sizing cursors on the frame, the arrow elsewhere.
LRESULT HandleSetCursor(Window* w, WPARAM wParam, LPARAM lParam) {
  // A nonzero answer means an ancestor has set the cursor, and nothing below may change it.
  if (w->IsChild() && SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The cast through short restores the sign, so 0xFFFE compares equal to HTERROR (-2).
  const LRESULT hit = static_cast<short>(LOWORD(lParam));
  if (hit == HTERROR) {
    SetCursor(LoadCursor(0, IDC_ARROW));
    return FALSE;
  }
  if (hit == HTCLIENT) {
    if (w->wndClass->cursor) {
      SetCursor(w->wndClass->cursor);
      return TRUE;
    }
    // A child without a class cursor leaves the choice open; a top-level window goes on to the
    // arrow, the default of SizingCursor.
    if (w->IsChild()) return FALSE;
  }
  SetCursor(LoadCursor(0, SizingCursor(hit)));
  return TRUE;
}

LRESULT HandleMouseActivate(Window* w, WPARAM wParam, LPARAM lParam) {
  if (w->IsChild()) {
    const LRESULT answer = SendMessage(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
    // Only when the parent answers 0 does the click activate and still reach the window.
    if (answer) return answer;
  }
  return MA_ACTIVATE;
}

LRESULT HandleActivate(Window* w, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE || (w->style & WS_MINIMIZE)) return 0;
  const HWND focus = GetFocus();
  // A focus already on the window or one of its descendants stays, so activation does not pull it
  // out of a control.
  if (!focus || (focus != w->handle && !IsChild(w->handle, focus))) SetFocus(w->handle);
  return 0;
}

LRESULT HandleSysCommand(Window* w, WPARAM wParam, LPARAM lParam) {
  // Kept apart from w, because several commands can destroy the window and leave w dangling.
  const HWND hwnd = w->handle;
  // The low four bits carry the sizing area or hit code, so they are cut off before comparing.
  switch (wParam & 0xFFF0) {
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MOVE:
    case SC_SIZE: {
      const WPARAM area = wParam & 0x000F;
      POINT p;
      GetCursorPos(&p);
      // From the system menu (no area given) sizing takes the bottom-right corner.
      const LRESULT hit = (wParam & 0xFFF0) == SC_MOVE  ? HTCAPTION
                          : area >= 1 && area <= 8     ? static_cast<LRESULT>(HTLEFT + area - 1)
                                                       : HTBOTTOMRIGHT;
      // A minimised or maximised window cannot be sized, but a move still goes on, which lets an
      // icon be dragged.
      if ((w->style & (WS_MAXIMIZE | WS_MINIMIZE)) && (wParam & 0xFFF0) != SC_MOVE) break;
      // The result tells a drag from a mere click; the handle is checked again afterwards because
      // the loop can outlive the window.
      const bool changed = MoveSizeLoop(w, hit, p);
      // A click on an icon that does not drag it opens its system menu.
      if (!changed && area == static_cast<WPARAM>(HTCAPTION) && IsWindow(hwnd) && IsIconic(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
      break;
    }
    case SC_MOUSEMENU: TrackMenuBarWithMouse(w, UnpackPoint(lParam)); break;
    // lParam is 0 when Alt or F10 was pressed alone and the typed letter for Alt+letter.
    case SC_KEYMENU: TrackMenuBarWithKeyboard(w, static_cast<char>(lParam)); break;
    default: break;
  }
  return 0;
}

// The caption buttons push in while the button is held over them; the
// command goes when the release comes over the same button.
bool TrackCaptionButton(Window* w, LRESULT hit) {
  const HWND hwnd = w->handle;
  // With the capture held, the release reaches this loop even when the mouse has left the window.
  SetCapture(hwnd);
  bool inside = true;
  MSG msg;
  while (GetCapture() == hwnd && GetMessage(&msg, 0, 0, 0)) {
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      // Looked up anew for every mouse message, since a message dispatched below may have
      // destroyed the window.
      Window* now = FindWindowObject(hwnd);
      if (!now) return false;
      inside = NonClientHitTest(now, msg.pt) == hit;
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      inside = false;
      break;
    }
    // Keys are swallowed while the button is held; timers, paints and the like still go to their
    // windows.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
    DispatchMessage(&msg);
  }
  // Leaves the capture alone if another window has taken it meanwhile.
  if (GetCapture() == hwnd) ReleaseCapture();
  return inside && IsWindow(hwnd);
}

LRESULT HandleNcLButtonDown(Window* w, LRESULT hit, LPARAM lParam) {
  const HWND hwnd = w->handle;
  switch (hit) {
    case HTCAPTION:
      // A maximised window is not dragged. Otherwise HTCAPTION goes along in the low bits, which
      // marks the move as a mouse drag.
      if (!(w->style & WS_MAXIMIZE)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      // HTLEFT (10) becomes area 1 and HTBOTTOMRIGHT (17) area 8, which HandleSysCommand turns
      // back into the hit code.
      SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + 1), lParam);
      break;
    case HTMINBUTTON:
      if (TrackCaptionButton(w, hit)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      break;
    case HTMAXBUTTON:
      // The window is looked up again after tracking, and its present state decides between
      // restoring and maximising.
      if (TrackCaptionButton(w, hit))
        SendMessage(hwnd, WM_SYSCOMMAND, (w = FindWindowObject(hwnd)) && (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE,
                    lParam);
      break;
    case HTSYSMENU:
    case HTMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | static_cast<WPARAM>(hit), lParam); break;
    case HTVSCROLL: TrackScrollBar(w, SB_VERT, UnpackPoint(lParam)); break;
    case HTHSCROLL: TrackScrollBar(w, SB_HORZ, UnpackPoint(lParam)); break;
    default: break;
  }
  return 0;
}

LRESULT HandleNcLButtonDblClk(Window* w, LRESULT hit, LPARAM lParam) {
  const HWND hwnd = w->handle;
  // With a maximise box a double click toggles: a maximised or minimised window is restored, a
  // normal one maximised. Without the box only a minimised window reacts to its caption.
  if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
    SendMessage(hwnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, lParam);
  else if (hit == HTSYSMENU && (w->style & WS_SYSMENU))
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
  else if (hit == HTCAPTION && (w->style & WS_MINIMIZE))
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
  return 0;
}

// A sizeable top-level window is never made smaller than its minimum
// tracking size, whoever sizes it, as when it is made or its frame dragged.
LRESULT HandleWindowPosChanging(Window* w, WINDOWPOS* pos) {
  if (!pos || (pos->flags & SWP_NOSIZE) || w->IsChild() || !(w->style & WS_THICKFRAME) ||
      (w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
    return 0;
  const SIZE limited = ApplyTrackingLimits(w, SIZE{pos->cx, pos->cy});
  // Taking the larger value applies the lower limit alone: a width of 50 with a limit of 112
  // becomes 112, while 2000 limited to 1024 stays 2000.
  pos->cx = std::max(pos->cx, limited.cx);
  pos->cy = std::max(pos->cy, limited.cy);
  return 0;
}

LRESULT HandleWindowPosChanged(Window* w, const WINDOWPOS* pos) {
  // A frame change counts too, because it can alter the client area while the window's place and
  // size stay put.
  if (pos && (!(pos->flags & SWP_NOSIZE) || !(pos->flags & SWP_NOMOVE) || (pos->flags & SWP_FRAMECHANGED)))
    SendSizeAndMove(w);
  return 0;
}

LRESULT HandleSetText(Window* w, const char* text) {
  // A null pointer clears the text.
  w->text = text ? text : "";
  // Both caption bits are required, since a window with just a border shows no title that would
  // need redrawing.
  if ((w->style & WS_CAPTION) == WS_CAPTION || (w->style & WS_MINIMIZE))
    RedrawWindow(w->handle, nullptr, 0, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  return TRUE;
}

LRESULT HandleGetText(Window* w, WPARAM size, char* buffer) {
  return static_cast<LRESULT>(CopyToBuffer(w->text, buffer, size));
}

// Alt+F4 closes; Alt alone and F10 open the menu bar; Alt+letter picks from it.
LRESULT HandleSysKey(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* top = TopLevelOf(w);
  // Commands go to the top-level window, so Alt keys work while a child has the focus.
  const HWND target = top->IsDesktop() ? w->handle : top->handle;
  // Bit 29 is set while Alt is down, which tells Alt+F4 from an F4 that arrives as a system key
  // without it.
  if (msg == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (1 << 29))) {
    // Posted, not sent, so this key message is finished before the window can be destroyed.
    PostMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  }
  const bool menuKey = wParam == VK_MENU || wParam == VK_F10;
  InputState& in = Input();
  // Remembers whether the latest system key press was a menu key. For Alt+F the F sets it to
  // false, so releasing Alt afterwards does not open the menu.
  if (msg == WM_SYSKEYDOWN) in.menuKeyPressSeen = menuKey;
  if (msg == WM_SYSKEYUP && menuKey && std::exchange(in.menuKeyPressSeen, false) && MenuKeyAlone()) {
    SendMessage(target, WM_SYSCOMMAND, SC_KEYMENU, 0);
    return 0;
  }
  // Alt+Enter and Alt+Esc are no menu letters and must not start a menu search.
  if (msg == WM_SYSCHAR && wParam != VK_RETURN && wParam != VK_ESCAPE) {
    SendMessage(target, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
  }
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hwnd);
  // A message for a window already gone is answered with 0.
  if (!w) return 0;
  switch (msg) {
    // Any other answer than nonzero would make the window's creation fail.
    case WM_NCCREATE: return TRUE;
    case WM_NCHITTEST: return NonClientHitTest(w, UnpackPoint(lParam));
    case WM_NCPAINT: DrawNonClient(w); return 0;
    case WM_NCACTIVATE: SetFrameActive(w, wParam != 0); return TRUE;
    case WM_ACTIVATE: return HandleActivate(w, wParam);
    case WM_MOUSEACTIVATE: return HandleMouseActivate(w, wParam, lParam);
    case WM_SETCURSOR: return HandleSetCursor(w, wParam, lParam);
    case WM_ERASEBKGND: return HandleEraseBackground(w, static_cast<HDC>(wParam));
    case WM_PAINT: return HandlePaint(hwnd);
    // Closing destroys by default; a window that wants to ask first has to handle WM_CLOSE itself.
    // w must not be used after this.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_SYSCOMMAND: return HandleSysCommand(w, wParam, lParam);
    case WM_NCLBUTTONDOWN: return HandleNcLButtonDown(w, static_cast<LRESULT>(wParam), lParam);
    case WM_NCLBUTTONDBLCLK: return HandleNcLButtonDblClk(w, static_cast<LRESULT>(wParam), lParam);
    case WM_WINDOWPOSCHANGING: return HandleWindowPosChanging(w, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED: return HandleWindowPosChanged(w, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_SETTEXT: return HandleSetText(w, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return HandleGetText(w, wParam, reinterpret_cast<char*>(lParam));
    // Counts bytes without the terminating zero, so a caller's buffer needs one more.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return HandleSysKey(w, msg, wParam, lParam);
    case WM_MOUSEWHEEL:
      // An unused wheel turn climbs from parent to parent until a window handles it or a top-level
      // window drops it.
      if (w->IsChild()) return SendMessage(w->parent->handle, msg, wParam, lParam);
      return 0;
    default: return 0;
  }
}

}  // namespace brevan::win
