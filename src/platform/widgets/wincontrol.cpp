/*
 * Binds a control object to a window of the window system, makes and destroys that window as the
 * control comes to show or changes parent, and keeps bounds, text, colors and z-order of the two
 * in step. A window message enters at MainWndProc, passes WndProc, which may hand mouse input to a
 * graphic child, is sorted by Dispatch, and may end in DefaultHandler, which calls the window
 * class's own procedure. Graphic children have no window and are painted and hit-tested here;
 * windowed ones sit in a second list and get their own messages. The window can go while the
 * object lives on, so code that touches handle_ must allow for 0. Windows are made from the parent
 * down, and UpdateControlState is the entry that decides whether to do so.
 */
#include "platform/widgets/wincontrol.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"
#include "platform/graphics/colors.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/form.h"
#include "platform/widgets/screen.h"

namespace brevan {

const TTypeInfo TypeInfoTabOrder{.Kind = TTypeKind::Integer, .Name = "TTabOrder",
                                 .OrdType = TOrdType::SWord, .MinValue = -1, .MaxValue = 32767};

BREVAN_ABSTRACT_PUBLISHED(TWinControl) {
  p.Property<&TWinControl::HelpContext, &TWinControl::SetHelpContext>("HelpContext").Default(0);
}

namespace {

// The control whose window is being made: its window's first message
// binds the two.
TWinControl* creationControl = nullptr;
// Child identifiers, so that WM_MEASUREITEM finds its control.
win::WORD nextControlId = 1;

// Children are listed from the bottom of the z-order up.
template <class T>
void MoveInList(std::vector<T*>& list, T* item, bool toTop) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  if (toTop)
    list.push_back(item);
  else
    list.insert(list.begin(), item);
}

// A parent being freed lets its children go from the top down: looking from
// the back keeps that linear.
template <class T>
void EraseFromBack(std::vector<T*>& list, T* item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  // A reverse iterator's base() is one place past its element, so it is advanced first. For the
  // last of three items, it.base() is index 3 and next(it).base() is index 2, the item itself.
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

// Registered by CreateWnd as the class's procedure, so a new window's first message lands here and
// the later ones go straight to MainWndProc. creationControl is taken and cleared at once: a
// window of the same class that turns up without a control being made must not be bound to this
// one, and gets the default handling.
win::LRESULT TWinControl::InitWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                      win::LPARAM lParam) {
  TWinControl* control = creationControl;
  creationControl = nullptr;
  if (!control) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  control->handle_ = hwnd;
  // The object pointer is stored before the procedure is switched, because FindControl takes the
  // user data for a control as soon as it sees MainWndProc there.
  win::SetWindowLongPtr(hwnd, win::GWL_USERDATA, reinterpret_cast<win::LPARAM>(control));
  win::SetWindowLongPtr(hwnd, win::GWL_WNDPROC, reinterpret_cast<win::LPARAM>(&TWinControl::MainWndProc));
  return MainWndProc(hwnd, msg, wParam, lParam);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { brush_.SetColor(Color()); }

// csDestroying is set before anything else is undone: it stops RemoveControl from realigning and
// UpdateControlState from making windows again. The loop over the children ends because a child
// takes itself out of the parent's list as it is freed, a windowed one through the RemoveControl
// call here. The own window goes last, after the children have dealt with theirs.
TWinControl::~TWinControl() {
  life_.reset();
  SetState(csDestroying, true);
  if (parent_) {
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, true);
    parent_->RemoveControl(this);
  }
  // Children go with their parent, whoever owns them.
  while (ControlCount() > 0) delete Controls(ControlCount() - 1);
  if (handle_) DestroyWindowHandle();
}

// User data means a TWinControl only in windows whose procedure is MainWndProc. For other windows,
// and for one whose procedure has since been replaced, the answer is null.
TWinControl* TWinControl::FindControl(win::HWND hwnd) {
  if (!hwnd || win::GetWindowLongPtr(hwnd, win::GWL_WNDPROC) !=
                   reinterpret_cast<win::LPARAM>(&TWinControl::MainWndProc))
    return nullptr;
  return reinterpret_cast<TWinControl*>(win::GetWindowLongPtr(hwnd, win::GWL_USERDATA));
}

// The pointer is null once WMNCDestroy has cleared it, and late messages then get the default
// handling. Exceptions stop here because they must not unwind through the window system that
// called; Result keeps whatever was set before the throw.
win::LRESULT TWinControl::MainWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                      win::LPARAM lParam) {
  auto* control = reinterpret_cast<TWinControl*>(win::GetWindowLongPtr(hwnd, win::GWL_USERDATA));
  if (!control) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  try {
    control->WndProc(message);
  } catch (...) {
    // The control may be gone with its window; the exception box needs neither.
    HandleWindowException(TWinControl::FindControl(hwnd));
  }
  return message.Result;
}

// Makes the window on demand, with the parent's window first, as a child window cannot exist
// without it. Asking for Handle() therefore has side effects; code that only wants to know whether
// there is a window tests handle_.
win::HWND TWinControl::Handle() {
  if (!handle_) {
    if (parent_) parent_->HandleNeeded();
    CreateHandle();
  }
  return handle_;
}

