/*
 * Wraps the system's button window as push buttons, check boxes and radio buttons, each keeping
 * its state in its own fields and sending it to the window when there is one. Clicks come back as
 * CN_COMMAND, and Dispatch turns them into Click, Toggle or SetChecked; the keyboard handlers lead
 * to the same actions. The check and radio windows do not change their own marks, so the setters
 * are the one place where state, mark and click event are kept together. While a form is being
 * read, the setters change state without a click.
 */
#include "platform/widgets/buttons.h"

#include "platform/classes/publisher.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/publishing.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TButtonControl)
BREVAN_ABSTRACT_CLASS_INFO(TCustomCheckBox)

namespace {

// While a form is read its controls' state is set, not clicked.
bool Reading(const TComponent* c) {
  // Both flags are tested, so setters stay quiet during the reading itself and during the loading
  // around it.
  return c->ComponentState().Contains(csReading) || c->ComponentState().Contains(csLoading);
}

}  // namespace

BREVAN_PUBLISHED(TButton) {
  p.Property<&TButton::Cancel, &TButton::SetCancel>("Cancel").Default(false);
  p.Property<&TButton::Caption, &TButton::SetCaption>("Caption").OfType(TypeInfoCaption);
  p.Property<&TButton::Default, &TButton::SetDefault>("Default").Default(false);
  publishing::Drag(p);
  publishing::Enabled(p);
  publishing::Font(p);
  p.Property<&TButton::ModalResult, &TButton::SetModalResult>("ModalResult").Default(mrNone);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  publishing::ShowHint(p);
  publishing::TabOrderAndStop(p, true);
  publishing::Visible(p);
  p.Event<&TButton::OnClick>("OnClick");
  publishing::InputEvents(p);
}

BREVAN_PUBLISHED(TCheckBox) {
  p.Property<&TCheckBox::Alignment, &TCheckBox::SetAlignment>("Alignment")
      .OfType(TypeInfoLeftRight)
      .Default(taRightJustify);
  p.Property<&TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed>("AllowGrayed").Default(false);
  p.Property<&TCheckBox::Caption, &TCheckBox::SetCaption>("Caption").OfType(TypeInfoCaption);
  // Checked and State describe the same value, so IsCheckedStored decides whether Checked is
  // written besides State.
  p.Property<&TCheckBox::Checked, &TCheckBox::SetChecked>("Checked")
      .Default(false)
      .Stored<&TCheckBox::IsCheckedStored>();
  publishing::Color(p, clWindow);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  publishing::Font(p);
  publishing::ParentColor(p, true);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  publishing::ShowHint(p);
  p.Property<&TCheckBox::State, &TCheckBox::SetState>("State").Default(cbUnchecked);
  publishing::TabOrderAndStop(p, true);
  publishing::Visible(p);
  p.Event<&TCheckBox::OnClick>("OnClick");
  publishing::InputEvents(p);
}

BREVAN_PUBLISHED(TRadioButton) {
  p.Property<&TRadioButton::Alignment, &TRadioButton::SetAlignment>("Alignment")
      .OfType(TypeInfoLeftRight)
      .Default(taRightJustify);
  p.Property<&TRadioButton::Caption, &TRadioButton::SetCaption>("Caption").OfType(TypeInfoCaption);
  p.Property<&TRadioButton::Checked, &TRadioButton::SetChecked>("Checked").Default(false);
  publishing::Color(p, clWindow);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  publishing::Font(p);
  publishing::ParentColor(p, true);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  publishing::ShowHint(p);
  p.Property<&TRadioButton::TabOrder, &TRadioButton::SetTabOrder>("TabOrder").OfType(TypeInfoTabOrder).Default(-1);
  // TabStop has no fixed default here because SetChecked moves it along with the choice.
  p.Property<&TRadioButton::TabStop, &TRadioButton::SetTabStop>("TabStop").Stored<&TRadioButton::IsTabStopStored>();
  publishing::Visible(p);
  p.Event<&TRadioButton::OnClick>("OnClick");
  p.Event<&TRadioButton::OnDblClick>("OnDblClick");
  publishing::InputEvents(p);
}

