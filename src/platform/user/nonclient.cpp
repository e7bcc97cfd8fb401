// Non-client layout, hit testing and drawing in the classic look.
#include "platform/user/nonclient.h"

#include <algorithm>

#include "platform/gdi/draw.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/user/menubar.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"

namespace brevan::win {

namespace {

using gdi::GetSystemMetrics;

// Lays out, hit-tests and draws what surrounds a window's client area. LayOutNonClient holds the
// geometry: it cuts frame, caption, menu bar and scroll bars off the window rectangle, and the
// rest is the client. UpdateClientRect, NonClientHitTest and DrawNonClient each call it afresh, so
// drawing and clicking agree. Its rectangles count from the window's own top left corner, and an
// empty one means that the part is absent. A minimized window has no such parts and is drawn as an
// icon with a title.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// FrameSize and DrawFrame both ask this, so the double border that is reserved is also the one
// drawn. A dialog or sizing frame rules it out.
bool HasSunkenBorder(DWORD style, DWORD exStyle) {
  return (exStyle & WS_EX_CLIENTEDGE) && (style & WS_CHILD) && (style & WS_BORDER) &&
         !(style & (WS_DLGFRAME | WS_THICKFRAME));
}

RECT Inset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

void Fill(HDC dc, const RECT& r, int color) { gdi::FillRect(dc, &r, gdi::GetSysColorBrush(color)); }

void Frame(HDC dc, const RECT& r, int color) { gdi::FrameRect(dc, &r, gdi::GetSysColorBrush(color)); }

// The end is exclusive, as in a RECT: x0 = 2 and x1 = 5 colour columns 2, 3 and 4.
void HLine(HDC dc, int x0, int x1, int y, int color) { Fill(dc, RECT{x0, y, x1, y + 1}, color); }
void VLine(HDC dc, int x, int y0, int y1, int color) { Fill(dc, RECT{x, y0, x + 1, y1}, color); }

// A classic caption button: grey face, white top-left, dark bottom-right.
void DrawButtonFace(HDC dc, const RECT& r) {
  Fill(dc, r, gdi::COLOR_BTNFACE);
  // The light lines stop one pixel short, which leaves the top right and bottom left corners to
  // the shadow.
  HLine(dc, r.left, r.right - 1, r.top, gdi::COLOR_BTNHIGHLIGHT);
  VLine(dc, r.left, r.top, r.bottom - 1, gdi::COLOR_BTNHIGHLIGHT);
  HLine(dc, r.left, r.right, r.bottom - 1, gdi::COLOR_BTNSHADOW);
  VLine(dc, r.right - 1, r.top, r.bottom, gdi::COLOR_BTNSHADOW);
}

// A solid triangle pointing up or down, centred on (cx, cy).
void DrawArrow(HDC dc, int cx, int cy, bool up) {
  // The four rows are 1, 3, 5 and 7 pixels wide, starting from the tip. Both directions cover rows
  // cy - 2 to cy + 1; only the end that holds the tip differs.
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    HLine(dc, cx - i, cx + i + 1, y, gdi::COLOR_BTNTEXT);
  }
}

void DrawSysMenuBox(HDC dc, const RECT& r) {
  Fill(dc, r, gdi::COLOR_BTNFACE);
  const int w = r.Width();
  // A quarter of the width stays free on either side: in a box 18 wide the bar takes columns 4 to
  // 13.
  const int x0 = r.left + w / 4, x1 = r.right - w / 4;
  const int y = r.top + r.Height() / 2 - 1;
  Fill(dc, RECT{x0, y, x1, y + 3}, gdi::COLOR_BTNHIGHLIGHT);
  Frame(dc, RECT{x0 - 1, y - 1, x1 + 1, y + 4}, gdi::COLOR_WINDOWFRAME);
  HLine(dc, x0 + 1, x1 + 2, y + 4, gdi::COLOR_BTNSHADOW);
  VLine(dc, x1 + 1, y, y + 5, gdi::COLOR_BTNSHADOW);
}

// Each box that is present narrows textArea, and the title is centred in what is left. The
// maximize box has to come before the minimize box, which lies further left and must have the last
// word on textArea.right.
void DrawCaption(Window* w, HDC dc, const NonClientLayout& l) {
  const bool active = IsActiveFrame(w);
  // The caption's top row is the frame's inner line, drawn with the frame.
  const RECT bar{l.caption.left, l.caption.top + 1, l.caption.right, l.caption.bottom - 1};
  Fill(dc, bar, active ? gdi::COLOR_ACTIVECAPTION : gdi::COLOR_INACTIVECAPTION);
  HLine(dc, l.caption.left, l.caption.right, l.caption.bottom - 1, gdi::COLOR_WINDOWFRAME);
  RECT textArea = bar;
  if (!l.sysMenuBox.IsEmpty()) {
    DrawSysMenuBox(dc, l.sysMenuBox);
    VLine(dc, l.sysMenuBox.right, bar.top, bar.bottom, gdi::COLOR_WINDOWFRAME);
    textArea.left = l.sysMenuBox.right + 1;
  }
  if (!l.maxBox.IsEmpty()) {
    DrawButtonFace(dc, l.maxBox);
    const int cx = (l.maxBox.left + l.maxBox.right) / 2, cy = (l.maxBox.top + l.maxBox.bottom) / 2;
    // A maximized window shows an arrow pair, up and down, for going back to its former size.
    if (w->style & WS_MAXIMIZE) {
      DrawArrow(dc, cx, cy - 3, true);
      DrawArrow(dc, cx, cy + 3, false);
    } else {
      DrawArrow(dc, cx, cy, true);
    }
    VLine(dc, l.maxBox.left - 1, bar.top, bar.bottom, gdi::COLOR_WINDOWFRAME);
    textArea.right = l.maxBox.left - 1;
  }
  if (!l.minBox.IsEmpty()) {
    DrawButtonFace(dc, l.minBox);
    DrawArrow(dc, (l.minBox.left + l.minBox.right) / 2, (l.minBox.top + l.minBox.bottom) / 2, false);
    VLine(dc, l.minBox.left - 1, bar.top, bar.bottom, gdi::COLOR_WINDOWFRAME);
    textArea.right = l.minBox.left - 1;
  }
  if (w->text.empty() || textArea.IsEmpty()) return;
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, gdi::GetSysColor(active ? gdi::COLOR_CAPTIONTEXT : gdi::COLOR_INACTIVECAPTIONTEXT));
  const HGDIOBJ old = gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  gdi::DrawText(dc, w->text, &textArea, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  gdi::SelectObject(dc, old);
}

void DrawFrame(Window* w, HDC dc, const NonClientLayout& l) {
  const RECT whole{0, 0, w->rect.Width(), w->rect.Height()};
  if (l.border == 0) return;
  if (HasSunkenBorder(w->style, w->exStyle)) {
    RECT edge = whole;
    gdi::DrawEdge(dc, &edge, gdi::EDGE_SUNKEN, gdi::BF_RECT);
    return;
  }
  if (l.border == 1 || !(w->style & (WS_THICKFRAME | WS_DLGFRAME))) {
    Frame(dc, whole, gdi::COLOR_WINDOWFRAME);
    return;
  }
  // A maximized window cannot be sized by its frame, so it gets the caption colour and no corner
  // marks; NonClientHitTest makes the same exception.
  const bool sizing = (w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE);
  const int band = sizing ? (IsActiveFrame(w) ? gdi::COLOR_ACTIVEBORDER : gdi::COLOR_INACTIVEBORDER)
                          : (IsActiveFrame(w) ? gdi::COLOR_ACTIVECAPTION : gdi::COLOR_INACTIVECAPTION);
  Frame(dc, whole, gdi::COLOR_WINDOWFRAME);
  const RECT inner = Inset(whole, l.border - 1, l.border - 1);
  // With a border of 4 the outer line is ring 0, the band rings 1 and 2, and the inner line ring
  // 3.
  for (int i = 1; i < l.border - 1; ++i) Frame(dc, Inset(whole, i, i), band);
  Frame(dc, inner, gdi::COLOR_WINDOWFRAME);
  if (!sizing) return;
  // The marks that show where a corner drag begins.
  const int corner = GetSystemMetrics(gdi::SM_CYCAPTION) + l.border;
  const int r = whole.right, b = whole.bottom;
  // corner is the same sum as in NonClientHitTest, so the marks stand where the answer changes
  // from corner to edge. Change both together.
  HLine(dc, 0, l.border, corner, gdi::COLOR_WINDOWFRAME);
  HLine(dc, r - l.border, r, corner, gdi::COLOR_WINDOWFRAME);
  HLine(dc, 0, l.border, b - corner, gdi::COLOR_WINDOWFRAME);
  HLine(dc, r - l.border, r, b - corner, gdi::COLOR_WINDOWFRAME);
  VLine(dc, corner, 0, l.border, gdi::COLOR_WINDOWFRAME);
  VLine(dc, r - corner, 0, l.border, gdi::COLOR_WINDOWFRAME);
  VLine(dc, corner, b - l.border, b, gdi::COLOR_WINDOWFRAME);
  VLine(dc, r - corner, b - l.border, b, gdi::COLOR_WINDOWFRAME);
}

void DrawIconic(Window* w, HDC dc) {
  const RECT whole{0, 0, w->rect.Width(), w->rect.Height()};
  Fill(dc, whole, gdi::COLOR_BACKGROUND);  // an icon stands on the desktop itself
  const int iconSize = GetSystemMetrics(gdi::SM_CXICON);
  const int x = (whole.Width() - iconSize) / 2;
  const bool active = IsActiveFrame(w);
  if (w->wndClass->icon) {
    gdi::DrawIcon(dc, x, 0, w->wndClass->icon);
  } else {
    const RECT box{x, 0, x + iconSize, iconSize};
    Fill(dc, box, gdi::COLOR_WINDOW);
    Frame(dc, box, gdi::COLOR_WINDOWFRAME);
    Fill(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.top + 7},
         active ? gdi::COLOR_ACTIVECAPTION : gdi::COLOR_INACTIVECAPTION);
  }
  const HGDIOBJ old = gdi::SelectObject(dc, gdi::GetStockObject(gdi::ANSI_VAR_FONT));
  const UINT format = gdi::DT_CENTER | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX;
  RECT title{0, iconSize + 2, whole.right, whole.bottom};
  RECT measured = title;
  // Measuring goes into a copy because DT_CALCRECT overwrites the rectangle. The result lets the
  // active colour cover just the title instead of the whole width.
  gdi::DrawText(dc, w->text, &measured, format | gdi::DT_CALCRECT);
  const int width = std::min<int>(measured.Width(), whole.right);
  title = RECT{(whole.right - width) / 2, title.top, (whole.right + width) / 2, title.top + measured.Height()};
  if (active) Fill(dc, title, gdi::COLOR_ACTIVECAPTION);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, gdi::GetSysColor(active ? gdi::COLOR_CAPTIONTEXT : gdi::COLOR_WINDOWTEXT));
  gdi::DrawText(dc, w->text, &title, format);
  gdi::SelectObject(dc, old);
}

}  // namespace

