/*
 * Runs a form from streaming and window creation through showing, modal loops, focus and closing.
 * Window messages arrive in Dispatch, and their handlers update the shared state and fire the
 * events. activeControl_ is the control the form wants focused, while focusedControl_ records how
 * far the enter and exit messages have got. Event handlers may destroy the form, so methods that
 * carry on after one often hold a life guard and test it. While a form is being read, the client
 * size from the file is kept in readClient_ until Loaded clears it.
 */
#include "platform/widgets/form.h"

#include <vector>

#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/colors.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/screen.h"

namespace brevan {

// Borrows the names of TFormBorderStyle but stops at value 1, so just the first two of them are
// valid for a control's border.
const TTypeInfo TypeInfoBorderStyle{.Kind = TTypeKind::Enumeration, .Name = "TBorderStyle",
                                    .OrdType = TOrdType::UByte, .MinValue = 0, .MaxValue = 1,
                                    .EnumNames = TypeInfoOf<TFormBorderStyle>().EnumNames};
const TTypeInfo TypeInfoCloseEvent{.Kind = TTypeKind::Method, .Name = "TCloseEvent"};
const TTypeInfo TypeInfoCloseQueryEvent{.Kind = TTypeKind::Method, .Name = "TCloseQueryEvent"};

// Border is the control's own field. The value is reduced to bsNone or bsSingle before the
// comparison, so asking for bsDialog on a control that has bsSingle does not rebuild the window.
// The field is set first, because the new window is created from it.
void SetControlBorder(TWinControl* Control, TFormBorderStyle& Border, TFormBorderStyle Value) {
  if (Value != bsNone) Value = bsSingle;
  if (Border == Value) return;
  Border = Value;
  Control->RecreateWnd();
}

BREVAN_ABSTRACT_CLASS_INFO(TCustomForm)

// The order stored forms hold: after Left, Top (Width, Height for sizeable
// scrolling forms) and HelpContext come the form's own, then TextHeight.
BREVAN_PUBLISHED(TForm) {
  p.Property<&TForm::ActiveControl, &TForm::SetActiveControl>("ActiveControl");
  p.Property<&TForm::AutoScroll, &TForm::SetAutoScroll>("AutoScroll").Default(true);
  p.Property<&TForm::BorderIcons, &TForm::SetBorderIcons>("BorderIcons")
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits);
  p.Property<&TForm::BorderStyle, &TForm::SetBorderStyle>("BorderStyle").Default(bsSizeable);
  p.Property<&TForm::Caption, &TForm::SetCaption>("Caption").OfType(TypeInfoCaption);
  // The client size and the outer size exclude each other in a stored form; the Stored condition
  // decides whether this pair is written.
  p.Property<&TForm::StoredClientHeight, &TForm::SetStoredClientHeight>("ClientHeight")
      .Stored<&TForm::IsClientSizeStored>();
  p.Property<&TForm::StoredClientWidth, &TForm::SetStoredClientWidth>("ClientWidth")
      .Stored<&TForm::IsClientSizeStored>();
  p.Property<&TForm::Color, &TForm::SetColor>("Color").Default(clBtnFace);
  p.Property<&TForm::Ctl3D, &TForm::SetCtl3D>("Ctl3D").Default(true);
  p.Property<&TForm::Font, &TForm::SetFont>("Font");
  p.Property<&TForm::FormStyle, &TForm::SetFormStyle>("FormStyle").Default(fsNormal);
  p.Property<&TForm::HorzScrollBar, &TForm::SetHorzScrollBar>("HorzScrollBar");
  p.Property<&TForm::Icon, &TForm::SetIcon>("Icon");
  p.Property<&TForm::KeyPreview, &TForm::SetKeyPreview>("KeyPreview").Default(false);
  p.Property<&TForm::Menu, &TForm::SetMenu>("Menu").OfType(TMainMenu::StaticClass()->TypeInfo);
  p.Property<&TForm::PixelsPerInch, &TForm::SetPixelsPerInch>("PixelsPerInch");
  p.Property<&TForm::Position, &TForm::SetPosition>("Position").Default(poDesigned);
  p.Property<&TForm::PrintScale, &TForm::SetPrintScale>("PrintScale").Default(poProportional);
  p.Property<&TForm::Scaled, &TForm::SetScaled>("Scaled").Default(true);
  p.Property<&TForm::ShowHint, &TForm::SetShowHint>("ShowHint").Default(false);
  p.Property<&TForm::VertScrollBar, &TForm::SetVertScrollBar>("VertScrollBar");
  p.Property<&TForm::Visible, &TForm::SetVisible>("Visible").Default(false);
  p.Property<&TForm::WindowState, &TForm::SetWindowState>("WindowState").Default(wsNormal);
  p.Property<&TForm::WindowMenu, &TForm::SetWindowMenu>("WindowMenu").OfType(TMenuItem::StaticClass()->TypeInfo);
  p.Event<&TForm::OnActivate>("OnActivate");
  p.Event<&TForm::OnClick>("OnClick");
  p.Event<&TForm::OnClose>("OnClose", TypeInfoCloseEvent);
  p.Event<&TForm::OnCloseQuery>("OnCloseQuery", TypeInfoCloseQueryEvent);
  p.Event<&TForm::OnCreate>("OnCreate");
  p.Event<&TForm::OnDblClick>("OnDblClick");
  p.Event<&TForm::OnDestroy>("OnDestroy");
  p.Event<&TForm::OnDeactivate>("OnDeactivate");
  // The two drag events are published by name and type without a member bound to them.
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event<&TForm::OnHide>("OnHide");
  p.Event<&TForm::OnKeyDown>("OnKeyDown", TypeInfoKeyEvent);
  p.Event<&TForm::OnKeyPress>("OnKeyPress", TypeInfoKeyPressEvent);
  p.Event<&TForm::OnKeyUp>("OnKeyUp", TypeInfoKeyEvent);
  p.Event<&TForm::OnMouseDown>("OnMouseDown", TypeInfoMouseEvent);
  p.Event<&TForm::OnMouseMove>("OnMouseMove", TypeInfoMouseMoveEvent);
  p.Event<&TForm::OnMouseUp>("OnMouseUp", TypeInfoMouseEvent);
  p.Event<&TForm::OnPaint>("OnPaint");
  p.Event<&TForm::OnResize>("OnResize");
  p.Event<&TForm::OnShow>("OnShow");
}

