// The "LISTBOX" control class: its items, their selection, and the
// messages that read and change them.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/rtl/sysutils.h"
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/listbox.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Runs the window procedure behind list boxes and combo box lists. WM_CREATE builds a ListBoxState
// and stores it in the window's extra data, later messages fetch it from there, and WM_NCDESTROY
// frees it. List messages go to one dispatcher, while input, scrolling and painting are passed on
// to functions shared through listbox.h. Operations that add or remove items must keep the
// selected, caret, anchor and top indexes in step with the items, then refresh the view. A
// non-zero combo handle in the state redirects notifications to the combo box.
ListBoxState* StateOf(HWND hwnd) { return reinterpret_cast<ListBoxState*>(GetWindowLongPtr(hwnd, ControlStateOffset)); }

bool InRange(const ListBoxState& s, int index) { return index >= 0 && index < s.items.Count(); }

// Narrowing to int turns an index passed as -1 back into -1, whatever the width of WPARAM.
int Param(WPARAM wParam) { return static_cast<int>(wParam); }

// Tells the owner that owner-drawn items go away, as the classic list does.
void SendDeleteItem(ListBoxState& s, int index) {
  if (!IsOwnerDrawn(s)) return;
  // A combo box's list speaks in the combo box's name: the owner is the combo box's parent and
  // sees the combo box's ID and handle, not the list's.
  const HWND item = s.combo ? s.combo : s.hwnd;
  const HWND owner = GetParent(item);
  if (!owner) return;
  DELETEITEMSTRUCT d;
  d.CtlType = s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(item));
  d.itemID = static_cast<UINT>(index);
  d.hwndItem = item;
  // Reads the item itself, so this must run before the item is removed.
  d.itemData = s.items.At(index).data;
  SendMessage(owner, WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

// Owner-drawn items without strings sort by the owner's answer.
int CompareByOwner(ListBoxState& s, uintptr_t a, uintptr_t b) {
  const HWND item = s.combo ? s.combo : s.hwnd;
  const HWND owner = GetParent(item);
  if (!owner) return 0;
  COMPAREITEMSTRUCT c;
  c.CtlType = s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  c.CtlID = static_cast<UINT>(GetDlgCtrlID(item));
  c.hwndItem = item;
  // The new item has no index while its place is being sought, so both IDs are -1 and the owner
  // has to compare by the data values.
  c.itemID1 = static_cast<UINT>(-1);
  c.itemData1 = a;
  c.itemID2 = static_cast<UINT>(-1);
  c.itemData2 = b;
  return static_cast<int>(SendMessage(owner, WM_COMPAREITEM, c.CtlID, reinterpret_cast<LPARAM>(&c)));
}

// Adds one item and returns the index it ended up at. An index of -1 means append, and a sorted
// insert finds its own place. Whether lParam is a text pointer or a plain value depends on
// HasStrings.
LRESULT AddItem(ListBoxState& s, int index, LPARAM lParam, bool sorted) {
  // Count itself is a valid place to insert: with 3 items, -1 to 3 pass.
  if (index < -1 || index > s.items.Count()) return LB_ERR;
  auto item = std::make_unique<ListItem>();
  if (HasStrings(s)) {
    if (lParam) item->text = reinterpret_cast<const char*>(lParam);
  } else {
    item->data = static_cast<uintptr_t>(lParam);
  }
  // Copied now because item is moved into the list below, while the comparison and the measuring
  // still need the value.
  const uintptr_t data = item->data;
  if (sorted && HasStrings(s)) {
    index = s.items.InsertSortedByText(std::move(item));
  } else if (sorted) {
    // The owner is asked with the existing item first; the test is true when that item ranks
    // before the new one or equal to it.
    index = s.items.InsertSorted(std::move(item), [&](const SortKey&, const auto& other) {
      return CompareByOwner(s, other().data, data) <= 0;
    });
  } else {
    if (index == -1) index = s.items.Count();
    s.items.Insert(index, std::move(item));
  }
  // Measured after the insert, when the final index to report to the owner is known.
  if (IsVariableHeight(s)) s.items.At(index).height = MeasureItem(s, index, data);
  // The selection stays on the same item: with item 2 selected, an insert at 1 makes it 3. The
  // value -1, for no selection, is below any index and stays put.
  if (s.selected >= index) ++s.selected;
  // The first item of an empty list must not push the caret and anchor along, or both would go
  // from 0 to 1, past the sole item.
  if (s.items.Count() > 1) {
    if (s.caret >= index) ++s.caret;
    if (s.anchor >= index) ++s.anchor;
  }
  InvalidateFrom(s, index);
  UpdateScrollBars(s);
  return index;
}

// Removes one item and returns how many remain. The owner is told first, while the item's data can
// still be read.
LRESULT DeleteItem(ListBoxState& s, int index) {
  if (!InRange(s, index)) return LB_ERR;
  SendDeleteItem(s, index);
  s.items.Remove(index);
  const int last = std::max(s.items.Count() - 1, 0);
  // Deleting the selected item leaves nothing selected; the selection does not pass to a
  // neighbour.
  if (s.selected == index) s.selected = -1;
  else if (s.selected > index) --s.selected;
  if (s.caret > index) --s.caret;
  if (s.anchor > index) --s.anchor;
  // A caret on the deleted item keeps its index and so lands on the next item, unless the last one
  // went: of 5 items with the caret at 4, deleting 4 leaves last = 3 and the caret at 3. An
  // emptied list gives 0.
  s.caret = std::min(s.caret, last);
  s.anchor = std::min(s.anchor, last);
  if (s.top > index) --s.top;
  InvalidateFrom(s, index);
  // Top is set again even if unchanged, since with fewer items it may now lie past the end.
  SetTopIndex(s, s.top);
  UpdateScrollBars(s);
  return s.items.Count();
}

void ResetContent(ListBoxState& s) {
  // The owner-drawn test sits in the loop condition, so a plain text list leaves the loop at once.
  for (int i = 0; IsOwnerDrawn(s) && i < s.items.Count(); ++i) SendDeleteItem(s, i);
  s.items.Clear();
  s.selected = -1;
  s.caret = s.anchor = s.top = 0;
  s.horizontalOffset = 0;
  if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
  UpdateScrollBars(s);
}

// Returns the length without the terminator, and with a null buffer does nothing else, which is
// how LB_GETTEXTLEN is answered. The caller's buffer must have room for the terminator too: "abc"
// writes 4 bytes and returns 3. Items without strings yield their data value instead.
LRESULT GetText(const ListBoxState& s, int index, LPARAM buffer) {
  if (!InRange(s, index)) return LB_ERR;
  const ListItem& item = s.items.At(index);
  if (!HasStrings(s)) {
    if (buffer) std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof(item.data));
    return sizeof(item.data);
  }
  if (buffer) {
    std::memcpy(reinterpret_cast<char*>(buffer), item.text.data(), item.text.size());
    reinterpret_cast<char*>(buffer)[item.text.size()] = '\0';
  }
  return static_cast<LRESULT>(item.text.size());
}