// The order of the tests decides when styles are combined: a sizing frame wins over a dialog
// frame, and that over the borders. WS_CAPTION contains both WS_BORDER and WS_DLGFRAME, so a
// captioned window gets the dialog frame only through WS_EX_DLGMODALFRAME.
SIZE FrameSize(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return SIZE{GetSystemMetrics(gdi::SM_CXFRAME), GetSystemMetrics(gdi::SM_CYFRAME)};
  if ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME)
    return SIZE{GetSystemMetrics(gdi::SM_CXDLGFRAME), GetSystemMetrics(gdi::SM_CYDLGFRAME)};
  if (HasSunkenBorder(style, exStyle))
    return SIZE{2 * GetSystemMetrics(gdi::SM_CXBORDER), 2 * GetSystemMetrics(gdi::SM_CYBORDER)};
  if (style & WS_BORDER) return SIZE{GetSystemMetrics(gdi::SM_CXBORDER), GetSystemMetrics(gdi::SM_CYBORDER)};
  return SIZE{0, 0};
}

// The caption shares a line with the frame, so it costs the client that much less: a height of 20
// with a border of 1 takes 19 rows.
int CaptionRows() { return GetSystemMetrics(gdi::SM_CYCAPTION) - GetSystemMetrics(gdi::SM_CYBORDER); }

