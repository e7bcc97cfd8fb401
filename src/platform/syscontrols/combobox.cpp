// The "COMBOBOX" control class: an edit field (or a selection field) with a
// list, always shown or dropped down on demand; its messages, its
// notifications in the classic order, and its own text.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "platform/display/keys.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text.h"
#include "platform/rtl/sysutils.h"
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/combobox.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/listbox.h"
#include "platform/user/pointparam.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Joins a list box and, except in the drop-down list style, an edit into one control, and speaks
// to its owner in CBN_ notifications. Create builds the children around a ComboState held by the
// window; the items and the current selection live in the list, so most CB_ messages are passed on
// as LB_ ones. ComboEditProc sees the edit's messages first, so keys act alike wherever the focus
// is. Notifications can run owner code that destroys the combo box, so DropDown and Close test the
// window again before touching the state.
constexpr int EditId = 1001;

// Reads whatever the window keeps at ControlStateOffset, without checking its class. For a window
// that may not be a combo box, use ComboOf.
ComboState* StateOf(HWND hwnd) { return reinterpret_cast<ComboState*>(GetWindowLongPtr(hwnd, ControlStateOffset)); }

// The combo boxes alive, so that a window of a class made from this one (a
// component's, under another name) is known by its state.
std::unordered_set<const ComboState*>& LiveCombos() {
  static std::unordered_set<const ComboState*> live;
  return live;
}

LRESULT ToList(const ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) { return SendMessage(s.list, msg, wParam, lParam); }

// The list is the only keeper of the selection; -1 means nothing is selected.
int CurSel(const ComboState& s) { return static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0)); }