// What check boxes and radio buttons share.

void TButtonControl::SetCaptionSide(TAlignment& Side, TAlignment Value) {
  // Centred text is refused, since the window style knows only left or right of the mark.
  if (Value == taCenter || Side == Value) return;
  Side = Value;
  // The side is part of the creation style, so the window is made anew; CreateWnd then sends the
  // mark again.
  RecreateWnd();
}

void TButtonControl::CreateMarkParams(TCreateParams& Params, win::DWORD Kind, TAlignment Side) {
  TWinControl::CreateParams(Params);
  // The style bits are added after the inherited parameters and the button class are set up, so
  // they extend what those steps put in Style.
  CreateSubClass(Params, win::ButtonClassName);
  Params.Style |= Kind;
  if (Side == taLeftJustify) Params.Style |= win::BS_LEFTTEXT;
}

// Push buttons.

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // The window reports its clicks itself.
  ControlStyle = {csSetCaption, csOpaque, csDoubleClicks};
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

// Before the window exists only the field changes, and CreateWnd takes it over into active_.
void TButton::SetDefault(bool value) {
  default_ = value;
  if (!HandleAllocated()) return;
  if (TCustomForm* form = GetParentForm(this))
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<win::LPARAM>(form->ActiveControl()));
}

void TButton::SetButtonStyle(bool ADefault) {
  if (!HandleAllocated()) return;
  const win::DWORD style = ADefault ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON;
  // The message is sent only when the type differs, which spares a redraw on focus changes that do
  // not affect this button.
  if ((static_cast<win::DWORD>(win::GetWindowLong(handle_, win::GWL_STYLE)) & win::BS_TYPEMASK) != style)
    win::SendMessage(handle_, win::BM_SETSTYLE, style, 1);
}

void TButton::Click() {
  // Setting the modal result or the click may destroy this button; the guard tells, and no member
  // may be touched once it is gone.
  TLifeGuard guard = Guard();
  // The result is set before the inherited click, so a click handler has the last word and can
  // reset it to keep a dialog open.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  if (!guard.Gone()) TButtonControl::Click();
}

void TButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  CreateSubClass(Params, win::ButtonClassName);
  Params.Style |= (default_ || active_) ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON;
}

void TButton::CreateWnd() {
  TButtonControl::CreateWnd();
  // A new window starts from the default flag; the next CM_FOCUSCHANGED corrects it if another
  // button has the focus.
  active_ = default_;
}

void TButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      // The high word holds the notification code; other codes are dropped here too and do not
      // reach the inherited Dispatch.
      if (win::HIWORD(Message.WParam) == win::BN_CLICKED) Click();
      return;
    case CM_FOCUSCHANGED: {
      // The focused button is the one Enter presses; without one, the default button.
      auto* focused = reinterpret_cast<TWinControl*>(Message.LParam);
      // With OK as the default, focusing Cancel makes Cancel active and OK not. When the focus
      // moves on to an edit field, Cancel loses it and OK is active again.
      active_ = Is<TButton>(focused) ? focused == this : default_;
      SetButtonStyle(active_);
      return;
    }
    default: TButtonControl::Dispatch(Message);
  }
}

void TButton::CMDialogKey(TWMKey& Message) {
  // Enter follows active_, which moves with the focus, while Escape follows the fixed cancel_
  // flag.
  const bool pressed = (Message.CharCode() == win::VK_RETURN && active_) ||
                       (Message.CharCode() == win::VK_ESCAPE && cancel_);
  // With Shift, Ctrl or Alt held, or when the button cannot take the focus, the key goes on to the
  // inherited handler.
  if (pressed && KeyboardShiftState().Empty() && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TButtonControl::CMDialogKey(Message);
}

void TButton::CMDialogChar(TWMKey& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    Click();
    // A nonzero result marks the key as used, so the search for a matching control can stop.
    Message.Result = 1;
    return;
  }
  TButtonControl::CMDialogChar(Message);
}