// Ignored while the control has a parent control, whose window takes precedence in CreateParams.
// The old window is destroyed under the old parent, and UpdateControlState makes a new one if the
// control is to show.
void TWinControl::SetParentWindow(win::HWND value) {
  if (parent_ || parentWindow_ == value) return;
  if (handle_) DestroyHandle();
  parentWindow_ = value;
  UpdateControlState();
}

// Both lists appear as one, graphic children first. With 3 graphic and 2 windowed children, index
// 2 is the last graphic one and index 3 is winControls_[0].
TControl* TWinControl::Controls(int index) const {
  const int graphic = static_cast<int>(controls_.size());
  if (index < 0 || index >= ControlCount())
    throw EListError(Format("List index out of bounds (%d)", {index}));
  return index < graphic ? controls_[index] : winControls_[index - graphic];
}

// A control contains itself. For null the walk ends at once and the answer is false.
bool TWinControl::ContainsControl(const TControl* control) const {
  while (control && control != this) control = control->Parent();
  return control == this;
}

// Searches graphic children only, from the top of the z-order down, since windowed children
// receive their mouse messages from the window system. A child whose rectangle holds the point can
// still decline by answering 0 to CM_HITTEST, and the search goes on below it.
TControl* TWinControl::ControlAtPos(win::POINT pos, bool AllowDisabled, bool AllowInvisible) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->BoundsRect().Contains(pos)) continue;
    if (!(c->Visible() || AllowInvisible ||
          (c->ComponentState().Contains(csDesigning) && !c->ControlStyle.Contains(csNoDesignVisible))))
      continue;
    if (!(c->Enabled() || AllowDisabled)) continue;
    if (c->Perform(CM_HITTEST, 0, win::MAKELPARAM(static_cast<win::WORD>(pos.x - c->Left()),
                                                  static_cast<win::WORD>(pos.y - c->Top()))) == 0)
      continue;
    return c;
  }
  return nullptr;
}

