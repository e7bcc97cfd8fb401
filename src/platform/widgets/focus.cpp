// Windowed controls: tab order, focus and the keyboard.
#include <algorithm>

#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/wincontrol.h"

namespace brevan {

// The position is searched for in the parent's list on each call, so no stored number can go
// stale. A control without a parent, or one the list does not hold, answers -1.
int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  // While reading, later siblings are not there yet: the order is put right
  // when the parent has been read.
  if (ComponentState().Contains(csReading))
    readTabOrder_ = value;
  else
    UpdateTabOrder(value);
}

void TWinControl::FixupTabList() {
  // Children with an order read take their places; the others fill the rest
  // in the order they had. One pass: large forms must not read in squares.
  constexpr int Placed = -2;
  // With three children A, B, C whose read orders are 2, none and 0, the slots become C, empty, A.
  // B then fills the gap, giving C, B, A.
  const size_t count = tabList_.size();
  std::vector<TWinControl*> placed(count, nullptr);
  bool any = false;
  for (TWinControl* child : tabList_) {
    const int order = child->readTabOrder_;
    child->readTabOrder_ = -1;
    // An order past the end, or one an earlier child has already claimed, is dropped here, and
    // that child joins the rest.
    if (order >= 0 && order < static_cast<int>(count) && !placed[order]) {
      placed[order] = child;
      child->readTabOrder_ = Placed;
      any = true;
    }
  }
  if (!any) return;
  size_t rest = 0;
  for (TWinControl*& slot : placed) {
    if (slot) continue;
    while (tabList_[rest]->readTabOrder_ == Placed) ++rest;
    // There are as many empty slots as unplaced children, so rest cannot run off the end of the
    // list.
    slot = tabList_[rest++];
  }
  for (TWinControl* child : tabList_) child->readTabOrder_ = -1;
  tabList_.swap(placed);
}

// The control is taken out before the value is clamped, so the limit is the length without it. In
// a list of four, asking for 9 gives 3, the last place. A negative value means the first.
void TWinControl::UpdateTabOrder(int value) {
  if (!parent_) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (value < 0) value = 0;
  if (value > static_cast<int>(list.size())) value = static_cast<int>(list.size());
  list.insert(list.begin() + value, this);
}

void TWinControl::SetTabStop(bool value) {
  if (tabStop_ == value) return;
  tabStop_ = value;
  // The live window's style is changed in place. A designed control's window is left alone and
  // just the field records the value.
  if (handle_ && !ComponentState().Contains(csDesigning)) {
    auto style = static_cast<win::DWORD>(win::GetWindowLong(handle_, win::GWL_STYLE));
    style = value ? (style | win::WS_TABSTOP) : (style & ~win::WS_TABSTOP);
    win::SetWindowLong(handle_, win::GWL_STYLE, static_cast<win::LONG>(style));
  }
}

// Flattens the tree depth first: each child comes before its own descendants, and siblings keep
// their tab order.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  for (TWinControl* child : tabList_) {
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < count; ++i)
    if (list[i] == CurControl) start = i;
  // An unknown control starts the ring one step before the wanted end. With three controls, going
  // forward starts at 2 and tries 0 first; going back starts at 0 and tries 2 first.
  if (start < 0) start = GoForward ? count - 1 : 0;
  int i = start;
  do {
    // Adding count before taking the remainder keeps the index from going negative. The starting
    // control itself is tried last, so it can be the answer when no other one qualifies.
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* c = list[i];
    if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->parent_ == this))
      return c;
  } while (i != start);
  return nullptr;
}

// The two checks are opposites here: a move by tab stop searches all nested controls, while a move
// without it stays among this control's direct children.
void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
    next->SetFocus();
}

