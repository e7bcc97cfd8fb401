/*
 * Puts a number edit together from three layers: a speed button that repeats its click from a
 * timer, a window holding two such arrows, and the edit that carries that window inside its right
 * edge. A click runs from an arrow to Clicked, which moves the focus and then fires OnUpClick or
 * OnDownClick; the edit answers by reading its text, adding or taking the increment and writing
 * the text back. The number is kept nowhere but in the text. Handlers may destroy a control while
 * it is still at work, so several methods take a life guard before calling out.
 */
#include "platform/widgets/spinedit.h"

#include <charconv>

#include "platform/display/keys.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

BREVAN_ABSTRACT_CLASS_INFO(TTimerSpeedButton)

BREVAN_PUBLISHED(TSpinButton) {
  pub::Ctl3D(p);
  p.Property<&TSpinButton::DownGlyph, &TSpinButton::SetDownGlyph>("DownGlyph");
  p.Property<&TSpinButton::DownNumGlyphs, &TSpinButton::SetDownNumGlyphs>("DownNumGlyphs").Default(1);
  pub::Drag(p);
  pub::Enabled(p);
  p.Property<&TSpinButton::FocusControl, &TSpinButton::SetFocusControl>("FocusControl");
  pub::ParentCtl3D(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, false);
  p.Property<&TSpinButton::UpGlyph, &TSpinButton::SetUpGlyph>("UpGlyph");
  p.Property<&TSpinButton::UpNumGlyphs, &TSpinButton::SetUpNumGlyphs>("UpNumGlyphs").Default(1);
  pub::Visible(p);
  p.Event<&TSpinButton::OnDownClick>("OnDownClick");
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  pub::FocusEvents(p);
  p.Event<&TSpinButton::OnUpClick>("OnUpClick");
}

// MaxValue, MinValue and Value have no default: the files always carry them.
BREVAN_PUBLISHED(TSpinEdit) {
  p.Property<&TSpinEdit::AutoSelect, &TSpinEdit::SetAutoSelect>("AutoSelect").Default(true);
  p.Property<&TSpinEdit::AutoSize, &TSpinEdit::SetAutoSize>("AutoSize").Default(true);
  pub::Color(p, clWindow);
  pub::Ctl3D(p);
  pub::Drag(p);
  p.Property<&TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled>("EditorEnabled").Default(true);
  pub::Enabled(p);
  pub::Font(p);
  // A default must equal the field's starting value, 1 here: a value equal to it is left out of
  // the file and has to come from the constructor again.
  p.Property<&TSpinEdit::Increment, &TSpinEdit::SetIncrement>("Increment").Default(1);
  p.Property<&TSpinEdit::MaxLength, &TSpinEdit::SetMaxLength>("MaxLength").Default(0);
  p.Property<&TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue>("MaxValue");
  p.Property<&TSpinEdit::MinValue, &TSpinEdit::SetMinValue>("MinValue");
  pub::ParentColor(p, false);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  p.Property<&TSpinEdit::ReadOnly, &TSpinEdit::SetReadOnly>("ReadOnly").Default(false);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, true);
  p.Property<&TSpinEdit::Value, &TSpinEdit::SetValue>("Value");
  pub::Visible(p);
  p.Event<&TSpinEdit::OnChange>("OnChange");
  pub::MouseEvents(p, true);
  pub::FocusEvents(p);
  pub::KeyEvents(p);
  pub::MouseButtonEvents(p);
}

// Repeating arrows

TTimerSpeedButton::TTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TTimerSpeedButton::~TTimerSpeedButton() = default;

void TTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The base call may run handlers that free this button, so Gone is asked before any member is
  // read again.
  TLifeGuard guard = Guard();
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (guard.Gone() || Button != mbLeft || !Enabled()) return;
  // The timer is made at the first press and kept for later ones. It has no owner, since the
  // unique_ptr frees it.
  if (!repeat_) {
    repeat_ = std::make_unique<TTimer>(nullptr);
    repeat_->OnTimer = [this](TObject*) { TimerExpired(); };
  }
  // The last hold may have left the quick pace of 100, so the first pause of 400 is set again.
  // Switching off and on starts the wait anew.
  repeat_->SetInterval(InitRepeatPause);
  repeat_->SetEnabled(false);
  repeat_->SetEnabled(true);
}

void TTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The timer stops before the base call, which may run handlers: no repeat should come in
  // meanwhile, and this button may be gone afterwards.
  if (repeat_) repeat_->SetEnabled(false);
  TSpeedButton::MouseUp(Button, Shift, X, Y);
}

// Held past the first pause, it clicks at the quicker pace while the mouse
// stays on it.
void TTimerSpeedButton::TimerExpired() {
  // A button held for 650 ms repeats at about 400, 500 and 600 ms.
  repeat_->SetInterval(RepeatPause);
  // The timer keeps running while the mouse is off the arrow, so the clicks go on when it comes
  // back without a new press.
  if (State() != bsDown || !MouseCapture()) return;
  try {
    Click();
  } catch (...) {
    // Without this a failing handler would raise its error again at every tick.
    repeat_->SetEnabled(false);
    throw;
  }
}

void TTimerSpeedButton::Paint() {
  TSpeedButton::Paint();
  if (!Glyph()->Empty()) return;
  // A small solid triangle in the middle of the face.
  TCanvas* canvas = Canvas();
  const TColor color = Enabled() ? clBtnText : clBtnShadow;
  const int shift = State() == bsDown ? 1 : 0;
  const int cx = (Width() - 1) / 2 + shift, cy = Height() / 2 + shift;
  // The rows are 1, 3 and 5 pixels wide, counted from the tip. In a button 15 wide cx is 7, and
  // the last row covers pixels 5 to 9. The down arrow runs the same rows upwards.
  for (int row = 0; row < 3; ++row) {
    const int y = PointsUp ? cy - 1 + row : cy + 1 - row;
    canvas->Brush()->SetColor(color);
    canvas->FillRect({cx - row, y, cx + row + 1, y + 1});
  }
}

// Spin buttons

TSpinButton::TSpinButton(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csFramed, csOpaque};
  auto make = [this](bool up) {
    auto* button = new TTimerSpeedButton(this);
    button->PointsUp = up;
    button->SetParent(this);
    button->OnClick = [this, up](TObject*) { Clicked(up); };
    return button;
  };
  up_ = make(true);
  down_ = make(false);
  // Both arrows must exist by now, since SetBounds goes on to AdjustSize, which places them
  // through up_ and down_.
  SetBounds(0, 0, 20, 25);
}

void TSpinButton::AdjustSize(int width, int height) {
  // An odd height gives the spare pixel to the lower arrow: 25 becomes 12 and 13.
  const int half = height / 2;
  up_->SetBounds(0, 0, width, half);
  down_->SetBounds(0, half, width, height - half);
}

void TSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  AdjustSize(AWidth, AHeight);
}

void TSpinButton::SetFocusControl(TWinControl* value) { focusControl_ = value; }

// The owner tells of a focus control that goes.
void TSpinButton::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TSpinButton::Clicked(bool up) {
  TLifeGuard guard = Guard();
  // Moving the focus can run exit and enter handlers, which may free this control; hence the check
  // before the event is read.
  if (focusControl_ && focusControl_->CanFocus() && !focusControl_->Focused()) focusControl_->SetFocus();
  if (guard.Gone()) return;
  if (const TNotifyEvent& handler = up ? OnUpClick : OnDownClick) handler(this);
}

// Spin edits

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  ControlStyle.Exclude(csSetCaption);
  button_ = new TSpinButton(this);
  // Only the width of 15 lasts. SetEditRect reads it back and sets place and height from the
  // client area.
  button_->SetBounds(0, 0, 15, 17);
  button_->SetParent(this);
  button_->SetFocusControl(this);
  button_->OnUpClick = [this](TObject*) { UpClick(); };
  button_->OnDownClick = [this](TObject*) { DownClick(); };
  SetText("0");
}

int TSpinEdit::CheckValue(int value) const {
  // Equal limits, as at the start with 0 and 0, mean no limit. With 0 and 10, 12 becomes 10 and -3
  // becomes 0.
  if (maxValue_ == minValue_) return value;
  if (value < minValue_) return minValue_;
  if (value > maxValue_) return maxValue_;
  return value;
}

