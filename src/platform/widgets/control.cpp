/*
 * Implements the base of the visual controls: position, inherited looks, mouse handling and the
 * messages that tie them together. A setter stores its value and then sends a CM_ message through
 * Perform, so descendants react by handling the message. Perform and window messages enter at
 * WndProc, which lets the designer and the hints look first, then Dispatch picks a handler and
 * DefaultHandler takes the rest. A control without a window paints and captures the mouse through
 * its parent's. Event handlers may free the control, so the mouse handlers hold a life guard
 * across the calls that can run them.
 */
#include "platform/widgets/control.h"

#include <cctype>

#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/form.h"
#include "platform/widgets/wincontrol.h"

namespace brevan {

const TTypeInfo TypeInfoMouseEvent{.Kind = TTypeKind::Method, .Name = "TMouseEvent"};
const TTypeInfo TypeInfoMouseMoveEvent{.Kind = TTypeKind::Method, .Name = "TMouseMoveEvent"};
const TTypeInfo TypeInfoKeyEvent{.Kind = TTypeKind::Method, .Name = "TKeyEvent"};
const TTypeInfo TypeInfoKeyPressEvent{.Kind = TTypeKind::Method, .Name = "TKeyPressEvent"};
const TTypeInfo TypeInfoDragDropEvent{.Kind = TTypeKind::Method, .Name = "TDragDropEvent"};
const TTypeInfo TypeInfoDragOverEvent{.Kind = TTypeKind::Method, .Name = "TDragOverEvent"};
const TTypeInfo TypeInfoEndDragEvent{.Kind = TTypeKind::Method, .Name = "TEndDragEvent"};
const TTypeInfo TypeInfoCaption{.Kind = TTypeKind::String, .Name = "TCaption"};

// Every control has a place; what else it shows is the component's choice.
const TTypeInfo TypeInfoLeftRight{.Kind = TTypeKind::Enumeration, .Name = "TLeftRight",
                                  .OrdType = TOrdType::UByte, .MinValue = 0, .MaxValue = 1,
                                  .EnumNames = TypeInfoOf<TAlignment>().EnumNames};

// Left and Top have no storing condition, while the sizes ask IsSizeStored whether they are
// written.
BREVAN_ABSTRACT_PUBLISHED(TControl) {
  p.Property<&TControl::Left, &TControl::SetLeft>("Left");
  p.Property<&TControl::Top, &TControl::SetTop>("Top");
  p.Property<&TControl::Width, &TControl::SetWidth>("Width").Stored<&TControl::IsSizeStored>();
  p.Property<&TControl::Height, &TControl::SetHeight>("Height").Stored<&TControl::IsSizeStored>();
  p.Property<&TControl::Cursor, &TControl::SetCursor>("Cursor").Default(crDefault);
  p.Property<&TControl::Hint, &TControl::SetHint>("Hint");
}

namespace {
// The windowless control for which its parent's window holds the capture; null when a windowed
// control holds it for itself.
TControl* captureControl = nullptr;
}  // namespace

TShiftState KeysToShiftState(win::WPARAM keys) {
  TShiftState s;
  if (keys & win::MK_SHIFT) s.Include(ssShift);
  if (keys & win::MK_CONTROL) s.Include(ssCtrl);
  if (keys & win::MK_LBUTTON) s.Include(ssLeft);
  if (keys & win::MK_RBUTTON) s.Include(ssRight);
  if (keys & win::MK_MBUTTON) s.Include(ssMiddle);
  // Mouse messages carry no flag for Alt, so the key is asked for separately; a negative key state
  // means that it is down.
  if (win::GetKeyState(win::VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s;
  if (win::GetKeyState(win::VK_SHIFT) < 0) s.Include(ssShift);
  if (win::GetKeyState(win::VK_CONTROL) < 0) s.Include(ssCtrl);
  if (win::GetKeyState(win::VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

// The window system knows only the window with the capture. The remembered control counts only
// while that window is still its parent's; if the capture has moved elsewhere, the window's own
// control is the answer.
TControl* CaptureControl() {
  TWinControl* holder = TWinControl::FindControl(win::GetCapture());
  if (holder && captureControl && captureControl->Parent() == holder) return captureControl;
  return holder;
}

// The old capture is always dropped first, even when the new one cannot be set. A control without
// a window captures through its parent, and without a parent it gets nothing.
void SetCaptureControl(TControl* control) {
  win::ReleaseCapture();
  captureControl = nullptr;
  if (!control) return;
  auto* windowed = As<TWinControl>(control);
  if (!windowed) {
    if (!control->Parent()) return;
    captureControl = control;
    windowed = control->Parent();
  }
  win::SetCapture(windowed->Handle());
}

// Only the first single ampersand counts, and a double one is a literal character. In "Save &&
// E&xit" the pair is skipped and the key X matches, regardless of case. An ampersand at the very
// end, or an empty caption, matches nothing.
bool IsAccel(win::WORD Key, std::string_view Caption) {
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != '&') continue;
    if (Caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return std::toupper(static_cast<unsigned char>(Caption[i + 1])) ==
           std::toupper(static_cast<int>(Key & 0xFF));
  }
  return false;
}

// Climbs to the topmost parent and answers null if that is not a form, as with a control whose
// parent has no parent yet. ValidParentForm throws in that case.
TCustomForm* GetParentForm(const TControl* control) {
  const TControl* top = control;
  while (top && top->Parent()) top = top->Parent();
  return As<TCustomForm>(const_cast<TControl*>(top));
}

TCustomForm* ValidParentForm(const TControl* control) {
  TCustomForm* form = GetParentForm(control);
  if (!form) throw EInvalidOperation(Format("Control '%s' has no parent form", {control->Name()}));
  return form;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {
  ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // A change made directly to the font object also reaches the control this way, without a call to
  // SetFont.
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  // Letting go of life_ first makes the guards still waiting up the stack report the control as
  // gone. Only then are the capture, the outside references and the parent's list cleared of it.
  life_.reset();
  if (captureControl == this) SetCaptureControl(nullptr);
  ControlFreed(this);
  if (parent_) parent_->RemoveControl(this);
}

win::RECT TControl::ClientRect() const { return {0, 0, width_, height_}; }

// Adds its own offset to the parent's origin: a parent at (200, 100) and a control at (10, 5) give
// (210, 105). The screen conversions rest on this, so they throw as well without a parent.
win::POINT TControl::ClientOrigin() const {
  if (!parent_) throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
  win::POINT p = parent_->ClientOrigin();
  return {p.x + left_, p.y + top_};
}

win::POINT TControl::ClientToScreen(win::POINT p) const {
  win::POINT origin = ClientOrigin();
  return {p.x + origin.x, p.y + origin.y};
}

win::POINT TControl::ScreenToClient(win::POINT p) const {
  win::POINT origin = ClientOrigin();
  return {p.x - origin.x, p.y - origin.y};
}

// Unchanged bounds stop here, which also keeps the aligning that this method asks for from
// repeating itself without end.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  // What the control leaves uncovered shows its parent again, opaque as the
  // control is: that area is erased.
  InvalidateControl(visible_, false);
  // InvalidateControl works from the current bounds, so the old area had to be marked before these
  // change; Invalidate below marks the new one.
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  Invalidate();
  RequestAlign();
}

// Just records bounds that are already in effect, with no repainting and no aligning.
void TControl::UpdateBoundsRect(const win::RECT& r) {
  left_ = r.left;
  top_ = r.top;
  width_ = r.Width();
  height_ = r.Height();
}

// Keeps the difference between outer and client size. At width 200 with a client width of 192,
// asking for 300 gives 200 - 192 + 300 = 308.
void TControl::SetClientSize(int width, int height) {
  win::RECT client = ClientRect();
  SetBounds(left_, top_, width_ - client.Width() + width, height_ - client.Height() + height);
}

void TControl::SetParent(TWinControl* AParent) {
  if (parent_ == AParent) return;
  // The checks for a loop of parents come before the removal, so a refused parent leaves the
  // control where it was. A null parent simply takes it out.
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (auto* self = As<TWinControl>(this); self && AParent && self->ContainsControl(AParent))
    throw EInvalidOperation(Format("Control '%s' cannot be placed inside its own child", {Name()}));
  if (parent_) parent_->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetAlign(TAlign value) {
  if (align_ == value) return;
  TAlign old = align_;
  align_ = value;
  if (old != alNone || value != alNone) RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_) parent_->AlignControl(this);
}

void TControl::SetVisible(bool value) {
  if (visible_ == value) return;
  // Runs while the old state still holds. The message follows once the flag is set, and aligning
  // comes last, when the siblings can take or give up the space.
  VisibleChanging();
  visible_ = value;
  Perform(CM_VISIBLECHANGED, value, 0);
  RequestAlign();
}

void TControl::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor value) {
  // Setting the colour it already has still counts when that colour came from the parent, because
  // it cuts the tie to the parent.
  if (color_ == value && !parentColor_) return;
  color_ = value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
  if (parentColor_ == value) return;
  parentColor_ = value;
  // Nothing is fetched from the parent while the control is being read; ReadDone sends the same
  // message afterwards. Turning the property off keeps the present colour, since the handler then
  // returns at once.
  if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::FontChanged() {
  // A font changed by anything but the parent stops following the parent. CMParentFontChanged
  // raises the flag around its own assignment so that the tie survives it.
  if (!settingParentFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
  if (parentFont_ == value) return;
  parentFont_ = value;
  if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetText(const std::string& value) {
  if (GetText() == value) return;
  SetTextBuf(value);
  Perform(CM_TEXTCHANGED, 0, 0);
}

// Stores without notifying. SetText adds the message, while WM_SETTEXT comes straight here.
void TControl::SetTextBuf(const std::string& value) { text_ = value; }

void TControl::SetShowHint(bool value) {
  if (showHint_ == value && !parentShowHint_) return;
  showHint_ = value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value) {
  if (parentShowHint_ == value) return;
  parentShowHint_ = value;
  if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor value) {
  if (cursor_ == value) return;
  cursor_ = value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* value) { popupMenu_ = value; }

bool TControl::DesignVisible() const {
  return visible_ ||
         (ComponentState().Contains(csDesigning) && !ControlStyle.Contains(csNoDesignVisible));
}

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  // A control without a window is part of its parent's picture, so its rectangle in the parent is
  // marked. The background is erased only if the control does not cover it by itself. Before the
  // parent has a window there is nothing to mark.
  if ((IsVisible || (ComponentState().Contains(csDesigning) &&
                     !ControlStyle.Contains(csNoDesignVisible))) &&
      parent_ && parent_->HandleAllocated()) {
    win::RECT r = BoundsRect();
    win::InvalidateRect(parent_->Handle(), &r, !IsOpaque);
  }
}

void TControl::Invalidate() { InvalidateControl(visible_, ControlStyle.Contains(csOpaque)); }

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::SetZOrder(bool TopMost) {
  if (!parent_) return;
  // The list runs from the bottom to the top, so the end of it is the topmost place.
  auto& list = parent_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (TopMost)
    list.push_back(this);
  else
    list.insert(list.begin(), this);
  Invalidate();
}

// Calls the control directly without passing through the message queue: the message has been
// handled when this returns, and its result is the answer.
win::LRESULT TControl::Perform(win::UINT Msg, win::WPARAM WParam, win::LPARAM LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& Message) {
  const win::UINT msg = Message.Msg;
  if (ComponentState().Contains(csDesigning)) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Designer()) {
      // The designer may free what it is offered (a deleted selection). A
      // control already being freed still hears its window's last messages.
      TLifeGuard guard = Guard();
      // The guard of a control in its destructor is gone from the start. Remembering that tells it
      // apart from a control freed during the designer's call, which must not be touched again.
      const bool dying = guard.Gone();
      if (form->Designer()->IsDesignMsg(this, Message) || (!dying && guard.Gone())) return;
    }
    // Nothing is typed into a designed control.
    if (form != this && msg >= win::WM_KEYFIRST && msg <= win::WM_KEYLAST) return;
  } else if (msg >= win::WM_MOUSEFIRST && msg <= win::WM_MOUSELAST) {
    // A control that does not want double clicks sees a second press. The message numbers of the
    // three buttons have the same spacing, so one difference serves them all: 0x203 - 0x201 = 2
    // turns 0x206 into 0x204 for the right button.
    if (!ControlStyle.Contains(csDoubleClicks) &&
        (msg == win::WM_LBUTTONDBLCLK || msg == win::WM_RBUTTONDBLCLK || msg == win::WM_MBUTTONDBLCLK))
      Message.Msg -= win::WM_LBUTTONDBLCLK - win::WM_LBUTTONDOWN;
    if (Message.Msg == win::WM_MOUSEMOVE && Application) {
      TLifeGuard guard = Guard();
      Application->HintMouseMessage(this, Message);
      if (guard.Gone()) return;
    }
  }
  // The designer may have rewritten the message (a right click made left).
  switch (Message.Msg) {
    // WMCancelMode relies on this flag to know whether a release is still owed.
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK: ControlState.Include(csLButtonDown); break;
    case win::WM_LBUTTONUP: ControlState.Exclude(csLButtonDown); break;
  }
  Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_LBUTTONDOWN: return DispatchTo(this, &TControl::WMLButtonDown, Message);
    case win::WM_RBUTTONDOWN: return DispatchTo(this, &TControl::WMRButtonDown, Message);
    case win::WM_MBUTTONDOWN: return DispatchTo(this, &TControl::WMMButtonDown, Message);
    case win::WM_LBUTTONDBLCLK: return DispatchTo(this, &TControl::WMLButtonDblClk, Message);
    case win::WM_RBUTTONDBLCLK: return DispatchTo(this, &TControl::WMRButtonDblClk, Message);
    case win::WM_MBUTTONDBLCLK: return DispatchTo(this, &TControl::WMMButtonDblClk, Message);
    case win::WM_MOUSEMOVE: return DispatchTo(this, &TControl::WMMouseMove, Message);
    case win::WM_LBUTTONUP: return DispatchTo(this, &TControl::WMLButtonUp, Message);
    case win::WM_RBUTTONUP: return DispatchTo(this, &TControl::WMRButtonUp, Message);
    case win::WM_MBUTTONUP: return DispatchTo(this, &TControl::WMMButtonUp, Message);
    case win::WM_CANCELMODE: return WMCancelMode(Message);
    case CM_ENABLEDCHANGED: return CMEnabledChanged(Message);
    case CM_VISIBLECHANGED: return CMVisibleChanged(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case CM_COLORCHANGED: return CMColorChanged(Message);
    case CM_TEXTCHANGED: return CMTextChanged(Message);
    case CM_PARENTFONTCHANGED: return CMParentFontChanged(Message);
    case CM_PARENTCOLORCHANGED: return CMParentColorChanged(Message);
    case CM_PARENTSHOWHINTCHANGED: return CMParentShowHintChanged(Message);
    case CM_HITTEST: return CMHitTest(Message);
    default: DefaultHandler(Message);
  }
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_GETTEXT: {
      const std::string text = GetText();
      auto* buffer = reinterpret_cast<char*>(Message.LParam);
      const size_t size = Message.WParam;
      if (!buffer || size == 0) return;
      // The buffer size includes the terminator: "Hello" into a buffer of 4 copies "Hel" and
      // answers 3.
      const size_t n = std::min(text.size(), size - 1);
      std::copy_n(text.data(), n, buffer);
      buffer[n] = '\0';
      Message.Result = static_cast<win::LRESULT>(n);
      return;
    }
    case win::WM_GETTEXTLENGTH: Message.Result = static_cast<win::LRESULT>(GetText().size()); return;
    case win::WM_SETTEXT:
      SetTextBuf(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
      Message.Result = 1;
      return;
    default: Message.Result = 0;
  }
}

bool TControl::MouseCapture() const { return brevan::CaptureControl() == this; }

void TControl::SetMouseCapture(bool value) {
  if (value)
    SetCaptureControl(this);
  else if (MouseCapture())
    SetCaptureControl(nullptr);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
  if (ControlStyle.Contains(csNoStdEvents)) return;
  TShiftState shift = KeysToShiftState(Message.Keys());
  // Adds what the message's keys do not tell, such as ssDouble from the double click handlers.
  shift.Bits |= Shift.Bits;
  MouseDown(Button, shift, Message.XPos(), Message.YPos());
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
  if (ControlStyle.Contains(csNoStdEvents)) return;
  MouseUp(Button, KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

// The capture is taken so that the release arrives here even outside the control, and csClicked
// marks the press that WMLButtonUp may turn into a click. Both are set before MouseDown, whose
// handler may free the control. csNoStdEvents silences only the mouse events, not the click.
void TControl::WMLButtonDown(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (ControlStyle.Contains(csClickEvents)) ControlState.Include(csClicked);
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMRButtonDown(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  DoMouseDown(Message, mbRight, {});
}

void TControl::WMMButtonDown(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  // Does not set csClicked, so the release after a double click makes no second Click. The
  // sequence is press, Click, DblClick, then a press with ssDouble.
  if (ControlStyle.Contains(csClickEvents)) DblClick();
  if (guard.Gone()) return;
  DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMRButtonDblClk(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMMButtonDblClk(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  DoMouseDown(Message, mbMiddle, {ssDouble});
}

void TControl::WMMouseMove(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone() || ControlStyle.Contains(csNoStdEvents)) return;
  MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMLButtonUp(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  // The mouse is freed and csClicked cleared before Click runs, so a handler that opens another
  // window does not find the control still holding either of them.
  if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (ControlState.Contains(csClicked)) {
    ControlState.Exclude(csClicked);
    // Moving off the control before letting go cancels the click, but MouseUp is still raised.
    if (ClientRect().Contains(Message.Pos())) Click();
    if (guard.Gone()) return;
  }
  DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonUp(TWMMouse& Message) {
  // A menu that pops up by itself takes the place of both the default handling and the MouseUp
  // event. Its position is needed on the screen, not in the control.
  if (auto* menu = dynamic_cast<TMenuHooks*>(popupMenu_); menu && menu->AutoPopup() && !ComponentState().Contains(csDesigning)) {
    const win::POINT p = ClientToScreen(Message.Pos());
    menu->Popup(p.x, p.y);
    return;
  }
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  DoMouseUp(Message, mbRight);
}

void TControl::WMMButtonUp(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  DefaultHandler(Message);
  if (guard.Gone()) return;
  DoMouseUp(Message, mbMiddle);
}

void TControl::WMCancelMode(TMessage& Message) {
  if (MouseCapture()) {
    SetMouseCapture(false);
    // Finishes an interrupted press. A position of -1 is the point (-1, -1), outside the client
    // area, so MouseUp is raised but no Click.
    if (ControlState.Contains(csLButtonDown)) Perform(win::WM_LBUTTONUP, 0, -1);
  } else {
    DefaultHandler(Message);
  }
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMVisibleChanged(TMessage&) {
  // By now visible_ has its new value, so the area is marked even for a control just hidden. Its
  // background is erased unless an opaque control now covers it.
  InvalidateControl(true, visible_ && ControlStyle.Contains(csOpaque));
}

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMTextChanged(TMessage&) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage&) {
  if (!parentFont_ || !parent_) return;
  // Assign leads back into FontChanged, which would otherwise take this for a font of the
  // control's own and clear parentFont_.
  settingParentFont_ = true;
  font_->Assign(parent_->Font());
  settingParentFont_ = false;
}

void TControl::CMParentColorChanged(TMessage&) {
  if (!parentColor_ || !parent_) return;
  // Written to the field directly, since SetColor would end the tie to the parent. The message
  // sent next is the one SetColor sends.
  color_ = parent_->Color();
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!parentShowHint_ || !parent_) return;
  showHint_ = parent_->ShowHint();
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::CMHitTest(TMessage& Message) { Message.Result = 1; }

void TControl::ChangeScale(int M, int D) {
  if (M == D || D == 0) return;
  const int x = MulDiv(left_, M, D);
  const int y = MulDiv(top_, M, D);
  // Scales the right and bottom edges and subtracts, so that neighbours still meet after rounding.
  // At 5/4, left 10 and width 10 give 13 and 25 - 13 = 12; scaling the width alone would give 13
  // and overlap a neighbour that moves from 20 to 25.
  const int w = ControlStyle.Contains(csFixedWidth) ? width_ : MulDiv(left_ + width_, M, D) - x;
  const int h = ControlStyle.Contains(csFixedHeight) ? height_ : MulDiv(top_ + height_, M, D) - y;
  SetBounds(x, y, w, h);
  // A font taken from the parent is not scaled here, as its size comes from there.
  if (!parentFont_) font_->SetHeight(MulDiv(font_->Height(), M, D));
}

void TControl::DefineProperties(TFiler& filer) {
  // The last argument decides about writing: the entry goes into the stream only when the flag is
  // true.
  filer.DefineProperty(
      "IsControl", [this](TReader& r) { isControl_ = r.ReadBoolean(); },
      [this](TWriter& w) { w.WriteBoolean(isControl_); }, isControl_);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* value) {
  // A component that is not a windowed control cannot be a parent and is ignored.
  if (auto* parent = As<TWinControl>(value)) SetParent(parent);
}

void TControl::SetName(const std::string& newName) {
  // Worked out before the name changes, because it compares the old name with the text. "Button1"
  // showing "Button1" takes on a new name as its text, while one captioned "OK" keeps its caption.
  // During loading the text is left to the stream.
  const bool changeText = ControlStyle.Contains(csSetCaption) &&
                          !ComponentState().Contains(csLoading) && Name() == GetText() &&
                          !(Owner() && Is<TControl>(Owner()) &&
                            Owner()->ComponentState().Contains(csLoading));
  TComponent::SetName(newName);
  if (changeText) SetText(newName);
}

void TControl::ReadDone() {
  // What the parent passes down arrives while the control is still being
  // read, so an auto-sized control keeps the size the stream gave it.
  if (!parent_) return;
  Perform(CM_PARENTCOLORCHANGED, 0, 0);
  Perform(CM_PARENTFONTCHANGED, 0, 0);
  Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The control only refers to its menu, so the pointer is cleared when the menu is removed;
  // WMRButtonUp would otherwise use a dead one.
  if (Operation == opRemove && AComponent == popupMenu_) popupMenu_ = nullptr;
}

}  // namespace brevan
