// The mouse router: capture -> hit test -> activate -> cursor -> deliver,
// in that order and only here.
#include "platform/display/keys.h"
#include "platform/gdi/syscolors.h"
#include "platform/user/focus.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/inputstate.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

enum class MouseAction { Move, Down, Up, Wheel };

struct ButtonMessages {
  UINT down, up, keyFlag;
  int vk;
};

ButtonMessages ButtonOf(int button) {
  switch (button) {
    case ButtonRight: return {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, VK_RBUTTON};
    case ButtonMiddle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, VK_MBUTTON};
    default: return {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, VK_LBUTTON};
  }
}

MouseAction ActionOf(DisplayEventKind kind) {
  switch (kind) {
    case DisplayEventKind::MouseDown: return MouseAction::Down;
    case DisplayEventKind::MouseUp: return MouseAction::Up;
    case DisplayEventKind::MouseWheel: return MouseAction::Wheel;
    default: return MouseAction::Move;
  }
}

void TakeModifiers(uint8_t modifiers) {
  SetKeyDown(VK_SHIFT, modifiers & ModShift);
  SetKeyDown(VK_CONTROL, modifiers & ModCtrl);
  SetKeyDown(VK_MENU, modifiers & ModAlt);
}

// The client message for the action; the non-client one is the client
// message's offset from WM_MOUSEMOVE added to WM_NCMOUSEMOVE.
UINT ClientMessage(MouseAction action, const ButtonMessages& b) {
  switch (action) {
    case MouseAction::Down: return b.down;
    case MouseAction::Up: return b.up;
    default: return WM_MOUSEMOVE;
  }
}

LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// A press on a window of an inactive top-level window activates it unless
// the window answers WM_MOUSEACTIVATE otherwise. True when the press is eaten.
bool ActivateOnPress(Window* target, LRESULT hit, UINT message) {
  Window* top = TopLevelOf(target);
  if (top->IsDesktop() || top->handle == GetActiveWindow()) return false;
  const LRESULT answer =
      SendTo(target, WM_MOUSEACTIVATE, top->handle, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
    if (IsWindow(top->handle)) SetActiveWindow(top->handle);
  }
  return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

}  // namespace

bool RouteMouseEvent(const DisplayEvent& event, MSG& out) {
  InputState& in = Input();
  const MouseAction action = ActionOf(event.kind);
  int button = event.button;
  if (in.buttonsSwapped && (button == ButtonLeft || button == ButtonRight))
    button = button == ButtonLeft ? ButtonRight : ButtonLeft;
  const ButtonMessages buttons = ButtonOf(button);
  TakeModifiers(event.modifiers);
  if (action == MouseAction::Down) SetKeyDown(buttons.vk, true);
  if (action == MouseAction::Up) SetKeyDown(buttons.vk, false);
  const POINT pt = ClampToClip(event.pos);
  in.cursor = pt;

  out = MSG{};
  out.time = event.time;
  out.pt = pt;

  if (action == MouseAction::Wheel) {
    const HWND focus = GetFocus();
    const HWND target = focus ? focus : GetActiveWindow();
    if (!target) return false;
    out.hwnd = target;
    out.message = WM_MOUSEWHEEL;
    out.wParam = MAKELONG(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(event.wheelDelta));
    out.lParam = PackPoint(pt);
    return true;
  }

  // 1. Capture: everything goes to the holder, in its client coordinates.
  Window* target = nullptr;
  LRESULT hit = HTCLIENT;
  const HWND capture = GetCapture();
  if (capture) {
    target = FindWindowObject(capture);
  } else {
    // 2. Hit test.
    const HWND under = WindowFromPoint(pt);
    target = under ? FindWindowObject(under) : DesktopWindow();
    if (!target) return false;
    const HWND hwnd = target->handle;
    hit = (target->style & WS_DISABLED) ? HTERROR : SendTo(target, WM_NCHITTEST, 0, PackPoint(pt));
    if (!(target = FindWindowObject(hwnd))) return false;
  }
  const HWND hwnd = target->handle;
  UINT message = ClientMessage(action, buttons);

  // 3. Activation, on a press.
  if (action == MouseAction::Down && !capture) {
    if (hit == HTERROR) {
      MessageBeep(0);
      SendTo(target, WM_SETCURSOR, hwnd, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
      return false;
    }
    if (ActivateOnPress(target, hit, message)) return false;
    if (!(target = FindWindowObject(hwnd))) return false;
  }

  // 4. Cursor.
  if (!capture) {
    SendTo(target, WM_SETCURSOR, hwnd, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    if (!(target = FindWindowObject(hwnd))) return false;
  }
  if (hit == HTERROR || hit == HTNOWHERE || target->IsDesktop()) return false;

  // 5. Deliver, as a double click when the press makes one.
  const bool client = hit == HTCLIENT;
  if (action == MouseAction::Down) {
    const bool wantsDouble = !client || (target->wndClass->style & CS_DBLCLKS);
    in.doubleClick.cx = gdi::GetSystemMetrics(gdi::SM_CXDOUBLECLK);
    in.doubleClick.cy = gdi::GetSystemMetrics(gdi::SM_CYDOUBLECLK);
    if (in.doubleClick.Press(hwnd, button, pt, event.time, !client) && wantsDouble) message += 2;
  }
  out.hwnd = hwnd;
  if (client) {
    const POINT origin = ClientOrigin(target);
    out.message = message;
    out.wParam = MouseKeyFlags();
    out.lParam = PackPoint(POINT{pt.x - origin.x, pt.y - origin.y});
  } else {
    out.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    out.wParam = static_cast<WPARAM>(hit);
    out.lParam = PackPoint(pt);
  }
  return true;
}

}  // namespace brevan::win
