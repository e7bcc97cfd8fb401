/*
 * Gives names and types to the values packed into a window message's two parameters. The views
 * share the four fields of TMessage and work each value out when asked, so they hold nothing of
 * their own and a change to WParam or LParam shows at once. The message numbers below stand in two
 * ranges, one counted up from CM_BASE and one made by adding CN_BASE to a system number, and the
 * offsets used from CM_BASE end well short of CN_BASE.
 */
#pragma once
// Message records of the class library: the window system's (message,
// wParam, lParam) with a result, the typed views a handler receives, and
// the library's own component and notification messages.
#include <cstdint>

#include "platform/rtl/wintypes.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/constants.h"
#include "platform/user/geometry.h"

namespace brevan {

// Keep all state in these four fields: a data member added to a view would be lost when the view
// is copied back to the message.
struct TMessage {
  win::UINT Msg = 0;
  win::WPARAM WParam = 0;
  win::LPARAM LParam = 0;
  win::LRESULT Result = 0;
};

// Typed views. Each adds only accessors, so a handler's view is copied from
// the message and back again around the call.
struct TWMMouse : TMessage {
  // Bit flags for the mouse buttons and the Shift and Ctrl keys held down during the event.
  win::WPARAM Keys() const { return WParam; }
  // The halves are signed, since a captured mouse can be left of or above the client area. LParam
  // 0x0010FFFE gives X = -2 and Y = 16; without the int16_t cast X would read 65534.
  int XPos() const { return static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(LParam))); }
  int YPos() const { return static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(LParam))); }
  win::POINT Pos() const { return {XPos(), YPos()}; }
};
struct TWMKey : TMessage {
  win::WORD CharCode() const { return static_cast<win::WORD>(WParam); }
  // Replaces the whole of WParam. The new code reaches later handling only when the view is copied
  // back to the message.
  void SetCharCode(win::WORD code) { WParam = code; }
  // Holds the repeat count in the low 16 bits, with the scan code and the key state flags above
  // it.
  win::LPARAM KeyData() const { return LParam; }
};
struct TWMCommand : TMessage {
  win::WORD ItemID() const { return win::LOWORD(WParam); }
  // For a message without a control this is 0 from a menu and 1 from an accelerator; Ctl is then
  // null.
  win::WORD NotifyCode() const { return win::HIWORD(WParam); }
  win::HWND Ctl() const { return static_cast<win::HWND>(LParam); }
};
struct TWMScroll : TMessage {
  win::WORD ScrollCode() const { return win::LOWORD(WParam); }
  // Only 16 bits travel in the message, so positions outside -32768 to 32767 do not come through
  // whole.
  int Pos() const { return static_cast<int16_t>(win::HIWORD(WParam)); }
  win::HWND ScrollBar() const { return static_cast<win::HWND>(LParam); }
};
struct TWMSize : TMessage {
  win::WPARAM SizeType() const { return WParam; }
  // Sizes are never negative, so unlike positions the halves stay unsigned and reach 65535.
  int Width() const { return win::LOWORD(static_cast<uintptr_t>(LParam)); }
  int Height() const { return win::HIWORD(static_cast<uintptr_t>(LParam)); }
};
struct TWMMove : TMessage {
  int XPos() const { return static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(LParam))); }
  int YPos() const { return static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(LParam))); }
};
struct TWMPaint : TMessage {
  win::HDC DC() const { return static_cast<win::HDC>(WParam); }
};
struct TWMEraseBkgnd : TMessage {
  win::HDC DC() const { return static_cast<win::HDC>(WParam); }
};
struct TWMSetFocus : TMessage {
  win::HWND FocusedWnd() const { return static_cast<win::HWND>(WParam); }
};
using TWMKillFocus = TWMSetFocus;
struct TWMActivate : TMessage {
  win::WORD Active() const { return win::LOWORD(WParam); }
  // The high word is a plain nonzero flag, independent of the activation state in the low word.
  bool Minimized() const { return win::HIWORD(WParam) != 0; }
};
struct TWMSysCommand : TMessage {
  // The system uses the low four bits itself, so mask with 0xFFF0 before comparing with a command
  // constant.
  win::WPARAM CmdType() const { return WParam; }
};
struct TWMNCHitTest : TMessage {
  // These are screen coordinates, not client ones, and are negative on a monitor left of or above
  // the primary.
  int XPos() const { return static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(LParam))); }
  int YPos() const { return static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(LParam))); }
};
struct TWMSetCursor : TMessage {
  win::HWND CursorWnd() const { return static_cast<win::HWND>(WParam); }
  // Signed because some hit codes are negative, such as HTTRANSPARENT, which is -1.
  int HitTest() const { return static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(LParam))); }
};
struct TWMCtlColor : TMessage {
  win::HDC ChildDC() const { return static_cast<win::HDC>(WParam); }
  // The window and the kind of control are both taken from LParam by helpers, so handlers should
  // not cast LParam themselves.
  win::HWND ChildWnd() const { return win::CtlColorWindow(LParam); }
  win::UINT CtlType() const { return win::CtlColorKind(LParam); }
};
struct TWMDrawItem : TMessage {
  // The structure belongs to the sender and is good only while the message is being handled; do
  // not keep the pointer.
  win::DRAWITEMSTRUCT* DrawItemStruct() const { return reinterpret_cast<win::DRAWITEMSTRUCT*>(LParam); }
};
struct TWMMeasureItem : TMessage {
  win::MEASUREITEMSTRUCT* MeasureItemStruct() const {
    return reinterpret_cast<win::MEASUREITEMSTRUCT*>(LParam);
  }
};
struct TWMGetMinMaxInfo : TMessage {
  // Copying the view copies only the pointer, so limits written through it reach the sender
  // directly.
  win::MINMAXINFO* MinMaxInfo() const { return reinterpret_cast<win::MINMAXINFO*>(LParam); }
};

