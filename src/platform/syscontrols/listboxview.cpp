// The list box on the screen: where its items lie, scrolling, painting only
// what shows.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/listbox.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Asked afresh on each call and not stored in the state, so the layout follows the window's
// present size.
RECT Client(const ListBoxState& s) {
  RECT r;
  GetClientRect(s.hwnd, &r);
  return r;
}

// Rounds toward minus infinity, where plain division rounds toward zero; b must be positive.
// FloorDiv(-1, 16) is -((1 + 15) / 16) = -1, so a point just above or left of the client area
// falls in the row or column before it, not in the first.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Until a column width is set, a column is fifteen average characters wide, so averageCharWidth
// must have been measured before any multi-column layout.
int ColumnWidth(const ListBoxState& s) { return s.columnWidth > 0 ? s.columnWidth : 15 * s.averageCharWidth; }

// Rounds up, so a partly filled last column counts: 10 items in rows of 4 give (10 + 3) / 4 = 3.
// An empty list has 0 columns.
int ColumnCount(ListBoxState& s) {
  const int rows = RowsPerColumn(s);
  return (s.items.Count() + rows - 1) / rows;
}

// Counts whole columns only, but at least one, so that paging still moves in a window narrower
// than a column.
int VisibleColumns(ListBoxState& s) { return std::max(1, Client(s).Width() / ColumnWidth(s)); }

// The window whose identifier and owner the owner-drawing messages carry.
HWND ItemWindow(const ListBoxState& s) { return s.combo ? s.combo : s.hwnd; }
UINT ControlType(const ListBoxState& s) { return s.combo ? ODT_COMBOBOX : ODT_LISTBOX; }

// The colours come from the owner; a combo box's list asks through the
// combo box, which passes the request on to its parent.
HBRUSH ListColors(const ListBoxState& s, HDC dc) {
  if (!s.combo) return ControlColors(s.hwnd, dc, CTLCOLOR_LISTBOX);
  const LRESULT brush = SendMessage(s.combo, WM_CTLCOLOR, static_cast<WPARAM>(dc), CtlColorParam(s.hwnd, CTLCOLOR_LISTBOX));
  // A zero reply means no brush was supplied, so the default colours stand in.
  return brush ? static_cast<HBRUSH>(brush) : DefaultControlColors(s.hwnd, dc, CTLCOLOR_LISTBOX);
}

// The largest top index that still leaves the last page full. In a multi-column list it is a
// column's first item: 10 items, 4 rows and 2 visible columns give (3 - 2) * 4 = 4.
int MaxTop(ListBoxState& s) {
  const int count = s.items.Count();
  if (IsMultiColumn(s)) return std::max(0, ColumnCount(s) - VisibleColumns(s)) * RowsPerColumn(s);
  if (IsVariableHeight(s)) {
    const int height = Client(s).Height();
    // Walks back from the end while whole items fit. Heights 20, 30 and 40 in 75 pixels: 40 and 30
    // fit, 20 more would make 90, so top is 1.
    int used = 0, top = count;
    while (top > 0 && used + ItemHeightOf(s, top - 1) <= height) used += ItemHeightOf(s, --top);
    // If even the last item is taller than the window, top is still count here and is pulled back
    // to the last item; an empty list gives 0.
    return std::min(top, std::max(count - 1, 0));
  }
  return std::max(0, count - std::max(1, Client(s).Height() / s.itemHeight));
}

// Gathered once per paint and handed to each item, so the owner is asked for colours once and not
// for every item.
struct PaintColors {
  HBRUSH brush = 0;
  COLORREF text = 0, back = 0;
  bool enabled = true;
};

