// The list box under the mouse and the keyboard: clicking, dragging and
// moving through the items in each selection style, type-ahead, and the
// dropped list of a combo box.
#include <algorithm>
#include <string>

#include "platform/display/keys.h"
#include "platform/syscontrols/combobox.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/listbox.h"
#include "platform/user/pointparam.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

bool KeyHeld(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

bool Extended(const ListBoxState& s) { return s.style & LBS_EXTENDEDSEL; }
bool Multiple(const ListBoxState& s) { return (s.style & LBS_MULTIPLESEL) && !Extended(s); }

void Changed(ListBoxState& s) {
  if (s.style & LBS_NOTIFY) NotifyOwner(s, LBN_SELCHANGE);
}

// Selects from the anchor to index (and nothing else, unless keepOthers);
// true when that changed the selection.
bool SelectFromAnchor(ListBoxState& s, int index, bool keepOthers) {
  const int first = std::min(s.anchor, index), last = std::max(s.anchor, index);
  bool changed = false;
  for (int i = 0; i < s.items.Count(); ++i) {
    const bool inRange = i >= first && i <= last;
    if (inRange || !keepOthers) changed |= SetItemSelected(s, i, inRange);
  }
  SetCaret(s, index);
  return changed;
}

// The mouse or the keyboard went to index, with the shift and control keys
// as held; the selection follows as the list's style has it. The owner
// hears of it last, since its answer may be to destroy the list.
void MoveTo(ListBoxState& s, int index, bool shift, bool control, bool fromMouse) {
  if (index < 0) return;
  ScrollIntoView(s, index);
  if (!IsMultiSelect(s)) {
    SelectOnly(s, index, true);
  } else if (Multiple(s) || (control && !shift)) {
    SetCaret(s, index);
    if (!fromMouse) return;
    SetItemSelected(s, index, !s.items.At(index).selected);
    if (Extended(s)) s.anchor = index;
    Changed(s);
  } else if (shift) {
    if (SelectFromAnchor(s, index, control)) Changed(s);
  } else {
    s.anchor = index;
    SelectOnly(s, index, true);
  }
}

// The owner's answer to WM_VKEYTOITEM or WM_CHARTOITEM: -2 handled, -1 go
// on as usual, an index to go to.
LRESULT AskOwner(ListBoxState& s, UINT msg, WPARAM key) {
  const HWND owner = GetParent(s.combo ? s.combo : s.hwnd);
  if (!owner) return -1;
  return SendMessage(owner, msg, MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(s.caret)),
                     static_cast<LPARAM>(s.hwnd));
}

// Where a navigation key goes from the current item; false for other keys.
bool KeyTarget(ListBoxState& s, WPARAM vk, int* target) {
  const int page = std::max(PageSize(s) - 1, 1);
  const int column = IsMultiColumn(s) ? RowsPerColumn(s) : 1;
  // A combo box's list moves from its selection, and from before the first
  // item when there is none.
  const int from = s.combo && !IsMultiSelect(s) ? s.selected : s.caret;
  switch (vk) {
    case VK_UP: *target = from - 1; return true;
    case VK_DOWN: *target = from + 1; return true;
    case VK_LEFT: *target = from - column; return true;
    case VK_RIGHT: *target = from + column; return true;
    case VK_PRIOR: *target = from - page; return true;
    case VK_NEXT: *target = from + page; return true;
    case VK_HOME: *target = 0; return true;
    case VK_END: *target = s.items.Count() - 1; return true;
    default: return false;
  }
}

POINT CursorInClient(const ListBoxState& s) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(s.hwnd, &p);
  return p;
}

constexpr UINT DragScrollMs = 50;

// The item a held button points at: the one under the pointer, or, past
// the edge it went over, the one just beyond it, so that dragging scrolls
// a row at a time.
int TrackedItem(ListBoxState& s, POINT p, bool* outside) {
  RECT client;
  GetClientRect(s.hwnd, &client);
  bool inside = false;
  int index = ItemFromPoint(s, p, &inside);
  const int count = s.items.Count();
  *outside = false;
  if (IsMultiColumn(s)) {
    const int rows = RowsPerColumn(s);
    if (p.x < 0) index = s.top - rows + index % rows;
    else if (p.x >= client.right) index = std::min(index, s.top + PageSize(s) + index % rows);
    *outside = p.x < 0 || p.x >= client.right;
  } else if (p.y < 0) {
    index = s.top - 1;
    *outside = true;
  } else if (p.y >= client.bottom) {
    index = s.top + PageSize(s);
    *outside = true;
  }
  return std::clamp(index, 0, std::max(count - 1, 0));
}

// Dragging moves a single selection, or stretches an extended one.
void DragTo(ListBoxState& s, POINT p, WPARAM keys) {
  bool outside = false;
  const int index = TrackedItem(s, p, &outside);
  if (outside) SetTimer(s.hwnd, DragScrollTimer, DragScrollMs, nullptr);
  else KillTimer(s.hwnd, DragScrollTimer);
  if (s.dropDown) {
    SelectOnly(s, index, false);
    ScrollIntoView(s, index);
  } else if (!IsMultiSelect(s)) {
    MoveTo(s, index, false, false, false);
  } else if (Extended(s)) {
    ScrollIntoView(s, index);
    if (SelectFromAnchor(s, index, keys & MK_CONTROL)) Changed(s);
  }
}

