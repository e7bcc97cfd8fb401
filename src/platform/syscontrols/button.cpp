// The "BUTTON" control class: push buttons, check boxes, radio buttons,
// group boxes and owner-drawn buttons, pressed by the mouse or by Space.
#include "platform/syscontrols/button.h"

#include "platform/display/keys.h"
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/dialogmanager.h"
#include "platform/user/pointparam.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Handles a button's whole life from one window procedure, with the types told apart by style
// bits. ButtonProc creates a ButtonState at WM_NCCREATE, keeps its pointer in the window at
// ControlStateOffset and deletes it at WM_NCDESTROY; the handlers in between work on that state.
// Mouse and Space presses both show through SetPushed and end in Click, which changes the check by
// sending BM_SETCHECK and then notifies the parent. State changes only invalidate the window;
// PaintButton draws the result when WM_PAINT arrives.
ButtonState* StateOf(HWND hwnd) { return reinterpret_cast<ButtonState*>(GetWindowLongPtr(hwnd, ControlStateOffset)); }

bool IsCheckType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
         type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
bool IsThreeState(DWORD type) { return type == BS_3STATE || type == BS_AUTO3STATE; }
// These tell their parent of a double click; the others take it as a second press.
bool NotifiesDoubleClick(DWORD type) {
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Mouse moves and key repeats call this over and over, so it asks for a repaint only when the look
// changes.
void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Redraw(hwnd);
}

void SetCheck(HWND hwnd, ButtonState& s, WPARAM check) {
  const DWORD type = ButtonType(hwnd);
  if (!IsCheckType(type)) return;
  // Values out of range count as checked, and so does the third state on a two-state type: 7
  // becomes BST_CHECKED on each check type, while 2 stays 2 only on BS_3STATE and BS_AUTO3STATE.
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (check == BST_INDETERMINATE && !IsThreeState(type)) check = BST_CHECKED;
  if (s.check == check) return;
  s.check = check;
  Redraw(hwnd);
}

// An automatic radio button checked by the user unchecks the other
// automatic radio buttons of its group.
void CheckInGroup(HWND hwnd) {
  // The others are cleared before this one is set, so the change does not pass through a moment
  // with both the old and the new button checked.
  for (HWND other : GroupOf(hwnd))
    if (other != hwnd && IsOfClass(other, ButtonClassName) && ButtonType(other) == BS_AUTORADIOBUTTON)
      SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

// A completed press: the automatic kinds change their check first, then
// the parent hears of the click.
void Click(HWND hwnd) {
  ButtonState* s = StateOf(hwnd);
  if (!s) return;
  switch (ButtonType(hwnd)) {
    case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, s->check ? BST_UNCHECKED : BST_CHECKED, 0); break;
    // Steps through 0, 1, 2 and back to 0: from BST_INDETERMINATE, (2 + 1) % 3 gives
    // BST_UNCHECKED.
    case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON: CheckInGroup(hwnd); break;
    default: break;
  }
  NotifyParent(hwnd, BN_CLICKED);
}

// Ends a mouse press without clicking; the caller decides whether a click follows. A capture that
// has passed to another window is left alone.
void EndTracking(HWND hwnd, ButtonState& s) {
  s.tracking = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  SetPushed(hwnd, s, false);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  return client.Contains(UnpackPoint(lParam));
}

LRESULT DialogCode(DWORD type) {
  switch (type) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT HandleMouse(HWND hwnd, ButtonState& s, UINT msg, LPARAM lParam) {
  const DWORD type = ButtonType(hwnd);
  if (type == BS_GROUPBOX) return 0;
  switch (msg) {
    case WM_LBUTTONDBLCLK:
      if (NotifiesDoubleClick(type)) {
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      // For the remaining types the second press of a fast pair is a press of its own. The types
      // that returned above did not set tracking, so the release that follows clicks nothing.
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // With the capture, moves and the release arrive even from outside the button, so it can pop
      // up and go down again as the pointer crosses its edge.
      SetCapture(hwnd);
      s.tracking = true;
      SetPushed(hwnd, s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s.tracking) SetPushed(hwnd, s, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (!s.tracking) return 0;
      {
        // Releasing outside the button does not click it.
        const bool inside = Inside(hwnd, lParam);
        // Tracking ends before the click is announced, so the parent's handler finds the button up
        // and the capture released.
        EndTracking(hwnd, s);
        if (inside) Click(hwnd);
      }
      return 0;
    default: return 0;
  }
}

void Paint(HWND hwnd, const ButtonState& s) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  PaintButton(hwnd, dc, s);
  EndPaint(hwnd, &ps);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) SetWindowLongPtr(hwnd, ControlStateOffset, reinterpret_cast<LPARAM>(new ButtonState));
  ButtonState* s = StateOf(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      // Cleared before the delete, so that StateOf gives null for a later message instead of a
      // freed pointer.
      SetWindowLongPtr(hwnd, ControlStateOffset, 0);
      delete s;
      return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DialogCode(ButtonType(hwnd));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return HandleMouse(hwnd, *s, msg, lParam);
    case WM_KEYDOWN:
      // Space does nothing during a mouse press. spaceDown notes that the key went down here, so a
      // key-up whose key-down went to another window does not click.
      if (wParam == VK_SPACE && !s->tracking && ButtonType(hwnd) != BS_GROUPBOX) {
        s->spaceDown = true;
        SetPushed(hwnd, *s, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(hwnd, *s, false);
        Click(hwnd);
      }
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(hwnd);
      return 0;
    // Losing the focus drops a press without a click, since the later Space release finds
    // spaceDown false. The last Redraw is needed because SetPushed does nothing on an unpressed
    // button, yet the focus rectangle must go.
    case WM_KILLFOCUS:
      s->focused = false;
      s->spaceDown = false;
      if (s->tracking) EndTracking(hwnd, *s);
      SetPushed(hwnd, *s, false);
      Redraw(hwnd);
      return 0;
    case WM_CANCELMODE:
      if (s->tracking) EndTracking(hwnd, *s);
      return 0;
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_SETTEXT: {
      const LRESULT done = DefWindowProc(hwnd, msg, wParam, lParam);
      Redraw(hwnd);
      return done;
    }
    case WM_SETFONT:
      SetControlFont(hwnd, static_cast<HFONT>(wParam));
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return static_cast<LRESULT>(GetWindowLong(hwnd, ControlFontOffset));
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK: SetCheck(hwnd, *s, wParam); return 0;
    case BM_GETSTATE:
      // The check takes the low two bits and the flags lie above it: checked, pushed and focused
      // gives 1 | 4 | 8 = 13.
      return static_cast<LRESULT>(s->check) | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, *s, wParam != 0); return 0;
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
      // Only the type bits are replaced; style bits such as BS_LEFTTEXT and WS_VISIBLE stay as
      // they were.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
      if (lParam) Redraw(hwnd);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd) && ButtonType(hwnd) != BS_GROUPBOX) Click(hwnd);
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Read from the live style on each call, so a type set by BM_SETSTYLE counts from the next message
// on.
DWORD ButtonType(HWND button) { return static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & BS_TYPEMASK; }

void RegisterButtonClass() { RegisterControlClass(ButtonClassName, ButtonProc); }

}  // namespace brevan::win
