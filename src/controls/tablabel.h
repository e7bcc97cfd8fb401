#pragma once
// TTabLabel: a speed button drawn as one notebook tab, a caption between two
// slanted ends, open towards the page it belongs to.
#include <cstdint>

#include "platform/widgets/speedbutton.h"

namespace brevan {

enum TTabLabelOrientation : uint8_t { toTop, toBottom };
BREVAN_ENUM_TYPE(TTabLabelOrientation, "toTop", "toBottom")

class TTabLabel : public TSpeedButton {
  BREVAN_CLASS(TTabLabel, TSpeedButton)
  explicit TTabLabel(TComponent* AOwner);

  // toTop: the closed edge at the top, open downwards.
  TTabLabelOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTabLabelOrientation value);
  // Sized to the caption.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  // Width: the caption plus 18; height: that of "Mg".
  void AdjustSize();

 protected:
  void Paint() override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

 private:
  TTabLabelOrientation orientation_ = toTop;
  bool autoSize_ = false;
};

}  // namespace brevan
