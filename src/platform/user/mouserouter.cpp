// The mouse router: capture -> hit test -> activate -> cursor -> deliver,
// in that order and only here.
#include "platform/display/keys.h"
#include "platform/gdi/syscolors.h"
#include "platform/user/focus.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/inputstate.h"
#include "platform/user/pointparam.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// Turns one raw mouse event into at most one window message. Route first records pointer, buttons
// and modifier keys, which happens even if no message results, then runs the steps in order; a
// step that answers false swallows the event. Later steps depend on target_, hit_ and captured_ as
// the earlier ones left them. Wheel events leave the chain and go to the focus window. A window
// may be destroyed while it handles a message sent on the way, so handles are kept and checked
// again.
LPARAM HitAndMessage(LRESULT hit, UINT message) {
  return MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message));
}

}  // namespace

void MouseRouter::TakePointerAndKeys(const DisplayEvent& event) {
  InputState& in = Input();
  switch (event.kind) {
    case DisplayEventKind::MouseDown: action_ = Action::Down; break;
    case DisplayEventKind::MouseUp: action_ = Action::Up; break;
    case DisplayEventKind::MouseWheel: action_ = Action::Wheel; break;
    default: action_ = Action::Move; break;
  }
  button_ = event.button;
  // Swapped before the message numbers are chosen, so messages, key state and double clicks all go
  // by the same button.
  if (in.buttonsSwapped && (button_ == ButtonLeft || button_ == ButtonRight))
    button_ = button_ == ButtonLeft ? ButtonRight : ButtonLeft;
  switch (button_) {
    case ButtonRight: buttons_ = {WM_RBUTTONDOWN, WM_RBUTTONUP, VK_RBUTTON}; break;
    case ButtonMiddle: buttons_ = {WM_MBUTTONDOWN, WM_MBUTTONUP, VK_MBUTTON}; break;
    default: buttons_ = {WM_LBUTTONDOWN, WM_LBUTTONUP, VK_LBUTTON}; break;
  }
  SetKeyDown(VK_SHIFT, event.modifiers & ModShift);
  SetKeyDown(VK_CONTROL, event.modifiers & ModCtrl);
  SetKeyDown(VK_MENU, event.modifiers & ModAlt);
  if (action_ == Action::Down) {
    SetKeyDown(buttons_.vk, true);
    in.altAlone = false;
  }
  if (action_ == Action::Up) SetKeyDown(buttons_.vk, false);
  pt_ = ClampToClip(event.pos);
  in.cursor = pt_;
  time_ = event.time;
  wheelDelta_ = event.wheelDelta;
  message_ = action_ == Action::Down ? buttons_.down : action_ == Action::Up ? buttons_.up : WM_MOUSEMOVE;
}

// A window with the capture gets the event as a client message wherever the pointer is; the hit
// test, activation and cursor steps then pass straight through.
bool MouseRouter::Capture() {
  target_ = GetCapture();
  captured_ = target_ != 0;
  hit_ = HTCLIENT;
  return true;
}

bool MouseRouter::HitTest() {
  if (captured_) return true;
  const HWND under = WindowFromPoint(pt_);
  Window* w = under ? FindWindowObject(under) : DesktopWindow();
  if (!w) return false;
  target_ = w->handle;
  // A disabled window is not asked. HTERROR stands for it, which makes Activate beep on a press
  // and Deliver drop the event.
  hit_ = (w->style & WS_DISABLED) ? HTERROR : SendTo(w, WM_NCHITTEST, 0, PackPoint(pt_));
  return IsWindow(target_);
}

