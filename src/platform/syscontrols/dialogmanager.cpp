// The dialog manager: Tab and the arrows among a dialog's controls, Enter and
// Escape, mnemonics, the default push button and its frame.
#include "platform/syscontrols/dialogmanager.h"

#include <cctype>
#include <map>

#include "platform/display/keys.h"
#include "platform/rtl/sysutils.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/dialog.h"
#include "platform/user/menuobject.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// State kept per dialog outside the window itself, keyed by its handle. RecordOf creates it on
// first use and DefDlgProc drops it on WM_NCDESTROY.
struct DialogRecord {
  WORD defId = IDOK;
  HWND lastFocus = 0;  // the control that had the focus last
};

std::map<HWND, DialogRecord>& Records() {
  static std::map<HWND, DialogRecord> records;
  return records;
}

// Takes a snapshot of the direct children in z-order, so the walks below can send messages without
// depending on the sibling links staying unchanged meanwhile.
std::vector<HWND> ChildrenOf(HWND dialog) {
  std::vector<HWND> children;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  return children;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool Usable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }
// With a message the control can answer for that very key, as a multi-line edit does for Enter;
// without one it gets zeros and gives its general answer.
LRESULT DialogCodeOf(HWND hwnd, const MSG* msg = nullptr) {
  return SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}