void DrawOwnerItem(ListBoxState& s, HDC dc, int index, const RECT& r, UINT action, UINT state,
                   const PaintColors& colors) {
  const HWND item = ItemWindow(s);
  const HWND owner = GetParent(item);
  if (!owner) return;
  DRAWITEMSTRUCT d;
  d.CtlType = ControlType(s);
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(item));
  // The index -1, used for an empty list, becomes the largest unsigned value here, and itemData is
  // then 0 because there is no item to read.
  d.itemID = static_cast<UINT>(index);
  d.itemAction = action;
  d.itemState = state;
  d.hwndItem = item;
  d.hDC = dc;
  d.rcItem = r;
  d.itemData = index >= 0 ? s.items.At(index).data : 0;
  gdi::DCSaver saver(dc);
  const bool selected = state & ODS_SELECTED;
  // The colours are set before the message goes out, so an owner that merely writes text gets the
  // ones that fit the selection. A disabled list shows only in itemState.
  gdi::SetBkColor(dc, selected ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHT) : colors.back);
  gdi::SetTextColor(dc, selected ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT) : colors.text);
  SendMessage(owner, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

void DrawItem(ListBoxState& s, HDC dc, int index, const RECT& r, const PaintColors& colors) {
  const bool selected = IsSelected(s, index);
  const bool focus = s.focused && s.caret == index;
  if (IsOwnerDrawn(s)) {
    const UINT state = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (colors.enabled ? 0 : ODS_DISABLED);
    DrawOwnerItem(s, dc, index, r, ODA_DRAWENTIRE, state, colors);
    return;
  }
  const std::string& text = s.items.At(index).text;
  gdi::SetBkColor(dc, selected ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHT) : colors.back);
  // Disabled wins over selected for the text colour, while the background above still shows the
  // selection.
  gdi::SetTextColor(dc, !colors.enabled ? gdi::GetSysColor(gdi::COLOR_GRAYTEXT)
                        : selected      ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT)
                                        : colors.text);
  // The opaque fill covers the whole item rectangle, not just the text, so a changed selection
  // leaves nothing of the old colour. Clipping keeps long text out of the next column.
  gdi::ExtTextOut(dc, r.left + 2, r.top, gdi::ETO_OPAQUE | gdi::ETO_CLIPPED, &r, text.data(),
                  static_cast<int>(text.size()));
  // Drawn after the text, whose opaque fill would otherwise cover it.
  if (focus) DrawFocusRect(dc, &r);
}