bool MouseRouter::Activate() {
  if (action_ != Action::Down || captured_) return true;
  Window* w = FindWindowObject(target_);
  if (!w) return false;
  Window* top = TopLevelOf(w);
  if (hit_ == HTERROR) {
    // A window a modal box disables sends the click on to the box.
    MessageBeep(0);
    const HWND topHandle = top->handle;
    SendTo(w, WM_SETCURSOR, target_, HitAndMessage(hit_, message_));
    // The window may have gone while it handled WM_SETCURSOR, so top is looked up again from the
    // saved handle before it is compared with owners.
    if (!(top = FindWindowObject(topHandle))) return false;
    for (Window* other : DesktopWindow()->children)
      if (other->owner == top && other->IsVisible() && !(other->style & WS_DISABLED)) {
        SetActiveWindow(other->handle);
        break;
      }
    return false;
  }
  if (top->IsDesktop() || top->handle == GetActiveWindow()) return true;
  const HWND topHandle = top->handle;
  const LRESULT answer = SendTo(w, WM_MOUSEACTIVATE, topHandle, HitAndMessage(hit_, message_));
  if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && IsWindow(topHandle)) SetActiveWindow(topHandle);
  // The two answers ending in EAT swallow the click, whether or not the window was activated;
  // MA_NOACTIVATE leaves the window inactive but still lets the click through.
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT && IsWindow(target_);
}

bool MouseRouter::SetCursorShape() {
  if (captured_) return true;
  Window* w = FindWindowObject(target_);
  if (!w) return false;
  SendTo(w, WM_SETCURSOR, target_, HitAndMessage(hit_, message_));
  return IsWindow(target_);
}

bool MouseRouter::Deliver(MSG& out) {
  Window* w = FindWindowObject(target_);
  if (!w || hit_ == HTERROR || hit_ == HTNOWHERE || w->IsDesktop()) return false;
  const bool client = hit_ == HTCLIENT;
  UINT message = message_;
  if (action_ == Action::Down) {
    InputState& in = Input();
    in.doubleClick.cx = gdi::GetSystemMetrics(gdi::SM_CXDOUBLECLK);
    in.doubleClick.cy = gdi::GetSystemMetrics(gdi::SM_CYDOUBLECLK);
    // The frame always takes double clicks; a client area only when its class asks.
    const bool wantsDouble = !client || (w->wndClass->style & CS_DBLCLKS);
    // Press stands first so that it sees each press, even for a window that wants no double
    // clicks. Adding 2 turns a down message into its double click: WM_LBUTTONDOWN $201 becomes
    // WM_LBUTTONDBLCLK $203.
    if (in.doubleClick.Press(target_, button_, pt_, time_, !client) && wantsDouble) message += 2;
  }
  out = MSG{};
  out.hwnd = target_;
  out.time = time_;
  out.pt = pt_;
  if (client) {
    const POINT origin = ClientOrigin(w);
    out.message = message;
    out.wParam = MouseKeyFlags();
    out.lParam = PackPoint(POINT{pt_.x - origin.x, pt_.y - origin.y});
  } else {
    // The non-client messages follow the same order as the client ones, so a shift is enough: $201
    // - $200 + $A0 gives $A1, WM_NCLBUTTONDOWN. They carry the hit code and screen coordinates.
    out.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    out.wParam = static_cast<WPARAM>(hit_);
    out.lParam = PackPoint(pt_);
  }
  return true;
}

// The wheel turns what has the keyboard.
bool MouseRouter::DeliverWheel(MSG& out) {
  const HWND focus = GetFocus();
  const HWND target = focus ? focus : GetActiveWindow();
  if (!target) return false;
  out = MSG{};
  out.hwnd = target;
  out.message = WM_MOUSEWHEEL;
  out.time = time_;
  out.pt = pt_;
  // The cast to WORD keeps the sign of the delta inside the high word: -120 becomes $FF88 and
  // leaves the key flags alone.
  out.wParam = MAKELONG(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(wheelDelta_));
  out.lParam = PackPoint(pt_);
  return true;
}

bool MouseRouter::Route(const DisplayEvent& event, MSG& out) {
  TakePointerAndKeys(event);
  if (action_ == Action::Wheel) return DeliverWheel(out);
  return Capture() && HitTest() && Activate() && SetCursorShape() && Deliver(out);
}

}  // namespace brevan::win