// Searches by prefix, starting after start. In a multiple-selection list the match is added to
// what is already selected; otherwise it replaces the selection. The owner is not notified in
// either case.
LRESULT SelectString(ListBoxState& s, int start, const char* text) {
  const int index = FindItem(s, start, text, false);
  if (index < 0) return LB_ERR;
  if (IsMultiSelect(s)) {
    SetItemSelected(s, index, true);
    SetCaret(s, index);
  } else {
    SelectOnly(s, index, false);
  }
  ScrollIntoView(s, index);
  return index;
}

LRESULT GetSelItems(const ListBoxState& s, int max, int* out) {
  if (!IsMultiSelect(s)) return LB_ERR;
  int n = 0;
  // Stops at max entries, so out is never written beyond the size the caller gave; indexes come
  // out in ascending order.
  for (int i = 0; i < s.items.Count() && n < max; ++i)
    if (s.items.At(i).selected) out[n++] = i;
  return n;
}

// Accepts heights from 1 to 255. The index matters just for variable-height lists; otherwise the
// height applies to all rows, and the window is fitted to whole rows again.
LRESULT SetItemHeight(ListBoxState& s, int index, int height) {
  if (height <= 0 || height > 255) return LB_ERR;
  if (IsVariableHeight(s)) {
    if (!InRange(s, index)) return LB_ERR;
    s.items.At(index).height = height;
  } else {
    s.itemHeight = height;
    KeepIntegralHeight(s);
  }
  SetTopIndex(s, s.top);
  UpdateScrollBars(s);
  if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
  return LB_OKAY;
}