int TSpinEdit::Value() const {
  const std::string text = Text();
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return minValue_;
  // from_chars accepts a minus sign but no plus, so the plus is stepped over: " +7 " reads as 7.
  if (text[start] == '+') ++start;
  const size_t end = text.find_last_not_of(' ') + 1;
  int value = 0;
  const auto [at, error] = std::from_chars(text.data() + start, text.data() + end, value);
  // The number must reach the end of the text and fit an int; "12a" or twenty digits give
  // MinValue. The result is not held to the limits, which lets CMExit notice a number outside
  // them.
  if (error != std::errc() || at != text.data() + end) return minValue_;
  return value;
}

void TSpinEdit::SetValue(int value) { SetText(std::to_string(CheckValue(value))); }

void TSpinEdit::UpClick() {
  // A read-only edit refuses typing but not SetText, so the arrows have to check for themselves.
  // From 9, with a limit of 10 and an increment of 3, SetValue stops at 10.
  if (ReadOnly())
    win::MessageBeep(0);
  else
    SetValue(Value() + increment_);
}

void TSpinEdit::DownClick() {
  if (ReadOnly())
    win::MessageBeep(0);
  else
    SetValue(Value() - increment_);
}

void TSpinEdit::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  // Keeps the edit from painting over the arrows, which are its child window.
  Params.Style |= win::WS_CLIPCHILDREN;
}

void TSpinEdit::CreateWnd() {
  TCustomEdit::CreateWnd();
  // The text rectangle belongs to the window, so each newly created one needs it set.
  SetEditRect();
}

// The arrows fill the right inside the edit's border; the text keeps clear of them.
void TSpinEdit::SetEditRect() {
  if (!HandleAllocated()) return;
  const int border = BorderStyle() == bsSingle ? win::ControlBorderWidth(win::Has3DLook(Handle())) : 0;
  // With a client width of 100, no border and arrows 15 wide, the arrows start at 85 and the text
  // ends at 83, two pixels clear.
  button_->SetBounds(ClientWidth() - border - button_->Width(), border, button_->Width(),
                     ClientHeight() - 2 * border);
  const win::RECT r{border, border, ClientWidth() - border - button_->Width() - 2, ClientHeight() - border};
  Perform(win::EM_SETRECTNP, 0, reinterpret_cast<win::LPARAM>(&r));
}

void TSpinEdit::WMSize(TWMSize& Message) {
  TLifeGuard guard = Guard();
  TCustomEdit::WMSize(Message);
  if (!guard.Gone()) SetEditRect();
}

void TSpinEdit::KeyDown(win::WORD& Key, TShiftState Shift) {
  if (Key == win::VK_UP)
    UpClick();
  else if (Key == win::VK_DOWN)
    DownClick();
  // The key is passed on unchanged, so the base class handles it after the value has already
  // moved.
  TCustomEdit::KeyDown(Key, Shift);
}

bool TSpinEdit::IsValidChar(char key) const {
  // Backspace and the clipboard keys pass even when typing is off; Enter does not. The cast
  // matters where char is signed: letters above 127 would be negative and count as control keys.
  const bool control = static_cast<unsigned char>(key) < 32 && key != '\r';
  if (control) return true;
  if (!editorEnabled_) return false;
  return key == '+' || key == '-' || (key >= '0' && key <= '9');
}

void TSpinEdit::KeyPress(char& Key) {
  if (!IsValidChar(Key)) {
    // Zero tells the caller that the key is used up. The base class does not see a refused key.
    Key = 0;
    win::MessageBeep(0);
  }
  if (Key != 0) TCustomEdit::KeyPress(Key);
}

// Leaving it puts a number out of range back inside.
void TSpinEdit::CMExit(TMessage& Message) {
  TCustomEdit::CMExit(Message);
  // With limits 0 and 100, a typed 150 becomes 100; a number within the limits leaves the text as
  // it was typed.
  if (CheckValue(Value()) != Value()) SetValue(Value());
}

}  // namespace brevan