// Every step from the control up to the form must be visible and enabled. The form's own state is
// not looked at, so a control can be chosen before its form is shown.
bool TWinControl::CanFocus() const {
  if (ComponentState().Contains(csDesigning) && parent_) return false;
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  for (const TControl* c = this; c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return handle_ && win::GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this))
    form->FocusControl(this);
  else if (parentWindow_)
    win::SetFocus(Handle());
  else
    ValidParentForm(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(win::WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(win::WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// A form with KeyPreview sees the key before the control does. True means the key is used up: a
// handler set it to 0, or destroyed this control, after which no member may be touched.
bool TWinControl::DoKeyDown(TWMKey& Message) {
  TLifeGuard guard = Guard();
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyDown(Message)) return true;
  if (guard.Gone()) return true;
  if (!ControlStyle.Contains(csNoStdEvents)) {
    win::WORD key = Message.CharCode();
    KeyDown(key, KeyboardShiftState());
    if (guard.Gone()) return true;
    // Writes the key back, so that a handler which replaced it changes what later processing sees.
    Message.SetCharCode(key);
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyPress(TWMKey& Message) {
  TLifeGuard guard = Guard();
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyPress(Message)) return true;
  if (guard.Gone()) return true;
  if (!ControlStyle.Contains(csNoStdEvents)) {
    char key = static_cast<char>(Message.CharCode());
    KeyPress(key);
    if (guard.Gone()) return true;
    // The cast through uint8_t stops a signed char from extending its sign: a char of -28 goes
    // back as 228, not as a huge code.
    Message.SetCharCode(static_cast<uint8_t>(key));
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyUp(TWMKey& Message) {
  TLifeGuard guard = Guard();
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyUp(Message)) return true;
  if (guard.Gone()) return true;
  if (!ControlStyle.Contains(csNoStdEvents)) {
    win::WORD key = Message.CharCode();
    KeyUp(key, KeyboardShiftState());
    if (guard.Gone()) return true;
    Message.SetCharCode(key);
    if (key == 0) return true;
  }
  return false;
}

namespace {
// A key a focused text control handles itself (editing, the clipboard).
bool TextControlTakes(win::WORD key) {
  // A negative GetKeyState means the key is down, so the letters count just together with Ctrl,
  // while the three editing keys count by themselves.
  switch (key) {
    case 'C':
    case 'V':
    case 'X':
    case 'Z': return win::GetKeyState(win::VK_CONTROL) < 0;
    case win::VK_DELETE:
    case win::VK_INSERT:
    case win::VK_BACK: return true;
    default: return false;
  }
}
}  // namespace

// Offers a key to the short cuts first, then to the form as a dialog key. Result starts at 1, so
// every early return reports the key as handled, also when a handler has destroyed the control;
// the paths that let the key through set it to 0.
void TWinControl::CNKeyDown(TWMKey& Message) {
  Message.Result = 1;
  TLifeGuard guard = Guard();
  TCustomForm* form = GetParentForm(this);
  // A designed control's keys are the designer's, but for the main form's
  // short cuts, which reach the forms being edited too.
  const bool designing = ComponentState().Contains(csDesigning);
  if (!designing && form && form->IsShortCut(Message)) return;
  if (guard.Gone()) return;
  // The main form's short cuts work from the program's other forms too.
  TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
  // A disabled main form, such as one behind a modal form, gets no short cuts. A control that
  // supports selection keeps its editing keys, so Ctrl+C copies there even if the main menu uses
  // it too.
  if (mainForm && mainForm != form && mainForm->HandleAllocated() &&
      win::IsWindowEnabled(mainForm->Handle()) &&
      !(!designing && (Perform(win::WM_GETDLGCODE, 0, 0) & win::DLGC_HASSETSEL) &&
        TextControlTakes(Message.CharCode())) &&
      mainForm->IsShortCut(Message))
    return;
  if (guard.Gone()) return;
  if (designing) {
    Message.Result = 0;
    return;
  }
  // The mask stays 0 for other keys, which skips the dialog route below altogether.
  win::LRESULT mask = 0;
  switch (Message.CharCode()) {
    case win::VK_TAB: mask = win::DLGC_WANTTAB; break;
    case win::VK_LEFT:
    case win::VK_RIGHT:
    case win::VK_UP:
    case win::VK_DOWN: mask = win::DLGC_WANTARROWS; break;
    case win::VK_RETURN:
    case win::VK_ESCAPE: mask = win::DLGC_WANTALLKEYS; break;
  }
  // Tab, the arrows, Enter and Escape go to the form unless this control
  // wants them; a control may want a key only as the message it comes in
  // (a multi-line edit takes Enter), so it is shown the key.
  win::MSG key;
  key.hwnd = HandleAllocated() ? Handle() : 0;
  key.message = win::WM_KEYDOWN;
  key.wParam = Message.CharCode();
  key.lParam = Message.KeyData();
  // The order matters: the control may claim the key twice, by CM_WANTSPECIALKEY and by its dialog
  // code, before the form is asked to act on it.
  if (mask && form && Perform(CM_WANTSPECIALKEY, Message.CharCode(), 0) == 0 &&
      (Perform(win::WM_GETDLGCODE, 0, reinterpret_cast<win::LPARAM>(&key)) & mask) == 0 &&
      form->Perform(CM_DIALOGKEY, Message.CharCode(), Message.KeyData()) != 0)
    return;
  if (!guard.Gone()) Message.Result = 0;
}

// The form gets the character as a possible mnemonic just when the control wants no text. Result 1
// tells the caller that some control took it.
void TWinControl::CNChar(TWMKey& Message) {
  Message.Result = 0;
  if (ComponentState().Contains(csDesigning)) return;
  // A control that does not type text leaves letters to the mnemonics.
  if (Perform(win::WM_GETDLGCODE, 0, 0) & (win::DLGC_WANTCHARS | win::DLGC_WANTALLKEYS)) return;
  if (TCustomForm* form = GetParentForm(this))
    if (form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.KeyData()) != 0) Message.Result = 1;
}

void TWinControl::CNSysChar(TWMKey& Message) {
  Message.Result = 0;
  // Alt+Space is left alone, since the system opens the window menu with it.
  if (ComponentState().Contains(csDesigning) || Message.CharCode() == ' ') return;
  if (TCustomForm* form = GetParentForm(this))
    if (form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.KeyData()) != 0) Message.Result = 1;
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }

void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::CMDialogKey(TWMKey& Message) { Broadcast(Message); }

void TWinControl::CMDialogChar(TWMKey& Message) { Broadcast(Message); }

}  // namespace brevan