// Owner-drawn items without strings have no text to give.
bool ItemsHaveText(const ComboState& s) {
  return !(s.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (s.style & CBS_HASSTRINGS);
}

// The buffer has one character more than the length for the terminator LB_GETTEXT writes, and the
// resize takes it off again. A bad index gives a negative length and so an empty string.
std::string ItemText(const ComboState& s, int index) {
  const LRESULT length = ToList(s, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ToList(s, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// The field shows the selected item: in the edit, or drawn by the combo box.
void ShowSelection(ComboState& s) {
  if (!s.edit) {
    InvalidateRect(s.hwnd, nullptr, FALSE);
    return;
  }
  const int sel = CurSel(s);
  // Setting the text makes the edit report EN_UPDATE and EN_CHANGE while the call runs. The flag
  // tells ChildCommand that nobody typed, so the list does not follow and the owner hears nothing.
  s.settingText = true;
  SetWindowText(s.edit, sel >= 0 && ItemsHaveText(s) ? ItemText(s, sel).c_str() : "");
  s.settingText = false;
  SendMessage(s.edit, EM_SETSEL, 0, -1);
}

// Typing in the edit moves the list to the first item it begins; only a
// dropped list shows that item as selected, otherwise nothing is.
void FollowTypedText(ComboState& s) {
  const std::string text = GetWindowText(s.edit);
  const LRESULT found = ToList(s, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  // With the items "Apple" and "Banana", typing "Ba" finds index 1. A dropped list selects it; a
  // closed one is set to -1 and only scrolled to it, so CB_GETCURSEL then answers -1.
  ToList(s, LB_SETCURSEL, static_cast<WPARAM>(s.dropped ? found : -1), 0);
  if (found >= 0) ToList(s, LB_SETTOPINDEX, static_cast<WPARAM>(found), 0);
}

void DropDown(ComboState& s, bool buttonHeld) {
  if (s.dropped || IsSimple(s)) return;
  // Kept apart from the state, which is freed if the owner destroys the combo box during the
  // notification.
  const HWND self = s.hwnd;
  NotifyParent(self, CBN_DROPDOWN);  // the owner may still fill the list
  if (!IsWindow(self)) return;
  if (s.edit) {
    const std::string text = GetWindowText(s.edit);
    // An exact match goes before a longer item that merely starts with the text: with "Tenth"
    // before "Ten", the field "Ten" selects index 1, not 0. Text that matches nothing leaves the
    // selection alone.
    LRESULT found = ToList(s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found < 0 && !text.empty())
      found = ToList(s, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found >= 0) ToList(s, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  }
  const RECT r = DroppedListRect(s);
  s.dropped = true;
  // Shown without being activated, so the owner's window stays the active one and the keyboard
  // stays with the combo box or its edit.
  SetWindowPos(s.list, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (ListBoxState* list = ListBoxOf(s.list)) {
    // The selected item is brought into view before tracking starts. buttonHeld tells the list
    // whether the press that opened it is still going on.
    ScrollIntoView(*list, list->selected);
    BeginDropDownTracking(*list, buttonHeld);
  }
  InvalidateRect(self, nullptr, FALSE);
}

// Closing: CBN_SELENDOK or CBN_SELENDCANCEL, the list goes, CBN_CLOSEUP;
// a choice made with the mouse then announces the selection and only after
// that puts the item's text into the field.
void Close(ComboState& s, bool chosen, bool announceChange) {
  if (!s.dropped) return;
  const HWND self = s.hwnd;
  NotifyParent(self, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // The owner may have destroyed the combo box, or closed the list itself, while handling the
  // notification; going on would then close it twice.
  if (!IsWindow(self) || !s.dropped) return;
  // The flag falls before the capture and the window go, so a call to Close set off by either
  // returns at once.
  s.dropped = false;
  if (GetCapture() == s.list) ReleaseCapture();
  ShowWindow(s.list, SW_HIDE);
  InvalidateRect(self, nullptr, FALSE);
  NotifyParent(self, CBN_CLOSEUP);
  // Keyboard closings pass announceChange as false: the arrow keys have already reported each move
  // through LBN_SELCHANGE, and a second CBN_SELCHANGE would repeat the last one.
  if (!IsWindow(self) || !chosen || !announceChange) return;
  NotifyParent(self, CBN_SELCHANGE);
  if (IsWindow(self)) ShowSelection(s);
}

// Closing this way counts as accepting the selection, so the owner gets CBN_SELENDOK.
void Toggle(ComboState& s) {
  if (s.dropped) Close(s, true, false);
  else DropDown(s, false);
}

// WM_GETDLGCODE may come without a message to ask about, and then msg is null.
bool IsDialogKey(const MSG* msg) {
  return msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}

// Keys the combo box acts on, whether they reach it or its edit; true when
// taken.
bool ComboKey(ComboState& s, UINT msg, WPARAM vk) {
  if (msg == WM_SYSKEYDOWN) {
    // Only Alt with an arrow key is taken here. Other system keys return false and go on to the
    // default handling, so Alt+F4 does not end up in the plain F4 case below.
    if ((vk != VK_DOWN && vk != VK_UP) || IsSimple(s)) return false;
    Toggle(s);
    return true;
  }
  switch (vk) {
    case VK_F4:
      if (IsSimple(s) || s.extendedUI) return false;
      Toggle(s);
      return true;
    case VK_RETURN:
    case VK_ESCAPE:
      // On a closed list, Enter and Escape are left to whoever handles them next.
      if (!s.dropped) return false;
      Close(s, vk == VK_RETURN, false);
      // The key-down is followed by a WM_CHAR for the same key; the flag has that one dropped so
      // that it reaches neither the edit nor the list.
      s.swallowChar = true;
      return true;
    case VK_DOWN:
      // In the extended interface Down opens a closed list instead of moving the selection.
      if (s.extendedUI && !s.dropped && !IsSimple(s)) {
        DropDown(s, false);
        return true;
      }
      [[fallthrough]];
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT:
      // The list moves its own selection, even while hidden, and reports it back as LBN_SELCHANGE,
      // which ChildCommand turns into CBN_SELCHANGE and a new field text.
      ToList(s, WM_KEYDOWN, vk, 0);
      return true;
    case VK_HOME:
    case VK_END:
      if (s.edit) return false;  // they move the caret in the edit
      ToList(s, WM_KEYDOWN, vk, 0);
      return true;
    default: return false;
  }
}

// The combo box's edit runs under this procedure first.
LRESULT ComboEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND combo = GetParent(edit);
  ComboState* s = ComboOf(combo);
  // Without a combo box state to give the edit's own procedure, the one registered for the edit
  // class stands in, so the edit still gets its normal handling.
  WNDPROC own = s ? s->editProc : nullptr;
  if (!own) {
    WNDCLASS wc;
    if (!GetClassInfo(0, EditClassName, &wc)) return DefWindowProc(edit, msg, wParam, lParam);
    own = wc.lpfnWndProc;
  }
  if (s && s->edit == edit) {
    switch (msg) {
      case WM_GETDLGCODE: {
        LRESULT code = CallWindowProc(own, edit, msg, wParam, lParam);
        // Claims Enter and Escape from the dialog while the list is down; otherwise they would
        // press the default or cancel button instead of closing the list.
        if (s->dropped && IsDialogKey(reinterpret_cast<const MSG*>(lParam))) code |= DLGC_WANTMESSAGE;
        return code;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (ComboKey(*s, msg, wParam)) return 0;
        break;
      case WM_CHAR:
        if (s->swallowChar && (wParam == '\r' || wParam == 0x1B)) {
          s->swallowChar = false;
          return 0;
        }
        break;
      // EN_KILLFOCUS does not say where the focus goes, so the target is noted here, before the
      // edit's own procedure sends it; ChildCommand then hands it to LostFocus.
      case WM_KILLFOCUS: s->focusTo = static_cast<HWND>(wParam); break;
      case WM_MOUSEWHEEL:
        if (s->dropped) return ToList(*s, msg, wParam, lParam);
        break;
      default: break;
    }
  }
  return CallWindowProc(own, edit, msg, wParam, lParam);
}

void GotFocus(ComboState& s) {
  // The combo box and its edit count as one, so the owner gets a single CBN_SETFOCUS however the
  // focus moves between them.
  if (s.focused) return;
  s.focused = true;
  if (s.edit) SendMessage(s.edit, EM_SETSEL, 0, -1);
  InvalidateRect(s.hwnd, nullptr, FALSE);
  NotifyParent(s.hwnd, CBN_SETFOCUS);
}

void LostFocus(ComboState& s, HWND to) {
  // Moves among the combo box, its edit and its list are not a loss. A null target, with the focus
  // going to no window here, is one.
  if (!s.focused || (to && (to == s.hwnd || to == s.edit || to == s.list))) return;
  const HWND self = s.hwnd;
  // The list is closed first, so the owner hears CBN_SELENDCANCEL and CBN_CLOSEUP before
  // CBN_KILLFOCUS.
  Close(s, false, false);
  if (!IsWindow(self)) return;
  s.focused = false;
  if (s.edit) SendMessage(s.edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  InvalidateRect(self, nullptr, FALSE);
  NotifyParent(self, CBN_KILLFOCUS);
}

// Notifications of the edit and the list, turned into the combo box's own.
void ChildCommand(ComboState& s, WPARAM wParam, LPARAM lParam) {
  const HWND from = static_cast<HWND>(lParam);
  const WORD code = HIWORD(wParam);
  // The second test matters in the drop-down list style: s.edit is 0 there, and a command without
  // a sending window would match it.
  if (from == s.edit && s.edit) {
    switch (code) {
      case EN_CHANGE:
        if (s.settingText) return;
        // The list follows before the owner is told, so a handler of CBN_EDITCHANGE finds it
        // already scrolled to the matching item.
        FollowTypedText(s);
        NotifyParent(s.hwnd, CBN_EDITCHANGE);
        return;
      case EN_UPDATE:
        if (!s.settingText) NotifyParent(s.hwnd, CBN_EDITUPDATE);
        return;
      case EN_SETFOCUS: GotFocus(s); return;
      case EN_KILLFOCUS: LostFocus(s, s.focusTo); return;
      default: return;
    }
  }
  if (from != s.list) return;
  switch (code) {
    case LBN_SELCHANGE: {
      // The owner hears of the change before the field shows it.
      const HWND self = s.hwnd;
      NotifyParent(self, CBN_SELCHANGE);
      if (IsWindow(self)) ShowSelection(s);
      return;
    }
    case LBN_DBLCLK: NotifyParent(s.hwnd, CBN_DBLCLK); return;
    default: return;
  }
}

// With an edit, any text is accepted and the list's selection is left as it is. Without one, the
// text must equal an item, which is then selected; otherwise the answer is CB_ERR and nothing
// changes.
LRESULT SetText(ComboState& s, const char* text) {
  if (s.edit) {
    s.settingText = true;
    SetWindowText(s.edit, text ? text : "");
    s.settingText = false;
    return TRUE;
  }
  const LRESULT found = ToList(s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text ? text : ""));
  if (found < 0) return CB_ERR;
  ToList(s, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  InvalidateRect(s.hwnd, nullptr, FALSE);
  return TRUE;
}

std::string Text(const ComboState& s) {
  if (s.edit) return GetWindowText(s.edit);
  const int sel = CurSel(s);
  return sel >= 0 && ItemsHaveText(s) ? ItemText(s, sel) : std::string();
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  if (!buffer || size == 0) return 0;
  // size counts the terminator: "Hello" into 4 bytes copies min(5, 3) = 3 characters, "Hel", and
  // returns 3. A size of 0 has to be turned away above, since size - 1 would wrap round to a huge
  // number.
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(reinterpret_cast<char*>(buffer), text.data(), n);
  reinterpret_cast<char*>(buffer)[n] = '\0';
  return static_cast<LRESULT>(n);
}

// The position was cut to 16 bits, so -1 arrives as 0xFFFF and must get its sign back before it
// goes to EM_SETSEL.
int EditSelPart(WORD v) { return v == 0xFFFF ? -1 : v; }

LRESULT HandleComboMessage(ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_ADDSTRING: return ToList(s, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return ToList(s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      // Asked before the deletion, because afterwards the list can no longer tell whether the
      // selected item was the one removed. An edit keeps its text.
      const int sel = CurSel(s);
      const LRESULT result = ToList(s, LB_DELETESTRING, wParam, lParam);
      if (result >= 0 && sel == static_cast<int>(wParam) && !s.edit) InvalidateRect(s.hwnd, nullptr, FALSE);
      return result;
    }
    case CB_RESETCONTENT:
      ToList(s, LB_RESETCONTENT, 0, 0);
      // With the list empty nothing is selected, so this also clears the edit.
      ShowSelection(s);
      return CB_OKAY;
    case CB_GETCOUNT: return ToList(s, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return CurSel(s);
    case CB_SETCURSEL: {
      // The program's choice: shown, not announced.
      const LRESULT result = ToList(s, LB_SETCURSEL, wParam, 0);
      // LB_SETCURSEL answers with an error even when -1 rightly clears the selection, so that
      // value is let through to refresh the field.
      if (result >= 0 || static_cast<int>(wParam) == -1) ShowSelection(s);
      return result;
    }
    case CB_SELECTSTRING: {
      const LRESULT result = ToList(s, LB_SELECTSTRING, wParam, lParam);
      if (result >= 0) ShowSelection(s);
      return result;
    }
    case CB_GETLBTEXT: return ToList(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(s, LB_GETTEXTLEN, wParam, 0);
    case CB_FINDSTRING: return ToList(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA: return ToList(s, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return ToList(s, LB_SETITEMDATA, wParam, lParam);
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown(s, false);
      else Close(s, false, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      RECT r;
      GetWindowRect(s.hwnd, &r);
      // Gives the size with the list down, whether or not it is: dropped height 120 puts the
      // bottom 120 below the top. It is not less than the field's own height.
      r.bottom = r.top + std::max(s.droppedHeight, FieldHeight(s));
      *reinterpret_cast<RECT*>(lParam) = r;
      return CB_OKAY;
    }
    case CB_LIMITTEXT:
      if (!s.edit) return CB_ERR;
      SendMessage(s.edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (!s.edit) return CB_ERR;
      SendMessage(s.edit, EM_SETSEL, static_cast<WPARAM>(EditSelPart(LOWORD(lParam))),
                  static_cast<LPARAM>(EditSelPart(HIWORD(lParam))));
      return TRUE;
    case CB_GETEDITSEL: return s.edit ? SendMessage(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETITEMHEIGHT:
      // Index -1 means the selection field, whose height is kept here and must be from 1 to 255;
      // other indexes are the list's affair.
      if (static_cast<int>(wParam) != -1) return ToList(s, LB_SETITEMHEIGHT, wParam, lParam);
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return CB_ERR;
      s.fieldItemHeight = LOWORD(lParam);
      LayOutCombo(s);
      return CB_OKAY;
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? s.fieldItemHeight : ToList(s, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETEXTENDEDUI: s.extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s.extendedUI;
    default: return CB_ERR;
  }
}

void MeasureField(ComboState& s) {
  const gdi::TEXTMETRIC tm = ControlTextMetrics(s.hwnd);
  s.fieldItemHeight = std::max<int>(tm.tmHeight, 1);
  if (!(s.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) return;
  // The owner measures the selection field as item -1.
  MEASUREITEMSTRUCT m;
  m.CtlType = ODT_COMBOBOX;
  m.CtlID = static_cast<UINT>(GetDlgCtrlID(s.hwnd));
  m.itemID = static_cast<UINT>(-1);
  // The text height goes in as a suggestion and stays if the owner leaves it or there is no owner.
  // The answer is held to 1 to 255, so 0 becomes 1 and 300 becomes 255.
  m.itemHeight = static_cast<UINT>(s.fieldItemHeight);
  if (const HWND owner = GetParent(s.hwnd)) SendMessage(owner, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  s.fieldItemHeight = std::clamp<int>(static_cast<int>(m.itemHeight), 1, 255);
}

void Create(HWND hwnd, const CREATESTRUCT& cs) {
  auto owned = std::make_unique<ComboState>();
  ComboState& s = *owned;
  s.hwnd = hwnd;
  // The low 16 bits hold the control's own styles; the window styles above them are read from
  // cs.style where needed.
  s.style = cs.style & 0xFFFF;
  if ((s.style & CBS_TYPEMASK) == 0) s.style |= CBS_SIMPLE;
  // The height given at creation includes the list, so it is kept as the dropped height.
  s.droppedHeight = cs.cy;
  LiveCombos().insert(&s);
  // From here the window owns the state and WM_NCDESTROY deletes it; s stays valid meanwhile. This
  // comes before measuring and creating the children, as both send messages that can come back to
  // this window.
  SetWindowLongPtr(hwnd, ControlStateOffset, reinterpret_cast<LPARAM>(owned.release()));
  MeasureField(s);
  const bool look3d = Has3DLook(hwnd);
  const DWORD ownerDraw = s.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
  DWORD listStyle = ownerDraw | ((s.style & CBS_SORT) ? LBS_SORT : 0) |
                    ((s.style & CBS_HASSTRINGS) ? LBS_HASSTRINGS : 0) | LBS_NOINTEGRALHEIGHT |
                    ((s.style & CBS_DISABLENOSCROLL) ? LBS_DISABLENOSCROLL : 0);
  if (cs.style & WS_DISABLED) listStyle |= WS_DISABLED;
  // Created before the edit. The lower limit on the bottom keeps the height from going negative
  // when cs.cy is less than the field: with a field of 21, cy of 120 gives 21 to 120 and cy of 10
  // gives no height.
  s.list = CreateComboList(hwnd, listStyle, !IsSimple(s), RECT{0, FieldHeight(s), cs.cx, std::max(cs.cy, FieldHeight(s))});
  if (!IsDropDownList(s)) {
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | ((s.style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                            (IsSimple(s) ? WS_BORDER : 0) | ((cs.style & WS_DISABLED) ? WS_DISABLED : 0) |
                            ((s.style & CBS_OEMCONVERT) ? ES_OEMCONVERT : 0);
    s.edit = CreateWindowEx(IsSimple(s) && look3d ? WS_EX_CTL3D : 0, EditClassName, "", editStyle, 0, 0, cs.cx,
                            FieldHeight(s), hwnd, static_cast<HMENU>(EditId), 0, nullptr);
    if (s.edit) {
      // The edit's own procedure is saved before it is replaced, since ComboEditProc passes on to
      // it what it does not take.
      s.editProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(s.edit, GWL_WNDPROC));
      SetWindowLongPtr(s.edit, GWL_WNDPROC, reinterpret_cast<LPARAM>(&ComboEditProc));
    }
  }
  LayOutCombo(s);
}

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    // Scroll bars asked of a combo box are its list's (which always has one), never its own.
    if (const LONG style = GetWindowLong(hwnd, GWL_STYLE); style & (WS_VSCROLL | WS_HSCROLL)) {
      SetWindowLong(hwnd, GWL_STYLE, style & ~(WS_VSCROLL | WS_HSCROLL));
      // The frame was worked out with the scroll bars in place; SWP_FRAMECHANGED has it worked out
      // anew without moving or sizing the window.
      SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    Create(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam));
    return 0;
  }
  ComboState* s = StateOf(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  // A message in this range without a case of its own is answered with CB_ERR and does not reach
  // DefWindowProc.
  if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT) return HandleComboMessage(*s, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      // The dropped list belongs to the top-level window; it goes with us.
      if (!IsSimple(*s) && IsWindow(s->list)) DestroyWindow(s->list);
      s->list = 0;
      break;
    case WM_NCDESTROY:
      // Both the pointer and the entry in LiveCombos go before the state is freed, so ComboOf
      // gives null from here on.
      SetWindowLongPtr(hwnd, ControlStateOffset, 0);
      LiveCombos().erase(s);
      delete s;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_COMMAND: ChildCommand(*s, wParam, lParam); return 0;
    // The children's request for colours is answered as if the combo box had asked, so the edit
    // and list match it.
    case WM_CTLCOLOR: return static_cast<LRESULT>(ControlColors(hwnd, static_cast<HDC>(wParam), CtlColorKind(lParam)));
    case WM_SETTEXT: return SetText(*s, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return CopyText(Text(*s), wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Text(*s).size());
    case WM_SETFONT:
      SetControlFont(hwnd, static_cast<HFONT>(wParam));
      if (s->edit) SendMessage(s->edit, WM_SETFONT, wParam, lParam);
      SendMessage(s->list, WM_SETFONT, wParam, lParam);
      // Measures with the font just set, which also replaces a height given by CB_SETITEMHEIGHT.
      // An owner-drawn field keeps the height its owner gave.
      if (!(s->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) MeasureField(*s);
      LayOutCombo(*s);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return GetWindowLong(hwnd, ControlFontOffset);
    case WM_SIZE:
      // A new height other than the field's is taken as the wanted dropped height: with a field of
      // 21, sizing to 150 stores 150, while sizing to 21 keeps the old value. Sizes that arrive
      // while sizing is set are not stored.
      if (!s->sizing && !IsSimple(*s) && HIWORD(lParam) != FieldHeight(*s)) s->droppedHeight = HIWORD(lParam);
      LayOutCombo(*s);
      return 0;
    case WM_SHOWWINDOW:
      // A combo box going out of sight or out of use takes its list along.
      if (!wParam) Close(*s, false, false);
      break;
    case WM_ENABLE:
      if (!wParam) Close(*s, false, false);
      // Closing notifies the owner, who may have destroyed the combo box.
      if (!IsWindow(hwnd)) return 0;
      if (s->edit) EnableWindow(s->edit, static_cast<BOOL>(wParam));
      EnableWindow(s->list, static_cast<BOOL>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND: return 1;  // painting fills the field
    case WM_PAINT: PaintCombo(*s); return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (s->dropped && IsDialogKey(reinterpret_cast<const MSG*>(lParam))) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS:
      // The edit then reports EN_SETFOCUS, and GotFocus runs from there.
      if (s->edit) SetFocus(s->edit);
      else GotFocus(*s);
      return 0;
    case WM_KILLFOCUS: LostFocus(*s, static_cast<HWND>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd && GetFocus() != s->edit) SetFocus(hwnd);
      if (!IsWindow(hwnd) || IsSimple(*s)) return 0;
      // The drop-down list style drops from anywhere in its field.
      if (IsDropDownList(*s) || ButtonRect(*s).Contains(UnpackPoint(lParam))) {
        // A press on an open combo box closes it as a cancel, unlike the keys in Toggle, which
        // accept.
        if (s->dropped) Close(*s, false, false);
        else DropDown(*s, true);
      }
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(*s, msg, wParam)) return 0;
      break;
    case WM_MOUSEWHEEL:
      // The wheel turns what has the keyboard: a dropped list turns with it.
      if (s->dropped) return ToList(*s, msg, wParam, lParam);
      break;
    case WM_CHAR:
      if (s->swallowChar && (wParam == '\r' || wParam == 0x1B)) {
        s->swallowChar = false;
        return 0;
      }
      if (IsDropDownList(*s)) ToList(*s, WM_CHAR, wParam, lParam);  // type-ahead
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

ComboState* ComboOf(HWND hwnd) {
  ComboState* s = StateOf(hwnd);
  // The pointer is looked up in the set before anything is read through it, because another class
  // may keep something else at that offset. The hwnd test then makes sure the state belongs to
  // this very window.
  return s && LiveCombos().count(s) && s->hwnd == hwnd ? s : nullptr;
}

bool IsSimple(const ComboState& s) { return (s.style & CBS_TYPEMASK) == CBS_SIMPLE; }
bool IsDropDownList(const ComboState& s) { return (s.style & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }

// Does nothing when combo is not a live combo box. Unlike the closings inside this class it asks
// for the change to be announced, so a chosen item gets its CBN_SELCHANGE and then its text in the
// field.
void CloseDropDown(HWND combo, bool chosen) {
  if (ComboState* s = ComboOf(combo)) Close(*s, chosen, true);
}

void RegisterComboBoxClass() { RegisterControlClass(ComboBoxClassName, ComboProc); }

}  // namespace brevan::win
