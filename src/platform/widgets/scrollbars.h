#pragma once
// The scroll bar component: the window system's scroll bar control with a
// position between limits, moved by lines and pages.
#include <functional>

#include "platform/widgets/scrolling.h"

namespace brevan {

enum TScrollCode : uint8_t { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
BREVAN_ENUM_TYPE(TScrollCode, "scLineUp", "scLineDown", "scPageUp", "scPageDown", "scPosition", "scTrack", "scTop",
                 "scBottom", "scEndScroll")
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;
extern const TTypeInfo TypeInfoScrollEvent;
// A line or page step: 1 to 32767.
extern const TTypeInfo TypeInfoScrollBarInc;

class TScrollBar : public TWinControl {
  BREVAN_CLASS(TScrollBar, TWinControl)
  explicit TScrollBar(TComponent* AOwner);

  TScrollBarKind Kind() const { return kind_; }
  // Turning it swaps its width and height.
  void SetKind(TScrollBarKind value);
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int value) { largeChange_ = static_cast<int16_t>(std::clamp(value, 1, 32767)); }
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int value) { smallChange_ = static_cast<int16_t>(std::clamp(value, 1, 32767)); }
  int Max() const { return max_; }
  void SetMax(int value) { SetParams(position_, min_, value); }
  int Min() const { return min_; }
  void SetMin(int value) { SetParams(position_, value, max_); }
  int Position() const { return position_; }
  void SetPosition(int value) { SetParams(value, min_, max_); }
  // Raises EInvalidOperation "Scrollbar property out of range" when AMax < AMin;
  // the position is kept between the limits.
  void SetParams(int APosition, int AMin, int AMax);

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  virtual void Change();
  virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
  void Dispatch(TMessage& Message) override;

 private:
  void DoScroll(TWMScroll& Message);

  TScrollBarKind kind_ = sbHorizontal;
  int position_ = 0;
  int min_ = 0;
  int max_ = 100;
  int16_t smallChange_ = 1;
  int16_t largeChange_ = 1;
};

}  // namespace brevan
