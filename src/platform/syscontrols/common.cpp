// Shared behaviour of the control classes.
#include "platform/syscontrols/common.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::win {

// Gives the control classes their common behaviour: reporting to the parent, choosing colours and
// font, registering, and drawing borders and the focus rectangle. What differs between controls is
// read from the window at each call, the font from its extra bytes and the 3D look from its
// extended style. Colours are asked of the parent first, with the defaults here as the fallback.
void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
              static_cast<LPARAM>(control));
}

HBRUSH DefaultControlColors(HWND control, HDC dc, UINT kind) {
  using namespace gdi;
  if (kind == CTLCOLOR_SCROLLBAR) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_SCROLLBAR);
  }
  const bool face = kind != CTLCOLOR_EDIT && kind != CTLCOLOR_LISTBOX && Has3DLook(control);
  const int back = face ? COLOR_BTNFACE : COLOR_WINDOW;
  SetBkColor(dc, GetSysColor(back));
  SetTextColor(dc, GetSysColor(face ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
  return GetSysColorBrush(back);
}

HBRUSH ControlColors(HWND control, HDC dc, UINT kind) {
  const HWND parent = GetParent(control);
  if (parent) {
    const LRESULT brush = SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(dc), CtlColorParam(control, kind));
    // A null brush counts as no answer, and the defaults then replace any colours the parent has
    // set in the device context.
    if (brush) return static_cast<HBRUSH>(brush);
  }
  return DefaultControlColors(control, dc, kind);
}

bool Has3DLook(HWND control) { return (GetWindowLong(control, GWL_EXSTYLE) & WS_EX_CTL3D) != 0; }

void RegisterControlClass(const char* name, WNDPROC proc, UINT cursor, UINT style) {
  WNDCLASS existing;
  // The first registration of a name wins; a later one with another procedure or style changes
  // nothing.
  if (GetClassInfo(0, name, &existing)) return;
  WNDCLASS wc;
  wc.style = style;
  wc.cbWndExtra = ControlExtraBytes;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(0, cursor);
  wc.lpszClassName = name;
  RegisterClass(wc);
}

// A font of 0 puts the control back on the system font, as ControlFont reads 0 as none given.
void SetControlFont(HWND control, HFONT font) { SetWindowLong(control, ControlFontOffset, static_cast<LONG>(font)); }

HFONT ControlFont(HWND control) {
  const HFONT font = static_cast<HFONT>(GetWindowLong(control, ControlFontOffset));
  return font ? font : static_cast<HFONT>(gdi::GetStockObject(gdi::SYSTEM_FONT));
}

gdi::TEXTMETRIC ControlTextMetrics(HWND control) {
  const HDC dc = GetDC(control);
  // GetTextMetrics measures whichever font is selected, so the control's own has to go in first.
  const HGDIOBJ old = gdi::SelectObject(dc, ControlFont(control));
  gdi::TEXTMETRIC tm;
  gdi::GetTextMetrics(dc, &tm);
  gdi::SelectObject(dc, old);
  ReleaseDC(control, dc);
  return tm;
}

// Must match what DrawControlBorder draws, since layouts subtract this width without drawing.
int ControlBorderWidth(bool look3d) { return look3d ? 2 : 1; }

RECT DrawControlBorder(HDC dc, RECT rect, bool look3d) {
  if (look3d) {
    // BF_ADJUST makes DrawEdge shrink the rectangle itself; FrameRect does not, so the other
    // branch does it by hand.
    gdi::DrawEdge(dc, &rect, gdi::EDGE_SUNKEN, gdi::BF_RECT | gdi::BF_ADJUST);
  } else {
    gdi::FrameRect(dc, &rect, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
    rect = RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  }
  return rect;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  if (!rect || rect->IsEmpty()) return FALSE;
  // White dots on black, so that inverting through them leaves every other
  // pixel as it was; the dots keep to the surface, so the edges meet in step.
  uint32_t dots[64];
  for (int i = 0; i < 64; ++i) dots[i] = (i / 8 + i % 8) % 2 ? 0 : 0xFFFFFF;
  const HBITMAP pattern = gdi::CreateBitmap(8, 8, 1, 32, dots);
  const HBRUSH brush = gdi::CreatePatternBrush(pattern);
  const HGDIOBJ old = gdi::SelectObject(dc, brush);
  const RECT& r = *rect;
  gdi::PatBlt(dc, r.left, r.top, r.Width(), 1, gdi::PATINVERT);
  if (r.Height() > 1) gdi::PatBlt(dc, r.left, r.bottom - 1, r.Width(), 1, gdi::PATINVERT);
  // The sides leave out the rows already done, as inverting a corner twice would undo it. A
  // rectangle 10 wide and 5 high gets two rows of 10 and two sides of 3.
  if (r.Height() > 2) {
    gdi::PatBlt(dc, r.left, r.top + 1, 1, r.Height() - 2, gdi::PATINVERT);
    if (r.Width() > 1) gdi::PatBlt(dc, r.right - 1, r.top + 1, 1, r.Height() - 2, gdi::PATINVERT);
  }
  // The brush must be out of the device context before it is deleted.
  gdi::SelectObject(dc, old);
  gdi::DeleteObject(brush);
  gdi::DeleteObject(pattern);
  return TRUE;
}

}  // namespace brevan::win
