// The combo box on the screen: its field, its button, where its list drops.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/syscontrols/combobox.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/listbox.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Lays out and paints a combo box from its ComboState. The rectangles build on one another: the
// client area less the border, the button at its right end, then the text area left of the button.
// Layout and painting both take them from here, so the edit window and the field painted around it
// agree. Painting first has the text and background colours set in the device context, and the
// selection field reads them back from there. The selected item is asked of the list by message at
// each painting.
RECT Client(const ComboState& s) {
  RECT r;
  GetClientRect(s.hwnd, &r);
  return r;
}

RECT Inner(const ComboState& s) {
  const RECT c = Client(s);
  const int b = ControlBorderWidth(Has3DLook(s.hwnd));
  return RECT{c.left + b, c.top + b, c.right - b, c.bottom - b};
}

void Fill(HDC dc, const RECT& r, int color) { gdi::FillRect(dc, &r, gdi::GetSysColorBrush(color)); }

void DrawButton(const ComboState& s, HDC dc) {
  RECT r = ButtonRect(s);
  if (!Has3DLook(s.hwnd)) {
    // The plain look parts the button from the field with a line.
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, gdi::COLOR_WINDOWFRAME);
    // Steps past the line just drawn, which the face fill below would otherwise cover.
    r.left += 1;
  }
  Fill(dc, r, gdi::COLOR_BTNFACE);
  RECT edge = r;
  gdi::DrawEdge(dc, &edge, s.dropped ? gdi::BDR_SUNKENOUTER : gdi::EDGE_RAISED, gdi::BF_RECT);
  const int color = IsWindowEnabled(s.hwnd) ? gdi::COLOR_BTNTEXT : gdi::COLOR_GRAYTEXT;
  const int push = s.dropped ? 1 : 0;
  const int cx = (r.left + r.right) / 2 + push, cy = (r.top + r.bottom) / 2 - 1 + push;
  // Four rows of 7, 5, 3 and 1 pixels make the downward arrow: row 0 runs from cx - 3 to cx + 4,
  // row 3 from cx to cx + 1.
  for (int i = 0; i < 4; ++i) Fill(dc, RECT{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1}, color);
}

// The selection field of a drop-down list: the selected item, highlighted
// while the combo box has the focus and its list is closed.
void DrawSelectionField(ComboState& s, HDC dc, HBRUSH brush) {
  const RECT field = TextRect(s);
  gdi::FillRect(dc, &field, brush);
  const RECT r{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
  const bool highlighted = s.focused && !s.dropped;
  const int sel = static_cast<int>(SendMessage(s.list, LB_GETCURSEL, 0, 0));
  // Read before anything changes them: these are the colours for an item that is not highlighted.
  const COLORREF back = gdi::GetBkColor(dc), text = gdi::GetTextColor(dc);
  if (s.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    const HWND owner = GetParent(s.hwnd);
    if (!owner) return;
    DRAWITEMSTRUCT d;
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = static_cast<UINT>(GetDlgCtrlID(s.hwnd));
    // With nothing selected the -1 becomes the largest UINT, and the owner is still asked to draw
    // the field.
    d.itemID = static_cast<UINT>(sel);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) |
                  (IsWindowEnabled(s.hwnd) ? 0 : ODS_DISABLED);
    d.hwndItem = s.hwnd;
    d.hDC = dc;
    d.rcItem = r;
    d.itemData = sel >= 0 ? static_cast<uintptr_t>(SendMessage(s.list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0)) : 0;
    gdi::DCSaver saver(dc);
    gdi::SetBkColor(dc, highlighted ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHT) : back);
    gdi::SetTextColor(dc, highlighted ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT) : text);
    SendMessage(owner, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  std::string item;
  if (sel >= 0) {
    const LRESULT length = SendMessage(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
    // One byte more than the text, for the terminating null LB_GETTEXT writes; the resize below
    // drops it. A negative length, the list's error answer, counts as 0.
    item.assign(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessage(s.list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
  }
  gdi::SetBkColor(dc, highlighted ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHT) : back);
  // Grey wins over the highlight's text colour when the combo box is disabled.
  gdi::SetTextColor(dc, !IsWindowEnabled(s.hwnd) ? gdi::GetSysColor(gdi::COLOR_GRAYTEXT)
                        : highlighted              ? gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT)
                                                   : text);
  const int y = r.top + (r.Height() - s.fieldItemHeight) / 2;
  gdi::ExtTextOut(dc, r.left + 1, y, gdi::ETO_OPAQUE | gdi::ETO_CLIPPED, &r, item.data(), static_cast<int>(item.size()));
  if (highlighted) DrawFocusRect(dc, &r);
}

}  // namespace