// The form is told just when it still points back here, so a designer that has been replaced does
// not remove its successor.
TDesigner::~TDesigner() {
  if (form_ && form_->Designer() == this) form_->SetDesigner(nullptr);
}

TCustomForm::TCustomForm(TComponent* AOwner)
    : TScrollingWinControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetVisible(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetParentShowHint(false);
  // The starting bounds go straight into the fields, which moves no window and fires no resize.
  left_ = 0;
  top_ = 0;
  width_ = 320;
  height_ = 240;
  if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // OnHide and OnDestroy see a form that is going.
  SetState(csDestroying, true);
  if (showing_ && !ComponentState().Contains(csDesigning)) DoHide();
  if (OnDestroy) OnDestroy(this);
  // The designer may outlive the form. Clearing its pointer keeps its destructor from reaching a
  // form that is gone.
  if (designer_) designer_->form_ = nullptr;
  designer_ = nullptr;
  if (Screen) Screen->RemoveForm(this);
  canvas_->FreeHandle();
}

// Keeps both ends of the link in step: the old designer loses its form before the new one gets it.
void TCustomForm::SetDesigner(TDesigner* value) {
  if (designer_ == value) return;
  if (designer_) designer_->form_ = nullptr;
  designer_ = value;
  if (designer_) designer_->form_ = this;
}

