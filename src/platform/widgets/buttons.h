#pragma once
// Push buttons, check boxes and radio buttons: the window system's button
// control as components.
#include "platform/widgets/form.h"

namespace brevan {

class TButtonControl : public TWinControl {
  BREVAN_CLASS(TButtonControl, TWinControl)
  using TWinControl::TWinControl;

 protected:
  // Check boxes and radio buttons: the caption goes left or right of the
  // mark, and a new window shows the change.
  void SetCaptionSide(TAlignment& Side, TAlignment Value);
  // A button window of the kind, the caption on the side asked for.
  void CreateMarkParams(TCreateParams& Params, win::DWORD Kind, TAlignment Side);
  // The caption's accelerator focuses the button, which is then pressed
  // only if it took the focus.
  template <class Press>
  void FocusAndPress(TWMKey& Message, Press press) {
    if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
      SetFocus();
      if (Focused()) press();
      Message.Result = 1;
      return;
    }
    TWinControl::CMDialogChar(Message);
  }
};

class TButton : public TButtonControl {
  BREVAN_CLASS(TButton, TButtonControl)
  explicit TButton(TComponent* AOwner);

  // Escape presses it.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  // Enter presses it while no other button has the focus.
  bool Default() const { return default_; }
  void SetDefault(bool value);
  // What a modal form answers when it is pressed.
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }

  void Click() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Dispatch(TMessage& Message) override;
  void CMDialogKey(TWMKey& Message) override;
  void CMDialogChar(TWMKey& Message) override;

 private:
  // Shows the button as the one Enter presses, or not.
  void SetButtonStyle(bool ADefault);

  bool cancel_ = false;
  bool default_ = false;
  bool active_ = false;  // the button Enter presses now
  TModalResult modalResult_ = mrNone;
};

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
BREVAN_ENUM_TYPE(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

class TCustomCheckBox : public TButtonControl {
  BREVAN_CLASS(TCustomCheckBox, TButtonControl)
  explicit TCustomCheckBox(TComponent* AOwner);

  // Which side of the box the caption goes: taLeftJustify puts it on the left.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // Clicks pass through the grey state too.
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool value);
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState value);
  // Later writers store Checked beside State; a box read with it writes it again.
  bool IsCheckedStored() const { return checkedRead_; }

 protected:
  // The next state a click gives.
  virtual void Toggle();
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Dispatch(TMessage& Message) override;
  void CMDialogChar(TWMKey& Message) override;

 private:
  TAlignment alignment_ = taRightJustify;
  bool allowGrayed_ = false;
  TCheckBoxState state_ = cbUnchecked;
  bool checkedRead_ = false;
};

class TCheckBox : public TCustomCheckBox {
  BREVAN_CLASS(TCheckBox, TCustomCheckBox)
  using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TButtonControl {
  BREVAN_CLASS(TRadioButton, TButtonControl)
  explicit TRadioButton(TComponent* AOwner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // Checking one unchecks the other radio buttons of its parent.
  bool Checked() const { return checked_; }
  void SetChecked(bool value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Dispatch(TMessage& Message) override;
  void CMDialogChar(TWMKey& Message) override;

 private:
  // Reading Checked makes the button a tab stop: a checked one that is not
  // says so in its file.
  bool IsTabStopStored() const { return TabStop() || checked_; }

  TAlignment alignment_ = taRightJustify;
  bool checked_ = false;
};

}  // namespace brevan
