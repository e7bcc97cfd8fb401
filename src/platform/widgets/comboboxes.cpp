/*
 * Wraps the system combo box as a component whose text, items and selection outlive its window.
 * While there is no window the selection waits in savedIndex_; CreateWnd moves the state into the
 * new window and DestroyWnd takes the selection and the items back out first. The window's child
 * parts, the edit field and the list, are subclassed: their messages pass through ChildWndProc and
 * ChildMessage, so that keys, focus and design-time mouse input count as the combo box's own.
 * Notifications come back through Dispatch to the CN methods, which raise the events.
 */
#include "platform/classes/publisher.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/listdrawing.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/publishing.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TCustomComboBox)

BREVAN_PUBLISHED(TComboBox) {
  p.Property<&TComboBox::Style, &TComboBox::SetStyle>("Style").Default(csDropDown);
  publishing::Color(p, clWindow);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  p.Property<&TComboBox::DropDownCount, &TComboBox::SetDropDownCount>("DropDownCount").Default(8);
  publishing::Enabled(p);
  publishing::Font(p);
  p.Property<&TComboBox::ItemHeight, &TComboBox::SetItemHeight>("ItemHeight");
  p.Property<&TComboBox::Items, &TComboBox::SetItems>("Items");
  p.Property<&TComboBox::MaxLength, &TComboBox::SetMaxLength>("MaxLength").Default(0);
  publishing::ParentColor(p, false);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  publishing::ShowHint(p);
  p.Property<&TComboBox::Sorted, &TComboBox::SetSorted>("Sorted").Default(false);
  publishing::TabOrderAndStop(p, true);
  p.Property<&TComboBox::Text, &TComboBox::SetText>("Text").OfType(TypeInfoCaption);
  publishing::Visible(p);
  p.Event<&TComboBox::OnChange>("OnChange");
  p.Event<&TComboBox::OnClick>("OnClick");
  p.Event<&TComboBox::OnDblClick>("OnDblClick");
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event<&TComboBox::OnDrawItem>("OnDrawItem", TypeInfoDrawItemEvent);
  p.Event<&TComboBox::OnDropDown>("OnDropDown");
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  p.Event<&TComboBox::OnEnter>("OnEnter");
  p.Event<&TComboBox::OnExit>("OnExit");
  p.Event<&TComboBox::OnKeyDown>("OnKeyDown", TypeInfoKeyEvent);
  p.Event<&TComboBox::OnKeyPress>("OnKeyPress", TypeInfoKeyPressEvent);
  p.Event<&TComboBox::OnKeyUp>("OnKeyUp", TypeInfoKeyEvent);
  p.Event<&TComboBox::OnMeasureItem>("OnMeasureItem", TypeInfoMeasureItemEvent);
}