// The first child that leaves a non-zero Result ends the round, so the children after it are not
// told.
void TWinControl::Broadcast(TMessage& Message) {
  // A child may free another while it is told: work on a list of guards.
  std::vector<std::pair<TControl*, TLifeGuard>> children;
  children.reserve(ControlCount());
  for (int i = 0; i < ControlCount(); ++i) children.emplace_back(Controls(i), Controls(i)->Guard());
  for (auto& [child, guard] : children) {
    if (guard.Gone()) continue;
    child->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

// Unlike Broadcast, this reaches the children whatever Result they leave, and the result is
// dropped.
void TWinControl::NotifyControls(win::UINT Msg) {
  TMessage message{Msg, 0, 0, 0};
  std::vector<std::pair<TControl*, TLifeGuard>> children;
  children.reserve(ControlCount());
  for (int i = 0; i < ControlCount(); ++i) children.emplace_back(Controls(i), Controls(i)->Guard());
  for (auto& [child, guard] : children)
    if (!guard.Gone()) child->WndProc(message);
}

// parent_ is set first because the CM_PARENT... handlers read it. While the child is still being
// read from a file these steps are skipped, as its properties are not complete; Loaded later
// fetches the 3D setting and brings up the window.
void TWinControl::InsertControl(TControl* AControl) {
  AControl->parent_ = this;
  if (auto* windowed = As<TWinControl>(AControl)) {
    winControls_.push_back(windowed);
    tabList_.push_back(windowed);
  } else {
    controls_.push_back(AControl);
  }
  if (!AControl->ComponentState().Contains(csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (auto* windowed = As<TWinControl>(AControl)) {
      windowed->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
      windowed->UpdateControlState();
    } else if (handle_) {
      AControl->Invalidate();
    }
  }
  AlignControl(AControl);
}

// The focus is taken away and graphic children are invalidated while parent_ still leads to the
// form and the window. When this parent is itself being freed, a child's window is left to the
// child's own destructor and no realignment is done.
void TWinControl::RemoveControl(TControl* AControl) {
  if (auto* windowed = As<TWinControl>(AControl)) {
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(windowed, true);
    EraseFromBack(winControls_, windowed);
    EraseFromBack(tabList_, windowed);
    if (windowed->handle_ && !ComponentState().Contains(csDestroying)) windowed->DestroyHandle();
  } else {
    AControl->Invalidate();
    EraseFromBack(controls_, AControl);
  }
  AControl->parent_ = nullptr;
  if (!ComponentState().Contains(csDestroying)) Realign();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params = TCreateParams{};
  Params.Caption = TControl::GetText();
  Params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
  const bool designing = ComponentState().Contains(csDesigning);
  if (ControlStyle.Contains(csAcceptsControls)) Params.Style |= win::WS_CLIPCHILDREN;
  // A designed control's window is never disabled: the designer takes its clicks.
  if (!Enabled() && !designing) Params.Style |= win::WS_DISABLED;
  if (tabStop_ && !designing) Params.Style |= win::WS_TABSTOP;
  if (ctl3D_) Params.ExStyle |= win::WS_EX_CTL3D;
  Params.X = left_;
  Params.Y = top_;
  Params.Width = width_;
  Params.Height = height_;
  // Handle() makes the parent's window if there is none yet, so filling in the parameters can
  // create windows all the way up.
  Params.WndParent = parent_ ? parent_->Handle() : parentWindow_;
  Params.WindowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
  // A descendant may put another procedure here. CreateWnd keeps whatever it finds as the one
  // DefaultHandler calls.
  Params.WindowClass.lpfnWndProc = &win::DefWindowProc;
  Params.WindowClass.hCursor = win::LoadCursor(0, win::IDC_ARROW);
  Params.WinClassName = ClassName();
}

// Takes over the whole class record of a registered system class, its window procedure included,
// so that DefaultHandler gives the control its native behavior. Whatever was set in
// Params.WindowClass before this call is lost, so changes to it belong after. WinClassName is left
// alone.
void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
  win::WNDCLASS info;
  if (!win::GetClassInfo(0, ControlClassName, &info))
    throw EInvalidOperation(Format("Window class %s is not registered", {ControlClassName}));
  Params.WindowClass = info;
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  CreateWnd();
  if (!parent_) return;
  // Put the new window in its place among the windows made before it: the
  // parent showing its children knows that place already.
  win::HWND above = windowAbove_;
  if (!parent_->placingChildren_) {
    auto& siblings = parent_->winControls_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // Looks upward from this control for the nearest sibling that has a window. With A, B and C
    // listed from the bottom and B being made, C's window is used; if C has none, nothing is found
    // and B goes on top.
    for (auto next = it == siblings.end() ? it : std::next(it); next != siblings.end() && !above; ++next)
      above = (*next)->handle_;
  }
  // Nothing of ours above it: it goes on top.
  win::SetWindowPos(handle_, above ? above : win::HWND_TOP, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

// Registers the class if needed, creates the window and checks that it was bound. Classes are
// registered under the control's class name, with InitWndProc as their procedure; a class of that
// name with a different procedure is unregistered and replaced.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (params.WndParent == 0 && (params.Style & win::WS_CHILD))
    throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
  // Must be read before lpfnWndProc is overwritten with InitWndProc below, otherwise default
  // handling would lead back into the binding code.
  defWndProc_ = params.WindowClass.lpfnWndProc;
  win::WNDCLASS registered;
  const bool known = win::GetClassInfo(params.WindowClass.hInstance, params.WinClassName.c_str(), &registered);
  if (!known || registered.lpfnWndProc != &InitWndProc) {
    if (known) win::UnregisterClass(params.WinClassName.c_str(), params.WindowClass.hInstance);
    params.WindowClass.lpfnWndProc = &InitWndProc;
    params.WindowClass.lpszClassName = params.WinClassName.c_str();
    if (!win::RegisterClass(params.WindowClass))
      throw EInvalidOperation(Format("Cannot register window class %s", {params.WinClassName}));
  }
  // InitWndProc clears this at the first message. Clearing it again after the call covers a
  // creation that failed before any message came, which would otherwise leave the next window
  // bound to this control.
  creationControl = this;
  CreateWindowHandle(params);
  creationControl = nullptr;
  // handle_ is filled in by InitWndProc, not from a return value, so 0 here means that no window
  // was bound or that it was destroyed again during creation.
  if (!handle_) throw EInvalidOperation(Format("Error creating window for '%s'", {Name()}));
  // The window may have been given another place or size than was asked for, so the bounds are
  // read back.
  UpdateBounds();
  win::SendMessage(handle_, win::WM_SETFONT, Font()->Handle(), 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  const win::HMENU id = (Params.Style & win::WS_CHILD) ? nextControlId++ : 0;
  // The counter is 16 bits wide: after 65535 it becomes 0 and starts again at 1, so that no child
  // window gets the identifier 0.
  if (nextControlId == 0) nextControlId = 1;
  win::CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                      Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                      Params.WndParent, id, Params.WindowClass.hInstance, Params.Param);
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // The children go first and one by one, because DestroyWnd saves each one's text from its
  // window. If they merely vanished with the parent's window, text typed into them would be lost.
  for (TWinControl* child : winControls_) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  // Kept by the control alone: the window going is told nothing of it.
  TControl::SetTextBuf(GetText());
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  // The window's last message (WM_NCDESTROY) lets the control go; the
  // children's windows go with it and their objects make them again.
  TControlCanvas::FreeDeviceContexts();
  win::DestroyWindow(handle_);
  // WMNCDestroy normally has cleared both by now; they are set here as well so that the state
  // holds even if that message did not get through to it.
  handle_ = 0;
  showing_ = false;
}

// For changes that take effect only through CreateParams. Without a window there is nothing to do,
// as the next creation reads the new values. The window is made again at once only if the control
// is due to show, and UpdateShowing then brings back the children's windows too.
void TWinControl::RecreateWnd() {
  if (!handle_) return;
  DestroyHandle();
  UpdateControlState();
}

// The downward pass of showing. A control that is to show gets its window, then its children are
// handled, and only then is it made visible itself, so it appears with its children in place.
// Hiding keeps the window and does not visit the children: they disappear along with it.
void TWinControl::UpdateShowing() {
  const bool show = DesignVisible() && !ControlState.Contains(csReadingState);
  if (show) {
    if (!handle_) CreateHandle();
    // The nearest window above each child, found once for all of them.
    win::HWND above = 0;
    // With A, B and C from the bottom up and only A and C having windows, C is given 0, and B and
    // A are both given C's window. This takes one pass, where each child searching for itself
    // would make it quadratic.
    for (size_t i = winControls_.size(); i-- > 0;) {
      winControls_[i]->windowAbove_ = above;
      if (winControls_[i]->handle_) above = winControls_[i]->handle_;
    }
    // Tells CreateHandle to rely on windowAbove_. Being an object, it resets the flag even when
    // making a child's window throws.
    struct Placing {
      bool& flag;
      explicit Placing(bool& f) : flag(f) { flag = true; }
      ~Placing() { flag = false; }
    } placing(placingChildren_);
    // Runs from the bottom up, so new windows that have none above them each go on top of the one
    // before and end up in list order.
    for (size_t i = 0; i < winControls_.size(); ++i) winControls_[i]->UpdateShowing();
  }
  if (handle_ && showing_ != show) {
    // Set before the message is sent, because CMShowingChanged reads it to choose between showing
    // and hiding.
    showing_ = show;
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

// Climbs to the topmost parent and gives up as soon as one on the way is not showing: that one's
// own UpdateShowing will reach this control later. The top must be a form or sit in a foreign
// parent window, otherwise there is nothing to show in.
void TWinControl::UpdateControlState() {
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csDestroying)) return;
  TWinControl* top = this;
  while (top->parent_) {
    top = top->parent_;
    if (!top->showing_) return;
  }
  if (Is<TCustomForm>(top) || top->parentWindow_) UpdateShowing();
}

// Needs a window; UpdateShowing sends the message only when there is one.
void TWinControl::CMShowingChanged(TMessage&) {
  win::SetWindowPos(handle_, 0, 0, 0, 0, 0,
                    win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE |
                        (showing_ ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW));
}

// The form is told to take the focus off the control before UpdateControlState hides the window.
void TWinControl::CMVisibleChanged(TMessage& Message) {
  TControl::CMVisibleChanged(Message);
  if (!Visible() && parent_)
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
  UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage&) {
  if (!Enabled() && parent_)
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
  if (handle_ && !ComponentState().Contains(csDesigning)) win::EnableWindow(handle_, Enabled());
}

// WMEraseBkgnd and CN_CTLCOLOR paint with brush_, so it takes the new color before the inherited
// handler reacts. The children are told last and find the new color already in place.
void TWinControl::CMColorChanged(TMessage& Message) {
  brush_.SetColor(Color());
  TControl::CMColorChanged(Message);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  // The last argument, 0, asks the window not to redraw right away.
  if (handle_) win::SendMessage(handle_, win::WM_SETFONT, Font()->Handle(), 0);
  TControl::CMFontChanged(Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage&) {
  // The system controls read the 3D switch from their extended style.
  RecreateWnd();
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

// A change travels down the tree this way: a child that follows its parent takes the value over
// and, through CM_CTL3DCHANGED, tells its own children. A child with its own setting, or one that
// already has the value, ends the chain.
void TWinControl::CMParentCtl3DChanged(TMessage&) {
  if (!parentCtl3D_ || !parent_) return;
  if (ctl3D_ == parent_->ctl3D_) return;
  ctl3D_ = parent_->ctl3D_;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetCtl3D(bool value) {
  // Setting the value explicitly stops following the parent, even when the value stays the same.
  parentCtl3D_ = false;
  if (ctl3D_ == value) return;
  ctl3D_ = value;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

// Turning this on fetches the parent's value at once; turning it off leaves the current value.
// During reading the fetch waits for Loaded.
void TWinControl::SetParentCtl3D(bool value) {
  if (parentCtl3D_ == value) return;
  parentCtl3D_ = value;
  if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

// While there is a window its text counts, since the user may have edited it; the control's own
// copy can be behind until DestroyWnd refreshes it.
std::string TWinControl::GetText() const {
  if (handle_) return win::GetWindowText(handle_);
  return TControl::GetText();
}

void TWinControl::SetTextBuf(const std::string& value) {
  TControl::SetTextBuf(value);
  if (handle_) win::SetWindowText(handle_, value.c_str());
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  if (handle_) {
    // Tells UpdateBounds, also when it is called from messages sent during SetWindowPos, not to
    // request alignment of its own; the request at the end of SetBounds covers it.
    settingBounds_ = true;
    win::SetWindowPos(handle_, 0, ALeft, ATop, AWidth, AHeight,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // The window's answer (limits, WM_WINDOWPOSCHANGED) decides the bounds.
    UpdateBounds();
    settingBounds_ = false;
  } else {
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
  }
  RequestAlign();
}

// Reads the bounds back from the window into the control. GetWindowRect answers in screen
// coordinates: a child's are mapped to its parent's client area, a top-level window's stay as they
// are. With the parent's client area starting at screen x 100, a window at screen x 130 gets Left
// 30.
void TWinControl::UpdateBounds() {
  if (!handle_) return;
  win::RECT r;
  win::GetWindowRect(handle_, &r);
  const win::HWND parentWindow = win::GetWindowLong(handle_, win::GWL_STYLE) & win::WS_CHILD
                                     ? win::GetParent(handle_)
                                     : 0;
  if (parentWindow) {
    win::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    win::MapWindowPoints(0, parentWindow, corners, 2);
    r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  // A size the window took of its own (a list keeping whole rows as it is
  // made or its font or rows change) across the edge it is aligned to moves
  // the siblings aligned after it. The other way the alignment gives the
  // size, and giving it again would only fight the window.
  const bool stacked = ((Align() == alTop || Align() == alBottom) && r.Height() != Height()) ||
                       ((Align() == alLeft || Align() == alRight) && r.Width() != Width());
  // The comparison above needs the old size, so it has to come before this call.
  UpdateBoundsRect(r);
  if (stacked && !settingBounds_) RequestAlign();
}

win::RECT TWinControl::ClientRect() const {
  if (!handle_) return TControl::ClientRect();
  win::RECT r;
  win::GetClientRect(handle_, &r);
  return r;
}

win::POINT TWinControl::ClientOrigin() const {
  if (handle_) {
    win::POINT p{0, 0};
    win::ClientToScreen(handle_, &p);
    return p;
  }
  if (!parent_) return {left_, top_};
  return TControl::ClientOrigin();
}

// Adds what borders and caption take. With a Width of 200 and a client width of 192, asking for
// 300 sets the width to 200 - 192 + 300 = 308.
void TWinControl::SetClientSize(int width, int height) {
  win::RECT client = ClientRect();
  SetBounds(left_, top_, width_ - client.Width() + width, height_ - client.Height() + height);
}

// The list is reordered even without a window, so that CreateHandle can later put the window in
// the right place.
void TWinControl::SetZOrder(bool TopMost) {
  if (parent_) MoveInList(parent_->winControls_, this, TopMost);
  // A window brought to the front is activated; one sent behind the others
  // activates nothing.
  const win::UINT activation = TopMost && !parent_ ? 0 : win::SWP_NOACTIVATE;
  if (handle_)
    win::SetWindowPos(handle_, TopMost ? win::HWND_TOP : win::HWND_BOTTOM, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | activation);
}

// An opaque control covers its whole area when it paints, so erasing first would only flicker.
void TWinControl::Invalidate() {
  if (handle_) win::InvalidateRect(handle_, nullptr, !ControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
  if (handle_) win::UpdateWindow(handle_);
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  if (handle_ && win::IsWindowVisible(handle_)) {
    // The window system moves the pixels and every child window, ours or not.
    win::ScrollWindow(handle_, DeltaX, DeltaY, nullptr, nullptr);
    // ScrollWindow has already moved the children's windows, so their bounds are just read back. A
    // child without a window has nothing to read and is shifted by hand.
    for (TWinControl* child : winControls_)
      if (child->handle_)
        child->UpdateBounds();
      else
        child->left_ += DeltaX, child->top_ += DeltaY;
  } else {
    // Nothing has been moved on the screen here, so the fields are shifted first and existing
    // windows are then put where the fields say.
    for (TWinControl* child : winControls_) {
      child->left_ += DeltaX;
      child->top_ += DeltaY;
      if (child->handle_)
        win::SetWindowPos(child->handle_, 0, child->left_, child->top_, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    }
  }
  // Graphic children are part of the window's pixels, which have moved already if it was visible;
  // only their recorded place has to follow.
  for (TControl* child : controls_) {
    child->left_ += DeltaX;
    child->top_ += DeltaY;
  }
  Realign();
}

void TWinControl::ScaleBy(int M, int D) {
  // The size scales, the place stays.
  const int left = left_, top = top_;
  ChangeScale(M, D);
  SetBounds(left, top, width_, height_);
}

// A ratio of 1 and a zero divisor change nothing. Alignment is held off until the children and the
// control itself are scaled, as it would otherwise work with a mix of old and new sizes;
// EnableAlign must match on both ways out.
void TWinControl::ChangeScale(int M, int D) {
  if (M == D || D == 0) return;
  DisableAlign();
  try {
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(M, D);
    TControl::ChangeScale(M, D);
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

// Passes a mouse message on to a graphic child, which has no window to receive it. True means the
// child got it and the parent must not handle it again.
bool TWinControl::IsControlMouseMsg(TWMMouse& Message) {
  TControl* control = nullptr;
  if (win::GetCapture() == handle_) {
    // A window holding the capture keeps its messages, unless a graphic
    // child of it holds the mouse.
    TControl* holder = brevan::CaptureControl();
    if (holder && holder->Parent() == this) control = holder;
  } else {
    // While designing, disabled and invisible graphic children are found too.
    const bool designing = ComponentState().Contains(csDesigning);
    control = ControlAtPos(Message.Pos(), designing, designing);
  }
  if (!control) return false;
  // The child sees coordinates from its own corner: x 45 over a child at Left 40 becomes 5. Under
  // capture the point may lie outside, so 35 becomes -5 and is packed as its low 16 bits.
  const int x = Message.XPos() - control->Left();
  const int y = Message.YPos() - control->Top();
  Message.Result = control->Perform(Message.Msg, Message.WParam,
                                    win::MAKELPARAM(static_cast<win::WORD>(x), static_cast<win::WORD>(y)));
  return true;
}

// Sees messages before Dispatch does; returning without the inherited call swallows the message,
// so neither a handler nor the window's own procedure learns of it.
void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_SETFOCUS: {
      TCustomForm* form = GetParentForm(this);
      // A designed form's controls never hold the focus: the form does.
      if (form && form != this && ComponentState().Contains(csDesigning)) {
        if (form->HandleAllocated()) win::SetFocus(form->Handle());
        return;
      }
      // The form may refuse or redirect the focus. False ends the handling here, as the focus is
      // no longer this control's concern.
      if (form && !form->SetFocusedControl(this)) return;
      break;
    }
    case win::WM_KILLFOCUS:
      if (ControlState.Contains(csFocusing)) return;
      break;
    default:
      // The wheel is left out because its message goes to the focused window and carries screen
      // coordinates, which would be misread as client ones.
      if (Message.Msg >= win::WM_MOUSEFIRST && Message.Msg <= win::WM_MOUSELAST &&
          Message.Msg != win::WM_MOUSEWHEEL) {
        TWMMouse mouse;
        static_cast<TMessage&>(mouse) = Message;
        if (IsControlMouseMsg(mouse)) {
          Message.Result = mouse.Result;
          return;
        }
      }
  }
  TControl::WndProc(Message);
}

// Sorts messages to their handlers. The CN_ cases are notifications that a parent window received
// and sent back to the child they concern; what is not listed goes on to TControl.
void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_PAINT: return DispatchTo(this, &TWinControl::WMPaint, Message);
    case win::WM_ERASEBKGND: return DispatchTo(this, &TWinControl::WMEraseBkgnd, Message);
    case win::WM_COMMAND: return DispatchTo(this, &TWinControl::WMCommand, Message);
    case win::WM_HSCROLL: return DispatchTo(this, &TWinControl::WMHScroll, Message);
    case win::WM_VSCROLL: return DispatchTo(this, &TWinControl::WMVScroll, Message);
    case win::WM_CTLCOLOR: return DispatchTo(this, &TWinControl::WMCtlColor, Message);
    case win::WM_DRAWITEM: return DispatchTo(this, &TWinControl::WMDrawItem, Message);
    case win::WM_MEASUREITEM: return DispatchTo(this, &TWinControl::WMMeasureItem, Message);
    case win::WM_DELETEITEM:
    case win::WM_COMPAREITEM: return WMChildNotify(Message);
    case win::WM_SETFOCUS: return DispatchTo(this, &TWinControl::WMSetFocus, Message);
    case win::WM_KILLFOCUS: return DispatchTo(this, &TWinControl::WMKillFocus, Message);
    case win::WM_KEYDOWN: return DispatchTo(this, &TWinControl::WMKeyDown, Message);
    case win::WM_SYSKEYDOWN: return DispatchTo(this, &TWinControl::WMSysKeyDown, Message);
    case win::WM_KEYUP: return DispatchTo(this, &TWinControl::WMKeyUp, Message);
    case win::WM_SYSKEYUP: return DispatchTo(this, &TWinControl::WMSysKeyUp, Message);
    case win::WM_CHAR: return DispatchTo(this, &TWinControl::WMChar, Message);
    case win::WM_SIZE: return DispatchTo(this, &TWinControl::WMSize, Message);
    case win::WM_MOVE: return DispatchTo(this, &TWinControl::WMMove, Message);
    case win::WM_WINDOWPOSCHANGED: return WMWindowPosChanged(Message);
    case win::WM_NCHITTEST: return DispatchTo(this, &TWinControl::WMNCHitTest, Message);
    case win::WM_SETCURSOR: return DispatchTo(this, &TWinControl::WMSetCursor, Message);
    case win::WM_NCDESTROY: return WMNCDestroy(Message);
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: return DispatchTo(this, &TWinControl::CNKeyDown, Message);
    case CN_CHAR: return DispatchTo(this, &TWinControl::CNChar, Message);
    case CN_SYSCHAR: return DispatchTo(this, &TWinControl::CNSysChar, Message);
    case CN_CTLCOLOR: {
      const auto dc = static_cast<win::HDC>(Message.WParam);
      gdi::SetTextColor(dc, ColorToRGB(Font()->Color()));
      gdi::SetBkColor(dc, ColorToRGB(Color()));
      // The window system fills the child's background with the returned brush. It still belongs
      // to brush_, so nobody receiving it may delete it.
      Message.Result = static_cast<win::LRESULT>(brush_.Handle());
      return;
    }
    case CM_ENTER: return CMEnter(Message);
    case CM_EXIT: return CMExit(Message);
    case CM_DIALOGKEY: return DispatchTo(this, &TWinControl::CMDialogKey, Message);
    case CM_DIALOGCHAR: return DispatchTo(this, &TWinControl::CMDialogChar, Message);
    case CM_FOCUSCHANGED: return Broadcast(Message);
    case CM_SHOWINGCHANGED: return CMShowingChanged(Message);
    case CM_CTL3DCHANGED: return CMCtl3DChanged(Message);
    case CM_PARENTCTL3DCHANGED: return CMParentCtl3DChanged(Message);
    case CM_SHOWHINTCHANGED: return NotifyControls(CM_PARENTSHOWHINTCHANGED);
    default: TControl::Dispatch(Message);
  }
}

// The end of the line for messages not handled elsewhere. defWndProc_ is the procedure CreateWnd
// found in the class record: for a control built on a system class that is the system's own, which
// gives the native behavior.
void TWinControl::DefaultHandler(TMessage& Message) {
  if (!handle_) {
    TControl::DefaultHandler(Message);
    return;
  }
  Message.Result = win::CallWindowProc(defWndProc_ ? defWndProc_ : &win::DefWindowProc, handle_,
                                       Message.Msg, Message.WParam, Message.LParam);
}

// Goes to DefaultHandler directly. Sent through Perform, the message would come back by way of
// WMPaint and PaintHandler to this method without end.
void TWinControl::PaintWindow(win::HDC DC) {
  TMessage message{win::WM_PAINT, DC, 0, 0};
  DefaultHandler(message);
}

// Paints the window itself first and the graphic children over it. A DC that came with the message
// belongs to the sender, so BeginPaint and EndPaint are used only when there was none.
void TWinControl::PaintHandler(TWMPaint& Message) {
  win::PAINTSTRUCT ps;
  const win::HDC dc = Message.DC() ? Message.DC() : win::BeginPaint(handle_, &ps);
  if (controls_.empty()) {
    PaintWindow(dc);
  } else {
    // Saved so that the children left out of the clip for the window's own painting are inside it
    // again when PaintControls runs.
    const int saved = gdi::SaveDC(dc);
    // Opaque graphic children paint their own area; their rectangles leave
    // the clip in one step, which stays linear with many children.
    gdi::Region opaque;
    for (TControl* c : controls_)
      if (c->DesignVisible() && c->ControlStyle.Contains(csOpaque))
        opaque.Union(c->BoundsRect());
    if (!opaque.IsEmpty()) {
      // Clip regions are in device units, while BoundsRect counts from the client corner. If that
      // corner lies at device (10, 20), a child at (5, 5) has to be cut out at (15, 25).
      win::POINT device{0, 0};
      gdi::LPtoDP(dc, &device, 1);
      opaque.Offset(device.x, device.y);
      const win::HRGN rgn = gdi::CreateRegion(opaque);
      gdi::ExtSelectClipRgn(dc, rgn, gdi::RGN_DIFF);
      // Selecting a clip region copies it, so the handle can be freed straight away.
      gdi::DeleteObject(rgn);
    }
    win::RECT box;
    // When opaque children cover all that needs painting, the clip is empty and the window's own
    // painting is skipped.
    if (gdi::GetClipBox(dc, &box) != gdi::NULLREGION) PaintWindow(dc);
    gdi::RestoreDC(dc, saved);
  }
  PaintControls(dc, nullptr);
  if (!Message.DC()) win::EndPaint(handle_, &ps);
}

// Paints from the bottom of the z-order up, so that higher children cover lower ones. With First
// given, it and those above it are painted; a First that is not in the list paints them all.
void TWinControl::PaintControls(win::HDC DC, TControl* First) {
  size_t start = 0;
  if (First) {
    auto it = std::find(controls_.begin(), controls_.end(), First);
    if (it != controls_.end()) start = static_cast<size_t>(it - controls_.begin());
  }
  for (size_t i = start; i < controls_.size(); ++i) {
    TControl* c = controls_[i];
    if (!c->DesignVisible()) continue;
    win::RECT bounds = c->BoundsRect();
    if (!gdi::RectVisible(DC, &bounds)) continue;
    gdi::DCSaver saver(DC);
    // The origin moves first, so that the clip rectangle and the child's painting both count from
    // the child's corner. The saver undoes both before the next child.
    gdi::OffsetViewportOrg(DC, c->Left(), c->Top());
    gdi::IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
    c->Perform(win::WM_PAINT, DC, 0);
  }
}

void TWinControl::WMPaint(TWMPaint& Message) {
  if (controls_.empty())
    DefaultHandler(Message);
  else
    PaintHandler(Message);
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  win::RECT r = ClientRect();
  gdi::FillRect(Message.DC(), &r, brush_.Handle());
  // Non-zero tells the window system that the background has been erased.
  Message.Result = 1;
}

namespace {
// A child's notification goes back to the child's object, when it has one.
bool DoControlMsg(win::HWND child, TMessage& Message) {
  // The child receives the message with CN_BASE added, so its Dispatch can tell a notification
  // about itself from a message to its own window. True means it was delivered, even if the child
  // ignored it and left Result at 0.
  TWinControl* control = TWinControl::FindControl(child);
  if (!control) return false;
  Message.Result = control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
  return true;
}
}  // namespace

// Commands from menus and accelerators carry no child window and take the default way.
void TWinControl::WMCommand(TWMCommand& Message) {
  if (!Message.Ctl() || !DoControlMsg(Message.Ctl(), Message)) DefaultHandler(Message);
}

// Without a scroll bar control the message comes from the window's own scroll bar.
void TWinControl::WMHScroll(TWMScroll& Message) {
  if (!Message.ScrollBar() || !DoControlMsg(Message.ScrollBar(), Message)) DefaultHandler(Message);
}

void TWinControl::WMVScroll(TWMScroll& Message) {
  if (!Message.ScrollBar() || !DoControlMsg(Message.ScrollBar(), Message)) DefaultHandler(Message);
}

void TWinControl::WMCtlColor(TWMCtlColor& Message) {
  if (!DoControlMsg(Message.ChildWnd(), Message)) DefaultHandler(Message);
}

void TWinControl::WMDrawItem(TWMDrawItem& Message) {
  // For a menu item, hwndItem holds a menu rather than a window, so it must not be looked up as a
  // child.
  const win::DRAWITEMSTRUCT* item = Message.DrawItemStruct();
  if (!item || item->CtlType == win::ODT_MENU || !DoControlMsg(item->hwndItem, Message))
    DefaultHandler(Message);
}

// The structure names the child by identifier alone, hence the search among the children. It can
// arrive while the child's window is still being made; handle_ is already set then, as InitWndProc
// fills it in at the first message.
void TWinControl::WMMeasureItem(TWMMeasureItem& Message) {
  const win::MEASUREITEMSTRUCT* item = Message.MeasureItemStruct();
  if (item && item->CtlType != win::ODT_MENU)
    for (TWinControl* child : winControls_)
      if (child->handle_ && win::GetDlgCtrlID(child->handle_) == static_cast<int>(item->CtlID)) {
        Message.Result = child->Perform(CN_MEASUREITEM, Message.WParam, Message.LParam);
        return;
      }
  DefaultHandler(Message);
}

void TWinControl::WMChildNotify(TMessage& Message) {
  win::HWND child = 0;
  if (Message.Msg == win::WM_DELETEITEM)
    child = reinterpret_cast<const win::DELETEITEMSTRUCT*>(Message.LParam)->hwndItem;
  else
    child = reinterpret_cast<const win::COMPAREITEMSTRUCT*>(Message.LParam)->hwndItem;
  if (!DoControlMsg(child, Message)) DefaultHandler(Message);
}

void TWinControl::WMSetFocus(TWMSetFocus& Message) { DefaultHandler(Message); }

void TWinControl::WMKillFocus(TWMKillFocus& Message) { DefaultHandler(Message); }

// DoKeyDown returning true means the key is used up, and the window's own procedure does not see
// it. The other key handlers follow the same rule.
void TWinControl::WMKeyDown(TWMKey& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TWMKey& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TWMKey& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TWMKey& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TWMKey& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}

// The default handling may end up freeing the control, hence the guard before any member is
// touched. The bounds are updated first because Realign places the children by them.
void TWinControl::WMSize(TWMSize& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  UpdateBounds();
  Realign();
}

void TWinControl::WMMove(TWMMove& Message) {
  DefaultHandler(Message);
  UpdateBounds();
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
  TLifeGuard guard = Guard();
  // This call cannot be left out: the default procedure sends WM_SIZE and WM_MOVE from this
  // message.
  DefaultHandler(Message);
  // The window system moved the window (scrolling, the user): the bounds follow.
  if (!guard.Gone()) UpdateBounds();
}

void TWinControl::WMNCHitTest(TWMNCHitTest& Message) {
  // Borders and scroll bars of a designed control belong to the designer.
  if (ComponentState().Contains(csDesigning) && parent_)
    Message.Result = win::HTCLIENT;
  else
    DefaultHandler(Message);
}

// A graphic child's cursor goes before the control's own. Child windows pass this message up to
// their parents, so it is answered only for the own window's client area; crDefault leaves the
// choice to the default handling, which uses the class cursor.
void TWinControl::WMSetCursor(TWMSetCursor& Message) {
  if (Message.CursorWnd() == handle_ && Message.HitTest() == win::HTCLIENT) {
    TCursor cursor = Cursor();
    win::POINT p;
    win::GetCursorPos(&p);
    p = ScreenToClient(p);
    if (TControl* child = ControlAtPos(p, false); child && child->Cursor() != crDefault)
      cursor = child->Cursor();
    if (cursor != crDefault) {
      win::SetCursor(CursorHandle(cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

// The one place that hears of the window's end however it came about, for instance along with its
// parent's. The default handling runs first as it still needs handle_; after that the two are
// separated, so later messages no longer find the control, which lives on and can make a new
// window.
void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  if (handle_) {
    win::SetWindowLongPtr(handle_, win::GWL_USERDATA, 0);
    handle_ = 0;
    showing_ = false;
  }
}

// With a root given, children owned by something else are left out; null passes them all.
void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
  // Graphic controls first, then windowed ones, as the files hold them.
  for (size_t i = 0; i < controls_.size(); ++i)
    if (!root || controls_[i]->Owner() == root) proc(controls_[i]);
  for (size_t i = 0; i < winControls_.size(); ++i)
    if (!root || winControls_[i]->Owner() == root) proc(winControls_[i]);
}

// Catches up on what InsertControl skipped during reading. The 3D setting is fetched before the
// window is made, as changing it afterwards would mean making the window twice.
void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
  if (!parent_) return;
  Perform(CM_PARENTCTL3DCHANGED, 0, 0);
  if (!ComponentState().Contains(csReading)) UpdateControlState();
}

}  // namespace brevan
