// Keyboard input: key events to the focus window (or, with no focus, to the
// active window as system keys), typed text as cp1252 characters.
#include "platform/display/keys.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/focus.h"
#include "platform/user/input.h"
#include "platform/user/inputstate.h"

namespace brevan::win {

namespace {

LPARAM KeyData(int vk, bool wasDown, bool up, bool alt) {
  const DWORD scan = static_cast<DWORD>(vk & 0xFF);
  DWORD data = 1 | (scan << 16);
  if (alt) data |= 1u << 29;
  if (wasDown) data |= 1u << 30;
  if (up) data |= 1u << 31;
  return static_cast<LPARAM>(data);
}

}  // namespace

void RouteKeyboardEvent(const DisplayEvent& event, std::deque<MSG>& out) {
  const HWND focus = GetFocus();
  const HWND target = focus ? focus : GetActiveWindow();
  MSG msg;
  msg.time = event.time;
  msg.pt = Input().cursor;
  msg.hwnd = target;

  if (event.kind == DisplayEventKind::Text) {
    if (!target) return;
    // A character with no Windows-1252 byte cannot be typed: it is dropped.
    const std::string text = Utf8ToCp1252(event.text, 0);
    for (unsigned char c : text) {
      msg.message = WM_CHAR;
      msg.wParam = c;
      msg.lParam = 1;
      out.push_back(msg);
    }
    return;
  }

  const int vk = event.key & 0xFF;
  const bool up = event.kind == DisplayEventKind::KeyUp;
  const bool wasDown = GetKeyState(vk) < 0;
  if (vk != VK_SHIFT) SetKeyDown(VK_SHIFT, event.modifiers & ModShift);
  if (vk != VK_CONTROL) SetKeyDown(VK_CONTROL, event.modifiers & ModCtrl);
  if (vk != VK_MENU) SetKeyDown(VK_MENU, event.modifiers & ModAlt);
  SetKeyDown(vk, !up);
  InputState& in = Input();
  if (vk == VK_MENU && !up && !wasDown) in.altAlone = true;
  else if (vk == VK_F10 && up) in.altAlone = true;
  else if (!up && vk != VK_MENU) in.altAlone = false;
  if (!up) in.menuKeyPressSeen = false;
  if (!target) return;

  const bool alt = (event.modifiers & ModAlt) || (vk == VK_MENU && !up);
  const bool control = event.modifiers & ModCtrl;
  // Alt combinations and F10 are system keys, and so is every key when no
  // window has the focus (a minimised active window).
  const bool system = (alt && !control) || vk == VK_F10 || !focus || (vk == VK_MENU && up);
  msg.message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  msg.wParam = static_cast<WPARAM>(vk);
  msg.lParam = KeyData(vk, wasDown || event.repeat, up, alt);
  out.push_back(msg);
}

}  // namespace brevan::win