void EndTracking(ListBoxState& s) {
  s.tracking = false;
  KillTimer(s.hwnd, DragScrollTimer);
}

}  // namespace

void BeginDropDownTracking(ListBoxState& s, bool buttonHeld) {
  SetCapture(s.hwnd);
  s.tracking = buttonHeld;
  s.chooseOnRelease = false;
}

LRESULT HandleListMouse(ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MOUSEWHEEL) {
    // Three rows a notch.
    const int notches = static_cast<short>(HIWORD(wParam)) / 120;
    SetTopIndex(s, s.top - 3 * notches * (IsMultiColumn(s) ? RowsPerColumn(s) : 1));
    return 0;
  }
  const POINT p = msg == WM_TIMER ? CursorInClient(s) : UnpackPoint(lParam);
  bool inside = false;
  const int index = ItemFromPoint(s, p, &inside);
  if (s.dropDown) {
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        RECT client;
        GetClientRect(s.hwnd, &client);
        if (!client.Contains(p)) {
          CloseDropDown(s.combo, false);
          return 0;
        }
        s.tracking = s.chooseOnRelease = true;
        if (index >= 0) SelectOnly(s, index, false);
        return 0;
      }
      case WM_MOUSEMOVE:
        // The highlight follows the pointer over the items; the choice is made on release.
        if (s.tracking) DragTo(s, p, wParam);
        else if (inside) SelectOnly(s, index, false);
        return 0;
      case WM_TIMER:
        if (s.tracking) DragTo(s, CursorInClient(s), 0);
        return 0;
      case WM_LBUTTONUP: {
        const bool choose = s.chooseOnRelease || inside;
        EndTracking(s);
        if (choose) CloseDropDown(s.combo, true);
        return 0;
      }
      case WM_CANCELMODE:
        EndTracking(s);
        CloseDropDown(s.combo, false);
        return 0;
      default: return 0;
    }
  }
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // Each notification may be answered by destroying the list.
      const HWND self = s.hwnd;
      if (GetFocus() != self) {
        SetFocus(s.combo ? s.combo : self);
        if (!IsWindow(self)) return 0;
      }
      SetCapture(self);
      s.tracking = true;
      if (index < 0) return 0;
      if (msg == WM_LBUTTONDOWN || !IsMultiSelect(s)) MoveTo(s, index, wParam & MK_SHIFT, wParam & MK_CONTROL, true);
      if (msg == WM_LBUTTONDBLCLK && inside && IsWindow(self) && (s.style & LBS_NOTIFY)) NotifyOwner(s, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s.tracking && index >= 0) DragTo(s, p, wParam);
      return 0;
    case WM_TIMER:
      if (s.tracking && index >= 0) DragTo(s, p, (GetKeyState(VK_CONTROL) < 0) ? MK_CONTROL : 0);
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      if (s.tracking) {
        EndTracking(s);
        if (GetCapture() == s.hwnd) ReleaseCapture();
      }
      return 0;
    default: return 0;
  }
}

LRESULT HandleListKey(ListBoxState& s, UINT msg, WPARAM wParam) {
  if (s.items.Count() == 0) return 0;
  const bool shift = KeyHeld(VK_SHIFT), control = KeyHeld(VK_CONTROL);
  int target = -1;
  if (msg == WM_KEYDOWN) {
    if (s.style & LBS_WANTKEYBOARDINPUT) {
      const HWND self = s.hwnd;
      const LRESULT answer = AskOwner(s, WM_VKEYTOITEM, wParam);
      if (answer == -2 || !IsWindow(self)) return 0;
      if (answer >= 0) target = static_cast<int>(answer);
    }
    if (target < 0 && wParam == VK_SPACE && IsMultiSelect(s)) {
      // Space toggles the item with the focus rectangle; in an extended
      // list without control it selects that item alone.
      if (Extended(s)) s.anchor = s.caret;
      if (Extended(s) && !control) {
        SelectOnly(s, s.caret, true);
      } else {
        SetItemSelected(s, s.caret, !s.items.At(s.caret).selected);
        Changed(s);
      }
      return 0;
    }
    if (target < 0 && !KeyTarget(s, wParam, &target)) return 0;
  } else {
    const auto c = static_cast<unsigned char>(wParam);
    if (!HasStrings(s)) {
      if (!(s.style & LBS_WANTKEYBOARDINPUT)) return 0;
      const HWND self = s.hwnd;
      const LRESULT answer = AskOwner(s, WM_CHARTOITEM, wParam);
      if (answer < 0 || !IsWindow(self)) return 0;
      target = static_cast<int>(answer);
    } else {
      if (c < ' ' || (c == ' ' && IsMultiSelect(s))) return 0;
      // Type-ahead by first letter: the next item starting with it.
      const char prefix[2] = {static_cast<char>(c), '\0'};
      target = FindItem(s, s.combo && !IsMultiSelect(s) ? s.selected : s.caret, prefix, false);
      if (target < 0) return 0;
    }
  }
  target = std::clamp(target, 0, s.items.Count() - 1);
  MoveTo(s, target, shift && Extended(s), control && Extended(s), false);
  return 0;
}

}  // namespace brevan::win