SIZE IconicWindowSize() {
  return SIZE{GetSystemMetrics(gdi::SM_CXICONSPACING), GetSystemMetrics(gdi::SM_CYICON) + 44};
}

NonClientLayout LayOutNonClient(Window* w) {
  NonClientLayout l;
  const RECT whole{0, 0, w->rect.Width(), w->rect.Height()};
  if (w->style & WS_MINIMIZE) {
    l.client = RECT{0, 0, 0, 0};
    return l;
  }
  const SIZE frame = FrameSize(w->style, w->exStyle);
  l.border = frame.cx;
  RECT rest = Inset(whole, frame.cx, frame.cy);
  if (HasCaption(w->style)) {
    // The caption begins on the frame's inner line, so it adds one row less than its height.
    const int top = rest.top - GetSystemMetrics(gdi::SM_CYBORDER);
    l.caption = RECT{rest.left, top, rest.right, top + GetSystemMetrics(gdi::SM_CYCAPTION)};
    rest.top += CaptionRows();
    const int button = GetSystemMetrics(gdi::SM_CXSIZE);
    // This leads back to the first row inside the frame, below the shared line, so the buttons do
    // not cover it.
    const int buttonTop = rest.top - CaptionRows(), buttonBottom = buttonTop + GetSystemMetrics(gdi::SM_CYSIZE);
    int right = l.caption.right;
    if (w->style & WS_MAXIMIZEBOX) {
      l.maxBox = RECT{right - button, buttonTop, right, buttonBottom};
      // The extra column is for the dividing line DrawCaption puts at maxBox.left - 1. With right
      // at 200 and buttons of 18, maxBox is 182..200, the line is at 181 and minBox is 163..181.
      right -= button + 1;
    }
    if (w->style & WS_MINIMIZEBOX) {
      l.minBox = RECT{right - button, buttonTop, right, buttonBottom};
    }
    if (w->style & WS_SYSMENU) l.sysMenuBox = RECT{l.caption.left, buttonTop, l.caption.left + button, buttonBottom};
  }
  // Taken off before the scroll bars, so the menu bar spans the full width and the vertical bar
  // starts below it.
  if (!w->IsChild() && w->menu) {
    const int height = MenuBarHeight(w, POINT{rest.left, rest.top}, rest.Width());
    l.menuBar = RECT{rest.left, rest.top, rest.right, rest.top + height};
    rest.top += height;
  }
  if (w->style & WS_VSCROLL) {
    const int width = GetSystemMetrics(gdi::SM_CXVSCROLL);
    l.vScroll = RECT{rest.right - width, rest.top, rest.right, rest.bottom};
    rest.right -= width;
  }
  if (w->style & WS_HSCROLL) {
    const int height = GetSystemMetrics(gdi::SM_CYHSCROLL);
    l.hScroll = RECT{rest.left, rest.bottom - height, rest.right, rest.bottom};
    rest.bottom -= height;
    // The vertical bar was laid out at full height and now gives up the rows of the horizontal
    // one. That leaves a square in the corner, which DrawNonClient fills.
    if (w->style & WS_VSCROLL) l.vScroll.bottom -= height;
  }
  // A window too small for its parts would get a negative client size; it gets an empty one
  // instead.
  if (rest.right < rest.left) rest.right = rest.left;
  if (rest.bottom < rest.top) rest.bottom = rest.top;
  l.client = rest;
  return l;
}