namespace {
// The combo box messages through which the shared list strings work on the window. The initialiser
// is positional, so the order must follow the members of TListMessages.
const TListMessages ComboBoxMessages{win::CB_ADDSTRING,   win::CB_INSERTSTRING,  win::CB_DELETESTRING,
                                     win::CB_RESETCONTENT, win::CB_GETCOUNT,     win::CB_GETLBTEXT,
                                     win::CB_GETLBTEXTLEN, win::CB_GETITEMDATA, win::CB_SETITEMDATA};

bool IsKeyMessage(win::UINT msg) { return msg >= win::WM_KEYFIRST && msg <= win::WM_KEYLAST; }
bool IsMouseMessage(win::UINT msg) { return msg >= win::WM_MOUSEFIRST && msg <= win::WM_MOUSELAST; }
}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TListControlStrings>(this, ComboBoxMessages)),
      canvas_(std::make_unique<TCanvas>()) {
  // csFixedHeight makes ChangeScale leave the height alone; SetStyle takes it away for csSimple.
  ControlStyle = {csSetCaption, csDoubleClicks, csFixedHeight};
  SetBounds(0, 0, 145, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

// Gives the parts their own window procedures back while the object is still whole, so that their
// last messages do not run through it.
TCustomComboBox::~TCustomComboBox() { UnhookChildren(); }

void TCustomComboBox::SetItemHeight(int value) {
  // A height of zero or less is ignored. The window is made again because CreateParams works the
  // height of the dropped list out of this value.
  if (itemHeight_ == value || value <= 0) return;
  itemHeight_ = value;
  RecreateWnd();
}

void TCustomComboBox::SetMaxLength(int value) {
  // A negative length becomes 0. Without a window the value just waits, since CreateWnd sends it
  // again.
  maxLength_ = std::max(value, 0);
  if (HandleAllocated()) win::SendMessage(handle_, win::CB_LIMITTEXT, static_cast<win::WPARAM>(maxLength_), 0);
}

void TCustomComboBox::SetSorted(bool value) {
  if (sorted_ == value) return;
  sorted_ = value;
  // The strings are told before the window is recreated, because sorting by the window itself,
  // CBS_SORT, is a style given at creation.
  items_->SetSorted(value);
  RecreateWnd();
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (style_ == value) return;
  style_ = value;
  // A simple combo box shows its list: it may be any height.
  if (value == csSimple)
    ControlStyle.Exclude(csFixedHeight);
  else
    ControlStyle.Include(csFixedHeight);
  RecreateWnd();
}

bool TCustomComboBox::DroppedDown() const {
  return HandleAllocated() && win::SendMessage(handle_, win::CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// Handle() is used here instead of handle_, so asking for the list creates the window if need be,
// whereas DroppedDown answers false without one.
void TCustomComboBox::SetDroppedDown(bool value) { win::SendMessage(Handle(), win::CB_SHOWDROPDOWN, value, 0); }

int TCustomComboBox::ItemIndex() const {
  if (!HandleAllocated()) return savedIndex_;
  return static_cast<int>(win::SendMessage(handle_, win::CB_GETCURSEL, 0, 0));
}

// Without a window the index is kept for CreateWnd. With one, CB_SETCURSEL sends no CBN_SELCHANGE,
// so a selection made in code does not raise OnClick or OnChange; -1 clears the selection.
void TCustomComboBox::SetItemIndex(int value) {
  if (!HandleAllocated()) {
    savedIndex_ = value;
    return;
  }
  win::SendMessage(handle_, win::CB_SETCURSEL, static_cast<win::WPARAM>(value), 0);
}

int TCustomComboBox::SelStart() {
  win::DWORD start = 0;
  win::SendMessage(Handle(), win::CB_GETEDITSEL, reinterpret_cast<win::WPARAM>(&start), 0);
  return static_cast<int>(start);
}

// Both ends get the same position, which places the caret and selects nothing. The message carries
// 16-bit positions, so the value has to fit in a word.
void TCustomComboBox::SetSelStart(int value) {
  const auto at = static_cast<win::WORD>(value);
  win::SendMessage(Handle(), win::CB_SETEDITSEL, 0, win::MAKELPARAM(at, at));
}

int TCustomComboBox::SelLength() {
  win::DWORD start = 0, end = 0;
  win::SendMessage(Handle(), win::CB_GETEDITSEL, reinterpret_cast<win::WPARAM>(&start),
                   reinterpret_cast<win::LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TCustomComboBox::SetSelLength(int value) {
  // SelStart goes through Handle(), so the window exists by the time handle_ is used below. Start
  // 2 and length 3 select from 2 up to 5.
  const int start = SelStart();
  win::SendMessage(handle_, win::CB_SETEDITSEL, 0,
                   win::MAKELPARAM(static_cast<win::WORD>(start), static_cast<win::WORD>(start + value)));
}

void TCustomComboBox::SelectAll() {
  // An end of 0xFFFF is -1 as a signed word, which the message takes as the end of the text.
  if (HandleAllocated()) win::SendMessage(handle_, win::CB_SETEDITSEL, 0, win::MAKELPARAM(0, 0xFFFF));
}

void TCustomComboBox::Clear() {
  SetText("");
  items_->Clear();
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, win::ComboBoxClassName);
  Params.Style |= win::WS_VSCROLL | win::CBS_HASSTRINGS | win::CBS_AUTOHSCROLL;
  // Both owner-drawn styles are drop-down lists underneath, so they have no edit field to type
  // into.
  switch (style_) {
    case csDropDown: Params.Style |= win::CBS_DROPDOWN; break;
    case csSimple: Params.Style |= win::CBS_SIMPLE; break;
    case csDropDownList: Params.Style |= win::CBS_DROPDOWNLIST; break;
    case csOwnerDrawFixed: Params.Style |= win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: Params.Style |= win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWVARIABLE; break;
  }
  if (sorted_) Params.Style |= win::CBS_SORT;
  // The window's height at its making is that of the field with its list
  // dropped; the window then keeps the field's own height.
  if (style_ != csSimple) Params.Height = Height() + itemHeight_ * dropDownCount_ + 2;
}

void TCustomComboBox::CreateWnd() {
  // Read before the window exists and written back at the end, after the items have been moved in.
  const std::string text = TControl::GetText();
  TWinControl::CreateWnd();
  win::SendMessage(handle_, win::CB_LIMITTEXT, static_cast<win::WPARAM>(maxLength_), 0);
  HookChildren();
  items_->MoveToWindow();
  // The selection needs the items in place first. It also fills the field, so the saved text is
  // put back only when nothing was selected, and only in the styles with an edit field.
  if (savedIndex_ >= 0) {
    win::SendMessage(handle_, win::CB_SETCURSEL, static_cast<win::WPARAM>(savedIndex_), 0);
  } else if (style_ == csDropDown || style_ == csSimple) {
    win::SetWindowText(handle_, text.c_str());
  }
  // From here on the window holds the selection; a leftover index would be selected again by a
  // later CreateWnd.
  savedIndex_ = -1;
}

void TCustomComboBox::DestroyWnd() {
  // The selection and the items are read out of the window, so both steps must come before the
  // inherited call destroys it. The parts go with the window, which is why their handles are just
  // forgotten.
  savedIndex_ = ItemIndex();
  items_->MoveFromWindow();
  TWinControl::DestroyWnd();
  editHandle_ = listHandle_ = 0;
  editProc_ = listProc_ = nullptr;
}

// Records each child's handle and procedure before replacing the procedure, because ChildWndProc
// looks both up from the first message on. A child of the edit class is taken as the field,
// another one as the list.
void TCustomComboBox::HookChildren() {
  for (win::HWND child = win::GetWindow(handle_, win::GW_CHILD); child;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    const auto proc = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(child, win::GWL_WNDPROC));
    if (SameText(win::GetClassName(child), win::EditClassName)) {
      editHandle_ = child;
      editProc_ = proc;
    } else {
      listHandle_ = child;
      listProc_ = proc;
    }
    win::SetWindowLongPtr(child, win::GWL_WNDPROC, reinterpret_cast<win::LPARAM>(&ChildWndProc));
  }
}

void TCustomComboBox::UnhookChildren() {
  // The part may already have been destroyed along with the combo box's window, hence the check
  // with IsWindow.
  if (editHandle_ && win::IsWindow(editHandle_))
    win::SetWindowLongPtr(editHandle_, win::GWL_WNDPROC, reinterpret_cast<win::LPARAM>(editProc_));
  if (listHandle_ && win::IsWindow(listHandle_))
    win::SetWindowLongPtr(listHandle_, win::GWL_WNDPROC, reinterpret_cast<win::LPARAM>(listProc_));
  editHandle_ = listHandle_ = 0;
}

// Being static, it finds its combo box through the parent window and then the saved procedure by
// comparing handles. A window that matches neither part gets the default handling. Exceptions are
// caught here because they must not travel through the window system's calls.
win::LRESULT TCustomComboBox::ChildWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  auto* combo = As<TCustomComboBox>(TWinControl::FindControl(win::GetParent(hwnd)));
  const win::WNDPROC proc = !combo ? nullptr : hwnd == combo->editHandle_ ? combo->editProc_
                                            : hwnd == combo->listHandle_ ? combo->listProc_
                                                                         : nullptr;
  if (!proc) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  try {
    return combo->ChildMessage(hwnd, proc, message);
  } catch (...) {
    HandleWindowException(combo);
    return 0;
  }
}

win::LRESULT TCustomComboBox::ChildMessage(win::HWND child, win::WNDPROC proc, TMessage& Message) {
  const bool designing = ComponentState().Contains(csDesigning);
  if (designing && IsMouseMessage(Message.Msg) && Message.Msg != win::WM_MOUSEWHEEL) {
    // The designer sees the combo box, in its own coordinates; its parts never see the mouse.
    win::POINT p{static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(Message.LParam))),
                 static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(Message.LParam)))};
    // The point is read as signed words, since a captured mouse can be left of or above the part:
    // 0xFFFD is -3. It is then moved into the combo box's coordinates and packed again.
    win::MapWindowPoints(child, handle_, &p, 1);
    Message.LParam = win::MAKELPARAM(static_cast<win::WORD>(p.x), static_cast<win::WORD>(p.y));
    WndProc(Message);
    return Message.Result;
  }
  if (IsKeyMessage(Message.Msg) && !designing) {
    // The component's key events come first; what they leave goes on to the part.
    keyTarget_ = child;
    keyTargetProc_ = proc;
    try {
      WndProc(Message);
    } catch (...) {
      keyTarget_ = 0;
      throw;
    }
    keyTarget_ = 0;
    return Message.Result;
  }
  switch (Message.Msg) {
    case win::WM_SETFOCUS:
      // The part's focus is the combo box's: the form moves its active control to it.
      if (TCustomForm* form = GetParentForm(this); form && !designing && !form->SetFocusedControl(this)) return 0;
      break;
    case win::WM_KILLFOCUS:
      // While the focus is being moved by the component itself, the part is not told of losing it.
      if (ControlState.Contains(csFocusing)) return 0;
      break;
    case win::WM_MOUSEMOVE:
      if (Application) Application->HintMouseMessage(this, Message);
      break;
  }
  const win::LRESULT result = win::CallWindowProc(proc, child, Message.Msg, Message.WParam, Message.LParam);
  if (Message.Msg == win::WM_LBUTTONDBLCLK && ControlStyle.Contains(csDoubleClicks)) DblClick();
  return result;
}

