// The "STATIC" control class: text, icons, and black, grey or white
// rectangles and frames.
#include "platform/gdi/draw.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// The type is a number in the masked bits of the style, so it is compared with == after masking;
// SS_NOPREFIX is a separate flag.
DWORD StaticType(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

// A static's only state is its icon, kept where the other classes keep theirs.
HICON IconOf(HWND hwnd) { return static_cast<HICON>(GetWindowLongPtr(hwnd, ControlStateOffset)); }

// Black is the window frame's colour, white the window's; grey is the
// desktop's in the plain look and the button shadow in the 3D look.
int ShapeColor(HWND hwnd, DWORD type) {
  switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return gdi::COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return Has3DLook(hwnd) ? gdi::COLOR_BTNSHADOW : gdi::COLOR_BACKGROUND;
    // Only the two white kinds get here, since Paint asks for a colour just for its six rectangle
    // and frame types.
    default: return gdi::COLOR_WINDOW;
  }
}

// Only SS_SIMPLE and SS_LEFTNOWORDWRAP keep a long line whole: simple text is a single line
// without tab expansion, while the other still breaks at newlines.
UINT TextFormat(DWORD style) {
  const UINT prefix = (style & SS_NOPREFIX) ? UINT{gdi::DT_NOPREFIX} : 0u;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: return gdi::DT_CENTER | gdi::DT_WORDBREAK | gdi::DT_EXPANDTABS | prefix;
    case SS_RIGHT: return gdi::DT_RIGHT | gdi::DT_WORDBREAK | gdi::DT_EXPANDTABS | prefix;
    case SS_SIMPLE: return gdi::DT_LEFT | gdi::DT_SINGLELINE | prefix;
    case SS_LEFTNOWORDWRAP: return gdi::DT_LEFT | gdi::DT_EXPANDTABS | prefix;
    default: return gdi::DT_LEFT | gdi::DT_WORDBREAK | gdi::DT_EXPANDTABS | prefix;
  }
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD type = style & SS_TYPEMASK;
  switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    // The rectangles fill the whole client area; the frames below draw just its edge and leave the
    // inside as it was.
    case SS_WHITERECT: gdi::FillRect(dc, &r, gdi::GetSysColorBrush(ShapeColor(hwnd, type))); break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: gdi::FrameRect(dc, &r, gdi::GetSysColorBrush(ShapeColor(hwnd, type))); break;
    case SS_ICON: {
      const HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_STATIC);
      gdi::FillRect(dc, &r, background);
      // The background is filled first even without an icon, so a control whose icon was taken
      // away comes out blank.
      if (const HICON icon = IconOf(hwnd)) gdi::DrawIcon(dc, 0, 0, icon);
      break;
    }
    default: {
      // The DC gets a font, a background mode and perhaps a text colour below; saving it lets
      // RestoreDC undo them all before EndPaint.
      const int saved = gdi::SaveDC(dc);
      gdi::SelectObject(dc, ControlFont(hwnd));
      // Asked before the grey is chosen below, so a disabled control's grey replaces any text
      // colour set here.
      const HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_STATIC);
      gdi::FillRect(dc, &r, background);
      gdi::SetBkMode(dc, gdi::TRANSPARENT);
      // Simple text is never greyed.
      if (!IsWindowEnabled(hwnd) && type != SS_SIMPLE) gdi::SetTextColor(dc, gdi::GetSysColor(gdi::COLOR_GRAYTEXT));
      gdi::DrawText(dc, GetWindowText(hwnd), &r, TextFormat(style));
      gdi::RestoreDC(dc, saved);
      break;
    }
  }
  EndPaint(hwnd, &ps);
}

// Stores the new icon, fits the control to it and hands back the old one, which is not destroyed
// here. With icon 0 the size stays and the old picture is cleared by the repaint.
HICON SetIcon(HWND hwnd, HICON icon) {
  const HICON old = IconOf(hwnd);
  SetWindowLongPtr(hwnd, ControlStateOffset, static_cast<LPARAM>(icon));
  // The control takes the icon's size; a handle that is no icon leaves it as it is.
  if (const SIZE size = icon ? gdi::GetIconSize(icon) : SIZE{0, 0}; size.cx > 0 && size.cy > 0)
    SetWindowPos(hwnd, 0, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Needed even when the size did not change, as a new icon of equal size would otherwise not
  // show.
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    // Claims the erasing as done, because Paint fills the background itself and a separate erase
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
      // The default handler stores the text first; the repaint then reads it back through
      // GetWindowText.
      const LRESULT done = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return done;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFONT:
      SetControlFont(hwnd, static_cast<HFONT>(wParam));
      // lParam is the sender's wish to redraw at once; with 0 the new font shows at the next
      // paint.
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return static_cast<LRESULT>(GetWindowLong(hwnd, ControlFontOffset));
    // Other types answer 0 and store nothing, so a text control is never resized by an icon.
    case STM_SETICON: return StaticType(hwnd) == SS_ICON ? static_cast<LRESULT>(SetIcon(hwnd, static_cast<HICON>(wParam))) : 0;
    case STM_GETICON: return static_cast<LRESULT>(IconOf(hwnd));
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterStaticClass() { RegisterControlClass(StaticClassName, StaticProc); }

}  // namespace brevan::win