// Making the form visible does the showing; raising and activating the window come after it and
// need a handle.
void TCustomForm::Show() {
  SetVisible(true);
  if (!HandleAllocated()) return;
  win::SetWindowPos(Handle(), win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  win::SetActiveWindow(Handle());
}

void TCustomForm::SetFocus() {
  if (!Visible() && !ComponentState().Contains(csDesigning))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  win::SetFocus(Handle());
}

namespace {
// The windows a modal form stands in front of: every enabled, visible
// top-level window of the program but the form's own.
std::vector<win::HWND> DisableOtherWindows(win::HWND keep) {
  // The windows are gathered first and disabled after the enumeration. Windows that were disabled
  // already are not in the list, so when modal forms are nested, closing the inner one does not
  // wake windows the outer one holds disabled.
  std::vector<win::HWND> disabled;
  win::EnumWindows([&](win::HWND hwnd) {
    if (hwnd != keep && win::IsWindowVisible(hwnd) && win::IsWindowEnabled(hwnd)) {
      disabled.push_back(hwnd);
    }
    return win::TRUE;
  });
  for (win::HWND hwnd : disabled) win::EnableWindow(hwnd, win::FALSE);
  return disabled;
}
}  // namespace

// Shows the form and handles messages itself until modalResult_ leaves mrNone and CloseModal lets
// it stand. The form must be hidden, enabled and not modal already, otherwise an exception is
// raised before anything has changed.
int TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || formState_.Contains(fsModal))
    throw EInvalidOperation("Cannot make a visible window modal");
  if (!Application) throw EInvalidOperation("A modal form needs the application's message loop");
  // A mouse capture held by another window would keep taking the mouse from the modal form, so it
  // is cancelled first.
  if (win::HWND capture = win::GetCapture()) {
    win::SendMessage(capture, win::WM_CANCELMODE, 0, 0);
    win::ReleaseCapture();
  }
  TLifeGuard guard = Guard();
  formState_.Include(fsModal);
  win::HWND previousActive = win::GetActiveWindow();
  // Handle() creates the window if need be, so the form can be left out of the disabling.
  const std::vector<win::HWND> disabled = DisableOtherWindows(Handle());
  auto restore = [&] {
    // Windows may have been destroyed during the loop, so each handle is checked before it is used
    // again.
    for (win::HWND hwnd : disabled)
      if (win::IsWindow(hwnd)) win::EnableWindow(hwnd, win::TRUE);
    if (previousActive && win::IsWindow(previousActive)) win::SetActiveWindow(previousActive);
  };
  try {
    Show();
    // Cleared after Show, so neither the result of an earlier run nor one set while showing ends
    // the loop at once.
    modalResult_ = mrNone;
    while (modalResult_ == mrNone) {
      Application->HandleMessage();
      if (guard.Gone()) break;
      // When the program is ending, the loop stops without asking CloseQuery. Otherwise CloseModal
      // may put the result back to mrNone, and the loop goes on.
      if (Application->Terminated())
        modalResult_ = mrCancel;
      else if (modalResult_ != mrNone)
        CloseModal();
    }
  } catch (...) {
    restore();
    if (!guard.Gone()) formState_.Exclude(fsModal);
    throw;
  }
  // The other windows are enabled before this one is hidden. If they were still disabled, the
  // system would find none of them to activate and could bring another program to the front.
  restore();
  if (guard.Gone()) return mrCancel;
  const int result = modalResult_;
  Hide();
  formState_.Exclude(fsModal);
  return result;
}

// Starts from caNone, so a refused CloseQuery and an OnClose that chooses caNone end alike: a
// result of mrOk goes back to mrNone and the form stays open. With caFree the form is just marked
// and a message posted, so ShowModal can still read the result and hide it.
void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  switch (action) {
    case caNone: modalResult_ = mrNone; break;
    case caFree: Release(); break;
    default: break;
  }
}

// Without a handler the answer is yes.
bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // A modal form is closed by its loop: setting the result is enough, and CloseModal then asks the
  // questions once.
  if (formState_.Contains(fsModal)) {
    modalResult_ = mrCancel;
    return;
  }
  TLifeGuard guard = Guard();
  if (!CloseQuery() || guard.Gone()) return;
  // A designed form stays: its designer decides what a close means.
  if (ComponentState().Contains(csDesigning)) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (guard.Gone() || action == caNone) return;
  // Closing the main form ends the program whatever action was chosen, except caNone, which has
  // returned above.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    default: Release(); break;
  }
}

// The deletion is posted instead of done here, so handlers of this form still on the stack can
// finish. fsReleased keeps a second call from posting a second deletion.
void TCustomForm::Release() {
  if (formState_.Contains(fsReleased)) return;
  formState_.Include(fsReleased);
  win::PostMessage(Handle(), CM_RELEASE, 0, 0);
}