// w->client is a stored copy of the layout, so this has to run again after a change of size or
// style that affects it.
void UpdateClientRect(Window* w) {
  if (w->IsDesktop()) {
    w->client = RECT{0, 0, w->rect.Width(), w->rect.Height()};
    return;
  }
  w->client = LayOutNonClient(w).client;
}

LRESULT NonClientHitTest(Window* w, POINT screen) {
  const RECT windowRect = ScreenWindowRect(w);
  if (!windowRect.Contains(screen)) return HTNOWHERE;
  // The whole icon counts as caption, so pressing anywhere on it acts as pressing a title bar.
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  const POINT p{screen.x - windowRect.left, screen.y - windowRect.top};
  const NonClientLayout l = LayOutNonClient(w);
  if (l.client.Contains(p)) return HTCLIENT;
  const RECT whole{0, 0, w->rect.Width(), w->rect.Height()};
  const RECT inner = Inset(whole, l.border, l.border);
  if (!inner.Contains(p)) {
    if (!(w->style & WS_THICKFRAME) || (w->style & WS_MAXIMIZE)) return HTBORDER;
    // The corner zones reach further along the edge than the frame is thick. With a caption height
    // of 20 and a border of 4, the left edge answers HTTOPLEFT for rows 0 to 23 and HTLEFT from
    // row 24.
    const int corner = GetSystemMetrics(gdi::SM_CYCAPTION) + l.border;
    const bool left = p.x < corner, right = p.x >= whole.right - corner;
    const bool top = p.y < corner, bottom = p.y >= whole.bottom - corner;
    if (p.y < l.border) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= whole.bottom - l.border) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < l.border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  if (l.sysMenuBox.Contains(p)) return HTSYSMENU;
  if (l.minBox.Contains(p)) return HTMINBUTTON;
  if (l.maxBox.Contains(p)) return HTMAXBUTTON;
  if (l.caption.Contains(p)) return HTCAPTION;
  if (l.menuBar.Contains(p)) return HTMENU;
  if (l.vScroll.Contains(p)) return HTVSCROLL;
  if (l.hScroll.Contains(p)) return HTHSCROLL;
  // What remains inside the frame, such as the square between two scroll bars, counts as border.
  return HTBORDER;
}