// Right and bottom edges lie outside a rectangle, so neighbours that only touch, such as rows 0 to
// 16 and 16 to 32, do not intersect.
bool Intersects(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Has to run before items are laid out, since the row and column calculations divide by what it
// sets; hence the minimum of 1 for both measures.
void MeasureFixedHeight(ListBoxState& s) {
  const gdi::TEXTMETRIC tm = ControlTextMetrics(s.hwnd);
  s.averageCharWidth = std::max<int>(tm.tmAveCharWidth, 1);
  const bool asked = IsOwnerDrawn(s) && s.itemHeight > 0;  // the owner's answer stays
  if (asked) return;
  // The font height goes in first because MeasureItem offers s.itemHeight to the owner as the
  // starting answer. A variable-height list keeps it as the fallback of ItemHeightOf.
  s.itemHeight = std::max<int>(tm.tmHeight, 1);
  if (IsOwnerDrawn(s) && !IsVariableHeight(s)) s.itemHeight = MeasureItem(s, 0, 0);
}

// Asks the owner through WM_MEASUREITEM; without an owner, or if it leaves the field alone, the
// present s.itemHeight is the answer.
int MeasureItem(ListBoxState& s, int index, uintptr_t data) {
  const HWND item = ItemWindow(s);
  const HWND owner = GetParent(item);
  MEASUREITEMSTRUCT m;
  m.CtlType = ControlType(s);
  m.CtlID = static_cast<UINT>(GetDlgCtrlID(item));
  m.itemID = static_cast<UINT>(index);
  m.itemWidth = static_cast<UINT>(std::max<LONG>(Client(s).Width(), 0));
  m.itemHeight = static_cast<UINT>(s.itemHeight);
  m.itemData = data;
  if (owner) SendMessage(owner, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  // An answer of 0 becomes 1 and 300 becomes 255, so a height from here can be divided by.
  return std::clamp<int>(static_cast<int>(m.itemHeight), 1, 255);
}

// Shrinks the window until its client area holds whole items: with 100 pixels and items of 16, the
// extra 4 come off the window's height, and the frame keeps its size.
void KeepIntegralHeight(ListBoxState& s) {
  if (s.sizing || s.dropDown || (s.style & LBS_NOINTEGRALHEIGHT) || IsVariableHeight(s) || s.itemHeight <= 0) return;
  const RECT client = Client(s);
  const int extra = client.Height() % s.itemHeight;
  // A client area lower than one item is left alone, as taking off the remainder would leave no
  // height at all.
  if (extra == 0 || client.Height() < s.itemHeight) return;
  RECT window;
  GetWindowRect(s.hwnd, &window);
  // Resizing can bring the list back here before SetWindowPos returns; the flag makes that inner
  // call return at once.
  s.sizing = true;
  SetWindowPos(s.hwnd, 0, 0, 0, window.Width(), window.Height() - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  s.sizing = false;
}

// An index outside the list gets the common height, which lets ItemRect place the focus rectangle
// of an empty list.
int ItemHeightOf(ListBoxState& s, int index) {
  return IsVariableHeight(s) && index >= 0 && index < s.items.Count() ? s.items.At(index).height : s.itemHeight;
}

int RowsPerColumn(ListBoxState& s) { return std::max(1, Client(s).Height() / s.itemHeight); }

// The number of items wholly visible, at least 1 so that a page step always asks for movement.
// With variable heights it is counted from s.top and so changes as the list scrolls.
int PageSize(ListBoxState& s) {
  if (IsMultiColumn(s)) return RowsPerColumn(s) * VisibleColumns(s);
  if (IsVariableHeight(s)) {
    const int height = Client(s).Height();
    int used = 0, n = 0;
    for (int i = s.top; i < s.items.Count() && used + ItemHeightOf(s, i) <= height; ++i, ++n) used += ItemHeightOf(s, i);
    return std::max(n, 1);
  }
  return std::max(1, Client(s).Height() / s.itemHeight);
}

// Answers in client coordinates, also for items scrolled out of view, whose rectangles lie outside
// the client area. With 4 rows and top 4, item 9 is in column 2 - 1 = 1, row 9 - 8 = 1.
RECT ItemRect(ListBoxState& s, int index) {
  if (IsMultiColumn(s)) {
    const int rows = RowsPerColumn(s), width = ColumnWidth(s);
    const int column = FloorDiv(index, rows) - s.top / rows;
    const int row = index - FloorDiv(index, rows) * rows;
    return RECT{column * width, row * s.itemHeight, (column + 1) * width, (row + 1) * s.itemHeight};
  }
  // Taking the wider of the two keeps the selection bar reaching the right edge however far the
  // list is scrolled sideways.
  const int width = std::max<int>(Client(s).Width(), s.horizontalExtent);
  int y = 0;
  if (IsVariableHeight(s)) {
    // At most one of these two loops runs: items below the top add up heights, items above it
    // subtract them.
    for (int i = s.top; i < index; ++i) y += ItemHeightOf(s, i);
    for (int i = index; i < s.top; ++i) y -= ItemHeightOf(s, i);
  } else {
    y = (index - s.top) * s.itemHeight;
  }
  const int x = -s.horizontalOffset;
  return RECT{x, y, x + width, y + ItemHeightOf(s, index)};
}

// Answers the nearest item even for a point outside, and tells through inside whether the point is
// really on it; an empty list gives -1.
int ItemFromPoint(ListBoxState& s, POINT p, bool* inside) {
  const int count = s.items.Count();
  const RECT client = Client(s);
  *inside = false;
  if (count == 0) return -1;
  int index;
  if (IsMultiColumn(s)) {
    const int rows = RowsPerColumn(s);
    const int row = std::clamp(FloorDiv(p.y, s.itemHeight), 0, rows - 1);
    // A point left of the client area gives a negative column step, so x = -5 names an item one
    // column before the first visible one.
    index = s.top + FloorDiv(p.x, ColumnWidth(s)) * rows + row;
  } else if (IsVariableHeight(s)) {
    index = s.top;
    int y = 0;
    if (p.y < 0) {
      index = s.top - 1;
    } else {
      while (index < count - 1 && y + ItemHeightOf(s, index) <= p.y) y += ItemHeightOf(s, index++);
      // A point below the last item gets index count, which makes inside false before the final
      // clamp turns it into the last item.
      if (y + ItemHeightOf(s, index) <= p.y) index = count;
    }
  } else {
    index = s.top + FloorDiv(p.y, s.itemHeight);
  }
  *inside = client.Contains(p) && index >= 0 && index < count;
  return std::clamp(index, 0, count - 1);
}

// Callers may pass any index, even negative or past the end, since it is clamped here. When the
// top does not change, the scroll bars are not updated, so a caller that changed the items must do
// that itself.
void SetTopIndex(ListBoxState& s, int top) {
  top = std::clamp(top, 0, MaxTop(s));
  // Keeps top at the start of a column: with 4 rows, 6 becomes 4. ItemRect and the scroll bar
  // position divide by the rows and rely on this.
  if (IsMultiColumn(s)) top -= top % RowsPerColumn(s);
  if (top == s.top) return;
  s.top = top;
  if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
  UpdateScrollBars(s);
}

// Moves as little as it can: an item above the view becomes the first visible, one below it the
// last. An index outside the list is ignored.
void ScrollIntoView(ListBoxState& s, int index) {
  if (index < 0 || index >= s.items.Count()) return;
  if (index < s.top) {
    SetTopIndex(s, index);
    return;
  }
  if (IsMultiColumn(s)) {
    const int rows = RowsPerColumn(s);
    const int last = s.top + rows * VisibleColumns(s);
    // Puts the item's column last in view: item 13 with 4 rows and 2 visible columns gives (3 - 2
    // + 1) * 4 = 8.
    if (index >= last) SetTopIndex(s, (index / rows - VisibleColumns(s) + 1) * rows);
    return;
  }
  if (IsVariableHeight(s)) {
    const int height = Client(s).Height();
    // Walks back from the item to the earliest top that still shows it whole. Reaching s.top means
    // that it is in view already.
    int top = index, used = ItemHeightOf(s, index);
    while (top > s.top && used + ItemHeightOf(s, top - 1) <= height) used += ItemHeightOf(s, --top);
    if (top > s.top) SetTopIndex(s, top);
    return;
  }
  const int page = PageSize(s);
  if (index >= s.top + page) SetTopIndex(s, index - page + 1);
}

// The bars are set without their own redraw, which would repaint every item
// for each item added; only the frame is marked, once until it is drawn.
void SetBar(ListBoxState& s, int bar, const SCROLLINFO& info) {
  SetScrollInfo(s.hwnd, bar, &info, FALSE);
  // The new range and position are stored by now, so returning early skips only a second marking
  // of the frame.
  if (s.framePending) return;
  const RECT none{};
  RedrawWindow(s.hwnd, &none, 0, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  s.framePending = true;
}

// Does nothing while redrawing is off, so it has to be called again once redrawing is back on.
void UpdateScrollBars(ListBoxState& s) {
  if (!s.redraw) return;
  const UINT always = (s.style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | always;
  if (IsMultiColumn(s)) {
    if (!s.hScroll) return;
    info.nMax = std::max(ColumnCount(s) - 1, 0);
    info.nPage = static_cast<UINT>(VisibleColumns(s));
    // The bar counts columns here, not items; HandleScroll multiplies the thumb position by the
    // rows to get back to an item.
    info.nPos = s.top / RowsPerColumn(s);
    SetBar(s, SB_HORZ, info);
    return;
  }
  if (s.vScroll) {
    // The range includes its end: 20 items with a page of 6 run from 0 to 19, and the thumb stops
    // at 19 - 6 + 1 = 14, the same as MaxTop.
    info.nMax = std::max(s.items.Count() - 1, 0);
    info.nPage = static_cast<UINT>(PageSize(s));
    info.nPos = s.top;
    SetBar(s, SB_VERT, info);
  }
  if (s.hScroll) {
    const int width = Client(s).Width();
    info.nMax = std::max(s.horizontalExtent - 1, 0);
    info.nPage = static_cast<UINT>(std::max(width, 0));
    // A wider window or a smaller extent can leave the old offset too far right, so it is brought
    // back into range before it is shown.
    s.horizontalOffset = std::clamp(s.horizontalOffset, 0, std::max(s.horizontalExtent - width, 0));
    info.nPos = s.horizontalOffset;
    SetBar(s, SB_HORZ, info);
  }
}

LRESULT HandleScroll(ListBoxState& s, UINT msg, WPARAM wParam) {
  const WORD code = LOWORD(wParam);
  const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
  SCROLLINFO info;
  // The thumb position is read from the bar because the message itself carries only 16 bits of it,
  // too few for very long lists.
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(s.hwnd, bar, &info);
  if (msg == WM_HSCROLL && !IsMultiColumn(s)) {
    const int width = Client(s).Width();
    int offset = s.horizontalOffset;
    switch (code) {
      case SB_LINELEFT: offset -= s.averageCharWidth; break;
      case SB_LINERIGHT: offset += s.averageCharWidth; break;
      case SB_PAGELEFT: offset -= width; break;
      case SB_PAGERIGHT: offset += width; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: offset = info.nTrackPos; break;
      case SB_LEFT: offset = 0; break;
      // Deliberately too far; the clamp below brings it to the last full view.
      case SB_RIGHT: offset = s.horizontalExtent; break;
      default: return 0;
    }
    offset = std::clamp(offset, 0, std::max(s.horizontalExtent - width, 0));
    if (offset != s.horizontalOffset) {
      s.horizontalOffset = offset;
      if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
      UpdateScrollBars(s);
    }
    return 0;
  }
  // Lines are items, or columns of a multi-column list.
  const int unit = IsMultiColumn(s) ? RowsPerColumn(s) : 1;
  const int page = IsMultiColumn(s) ? VisibleColumns(s) * unit : PageSize(s);
  // The horizontal codes have the same values as the vertical ones, so this switch also serves
  // WM_HSCROLL of a multi-column list.
  switch (code) {
    case SB_LINEUP: SetTopIndex(s, s.top - unit); break;
    case SB_LINEDOWN: SetTopIndex(s, s.top + unit); break;
    case SB_PAGEUP: SetTopIndex(s, s.top - page); break;
    case SB_PAGEDOWN: SetTopIndex(s, s.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopIndex(s, info.nTrackPos * unit); break;
    case SB_TOP: SetTopIndex(s, 0); break;
    case SB_BOTTOM: SetTopIndex(s, s.items.Count()); break;
    default: break;
  }
  return 0;
}

// Index 0 passes even in an empty list, because the focus rectangle is painted there. No erasing
// is asked for, as PaintListBox fills the background itself.
void InvalidateItem(ListBoxState& s, int index) {
  if (!s.redraw || index < 0 || (index >= s.items.Count() && index != 0)) return;
  const RECT client = Client(s);
  const RECT r = ItemRect(s, index);
  if (Intersects(r, client)) InvalidateRect(s.hwnd, &r, FALSE);
}

void InvalidateFrom(ListBoxState& s, int index) {
  if (!s.redraw) return;
  const RECT client = Client(s);
  // With columns or differing heights, or a change at or above the top, the whole client area is
  // marked; otherwise only the strip from the item down.
  if (IsMultiColumn(s) || IsVariableHeight(s) || index <= s.top) {
    if (IsMultiColumn(s) || IsVariableHeight(s) || index < s.top + PageSize(s) + 1)
      InvalidateRect(s.hwnd, nullptr, FALSE);
    return;
  }
  const int y = (index - s.top) * s.itemHeight;
  if (y >= client.bottom) return;
  const RECT below{client.left, y, client.right, client.bottom};
  InvalidateRect(s.hwnd, &below, FALSE);
}

void PaintListBox(ListBoxState& s) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(s.hwnd, &ps);
  const RECT client = Client(s);
  const HGDIOBJ oldFont = gdi::SelectObject(dc, ControlFont(s.hwnd));
  PaintColors colors;
  colors.brush = ListColors(s, dc);
  // Read only after ListColors, since the owner answers by setting these colours in the device
  // context.
  colors.text = gdi::GetTextColor(dc);
  colors.back = gdi::GetBkColor(dc);
  colors.enabled = IsWindowEnabled(s.hwnd);
  gdi::FillRect(dc, &ps.rcPaint, colors.brush);
  const int count = s.items.Count();
  for (int i = s.top; i < count; ++i) {
    const RECT r = ItemRect(s, i);
    // Items come in rising order, so the first one past the edge ends the loop. A multi-column
    // list tests the left side, because the top starts again at 0 in each column.
    if (IsMultiColumn(s) ? r.left >= client.right : r.top >= client.bottom) break;
    if (Intersects(r, ps.rcPaint)) DrawItem(s, dc, i, r, colors);
  }
  if (count == 0 && s.focused) {
    // An empty list shows where its first item would be.
    const RECT r = ItemRect(s, 0);
    if (IsOwnerDrawn(s)) DrawOwnerItem(s, dc, -1, r, ODA_FOCUS, ODS_FOCUS, colors);
    else DrawFocusRect(dc, &r);
  }
  gdi::SelectObject(dc, oldFont);
  EndPaint(s.hwnd, &ps);
}

}  // namespace brevan::win