// Requires a form made with new. Nothing on the way back to the message loop may use the form
// after this.
void TCustomForm::CMRelease(TMessage&) { delete this; }

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Resize() {
  if (OnResize) OnResize(this);
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintWindow(win::HDC DC) {
  // Any handle the canvas holds of its own is freed first. The DC passed in belongs to the caller,
  // so the canvas lets go of it on both the normal and the failing path.
  canvas_->FreeHandle();
  canvas_->SetHandle(DC);
  try {
    canvas_->Font()->Assign(Font());
    // A designed form's background is the designer's grid.
    if (designer_)
      designer_->PaintGrid();
    else
      Paint();
  } catch (...) {
    canvas_->SetHandle(0);
    throw;
  }
  canvas_->SetHandle(0);
}

void TCustomForm::SetStoredClientWidth(int value) {
  // During reading the wanted size is also remembered, because a later change of border rebuilds
  // the window and has to restore it. With a stored width of 400 and a vertical bar 17 wide, 383
  // is set.
  if (ComponentState().Contains(csLoading)) readClient_.cx = value - ScrollBarRoom().cx;
  SetClientWidth(value - ScrollBarRoom().cx);
}

void TCustomForm::SetStoredClientHeight(int value) {
  if (ComponentState().Contains(csLoading)) readClient_.cy = value - ScrollBarRoom().cy;
  SetClientHeight(value - ScrollBarRoom().cy);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (borderStyle_ == value) return;
  // Must be taken before the window is rebuilt with its new frame. A negative readClient_ means
  // that no size was read, and the current one is used.
  const int width = readClient_.cx >= 0 ? readClient_.cx : ClientWidth();
  const int height = readClient_.cy >= 0 ? readClient_.cy : ClientHeight();
  borderStyle_ = value;
  RecreateWnd();
  // A stored form holds its border style after its client size: the frame
  // it gets while being read goes around the client size the file asked
  // for, which the sizing frame it had until now may have held to limits.
  if (ComponentState().Contains(csLoading) && IsClientSizeStored()) SetClientSize(width, height);
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (borderIcons_ == value) return;
  borderIcons_ = value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (formStyle_ == value) return;
  formStyle_ = value;
  // An existing window changes its place in the topmost group without being rebuilt; one not made
  // yet gets the style in CreateParams.
  if (HandleAllocated() && !ComponentState().Contains(csDesigning))
    win::SetWindowPos(Handle(), value == fsStayOnTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0,
                      0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

TWindowState TCustomForm::WindowState() const {
  // The user can minimize or maximize the window directly, so a showing form asks the system.
  // Otherwise the field holds the state to be used at the next showing.
  if (HandleAllocated() && !ComponentState().Contains(csDesigning) && showing_) {
    if (win::IsIconic(handle_)) return wsMinimized;
    if (win::IsZoomed(handle_)) return wsMaximized;
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState value) {
  windowState_ = value;
  // The state takes effect only at run time; a designed form keeps its place.
  if (ComponentState().Contains(csDesigning) || !showing_) return;
  // Indexed by TWindowState, so the commands must stay in the order of that enumeration; the table
  // in CMShowingChanged has the same tie.
  static constexpr int commands[] = {win::SW_SHOWNORMAL, win::SW_SHOWMINIMIZED, win::SW_SHOWMAXIMIZED};
  win::ShowWindow(handle_, commands[value]);
}

void TCustomForm::SetMenu(TComponent* value) {
  // The menu is kept even without a window; CreateWnd attaches it later.
  menu_ = value;
  if (!HandleAllocated() || ComponentState().Contains(csDesigning)) return;
  // A form being read keeps the client size it stores, which counts the bar.
  const bool keepClient = ComponentState().Contains(csLoading);
  // Measured before the bar is attached, since the bar takes its height from the client area.
  const int width = ClientWidth(), height = ClientHeight();
  auto* hooks = dynamic_cast<TMenuHooks*>(value);
  win::SetMenu(handle_, hooks ? hooks->MenuHandle() : 0);
  if (keepClient) SetClientSize(width, height);
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  Params.WindowClass.style = win::CS_DBLCLKS;
  // A form placed inside another control stays a plain child window; the styles below are for
  // top-level windows.
  if (parent_) return;
  Params.Style &= ~(win::WS_CHILD | win::WS_GROUP | win::WS_TABSTOP | win::WS_DISABLED);
  Params.WndParent = Application ? Application->Handle() : 0;
  switch (borderStyle_) {
    case bsNone: Params.Style |= win::WS_POPUP; break;
    case bsSingle: Params.Style |= win::WS_CAPTION | win::WS_BORDER; break;
    case bsSizeable: Params.Style |= win::WS_CAPTION | win::WS_THICKFRAME; break;
    case bsDialog:
      Params.Style |= win::WS_POPUP | win::WS_CAPTION;
      Params.ExStyle |= win::WS_EX_DLGMODALFRAME;
      break;
  }
  // A form without a border has no caption to carry buttons, and a dialog gets the system menu but
  // no minimize or maximize box.
  if (borderStyle_ != bsNone) {
    if (borderIcons_.Contains(biSystemMenu)) Params.Style |= win::WS_SYSMENU;
    if (borderStyle_ != bsDialog) {
      if (borderIcons_.Contains(biMinimize)) Params.Style |= win::WS_MINIMIZEBOX;
      if (borderIcons_.Contains(biMaximize)) Params.Style |= win::WS_MAXIMIZEBOX;
    }
  }
  if (formStyle_ == fsStayOnTop && !ComponentState().Contains(csDesigning))
    Params.ExStyle |= win::WS_EX_TOPMOST;
}

void TCustomForm::CreateWnd() {
  TScrollingWinControl::CreateWnd();
  if (menu_ && !ComponentState().Contains(csDesigning))
    if (auto* hooks = dynamic_cast<TMenuHooks*>(menu_)) win::SetMenu(handle_, hooks->MenuHandle());
}

win::RECT TCustomForm::ClientRect() const {
  // The client size depends on the frame: ask the window, making it.
  if (!parent_ && !HandleAllocated() && !ComponentState().Contains(csDestroying))
    const_cast<TCustomForm*>(this)->HandleNeeded();
  return TScrollingWinControl::ClientRect();
}

// Counts just the bars the window shows at this moment, read from its style; without a window
// there is no room to subtract.
win::SIZE TCustomForm::ScrollBarRoom() const {
  if (!HandleAllocated()) return {0, 0};
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(handle_, win::GWL_STYLE));
  return {style & win::WS_VSCROLL ? gdi::GetSystemMetrics(gdi::SM_CXVSCROLL) : 0,
          style & win::WS_HSCROLL ? gdi::GetSystemMetrics(gdi::SM_CYHSCROLL) : 0};
}

bool TCustomForm::IsSizeStored() const {
  // Stored forms keep the outer size of a sizeable window that scrolls by
  // itself, and of one given fixed scroll ranges; every other form keeps
  // its client size.
  if (AutoScroll()) return BorderStyle() == bsSizeable;
  return HorzScrollBar()->Range() != 0 || VertScrollBar()->Range() != 0;
}

void TCustomForm::CMShowingChanged(TMessage&) {
  TLifeGuard guard = Guard();
  const bool designing = ComponentState().Contains(csDesigning);
  if (showing_) {
    // OnShow runs before the form is centred, so a size set in the handler counts. A 320 by 240
    // form on a 1024 by 768 screen lands at 352, 264.
    DoShow();
    if (guard.Gone()) return;
    // Position and state are for run time; a designed form keeps its place.
    if (!designing && position_ == poScreenCenter) {
      win::RECT screen;
      win::GetClientRect(win::GetDesktopWindow(), &screen);
      const int x = (screen.Width() - width_) / 2;
      const int y = (screen.Height() - height_) / 2;
      win::SetWindowPos(handle_, 0, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    }
    static constexpr int commands[] = {win::SW_SHOWNORMAL, win::SW_SHOWMINIMIZED, win::SW_SHOWMAXIMIZED};
    win::ShowWindow(handle_, designing ? win::SW_SHOWNORMAL : commands[windowState_]);
    UpdateBounds();
  } else {
    DoHide();
    if (guard.Gone()) return;
    win::SetWindowPos(handle_, 0, 0, 0, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE |
                          win::SWP_HIDEWINDOW);
  }
}

void TCustomForm::SetActiveControl(TWinControl* value) {
  if (activeControl_ == value) return;
  // While reading, a control may not be ready for the focus yet, so no check is made here; Loaded
  // checks again and quietly drops an unsuitable one.
  if (value && !ComponentState().Contains(csLoading) &&
      (value == this || GetParentForm(value) != this || !value->CanFocus()))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  activeControl_ = value;
  if (!ComponentState().Contains(csLoading) && active_) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
  // Remembered first, because an active form has already moved the focus in SetActiveControl. An
  // inactive one focuses its own window, and WMSetFocus passes the focus on.
  const bool wasActive = active_;
  SetActiveControl(control);
  if (!wasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* control, bool Removing) {
  // A control being removed can no longer be sent its exit message later, so the focus record
  // falls back to its parent.
  if (Removing && control->ContainsControl(focusedControl_)) focusedControl_ = control->Parent();
  if (control->ContainsControl(activeControl_)) {
    activeControl_ = nullptr;
    if (active_ && !ComponentState().Contains(csDestroying) && HandleAllocated()) SetWindowFocus();
  }
}

void TCustomForm::SetWindowFocus() {
  // The controls of a minimized form cannot be seen, so the form's own window takes the focus
  // then.
  win::HWND target = activeControl_ && windowState_ != wsMinimized ? activeControl_->Handle() : Handle();
  win::SetFocus(target);
}

// Tells whether the focus stayed put while the message was handled. SetFocusedControl raises the
// count on entry, so if a handler moves the focus, a count of 5 has become 6 and the answer is
// false.
bool TCustomForm::SendFocusMessage(win::HWND window, win::UINT msg) {
  const int count = focusCount_;
  win::SendMessage(window, msg, 0, 0);
  return count == focusCount_;
}

// Moves the record of the focus to the control, and returns true when all messages were sent
// without being overtaken. From an edit in one panel to an edit in another, the first edit and its
// panel get CM_EXIT, then the second panel and its edit get CM_ENTER.
bool TCustomForm::SetFocusedControl(TWinControl* control) {
  ++focusCount_;
  if (!designer_) activeControl_ = control == this ? nullptr : control;
  if (Screen) Screen->FocusChanged(this, control);
  // The control is already being entered further up the stack, so the nested call stops here.
  if (control->ControlState.Contains(csFocusing)) return false;
  control->ControlState.Include(csFocusing);
  TLifeGuard guard = control->Guard();
  bool done = false;
  // OnExit for every container left, OnEnter for every one entered, up
  // to the common parent; nothing when only the window lost the focus.
  do {
    if (!focusedControl_) focusedControl_ = this;
    while (focusedControl_ && !focusedControl_->ContainsControl(control)) {
      const win::HWND left = focusedControl_->Handle();
      // The record moves before the message is sent, so a handler that changes the focus starts
      // from the right place.
      focusedControl_ = focusedControl_->Parent();
      if (!SendFocusMessage(left, CM_EXIT)) goto overtaken;
    }
    while (focusedControl_ != control) {
      // Climbs from the target to the direct child of the current container, so containers are
      // entered from the outside in.
      TWinControl* step = control;
      while (step->Parent() != focusedControl_) step = step->Parent();
      focusedControl_ = step;
      if (!SendFocusMessage(step->Handle(), CM_ENTER)) goto overtaken;
    }
    done = true;
    // The buttons learn which of them Enter presses now.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<win::LPARAM>(control));
  } while (false);
overtaken:
  // Reached on success and when overtaken alike. The mark must come off, or the control could not
  // be entered again.
  if (!guard.Gone()) control->ControlState.Exclude(csFocusing);
  return done;
}

void TCustomForm::SetActive(bool value) {
  active_ = value;
  if (!value) return;
  // With no control chosen yet, the first tab stop that can take the focus becomes the active
  // control.
  if (!activeControl_ && !ComponentState().Contains(csDesigning))
    activeControl_ = FindNextControl(nullptr, true, true, false);
  SetWindowFocus();
}

void TCustomForm::WMActivate(TWMActivate& Message) {
  TLifeGuard guard = Guard();
  const bool activating = Message.Active() != win::WA_INACTIVE;
  if (activating && Screen) Screen->FormActivated(this);
  SetActive(activating);
  if (guard.Gone()) return;
  if (activating)
    Activate();
  else
    Deactivate();
}

void TCustomForm::WMSetFocus(TWMSetFocus& Message) {
  DefaultHandler(Message);
  // The focus given to the form's window is passed on to the active control, provided its window
  // is visible. In a designed form it stays with the form.
  if (!designer_ && activeControl_ && activeControl_->HandleAllocated() &&
      win::IsWindowVisible(activeControl_->Handle()))
    win::SetFocus(activeControl_->Handle());
}

void TCustomForm::CMActivate(TMessage&) { Activate(); }

void TCustomForm::CMDeactivate(TMessage&) { Deactivate(); }

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::WMSize(TWMSize& Message) {
  TLifeGuard guard = Guard();
  TScrollingWinControl::WMSize(Message);
  // Setting bounds while a form is read must not reach OnResize, whose handler may expect a
  // finished form.
  if (guard.Gone() || ComponentState().Contains(csLoading)) return;
  Resize();
}

void TCustomForm::WMPaint(TWMPaint& Message) {
  // The form paints itself (or its designer's grid) whatever children it has.
  if (!win::IsIconic(handle_)) PaintHandler(Message);
  else DefaultHandler(Message);
}

void TCustomForm::WMGetMinMaxInfo(TWMGetMinMaxInfo& Message) { DefaultHandler(Message); }

// Each case returns at once, which CM_RELEASE depends on: the form no longer exists when its
// handler comes back.
void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_CLOSE: return WMClose(Message);
    case win::WM_ACTIVATE: return DispatchTo(this, &TCustomForm::WMActivate, Message);
    case win::WM_GETMINMAXINFO: return DispatchTo(this, &TCustomForm::WMGetMinMaxInfo, Message);
    case win::WM_INITMENUPOPUP: return WMInitMenuPopup(Message);
    case CM_ACTIVATE: return CMActivate(Message);
    case CM_DEACTIVATE: return CMDeactivate(Message);
    case CM_RELEASE: return CMRelease(Message);
    default: TScrollingWinControl::Dispatch(Message);
  }
}

void TCustomForm::CMDialogKey(TWMKey& Message) {
  // A result of 0 or more means the key is up, so this part applies just without Alt. Ctrl+Tab is
  // not a move between controls and falls through to the base class.
  if (win::GetKeyState(win::VK_MENU) >= 0) {
    switch (Message.CharCode()) {
      case win::VK_TAB:
        if (win::GetKeyState(win::VK_CONTROL) >= 0) {
          SelectNext(activeControl_, win::GetKeyState(win::VK_SHIFT) >= 0, true);
          Message.Result = 1;
          return;
        }
        break;
      case win::VK_LEFT:
      case win::VK_RIGHT:
      case win::VK_UP:
      case win::VK_DOWN:
        if (activeControl_ && activeControl_->Parent()) {
          const bool forward = Message.CharCode() == win::VK_RIGHT || Message.CharCode() == win::VK_DOWN;
          // The arrows ask the active control's parent and ignore tab stops, so they move among
          // siblings, while Tab above searches the whole form.
          activeControl_->Parent()->SelectNext(activeControl_, forward, false);
          Message.Result = 1;
        }
        return;
    }
  }
  // Enter and Escape: the default and cancel buttons answer.
  TScrollingWinControl::CMDialogKey(Message);
}

void TCustomForm::WMCommand(TWMCommand& Message) {
  // A command without a control window comes from the menu bar.
  auto* hooks = dynamic_cast<TMenuHooks*>(menu_);
  // A menu that does not know the command leaves it to the base class.
  if (!Message.Ctl() && hooks && hooks->DispatchCommand(Message.ItemID())) return;
  TScrollingWinControl::WMCommand(Message);
}

void TCustomForm::WMInitMenuPopup(TMessage& Message) {
  auto* hooks = dynamic_cast<TMenuHooks*>(menu_);
  if (!hooks || !hooks->DispatchPopup(static_cast<win::HMENU>(Message.WParam))) DefaultHandler(Message);
}

bool TCustomForm::IsShortCut(const TWMKey& Message) {
  if (ComponentState().Contains(csDesigning)) return false;
  if (OnShortCut) {
    // The handler gets a copy and claims the key by setting it to 0; any other change to it does
    // not reach the message.
    win::WORD key = Message.CharCode();
    OnShortCut(this, key, KeyboardShiftState());
    if (key == 0) return true;
  }
  auto* hooks = dynamic_cast<TMenuHooks*>(menu_);
  return hooks && hooks->IsShortCut(Message);
}

// Used when a control lets the form preview a key: true stops the control from seeing it, and a
// changed key is written back for the control.
bool TCustomForm::DoKeyDown(TWMKey& Message) {
  win::WORD key = Message.CharCode();
  KeyDown(key, KeyboardShiftState());
  Message.SetCharCode(key);
  return key == 0;
}

bool TCustomForm::DoKeyPress(TWMKey& Message) {
  char key = static_cast<char>(Message.CharCode());
  KeyPress(key);
  Message.SetCharCode(static_cast<uint8_t>(key));
  return key == 0;
}

bool TCustomForm::DoKeyUp(TWMKey& Message) {
  win::WORD key = Message.CharCode();
  KeyUp(key, KeyboardShiftState());
  Message.SetCharCode(key);
  return key == 0;
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TScrollingWinControl::Notification(AComponent, Operation);
  // Drops each pointer to a component that is being destroyed, so none is followed afterwards.
  if (Operation == opRemove) {
    if (AComponent == menu_) menu_ = nullptr;
    if (AComponent == windowMenu_) windowMenu_ = nullptr;
    if (AComponent == activeControl_) activeControl_ = nullptr;
    if (AComponent == focusedControl_) focusedControl_ = nullptr;
  }
  // Only the form's own components: removals of others pass through here too.
  if (designer_ && AComponent != this && AComponent->Owner() == this)
    designer_->Notification(AComponent, Operation);
}

void TCustomForm::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                 const std::string& NewName) {
  TScrollingWinControl::ValidateRename(AComponent, CurName, NewName);
  if (designer_) designer_->ValidateRename(AComponent, CurName, NewName);
}

void TCustomForm::Loaded() {
  // The reading is over: from here a change of border keeps the current client size instead of the
  // one from the file.
  readClient_ = {-1, -1};
  TScrollingWinControl::Loaded();
  if (activeControl_ && (!activeControl_->CanFocus() || GetParentForm(activeControl_) != this))
    activeControl_ = nullptr;
  UpdateControlState();
}

void TCustomForm::ReadTextHeight(TReader& reader) { textHeight_ = reader.ReadInteger(); }

void TCustomForm::DefineProperties(TFiler& filer) {
  // The height read is written back until the font changes.
  filer.DefineProperty(
      "TextHeight", [this](TReader& r) { ReadTextHeight(r); },
      [this](TWriter& w) {
        // Zero means unknown, after a font change or when none was read. The height is then
        // measured at writing, and the canvas gives its handle back.
        if (textHeight_ == 0) {
          textHeight_ = canvas_->TextHeight("0");
          canvas_->FreeHandle();
        }
        w.WriteInteger(textHeight_);
      },
      true);
}

void TCustomForm::CMFontChanged(TMessage& Message) {
  // The font set during reading belongs to the height in the file, so that height is kept.
  if (!ComponentState().Contains(csLoading)) textHeight_ = 0;
  TScrollingWinControl::CMFontChanged(Message);
}

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
  TScrollingWinControl::GetChildren(proc, root);
  // Non-visual components owned by the form follow its controls.
  TComponent::GetChildren(proc, root);
}

void TCustomForm::ReadFrom(TStream& stream) {
  // The root's class name comes after the signature; the form keeps it.
  const int64_t start = stream.Position();
  char signature[4];
  uint8_t length = 0;
  if (stream.Read(signature, 4) == 4 && stream.Read(&length, 1) == 1) {
    std::string name(length, '\0');
    if (stream.Read(name.data(), length) == length) streamClassName_ = name;
  }
  stream.SetPosition(start);
  const bool designing = ComponentState().Contains(csDesigning);
  // A designed form is shown whatever it stores; the stored value is what is written back.
  if (designing) SetVisible(false);
  // Holds back the aligning of children until all are read; both ways out must enable it again.
  DisableAlign();
  try {
    TReader reader(stream);
    reader.ReadRootComponent(this);
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

// A form read from a stream answers with the name found there, so that name survives being written
// back; others use their own class name.
std::string TCustomForm::StreamClassName() const {
  return streamClassName_.empty() ? std::string(ClassName()) : streamClassName_;
}

}  // namespace brevan
