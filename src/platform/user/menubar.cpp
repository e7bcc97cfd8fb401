// Menu bar layout and drawing.
#include "platform/user/menubar.h"

#include "platform/gdi/draw.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/user/menuobject.h"

namespace brevan::win {

namespace {

// Lays out, draws and hit-tests a window's menu bar. MenuBarHeight runs LayOut, which stores a
// rectangle in window coordinates in each MenuItem; PaintMenuBar and MenuBarItemAt just read those
// rectangles, so the layout has to run again after the items or the bar's width change.
// MenuMeasureDC and MenuTextWidth supply the text widths the layout is built on.
constexpr int ItemPadding = 8;

// Lays the items out from the bar's top-left corner (window coordinates);
// answers the number of lines.
int LayOut(Window* w, const RECT& bar) {
  Menu* m = FindMenu(w->menu);
  if (!m) return 1;
  const int lineHeight = gdi::GetSystemMetrics(gdi::SM_CYMENU);
  const HDC dc = MenuMeasureDC();
  int x = bar.left, line = 0;
  for (MenuItem& item : m->items) {
    const int width = (item.flags & MF_SEPARATOR) ? ItemPadding : MenuTextWidth(dc, item.text) + 2 * ItemPadding;
    if ((x > bar.left && x + width > bar.right) || (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))) {
      x = bar.left;
      ++line;
    }
    item.rect = RECT{x, bar.top + line * lineHeight, x + width, bar.top + (line + 1) * lineHeight};
    x += width;
  }
  gdi::DeleteDC(dc);
  return line + 1;
}

}  // namespace

HDC MenuMeasureDC() {
  const HDC dc = gdi::CreateCompatibleDC(0);
  gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  return dc;
}

int MenuTextWidth(HDC dc, const std::string& text) {
  RECT r{0, 0, 0, 0};
  const std::string label = text.substr(0, text.find('\t'));
  // DT_CALCRECT makes DrawText fill in the rectangle without drawing.
  gdi::DrawText(dc, label, &r, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
  return r.Width();
}

int MenuBarHeight(Window* w, POINT topLeft, int width) {
  const int lines = LayOut(w, RECT{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y});
  // Two lines of 20 pixels give 41.
  return lines * gdi::GetSystemMetrics(gdi::SM_CYMENU) + 1;
}

void PaintMenuBar(Window* w, HDC dc, const RECT& bar) {
  RECT background = bar;
  background.bottom -= 1;
  // The background is filled before the menu is looked up, so a window whose menu is gone still
  // gets an empty bar.
  gdi::FillRect(dc, &background, gdi::GetSysColorBrush(gdi::COLOR_MENU));
  const RECT line{bar.left, bar.bottom - 1, bar.right, bar.bottom};
  gdi::FillRect(dc, &line, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
  Menu* m = FindMenu(w->menu);
  if (!m) return;
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  const HGDIOBJ oldFont = gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  for (const MenuItem& item : m->items) {
    if (item.flags & MF_SEPARATOR) continue;
    RECT r = item.rect;
    const bool hilite = item.flags & MF_HILITE;
    if (hilite) gdi::FillRect(dc, &r, gdi::GetSysColorBrush(gdi::COLOR_HIGHLIGHT));
    // Gray wins over the highlight, so a grayed item keeps gray text while it is selected.
    const int color = (item.flags & MF_GRAYED) ? gdi::COLOR_GRAYTEXT
                      : hilite                 ? gdi::COLOR_HIGHLIGHTTEXT
                                               : gdi::COLOR_MENUTEXT;
    gdi::SetTextColor(dc, gdi::GetSysColor(color));
    gdi::DrawText(dc, item.text.substr(0, item.text.find('\t')), &r,
                  gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  }
  gdi::SelectObject(dc, oldFont);
}

int MenuBarItemAt(Window* w, POINT windowPoint) {
  Menu* m = FindMenu(w->menu);
  if (!m) return -1;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (!(m->items[i].flags & MF_SEPARATOR) && m->items[i].rect.Contains(windowPoint)) return static_cast<int>(i);
  return -1;
}

}  // namespace brevan::win