// An item height of 16 gives 24 in the 3D look (16 + 4 + 2 * 2) and 22 in the plain one.
int FieldHeight(const ComboState& s) { return s.fieldItemHeight + 4 + 2 * ControlBorderWidth(Has3DLook(s.hwnd)); }

RECT ButtonRect(const ComboState& s) {
  const RECT inner = Inner(s);
  // A combo box narrower than a scroll bar gives the button all its inner width, leaving the text
  // none.
  const int width = std::min<int>(gdi::GetSystemMetrics(gdi::SM_CXVSCROLL), std::max<int>(inner.Width(), 0));
  return RECT{inner.right - width, inner.top, inner.right, inner.bottom};
}

RECT TextRect(const ComboState& s) {
  RECT r = Inner(s);
  r.right = ButtonRect(s).left;
  return r;
}

void LayOutCombo(ComboState& s) {
  RECT window;
  GetWindowRect(s.hwnd, &window);
  const int field = FieldHeight(s);
  if (IsSimple(s)) {
    if (s.edit) MoveWindow(s.edit, 0, 0, window.Width(), field, TRUE);
    MoveWindow(s.list, 0, field, window.Width(), std::max<int>(window.Height() - field, 0), TRUE);
    return;
  }
  // A drop-down combo box is as tall as its field; the height it was given
  // is kept for the list.
  if (window.Height() != field && !s.sizing) {
    // If the resize leads back into this function, the flag keeps the nested call from resizing
    // again.
    s.sizing = true;
    SetWindowPos(s.hwnd, 0, 0, 0, window.Width(), field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    s.sizing = false;
  }
  if (s.edit) {
    // Taken after the resize, because TextRect measures the client area as it is now.
    const RECT t = TextRect(s);
    MoveWindow(s.edit, t.left + 1, t.top + 1, std::max<int>(t.Width() - 1, 0), std::max<int>(t.Height() - 2, 0), TRUE);
  }
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

RECT DroppedListRect(ComboState& s) {
  RECT combo;
  GetWindowRect(s.hwnd, &combo);
  int content = 0;
  if (ListBoxState* list = ListBoxOf(s.list)) {
    // Room for at least one item and the two pixels added below, however small the dropped height.
    // This also keeps the clamp's lower bound from passing its upper one.
    const int limit = std::max(s.droppedHeight - FieldHeight(s), list->itemHeight + 2);
    for (int i = 0; i < list->items.Count() && content < limit; ++i) content += ItemHeightOf(*list, i);
    // With a dropped height of 124, a field of 24 and items of 16, the limit is 100: three items
    // give 48, ten stop counting at 112 and are cut to 98. An empty list still gets one item's
    // height.
    content = std::clamp(content, list->itemHeight, limit - 2);
  }
  const int height = content + 2;
  const int screen = gdi::GetSystemMetrics(gdi::SM_CYSCREEN);
  // Goes above only if the list fits there whole; when neither side has room it stays below.
  const int top = combo.bottom + height > screen && combo.top - height >= 0 ? combo.top - height : combo.bottom;
  return RECT{combo.left, top, combo.right, top + height};
}

void PaintCombo(ComboState& s) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(s.hwnd, &ps);
  const HGDIOBJ oldFont = gdi::SelectObject(dc, ControlFont(s.hwnd));
  const HBRUSH brush = ControlColors(s.hwnd, dc, s.edit ? CTLCOLOR_EDIT : CTLCOLOR_LISTBOX);
  if (IsSimple(s)) {
    gdi::FillRect(dc, &ps.rcPaint, brush);
  } else {
    DrawControlBorder(dc, Client(s), Has3DLook(s.hwnd));
    if (s.edit) {
      const RECT t = TextRect(s);
      // The edit starts one pixel in and ends one pixel short of the bottom, so this fill colours
      // the strip around it.
      gdi::FillRect(dc, &t, brush);
    } else {
      DrawSelectionField(s, dc, brush);
    }
    DrawButton(s, dc);
  }
  gdi::SelectObject(dc, oldFont);
  EndPaint(s.hwnd, &ps);
}

}  // namespace brevan::win