// Check boxes.

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  ControlStyle = {csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCustomCheckBox::SetAlignment(TAlignment value) { SetCaptionSide(alignment_, value); }

// Only a box whose stream holds Checked writes it again; State alone is the
// oldest files' way.
void TCustomCheckBox::SetChecked(bool value) {
  // Only a true value is remembered; it has to be noted before SetState, which returns early when
  // the state is already the same.
  if (Reading(this) && value) checkedRead_ = true;
  SetState(value ? cbChecked : cbUnchecked);
}

void TCustomCheckBox::SetState(TCheckBoxState value) {
  // Setting the same state again neither sends a message nor raises a click.
  if (state_ == value) return;
  // The field is set before the click, so a handler reading the state sees the new one.
  state_ = value;
  if (HandleAllocated()) win::SendMessage(handle_, win::BM_SETCHECK, state_, 0);
  if (!Reading(this)) Click();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it a box that was
// set grayed goes to checked and then alternates between the two plain states.
void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
  // This is the type that does not toggle by itself; Toggle picks the next state and SetState
  // sends the mark.
  CreateMarkParams(Params, win::BS_3STATE, alignment_);
}

void TCustomCheckBox::CreateWnd() {
  TButtonControl::CreateWnd();
  // A new window has no mark, so the kept state is sent after every creation, including one caused
  // by a changed alignment.
  win::SendMessage(handle_, win::BM_SETCHECK, state_, 0);
}

void TCustomCheckBox::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    if (win::HIWORD(Message.WParam) == win::BN_CLICKED) Toggle();
    return;
  }
  TButtonControl::Dispatch(Message);
}

void TCustomCheckBox::CMDialogChar(TWMKey& Message) {
  FocusAndPress(Message, [this] { Toggle(); });
}

// Radio buttons.

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  ControlStyle = {csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetAlignment(TAlignment value) { SetCaptionSide(alignment_, value); }

// Choosing B while A is checked marks B, clears A and then clicks B. Clearing A returns before the
// sibling loop, so it raises no click and cannot recurse.
void TRadioButton::SetChecked(bool value) {
  if (checked_ == value) return;
  checked_ = value;
  // Only the chosen button of a group is a tab stop.
  SetTabStop(value);
  if (HandleAllocated()) win::SendMessage(handle_, win::BM_SETCHECK, value, 0);
  if (!value) return;
  TLifeGuard guard = Guard();
  // The group is made up of the radio buttons with the same direct parent; those in another
  // container keep their choice.
  if (TWinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* sibling = As<TRadioButton>(parent->Controls(i)); sibling && sibling != this)
        sibling->SetChecked(false);
  // The click comes last, so a handler finds exactly the new choice in the group, and it is
  // skipped if the button was destroyed meanwhile.
  if (!Reading(this) && !guard.Gone()) Click();
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  // The plain radio type leaves both its own mark and those of its siblings to SetChecked.
  CreateMarkParams(Params, win::BS_RADIOBUTTON, alignment_);
}

void TRadioButton::CreateWnd() {
  TButtonControl::CreateWnd();
  win::SendMessage(handle_, win::BM_SETCHECK, checked_, 0);
}

void TRadioButton::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    switch (win::HIWORD(Message.WParam)) {
      // Clicking the button already chosen changes nothing and raises no click, because SetChecked
      // returns early.
      case win::BN_CLICKED: SetChecked(true); break;
      case win::BN_DOUBLECLICKED: DblClick(); break;
    }
    return;
  }
  TButtonControl::Dispatch(Message);
}

void TRadioButton::CMDialogChar(TWMKey& Message) {
  // The accelerator takes the same path as a mouse click, so the siblings are cleared here too.
  FocusAndPress(Message, [this] { SetChecked(true); });
}

}  // namespace brevan