void TCustomComboBox::DefaultHandler(TMessage& Message) {
  // The far end of the detour in ChildMessage: a key that the component's handlers let through
  // reaches the part here.
  if (keyTarget_ && IsKeyMessage(Message.Msg)) {
    Message.Result = win::CallWindowProc(keyTargetProc_, keyTarget_, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  TWinControl::DefaultHandler(Message);
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

// A handler replaces the standard drawing altogether; without one the item's text is drawn.
void TCustomComboBox::DrawItem(int Index, win::RECT Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  DrawListItemText(canvas_.get(), Rect, items_->Get(Index));
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: return DispatchTo(this, &TCustomComboBox::CNCommand, Message);
    case CN_DRAWITEM: return DispatchTo(this, &TCustomComboBox::CNDrawItem, Message);
    case CN_MEASUREITEM: return DispatchTo(this, &TCustomComboBox::CNMeasureItem, Message);
    default: TWinControl::Dispatch(Message);
  }
}

void TCustomComboBox::CNCommand(TWMCommand& Message) {
  TLifeGuard guard = Guard();
  switch (Message.NotifyCode()) {
    case win::CBN_DBLCLK: DblClick(); break;
    case win::CBN_EDITCHANGE: Change(); break;
    case win::CBN_DROPDOWN: DropDown(); break;
    case win::CBN_SELCHANGE: {
      const int index = ItemIndex();
      // The text is set before Click and Change, so handlers of both already read the chosen item.
      // Click may free the combo box, hence the guard before Change.
      if (index >= 0) SetText(items_->Get(index));
      Click();
      if (!guard.Gone()) Change();
      break;
    }
  }
}

void TCustomComboBox::CNDrawItem(TWMDrawItem& Message) {
  DrawListItem(canvas_.get(), Font(), Color(), Message,
               [this](int index, win::RECT rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
}

void TCustomComboBox::CNMeasureItem(TWMMeasureItem& Message) {
  MeasureListItem(Message, itemHeight_, style_ == csOwnerDrawVariable,
                  [this](int index, int& height) { MeasureItem(index, height); });
}

}  // namespace brevan