LRESULT HandleListMessage(ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Decoded up front for all messages, though in some of them wParam is a flag rather than an
  // index.
  const int index = Param(wParam);
  switch (msg) {
    case LB_ADDSTRING: return AddItem(s, -1, lParam, (s.style & LBS_SORT) != 0);
    // Inserts at the given place even when the list has LBS_SORT.
    case LB_INSERTSTRING: return AddItem(s, index, lParam, false);
    case LB_DELETESTRING: return DeleteItem(s, index);
    case LB_RESETCONTENT: ResetContent(s); return LB_OKAY;
    case LB_GETCOUNT: return s.items.Count();
    case LB_GETTEXT: return GetText(s, index, lParam);
    case LB_GETTEXTLEN: return GetText(s, index, 0);
    case LB_SETCURSEL:
      // The program's own choice is not announced.
      if (IsMultiSelect(s)) return LB_ERR;
      if (index == -1) {
        SelectOnly(s, -1, false);
        // Clearing the selection returns LB_ERR even though it worked.
        return LB_ERR;
      }
      if (!InRange(s, index)) return LB_ERR;
      SelectOnly(s, index, false);
      ScrollIntoView(s, index);
      return index;
    case LB_GETCURSEL:
      // With multiple selection the answer is the caret item, whether or not it is selected.
      if (IsMultiSelect(s)) return s.items.Count() ? s.caret : LB_ERR;
      return s.selected;
    case LB_GETSEL: return InRange(s, index) ? (IsSelected(s, index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
      // The roles are swapped here: lParam holds the index, with -1 for all items, and wParam says
      // whether to select.
      const int which = static_cast<int>(lParam);
      if (!IsMultiSelect(s) || (which != -1 && !InRange(s, which))) return LB_ERR;
      if (which == -1) SelectRange(s, 0, s.items.Count() - 1, wParam != 0);
      else SetItemSelected(s, which, wParam != 0);
      return LB_OKAY;
    }
    case LB_SELITEMRANGE:
      if (!IsMultiSelect(s)) return LB_ERR;
      SelectRange(s, LOWORD(lParam), HIWORD(lParam), wParam != 0);
      return LB_OKAY;
    case LB_SELITEMRANGEEX: {
      if (!IsMultiSelect(s)) return LB_ERR;
      const int last = static_cast<int>(lParam);
      // The order of the two ends carries the action: 2 then 5 selects items 2 to 5, while 5 then
      // 2 deselects the same items.
      if (index <= last) SelectRange(s, index, last, true);
      else SelectRange(s, last, index, false);
      return LB_OKAY;
    }
    case LB_GETSELCOUNT: {
      if (!IsMultiSelect(s)) return LB_ERR;
      int n = 0;
      for (int i = 0; i < s.items.Count(); ++i) n += s.items.At(i).selected;
      return n;
    }
    case LB_GETSELITEMS: return lParam ? GetSelItems(s, index, reinterpret_cast<int*>(lParam)) : LB_ERR;
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list, although it names no item.
      if (!InRange(s, index) && !(index == 0 && s.items.Count() == 0)) return LB_ERR;
      SetTopIndex(s, index);
      return LB_OKAY;
    case LB_GETITEMRECT:
      if (!lParam || (!InRange(s, index) && !(index == 0 && s.items.Count() == 0))) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(s, index);
      return TRUE;
    case LB_GETITEMDATA: return InRange(s, index) ? static_cast<LRESULT>(s.items.At(index).data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!InRange(s, index)) return LB_ERR;
      s.items.At(index).data = static_cast<uintptr_t>(lParam);
      return LB_OKAY;
    case LB_SETITEMHEIGHT: return SetItemHeight(s, index, LOWORD(lParam));
    case LB_GETITEMHEIGHT:
      if (IsVariableHeight(s)) return InRange(s, index) ? s.items.At(index).height : LB_ERR;
      return s.itemHeight;
    case LB_FINDSTRING: return FindItem(s, index, reinterpret_cast<const char*>(lParam), false);
    case LB_FINDSTRINGEXACT: return FindItem(s, index, reinterpret_cast<const char*>(lParam), true);
    case LB_SELECTSTRING: return SelectString(s, index, reinterpret_cast<const char*>(lParam));
    case LB_ITEMFROMPOINT: {
      bool inside = false;
      // The coordinates are widened as signed shorts, so points left of or above the client area
      // stay negative. The result has the item in the low word and 1 in the high word when the
      // point is off it: nearest item 3, outside, gives 0x10003.
      const int item = ItemFromPoint(s, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}, &inside);
      return MAKELONG(static_cast<WORD>(std::max(item, 0)), inside ? 0 : 1);
    }
    case LB_SETCARETINDEX:
      if (!InRange(s, index)) return LB_ERR;
      SetCaret(s, index);
      if (!lParam) ScrollIntoView(s, index);
      return LB_OKAY;
    case LB_GETCARETINDEX: return s.caret;
    case LB_SETANCHORINDEX:
      if (!InRange(s, index)) return LB_ERR;
      s.anchor = index;
      return LB_OKAY;
    case LB_GETANCHORINDEX: return s.anchor;
    case LB_SETCOLUMNWIDTH:
      s.columnWidth = std::max(index, 1);
      UpdateScrollBars(s);
      if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
      return LB_OKAY;
    case LB_GETHORIZONTALEXTENT: return s.horizontalExtent;
    case LB_SETHORIZONTALEXTENT:
      s.horizontalExtent = std::max(index, 0);
      UpdateScrollBars(s);
      if (s.redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
      return LB_OKAY;
    default: return LB_ERR;
  }
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListBoxState* s = StateOf(hwnd);
  if (msg == WM_CREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    auto state = std::make_unique<ListBoxState>();
    state->hwnd = hwnd;
    // The low 16 bits hold the class's own LBS_ styles; the WS_ bits needed later are read
    // separately below.
    state->style = cs->style & 0xFFFF;
    state->vScroll = cs->style & WS_VSCROLL;
    state->hScroll = cs->style & WS_HSCROLL;
    state->redraw = !(cs->style & LBS_NOREDRAW);
    // The creation parameter is read as a pointer to the combo box's handle just for the combo
    // list class; an ordinary list box ignores whatever its creator passed.
    if (cs->lpCreateParams && CompareText(GetClassName(hwnd), ComboLBoxClassName) == 0) {
      state->combo = *static_cast<const HWND*>(cs->lpCreateParams);
      state->dropDown = (cs->style & WS_POPUP) != 0;
    }
    s = state.release();
    // The window owns the state from here on. It is attached before the layout calls, since
    // resizing the window sends messages back to this procedure, which must find it.
    SetWindowLongPtr(hwnd, ControlStateOffset, reinterpret_cast<LPARAM>(s));
    MeasureFixedHeight(*s);
    KeepIntegralHeight(*s);
    UpdateScrollBars(*s);
    return 0;
  }
  // Messages that arrive before WM_CREATE or after WM_NCDESTROY find no state and get default
  // handling.
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  if (msg >= LB_ADDSTRING && msg <= LB_ITEMFROMPOINT) return HandleListMessage(*s, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      for (int i = 0; IsOwnerDrawn(*s) && i < s->items.Count(); ++i) SendDeleteItem(*s, i);
      break;
    case WM_NCDESTROY:
      // The slot is cleared before the delete, so a later message cannot pick up a dangling
      // pointer.
      SetWindowLongPtr(hwnd, ControlStateOffset, 0);
      delete s;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
      // The font goes first because the row height is measured from it, and the whole-row fit, top
      // item and scroll bars then follow from that height.
      SetControlFont(hwnd, static_cast<HFONT>(wParam));
      MeasureFixedHeight(*s);
      KeepIntegralHeight(*s);
      SetTopIndex(*s, s->top);
      UpdateScrollBars(*s);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return GetWindowLong(hwnd, ControlFontOffset);
    case WM_SETREDRAW:
      s->redraw = wParam != 0;
      // Changes made while redraw was off skipped their repaints, so turning it on refreshes the
      // whole window.
      if (s->redraw) {
        UpdateScrollBars(*s);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_SIZE:
      KeepIntegralHeight(*s);
      SetTopIndex(*s, s->top);
      UpdateScrollBars(*s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_NCPAINT: s->framePending = false; break;
    case WM_ERASEBKGND: return 1;  // painting fills every pixel
    case WM_PAINT: PaintListBox(*s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL:
    case WM_HSCROLL: return HandleScroll(*s, msg, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      InvalidateItem(*s, s->caret);
      // Comes last because the owner may answer by destroying the list, after which s must not be
      // touched.
      NotifyOwner(*s, s->focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_MOUSEACTIVATE:
      if (s->dropDown) return MA_NOACTIVATE;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_CANCELMODE:
    case WM_MOUSEWHEEL:
      return HandleListMouse(*s, msg, wParam, lParam);
    case WM_TIMER:
      // Timers with another ID fall through to default handling.
      if (wParam == DragScrollTimer) return HandleListMouse(*s, msg, wParam, lParam);
      break;
    case WM_KEYDOWN:
    case WM_CHAR: return HandleListKey(*s, msg, wParam);
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

bool IsMultiSelect(const ListBoxState& s) { return s.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
bool IsOwnerDrawn(const ListBoxState& s) { return s.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
// Owner-drawn lists hold strings just when LBS_HASSTRINGS is set; all others do. This decides how
// lParam is read when adding, finding and fetching items.
bool HasStrings(const ListBoxState& s) { return !IsOwnerDrawn(s) || (s.style & LBS_HASSTRINGS); }
// A multi-column list uses one common row height even with LBS_OWNERDRAWVARIABLE.
bool IsVariableHeight(const ListBoxState& s) { return (s.style & LBS_OWNERDRAWVARIABLE) && !(s.style & LBS_MULTICOLUMN); }
bool IsMultiColumn(const ListBoxState& s) { return s.style & LBS_MULTICOLUMN; }

ListBoxState* ListBoxOf(HWND hwnd) {
  const std::string name = GetClassName(hwnd);
  // The class is checked before the slot is read, since another class may keep something else
  // there.
  if (CompareText(name, ListBoxClassName) != 0 && CompareText(name, ComboLBoxClassName) != 0) return nullptr;
  return StateOf(hwnd);
}

// Selection lives in two places: a flag on each item for multiple selection, and the single index
// s.selected otherwise.
bool IsSelected(const ListBoxState& s, int index) {
  if (!InRange(s, index)) return false;
  return IsMultiSelect(s) ? s.items.At(index).selected : s.selected == index;
}

void NotifyOwner(ListBoxState& s, WORD code) {
  if (s.combo) {
    SendMessage(s.combo, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(s.hwnd)), code),
                static_cast<LPARAM>(s.hwnd));
    return;
  }
  NotifyParent(s.hwnd, code);
}

void SetCaret(ListBoxState& s, int index) {
  if (index == s.caret) return;
  if (s.focused) InvalidateItem(s, s.caret);
  s.caret = index;
  if (s.focused) InvalidateItem(s, s.caret);
}

// Makes index the sole selected item; -1 clears the selection and leaves the caret where it was.
// The notification is the last step, as the owner may destroy the list in reply.
void SelectOnly(ListBoxState& s, int index, bool notify) {
  bool changed = false;
  if (IsMultiSelect(s)) {
    for (int i = 0; i < s.items.Count(); ++i) {
      ListItem& item = s.items.At(i);
      const bool want = i == index;
      if (item.selected == want) continue;
      item.selected = want;
      InvalidateItem(s, i);
      changed = true;
    }
  } else if (s.selected != index) {
    InvalidateItem(s, s.selected);
    s.selected = index;
    InvalidateItem(s, index);
    changed = true;
  }
  if (index >= 0) SetCaret(s, index);
  if (changed && notify && (s.style & LBS_NOTIFY)) NotifyOwner(s, LBN_SELCHANGE);
}

// Changes the per-item flag, which single-selection lists do not use. It does no range check, so
// callers must pass a valid index.
bool SetItemSelected(ListBoxState& s, int index, bool selected) {
  ListItem& item = s.items.At(index);
  if (item.selected == selected) return false;
  item.selected = selected;
  InvalidateItem(s, index);
  return true;
}

void SelectRange(ListBoxState& s, int first, int last, bool selected) {
  // Both ends are clamped, so with 5 items a range of 3 to 65535 covers 3 and 4; in an empty list
  // last becomes -1 and the loop does not run.
  first = std::max(first, 0);
  last = std::min(last, s.items.Count() - 1);
  for (int i = first; i <= last; ++i) SetItemSelected(s, i, selected);
}

int FindItem(ListBoxState& s, int start, const char* text, bool exact) {
  const int count = s.items.Count();
  if (count == 0) return LB_ERR;
  if (start < -1 || start >= count) start = -1;
  for (int n = 1; n <= count; ++n) {
    // Begins after start, wraps, and tests start itself last: with 4 items, start 2 visits 3, 0,
    // 1, 2, and start -1 visits 0, 1, 2, 3.
    const int i = (start + n) % count;
    const ListItem& item = s.items.At(i);
    bool match;
    if (!HasStrings(s)) {
      // Without strings, the text argument is compared as a plain value with the item's data, and
      // exact has no effect.
      match = item.data == reinterpret_cast<uintptr_t>(text);
    } else {
      const std::string_view wanted = text ? text : "";
      match = exact ? CompareListText(item.text, wanted) == 0 : ListTextStartsWith(item.text, wanted);
    }
    if (match) return i;
  }
  return LB_ERR;
}

HWND CreateComboList(HWND combo, DWORD style, bool popup, const RECT& rect) {
  const DWORD windowStyle = WS_VSCROLL | (popup ? WS_POPUP | WS_BORDER : WS_CHILD | WS_VISIBLE | WS_BORDER);
  // A local is enough here: WM_CREATE copies the handle out before CreateWindowEx returns.
  HWND createParam = combo;
  // LBS_NOTIFY is added whatever style the caller gives, so the combo box hears of selection
  // changes. The pop-up form lacks WS_VISIBLE and so starts hidden.
  return CreateWindowEx(popup ? WS_EX_TOPMOST : (GetWindowLong(combo, GWL_EXSTYLE) & WS_EX_CTL3D),
                        ComboLBoxClassName, "", windowStyle | style | LBS_NOTIFY, rect.left, rect.top, rect.Width(),
                        rect.Height(), combo, 0, 0, &createParam);
}

void RegisterListBoxClass() {
  // Both classes share one procedure, which tells them apart by class name at creation.
  RegisterControlClass(ListBoxClassName, ListBoxProc);
  // A drop-down list keeps what it covers, to put it back when it closes.
  RegisterControlClass(ComboLBoxClassName, ListBoxProc, IDC_ARROW, CS_DBLCLKS | CS_SAVEBITS);
}

}  // namespace brevan::win
