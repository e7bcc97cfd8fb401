#pragma once
// What every control class does the same way: telling its parent, asking
// the parent for its colours, its font, its border in either look.
#include <string_view>

#include "platform/gdi/text.h"
#include "platform/rtl/wintypes.h"
#include "platform/user/constants.h"
#include "platform/user/window.h"

namespace brevan::win {

// WM_COMMAND to the parent with the control's identifier, the code and the
// control's handle; nothing when the control has no parent.
void NotifyParent(HWND control, WORD code);

// Sends WM_CTLCOLOR to the parent, which sets the device context's text and
// background colours and answers the background brush; a parent that does
// not answer gets the classic defaults for the kind (DefaultControlColors).
HBRUSH ControlColors(HWND control, HDC dc, UINT kind);
// Window text on the window colour for edits and lists; button text on the
// button face for buttons, statics, dialogs and message boxes in the 3D
// look, on the window colour otherwise; scroll bars on the scroll-bar colour.
HBRUSH DefaultControlColors(HWND control, HDC dc, UINT kind);

// The grey three-dimensional look was asked for (WS_EX_CTL3D).
bool Has3DLook(HWND control);

// Every control class has ControlExtraBytes of window extra bytes: its
// state object's pointer at ControlStateOffset, its font at ControlFontOffset.
constexpr int ControlStateOffset = 0;
constexpr int ControlFontOffset = 8;
constexpr int ControlExtraBytes = 12;

// Registers a control class unless it is already there: the control extra
// bytes, the procedure, the cursor shown over it and the class styles.
void RegisterControlClass(const char* name, WNDPROC proc, UINT cursor = IDC_ARROW, UINT style = CS_DBLCLKS);

// The font a control draws with: the one given by WM_SETFONT, or the system
// font.
void SetControlFont(HWND control, HFONT font);
HFONT ControlFont(HWND control);
// The metrics of that font, as the control's own device context reports them.
gdi::TEXTMETRIC ControlTextMetrics(HWND control);

// A bordered edit or list box: a sunken two-pixel edge in the 3D look, a
// one-pixel window-frame line otherwise. Answers the rectangle inside it.
RECT DrawControlBorder(HDC dc, RECT rect, bool look3d);
int ControlBorderWidth(bool look3d);

// The dotted focus rectangle, drawn by inverting every other pixel, so that
// drawing it again takes it away.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

}  // namespace brevan::win
