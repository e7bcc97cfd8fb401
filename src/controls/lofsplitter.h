#pragma once
// TLofSplitter: a thin bar between two sibling controls. Dragging it moves
// a band drawn straight on the screen; the release resizes the first control
// and the parent's alignment gives the second what is left.
#include <cstdint>

#include "platform/widgets/extctrls.h"

namespace brevan {

enum TOrientation : uint8_t { soVertical, soHorizontal };
BREVAN_ENUM_TYPE(TOrientation, "soVertical", "soHorizontal")

class TLofSplitter : public TCustomPanel {
  BREVAN_CLASS(TLofSplitter, TCustomPanel)
  explicit TLofSplitter(TComponent* AOwner);

  // soHorizontal: a horizontal bar dragged up and down.
  TOrientation Orientation() const { return orientation_; }
  void SetOrientation(TOrientation value);
  // The control above or left of the bar: the one that is resized.
  TWinControl* LeftTopControl() const { return leftTop_; }
  void SetLeftTopControl(TWinControl* value);
  TWinControl* RightBottomControl() const { return rightBottom_; }
  void SetRightBottomControl(TWinControl* value);
  int LeftTopMargin() const { return leftTopMargin_; }
  void SetLeftTopMargin(int value) { leftTopMargin_ = value; }
  int RightBottomMargin() const { return rightBottomMargin_; }
  void SetRightBottomMargin(int value) { rightBottomMargin_ = value; }

  bool DragActive() const { return dragActive_; }

  TNotifyEvent OnBeginSplit;
  TNotifyEvent OnEndSplit;

  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMCancelMode(TMessage& Message) override;
  // The whole bar is the grip, its border too: a 4-pixel bar with a
  // sunken border would have no client area left to press.
  void WMNCHitTest(TWMNCHitTest& Message) override;

 private:
  bool Horizontal() const { return orientation_ == soHorizontal; }
  // The splitter's own top (horizontal) or left (vertical).
  int OwnPosition() const { return Horizontal() ? Top() : Left(); }
  void ComputeFreeArea();
  int Limit(int p) const;
  void DrawBand(int position);
  void EndDrag(bool resize, int mouse);

  TOrientation orientation_ = soVertical;
  TWinControl* leftTop_ = nullptr;
  TWinControl* rightBottom_ = nullptr;
  int leftTopMargin_ = 20;
  int rightBottomMargin_ = 20;
  win::RECT free_{};
  int pressPosition_ = 0;
  int bandPosition_ = 0;
  bool dragActive_ = false;
};

}  // namespace brevan
