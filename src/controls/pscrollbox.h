#pragma once
// The scrolling container of palette pages and inspector rows: children may
// reach beyond the client area, an alignment event lets the owner stretch
// them, and where the 32-bit scroll-info function can be reached through the
// call bridge the thumbs are proportional to the part in view.
#include <cstdint>
#include <memory>

#include "platform/widgets/form.h"
#include "platform/widgets/scrolling.h"

namespace brevan {

class TPScrollingWinControl;

// Whether the 32-bit "SetScrollInfo" is reached through the bridge: decided
// by DecideUseScrollInfo, which the first box runs when nothing decided it yet.
bool UseScrollInfo();
// Declares the two scroll-info functions of "user32" and keeps the outcome.
void DecideUseScrollInfo();

class TPControlScrollBar : public TPersistent {
  BREVAN_CLASS(TPControlScrollBar, TPersistent)
  TPControlScrollBar(TPScrollingWinControl* control, TScrollBarKind kind) : control_(control), kind_(kind) {}

  TScrollBarKind Kind() const { return kind_; }
  int Margin() const { return margin_; }
  void SetMargin(int value) { margin_ = static_cast<uint16_t>(value); }
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = static_cast<int16_t>(value); }
  // Setting it by hand switches the control's AutoScroll off.
  int Range() const { return range_; }
  void SetRange(int value);
  bool IsRangeStored() const;
  int Position() const { return position_; }
  void SetPosition(int value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // The thumb's size while the scroll-info function is used, else 0.
  int32_t Page() const { return page_; }
  // The largest position allowed.
  int CalcRange() const { return calcRange_; }

  // The control's client extent along this bar, adjusted for the other bar
  // unless ControlHasBar; AssumeBar counts the other bar as about to show.
  int ClientExtent(bool ControlHasBar, bool AssumeBar) const;
  bool BarNeeded() const { return ClientExtent(false, false) < range_; }

  void Assign(const TPersistent* source) override;

 private:
  friend class TPScrollingWinControl;
  void HandleScrollMessage(const TWMScroll& Message);
  void Update(bool ControlHasBar, bool AssumeBar);
  const TPControlScrollBar* Other() const;

  TPScrollingWinControl* control_;
  TScrollBarKind kind_;
  uint16_t margin_ = 0;
  int16_t increment_ = 8;
  int16_t range_ = 0;
  int16_t position_ = 0;
  int16_t calcRange_ = 0;
  int32_t page_ = 0;
  bool visible_ = true;
};

class TPScrollingWinControl : public TWinControl {
  BREVAN_CLASS(TPScrollingWinControl, TWinControl)
  explicit TPScrollingWinControl(TComponent* AOwner);
  ~TPScrollingWinControl() override;

  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  TPControlScrollBar* HorzScrollBar() const { return horz_.get(); }
  void SetHorzScrollBar(TPControlScrollBar* value) { horz_->Assign(value); }
  TPControlScrollBar* VertScrollBar() const { return vert_.get(); }
  void SetVertScrollBar(TPControlScrollBar* value) { vert_->Assign(value); }
  // Scrolls so that the control, with the bars' margins around it, is in view.
  void BringChildIntoView(TControl* AControl);
  // Moves the children by the deltas (and the window's pixels when it shows).
  void ShiftChildren(int DeltaX, int DeltaY);
  void RefreshScrollBars();

  TNotifyEvent OnAlignControls;

  void AlignControls(TControl* AControl, win::RECT& Rect) override;
  void ChangeScale(int M, int D) override;

 protected:
  friend class TPControlScrollBar;
  void ComputeAutoRange(TPControlScrollBar* bar);
  void CreateWnd() override;
  void WMHScroll(TWMScroll& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void WMSize(TWMSize& Message) override;

  bool suppressAutoRange_ = false;

 private:
  std::unique_ptr<TPControlScrollBar> horz_;
  std::unique_ptr<TPControlScrollBar> vert_;
  bool autoScroll_ = true;
  bool refreshing_ = false;
};

class TPScrollBox : public TPScrollingWinControl {
  BREVAN_CLASS(TPScrollBox, TPScrollingWinControl)
  explicit TPScrollBox(TComponent* AOwner);

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);

  TNotifyEvent OnResize;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WMSize(TWMSize& Message) override;
  // The window system's own hit test, so the bars work on an edited form too.
  void WMNCHitTest(TWMNCHitTest& Message) override;

 private:
  TFormBorderStyle borderStyle_ = bsSingle;
};

}  // namespace brevan
