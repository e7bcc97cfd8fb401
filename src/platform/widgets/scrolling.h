#pragma once
// Scrolling containers: a window whose children may reach beyond its
// client area, with a scroll bar per direction that scrolls them.
#include <cstdint>
#include <optional>

#include "platform/widgets/wincontrol.h"

namespace brevan {

class TScrollingWinControl;

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
BREVAN_ENUM_TYPE(TScrollBarKind, "sbHorizontal", "sbVertical")

// The window's own bar of that direction.
inline int SystemBarOf(TScrollBarKind Kind) { return Kind == sbHorizontal ? win::SB_HORZ : win::SB_VERT; }
// Where a bar's message takes the position: Page is the extent in view,
// Last the largest position, and the thumb's track counts only with
// Tracking. Nothing when the code moves nothing.
std::optional<int> ScrolledPosition(const TWMScroll& Message, int Position, int Increment, int Page, int Last,
                                    bool Tracking);
// How far a view Extent long scrolls to show the span From..To of its
// client coordinates, as much of it as fits from From on; nothing when it
// is in view already.
std::optional<int> ScrollToShow(int From, int To, int Extent);

class TControlScrollBar : public TPersistent {
  BREVAN_CLASS(TControlScrollBar, TPersistent)
  TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
      : control_(control), kind_(kind) {}

  TScrollBarKind Kind() const { return kind_; }
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value; }
  int Margin() const { return margin_; }
  void SetMargin(int value) { margin_ = value; }
  // Setting the range by hand turns the control's AutoScroll off.
  int Range() const { return range_; }
  void SetRange(int value);
  bool IsRangeStored() const;
  int Position() const { return position_; }
  void SetPosition(int value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Tracking() const { return tracking_; }
  void SetTracking(bool value) { tracking_ = value; }

  void Assign(const TPersistent* source) override;

 private:
  friend class TScrollingWinControl;
  int ClientExtent() const;
  // Sets the bar's range from the view it has now.
  void UpdateRange();
  void UpdatePosition();
  // Scrolls to the value, held to the range.
  void MoveTo(int value);
  void ScrollMessage(const TWMScroll& Message);

  TScrollingWinControl* control_;
  TScrollBarKind kind_;
  int increment_ = 8;
  int margin_ = 0;
  int range_ = 0;
  int position_ = 0;
  // The position a form being read asked for, until the bar gets there.
  std::optional<int> readPosition_;
  int calcRange_ = 0;
  bool visible_ = true;
  bool tracking_ = false;
};

class TScrollingWinControl : public TWinControl {
  BREVAN_CLASS(TScrollingWinControl, TWinControl)
  explicit TScrollingWinControl(TComponent* AOwner);
  ~TScrollingWinControl() override;

  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  TControlScrollBar* HorzScrollBar() const { return horz_.get(); }
  void SetHorzScrollBar(TControlScrollBar* value) { horz_->Assign(value); }
  TControlScrollBar* VertScrollBar() const { return vert_.get(); }
  void SetVertScrollBar(TControlScrollBar* value) { vert_->Assign(value); }
  // Scrolls so that the control is in view.
  void ScrollInView(TControl* AControl);

  void AlignControls(TControl* AControl, win::RECT& Rect) override;
  void ChangeScale(int M, int D) override;

 protected:
  friend class TControlScrollBar;
  void CreateWnd() override;
  void WMHScroll(TWMScroll& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void WMSize(TWMSize& Message) override;
  void UpdateScrollBars();

 private:
  void CalcAutoRange();

  std::unique_ptr<TControlScrollBar> horz_;
  std::unique_ptr<TControlScrollBar> vert_;
  bool autoScroll_ = true;
  bool updatingScrollBars_ = false;
};

}  // namespace brevan
