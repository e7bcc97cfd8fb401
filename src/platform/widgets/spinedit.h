#pragma once
// Spin buttons (a pair of up and down arrows that repeat while held) and
// the spin edit: a number in an edit with a spin button inside it.
#include <memory>

#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/speedbutton.h"

namespace brevan {

// A speed button that clicks again and again while it is held down.
class TTimerSpeedButton : public TSpeedButton {
  BREVAN_CLASS(TTimerSpeedButton, TSpeedButton)
  explicit TTimerSpeedButton(TComponent* AOwner);
  ~TTimerSpeedButton() override;

  static constexpr int InitRepeatPause = 400;
  static constexpr int RepeatPause = 100;
  // The arrow drawn when it has no glyph: up (true) or down.
  bool PointsUp = true;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  void TimerExpired();
  std::unique_ptr<TTimer> repeat_;
};

class TSpinButton : public TWinControl {
  BREVAN_CLASS(TSpinButton, TWinControl)
  explicit TSpinButton(TComponent* AOwner);

  TBitmap* UpGlyph() const { return up_->Glyph(); }
  void SetUpGlyph(TBitmap* value) { up_->SetGlyph(value); }
  int UpNumGlyphs() const { return up_->NumGlyphs(); }
  void SetUpNumGlyphs(int value) { up_->SetNumGlyphs(value); }
  TBitmap* DownGlyph() const { return down_->Glyph(); }
  void SetDownGlyph(TBitmap* value) { down_->SetGlyph(value); }
  int DownNumGlyphs() const { return down_->NumGlyphs(); }
  void SetDownNumGlyphs(int value) { down_->SetNumGlyphs(value); }
  // Takes the focus when an arrow is clicked.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value);

  TSpeedButton* UpButton() const { return up_; }
  TSpeedButton* DownButton() const { return down_; }

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void Clicked(bool up);
  void AdjustSize(int width, int height);

  TTimerSpeedButton* up_;
  TTimerSpeedButton* down_;
  TWinControl* focusControl_ = nullptr;
};

class TSpinEdit : public TCustomEdit {
  BREVAN_CLASS(TSpinEdit, TCustomEdit)
  explicit TSpinEdit(TComponent* AOwner);

  // The number shown; text that is no number reads as MinValue.
  int Value() const;
  void SetValue(int value);
  // With MinValue equal to MaxValue the value is not limited.
  int MinValue() const { return minValue_; }
  void SetMinValue(int value) { minValue_ = value; }
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value) { maxValue_ = value; }
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value; }
  // Whether the number can be typed, not only spun.
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool value) { editorEnabled_ = value; }

  TSpinButton* Button() const { return button_; }
  int CheckValue(int value) const;

 protected:
  virtual void UpClick();
  virtual void DownClick();
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void WMSize(TWMSize& Message) override;
  void CMExit(TMessage& Message) override;

 private:
  bool IsValidChar(char key) const;
  void SetEditRect();

  TSpinButton* button_;
  int minValue_ = 0;
  int maxValue_ = 0;
  int increment_ = 1;
  bool editorEnabled_ = true;
};

}  // namespace brevan
