#pragma once
// Labels: text drawn on the parent, fitted to its caption, whose underlined
// letter moves the focus to another control.
#include "platform/widgets/customcontrol.h"

namespace brevan {

class TCustomLabel : public TGraphicControl {
  BREVAN_CLASS(TCustomLabel, TGraphicControl)
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  bool Transparent() const { return !ControlStyle.Contains(csOpaque); }
  void SetTransparent(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);

  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  // The text shown; subclasses may show something other than the caption.
  virtual std::string GetLabelText() const { return Caption(); }
  // Draws (or, with DT_CALCRECT, measures) the text in Rect, greyed when disabled.
  void DoDrawText(win::RECT& Rect, win::UINT Flags);
  void Paint() override;
  // Fits the size to the text, keeping the edge the text is aligned to.
  void AdjustBounds();
  void Dispatch(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

 private:
  void CMDialogChar(TWMKey& Message);

  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool showAccelChar_ = true;
  bool wordWrap_ = false;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
  BREVAN_CLASS(TLabel, TCustomLabel)
  using TCustomLabel::TCustomLabel;
};

}  // namespace brevan