bool IsPushButton(HWND hwnd) { return DialogCodeOf(hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// The child of dialog that holds hwnd (hwnd itself for a direct child), or 0.
HWND DirectChild(HWND dialog, HWND hwnd) {
  while (hwnd && GetParent(hwnd) != dialog) hwnd = (StyleOf(hwnd) & WS_CHILD) ? GetParent(hwnd) : 0;
  // The result is 0 when the climb runs out at a window without WS_CHILD, which is also what a
  // top-level dialog passed as its own hwnd gives.
  return hwnd;
}

// A dialog's record starts with the default button the dialog was made with.
DialogRecord& RecordOf(HWND dialog) {
  auto& records = Records();
  auto found = records.find(dialog);
  if (found != records.end()) return found->second;
  // Clears out records of windows that died without their WM_NCDESTROY reaching DefDlgProc, before
  // a new one is added.
  std::erase_if(records, [](const auto& entry) { return !IsWindow(entry.first); });
  DialogRecord record;
  for (HWND c : ChildrenOf(dialog)) {
    // The style is only read when the record is made. PlaceDefaultFrame later moves
    // BS_DEFPUSHBUTTON from button to button, so it no longer tells which button is the dialog's
    // own default.
    if (IsOfClass(c, ButtonClassName) && (StyleOf(c) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      record.defId = static_cast<WORD>(GetDlgCtrlID(c));
      break;
    }
  }
  return records.emplace(dialog, record).first->second;
}

// Asks by message first, so a dialog procedure can supply its own default. An answer without
// DC_HASDEFID in the high word falls back to the record.
WORD DefaultId(HWND dialog) {
  const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : RecordOf(dialog).defId;
}

// The default frame is on the focused push button, or on the dialog's
// default button while the focus is anywhere else.
void PlaceDefaultFrame(HWND dialog, HWND focus) {
  HWND framed = focus && IsPushButton(focus) ? focus : GetDlgItem(dialog, DefaultId(dialog));
  for (HWND c : ChildrenOf(dialog)) {
    // Check boxes, radio buttons and group boxes share the button class but not the push button
    // codes; giving them a push button style would change their kind.
    if (!IsOfClass(c, ButtonClassName) || !IsPushButton(c)) continue;
    const DWORD want = c == framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((StyleOf(c) & BS_TYPEMASK) != want) SendMessage(c, BM_SETSTYLE, want, TRUE);
  }
}

// Runs after each message IsDialogMessage takes. Focus outside the dialog leaves lastFocus alone,
// so that DefDlgProc can return to it on WM_SETFOCUS.
void FollowFocus(HWND dialog) {
  const HWND focus = DirectChild(dialog, GetFocus());
  DialogRecord& record = RecordOf(dialog);
  if (!focus || focus == record.lastFocus) return;
  record.lastFocus = focus;
  PlaceDefaultFrame(dialog, focus);
}

// Moving the focus by keyboard selects all of an edit's text.
void FocusControl(HWND control) {
  if (!control) return;
  SetFocus(control);
  if (DialogCodeOf(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
}

// Tabbing into a group of radio buttons lands on the checked one.
HWND CheckedInGroup(HWND control) {
  // A control that is no radio button, or is already checked, is taken as it is; so is an
  // unchecked one whose group has no usable checked member.
  if (!(DialogCodeOf(control) & DLGC_RADIOBUTTON) || SendMessage(control, BM_GETCHECK, 0, 0)) return control;
  for (HWND other : GroupOf(control))
    if (Usable(other) && (DialogCodeOf(other) & DLGC_RADIOBUTTON) && SendMessage(other, BM_GETCHECK, 0, 0)) return other;
  return control;
}

void PressDefault(HWND dialog, HWND focus) {
  const HWND button = focus && IsPushButton(focus) ? focus : GetDlgItem(dialog, DefaultId(dialog));
  // With no control of the default identifier, WM_COMMAND is still sent, with a zero handle. A
  // dialog without an OK button therefore still hears IDOK on Enter.
  const WORD id = button ? static_cast<WORD>(GetDlgCtrlID(button)) : DefaultId(dialog);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), static_cast<LPARAM>(button));
}

void Cancel(HWND dialog) {
  const HWND button = GetDlgItem(dialog, IDCANCEL);
  // A disabled cancel button blocks Escape and also WM_CLOSE, which DefDlgProc routes here. A
  // missing button does not: IDCANCEL is sent with a zero handle.
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(button));
}

char MnemonicOfControl(HWND control) {
  if (IsOfClass(control, StaticClassName) && (StyleOf(control) & SS_NOPREFIX)) return 0;
  return MnemonicOf(GetWindowText(control));
}

// The control whose "&" letter was typed, searched from the one after the
// focus so that a letter used twice moves between them.
bool Mnemonic(HWND dialog, HWND focus, WPARAM typed) {
  const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
  // Zero is also what MnemonicOfControl gives for an SS_NOPREFIX label, so it must not get as far
  // as the comparison.
  if (!key) return false;
  const std::vector<HWND> children = ChildrenOf(dialog);
  const size_t n = children.size();
  size_t start = 0;
  for (size_t i = 0; i < n; ++i)
    if (children[i] == focus) start = i + 1;
  for (size_t k = 0; k < n; ++k) {
    // With five children and the focus on index 1, start is 2 and the order is 2, 3, 4, 0, 1: the
    // focused control comes last. Without a focused child the search starts at 0.
    const size_t i = (start + k) % n;
    const HWND c = children[i];
    // Only visibility is tested here, so a disabled label still passes its letter on. Other
    // controls are tested for being enabled further down.
    if (!IsWindowVisible(c) || MnemonicOfControl(c) != key) continue;
    const LRESULT code = DialogCodeOf(c);
    if (code & DLGC_STATIC) {
      // A label's letter goes to the control after it.
      for (size_t j = 1; j < n; ++j) {
        const HWND next = children[(i + j) % n];
        if (Usable(next) && !(DialogCodeOf(next) & DLGC_STATIC)) {
          FocusControl(next);
          return true;
        }
      }
      // The letter counts as handled even when no usable control follows the label.
      return true;
    }
    // A disabled control gives way to the next one with the same letter.
    if (!IsWindowEnabled(c)) continue;
    // Push buttons are clicked without FocusControl; check boxes and radio buttons get the focus
    // first, and anything else gets only the focus.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessage(c, BM_CLICK, 0, 0);
    } else if (code & DLGC_BUTTON) {
      FocusControl(c);
      SendMessage(c, BM_CLICK, 0, 0);
    } else {
      FocusControl(c);
    }
    return true;
  }
  return false;
}

// What the manager does itself with a message for the dialog; false leaves
// it to be dispatched.
bool Handle(HWND dialog, const MSG& msg) {
  const HWND focus = DirectChild(dialog, msg.hwnd);
  switch (msg.message) {
    case WM_KEYDOWN: {
      const LRESULT code = DialogCodeOf(msg.hwnd, &msg);
      // DLGC_WANTALLKEYS and DLGC_WANTMESSAGE are the same bit in Win32, so this is where an edit
      // with ES_WANTRETURN keeps Enter from pressing the default button.
      if (code & DLGC_WANTALLKEYS) return false;
      switch (msg.wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) return false;
          FocusControl(CheckedInGroup(GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0)));
          return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if ((code & DLGC_WANTARROWS) || !focus) return false;
          const HWND next = GetNextDlgGroupItem(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
          // No other usable control in the group: the key is used up without selecting text or
          // clicking again.
          if (next == focus) return true;
          FocusControl(next);
          if (DialogCodeOf(next) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
          return true;
        }
        case VK_RETURN: PressDefault(dialog, focus); return true;
        case VK_ESCAPE: Cancel(dialog); return true;
        default: return false;
      }
    }
    case WM_CHAR:
      // A plain letter works as a mnemonic only where the control does not want characters.
      // WM_SYSCHAR below skips this question, so Alt with a letter works from inside an edit too.
      if (DialogCodeOf(msg.hwnd, &msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
      return Mnemonic(dialog, focus, msg.wParam);
    case WM_SYSCHAR: return Mnemonic(dialog, focus, msg.wParam);
    default: return false;
  }
}

}  // namespace

bool IsOfClass(HWND hwnd, const char* className) { return SameText(GetClassName(hwnd), className); }

// With children A (WS_GROUP), B, C, D (WS_GROUP), E, asking for C walks back to A and forward to D
// and gives A, B, C. A window that is no child is a group of its own.
std::vector<HWND> GroupOf(HWND control) {
  const HWND parent = GetParent(control);
  if (!parent || !(StyleOf(control) & WS_CHILD)) return {control};
  const std::vector<HWND> children = ChildrenOf(parent);
  size_t at = 0;
  while (at < children.size() && children[at] != control) ++at;
  if (at == children.size()) return {control};
  size_t first = at;
  while (first > 0 && !(StyleOf(children[first]) & WS_GROUP)) --first;
  size_t last = at + 1;
  while (last < children.size() && !(StyleOf(children[last]) & WS_GROUP)) ++last;
  return std::vector<HWND>(children.begin() + static_cast<long>(first), children.begin() + static_cast<long>(last));
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> children = ChildrenOf(dialog);
  const long n = static_cast<long>(children.size());
  const HWND from = DirectChild(dialog, control);
  // These starts lie just outside the list, so without a current control the first step lands on
  // child 0, or on child n - 1 going backwards.
  long at = previous ? n : -1;
  for (long i = 0; i < n; ++i)
    if (children[i] == from) at = i;
  for (long k = 1; k <= n; ++k) {
    // The second remainder turns a negative one positive: with n = 4, at = 0 and one step back, -1
    // % 4 is -1, and (-1 + 4) % 4 is 3. Since k runs up to n, the starting control is tried last.
    const HWND c = children[((at + (previous ? -k : k)) % n + n) % n];
    if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
  }
  return from;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const HWND from = DirectChild(dialog, control);
  if (!from) return 0;
  const std::vector<HWND> group = GroupOf(from);
  const long n = static_cast<long>(group.size());
  long at = 0;
  for (long i = 0; i < n; ++i)
    if (group[i] == from) at = i;
  for (long k = 1; k < n; ++k) {
    const HWND c = group[((at + (previous ? -k : k)) % n + n) % n];
    if (Usable(c)) return c;
  }
  return from;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!IsWindow(dialog)) return FALSE;
  for (int id = first; id <= last; ++id)
    if (const HWND button = GetDlgItem(dialog, id))
      SendMessage(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case DM_GETDEFID: return MAKELONG(RecordOf(dialog).defId, DC_HASDEFID);
    case DM_SETDEFID:
      RecordOf(dialog).defId = static_cast<WORD>(wParam);
      PlaceDefaultFrame(dialog, DirectChild(dialog, GetFocus()));
      return TRUE;
    case WM_SETFOCUS: {
      const HWND last = RecordOf(dialog).lastFocus;
      // The remembered control may since have been destroyed, hidden or disabled, hence the three
      // tests. If no tab stop is found either, FocusControl ignores the 0.
      FocusControl(last && IsChild(dialog, last) && Usable(last) ? last : GetNextDlgTabItem(dialog, 0, FALSE));
      return 0;
    }
    case WM_CLOSE:
      Cancel(dialog);
      return 0;
    case WM_NCDESTROY:
      Records().erase(dialog);
      return DefWindowProc(dialog, msg, wParam, lParam);
    default: return DefWindowProc(dialog, msg, wParam, lParam);
  }
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  // A message without a window belongs to the thread and is left to the caller's loop.
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  // Makes the record before the message can move the focus or the frame, while the button styles
  // still show the original default.
  RecordOf(dialog);
  // What Handle declines is dispatched here, so TRUE means the caller must not dispatch the
  // message again.
  if (!Handle(dialog, *msg)) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  // The message may have destroyed the dialog; FollowFocus would then create a record for a dead
  // handle.
  if (IsWindow(dialog)) FollowFocus(dialog);
  return TRUE;
}

}  // namespace brevan::win