bool IsActiveFrame(const Window* w) { return w->frameActive; }

void SetFrameActive(Window* w, bool active) {
  // Without a change there is nothing to repaint. Otherwise the frame is redrawn through
  // RDW_FRAME, and child windows are left out.
  if (w->frameActive == active) return;
  w->frameActive = active;
  RedrawWindow(w->handle, nullptr, 0, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// A window DC has its origin at the window's corner, as the layout has, so the rectangles are used
// unchanged. Each way out after the DC is obtained has to release it.
void DrawNonClient(Window* w) {
  const HDC dc = GetWindowDC(w->handle);
  if (!dc) return;
  if (w->style & WS_MINIMIZE) {
    DrawIconic(w, dc);
    ReleaseDC(w->handle, dc);
    return;
  }
  const NonClientLayout l = LayOutNonClient(w);
  DrawFrame(w, dc, l);
  if (!l.caption.IsEmpty()) DrawCaption(w, dc, l);
  if (!l.menuBar.IsEmpty()) PaintMenuBar(w, dc, l.menuBar);
  if (!l.vScroll.IsEmpty()) DrawWindowScrollBar(w, dc, SB_VERT, l.vScroll);
  if (!l.hScroll.IsEmpty()) DrawWindowScrollBar(w, dc, SB_HORZ, l.hScroll);
  if (!l.vScroll.IsEmpty() && !l.hScroll.IsEmpty())
    Fill(dc, RECT{l.vScroll.left, l.hScroll.top, l.vScroll.right, l.hScroll.bottom}, gdi::COLOR_BTNFACE);
  ReleaseDC(w->handle, dc);
}

}  // namespace brevan::win