// The class library's messages to its components.
constexpr win::UINT CM_BASE = 0xB000;
constexpr win::UINT CM_ACTIVATE = CM_BASE + 0;
constexpr win::UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr win::UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr win::UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr win::UINT CM_CANCELMODE = CM_BASE + 4;
constexpr win::UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr win::UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr win::UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr win::UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr win::UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr win::UINT CM_HITTEST = CM_BASE + 10;
constexpr win::UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr win::UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr win::UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr win::UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr win::UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr win::UINT CM_CTL3DCHANGED = CM_BASE + 16;
constexpr win::UINT CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr win::UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr win::UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr win::UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr win::UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr win::UINT CM_APPKEYDOWN = CM_BASE + 22;
constexpr win::UINT CM_APPSYSCOMMAND = CM_BASE + 23;
constexpr win::UINT CM_BUTTONPRESSED = CM_BASE + 24;
constexpr win::UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr win::UINT CM_ENTER = CM_BASE + 26;
constexpr win::UINT CM_EXIT = CM_BASE + 27;
constexpr win::UINT CM_DESIGNHITTEST = CM_BASE + 28;
constexpr win::UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr win::UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr win::UINT CM_INVOKEHELP = CM_BASE + 31;
// The offsets have gaps, here from 31 to 33. Give a new message a number of its own and leave the
// others as they are.
constexpr win::UINT CM_RELEASE = CM_BASE + 33;
constexpr win::UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr win::UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr win::UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr win::UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr win::UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr win::UINT CM_CHILDKEY = CM_BASE + 46;
constexpr win::UINT CM_HINTSHOW = CM_BASE + 48;
constexpr win::UINT CM_CAPTIONCHANGED = CM_BASE + 60;

// Notifications a parent hands back to the child they came from:
// CN_BASE + the window system's message number.
constexpr win::UINT CN_BASE = 0xBC00;
constexpr win::UINT CN_CTLCOLOR = CN_BASE + win::WM_CTLCOLOR;
constexpr win::UINT CN_DRAWITEM = CN_BASE + win::WM_DRAWITEM;
constexpr win::UINT CN_MEASUREITEM = CN_BASE + win::WM_MEASUREITEM;
constexpr win::UINT CN_DELETEITEM = CN_BASE + win::WM_DELETEITEM;
constexpr win::UINT CN_COMPAREITEM = CN_BASE + win::WM_COMPAREITEM;
constexpr win::UINT CN_VKEYTOITEM = CN_BASE + win::WM_VKEYTOITEM;
constexpr win::UINT CN_CHARTOITEM = CN_BASE + win::WM_CHARTOITEM;
// With WM_COMMAND at 0x0111 this is 0xBD11; subtracting CN_BASE gives the system message back.
constexpr win::UINT CN_COMMAND = CN_BASE + win::WM_COMMAND;
constexpr win::UINT CN_HSCROLL = CN_BASE + win::WM_HSCROLL;
constexpr win::UINT CN_VSCROLL = CN_BASE + win::WM_VSCROLL;
constexpr win::UINT CN_KEYDOWN = CN_BASE + win::WM_KEYDOWN;
constexpr win::UINT CN_KEYUP = CN_BASE + win::WM_KEYUP;
constexpr win::UINT CN_CHAR = CN_BASE + win::WM_CHAR;
constexpr win::UINT CN_SYSKEYDOWN = CN_BASE + win::WM_SYSKEYDOWN;
constexpr win::UINT CN_SYSCHAR = CN_BASE + win::WM_SYSCHAR;

}  // namespace brevan
