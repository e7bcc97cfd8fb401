/*
 * Lets the user drag a thin bar between two controls and resizes the left or top one when the
 * mouse is released. MouseDown measures the free area and takes the capture, MouseMove shows the
 * new place as an inverted band on the screen, and MouseUp or WMCancelMode finishes through
 * EndDrag. The bar itself stays where it is during the drag, so positions are worked out from its
 * own place plus the mouse movement. Each band drawn must be drawn once more at the same position
 * to vanish.
 */
#include "controls/lofsplitter.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace brevan {

BREVAN_PUBLISHED(TLofSplitter) {
  p.Property<&TLofSplitter::Orientation, &TLofSplitter::SetOrientation>("Orientation").Default(soVertical);
  p.Property<&TLofSplitter::LeftTopControl, &TLofSplitter::SetLeftTopControl>("LeftTopControl");
  p.Property<&TLofSplitter::RightBottomControl, &TLofSplitter::SetRightBottomControl>("RightBottomControl");
  // The margins are the least distances Limit keeps between the bar and the two ends of the area
  // it may move in.
  p.Property<&TLofSplitter::LeftTopMargin, &TLofSplitter::SetLeftTopMargin>("LeftTopMargin").Default(20);
  p.Property<&TLofSplitter::RightBottomMargin, &TLofSplitter::SetRightBottomMargin>("RightBottomMargin")
      .Default(20);
  p.Property<&TLofSplitter::BevelInner, &TLofSplitter::SetBevelInner>("BevelInner").Default(bvNone);
  p.Property<&TLofSplitter::BevelOuter, &TLofSplitter::SetBevelOuter>("BevelOuter").Default(bvRaised);
  p.Property<&TLofSplitter::Color, &TLofSplitter::SetColor>("Color").Default(clBtnFace);
  p.Property<&TLofSplitter::BorderStyle, &TLofSplitter::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsNone);
  p.Event<&TLofSplitter::OnBeginSplit>("OnBeginSplit");
  p.Event<&TLofSplitter::OnEndSplit>("OnEndSplit");
}

// The width of 4 and the crHSplit cursor suit a vertical bar. SetOrientation changes only the
// cursor, so a horizontal bar needs its size set separately.
TLofSplitter::TLofSplitter(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetBevelOuter(bvNone);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetWidth(4);
  SetCursor(crHSplit);
  SetCaption("");
}

void TLofSplitter::SetOrientation(TOrientation value) {
  if (orientation_ == value) return;
  orientation_ = value;
  SetCursor(value == soHorizontal ? crVSplit : crHSplit);
}

// The two partners must differ from each other and from the bar. A partner that is replaced goes
// back to alNone; the new one keeps the alignment it has.
void TLofSplitter::SetLeftTopControl(TWinControl* value) {
  if (value == leftTop_ || value == rightBottom_ || value == this) return;
  if (leftTop_) leftTop_->SetAlign(alNone);
  leftTop_ = value;
}

void TLofSplitter::SetRightBottomControl(TWinControl* value) {
  if (value == leftTop_ || value == rightBottom_ || value == this) return;
  if (rightBottom_) rightBottom_->SetAlign(alNone);
  rightBottom_ = value;
}

void TLofSplitter::Loaded() {
  TCustomPanel::Loaded();
  SetCaption("");
  // Replaces whatever alignment was read from the form, and is the one place where the orientation
  // decides it.
  SetAlign(Horizontal() ? alTop : alLeft);
}

// Forgets a partner that is being removed, so that Limit and EndDrag no longer reach it. The
// remaining partner and the bar then lose their alignment and stay where they are.
void TLofSplitter::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  if (Operation != opRemove || ComponentState().Contains(csDestroying)) return;
  TWinControl* other = nullptr;
  if (AComponent == leftTop_) {
    leftTop_ = nullptr;
    other = rightBottom_;
  } else if (AComponent == rightBottom_) {
    rightBottom_ = nullptr;
    other = leftTop_;
  } else {
    return;
  }
  if (other) {
    other->SetAlign(alNone);
    SetAlign(alNone);
  }
}

// Starts from the parent's client area and cuts off what other aligned controls take. In a client
// area 400 wide, an alLeft control at 0 with width 50 moves the left edge to 50, and an alRight
// control at 300 moves the right edge to 299. The partners are left out, since the bar shares out
// their space.
void TLofSplitter::ComputeFreeArea() {
  free_ = Parent()->ClientRect();
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this || c == leftTop_ || c == rightBottom_) continue;
    switch (c->Align()) {
      case alLeft: free_.left = std::max<int>(free_.left, c->Left() + c->Width()); break;
      case alRight:
        if (c->Left() > free_.left && c->Left() < free_.right) free_.right = c->Left() - 1;
        break;
      case alTop: free_.top = std::max<int>(free_.top, c->Top() + c->Height()); break;
      case alBottom:
        if (c->Top() > free_.top && c->Top() < free_.bottom) free_.bottom = c->Top() - 1;
        break;
      default: break;
    }
  }
}

int TLofSplitter::Limit(int p) const {
  const int lowest = (Horizontal() ? free_.top : free_.left) + leftTopMargin_;
  if (p < lowest) return lowest;
  // A partner that is gone or never shown leaves the parent's free area as the far end.
  int farEnd = Horizontal() ? free_.bottom : free_.right;
  if (rightBottom_ && rightBottom_->Visible())
    farEnd = Horizontal() ? rightBottom_->Top() + rightBottom_->Height()
                          : rightBottom_->Left() + rightBottom_->Width();
  // The bar's own thickness counts too: with the far end at 400, a 4-pixel bar and a margin of 20,
  // the highest position is 376.
  const int highest = farEnd - (Horizontal() ? Height() : Width()) - rightBottomMargin_;
  return std::min(p, highest);
}

// Not-xor with a black pen inverts, so a second draw at the same place restores the screen.
void TLofSplitter::DrawBand(int position) {
  win::POINT origin = ClientOrigin();
  const int shift = position - OwnPosition();
  // The device context of the whole screen lets the band cross the neighbouring controls, which is
  // why origin is in screen coordinates.
  win::HDC dc = win::GetDC(0);
  if (!dc) return;
  const int oldRop = gdi::SetROP2(dc, gdi::R2_NOTXORPEN);
  auto oldPen = gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
  if (Horizontal()) {
    origin.y += shift;
    // One line for each pixel row fills the bar's thickness, 2 pixels short at both ends.
    for (int i = 0; i < Height(); ++i) {
      gdi::MoveTo(dc, origin.x + 2, origin.y + i);
      gdi::LineTo(dc, origin.x + Width() - 2, origin.y + i);
    }
  } else {
    origin.x += shift;
    for (int i = 0; i < Width(); ++i) {
      gdi::MoveTo(dc, origin.x + i, origin.y + 2);
      gdi::LineTo(dc, origin.x + i, origin.y + Height() - 2);
    }
  }
  gdi::SelectObject(dc, oldPen);
  gdi::SetROP2(dc, oldRop);
  win::ReleaseDC(0, dc);
}

void TLofSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomPanel::MouseDown(Button, Shift, X, Y);
  if (!Parent()) return;
  // Called before the free area is measured, so layout changes made by the handler are taken into
  // account.
  if (OnBeginSplit) OnBeginSplit(this);
  ComputeFreeArea();
  dragActive_ = true;
  // A 4-pixel bar would lose the mouse at once; it is held until the release.
  SetMouseCapture(true);
  // The press is kept relative to the bar, the band relative to the parent.
  pressPosition_ = Horizontal() ? Y : X;
  bandPosition_ = OwnPosition();
  DrawBand(bandPosition_);
}

void TLofSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomPanel::MouseMove(Shift, X, Y);
  if (!dragActive_) return;
  // With the bar at 100, pressed at 2 and the mouse now at 52, the position is 150 before
  // limiting.
  const int position = Limit(OwnPosition() + (Horizontal() ? Y : X) - pressPosition_);
  // The first call removes the old band, the second draws the new one.
  DrawBand(bandPosition_);
  DrawBand(position);
  bandPosition_ = position;
}

void TLofSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomPanel::MouseUp(Button, Shift, X, Y);
  if (dragActive_) EndDrag(true, Horizontal() ? Y : X);
}

void TLofSplitter::EndDrag(bool resize, int mouse) {
  // The band goes first, while the bar is still in its old place, because DrawBand works out the
  // shift from there.
  DrawBand(bandPosition_);
  // Cleared before the capture is released, so a WMCancelMode arriving meanwhile finds no drag to
  // end.
  dragActive_ = false;
  SetMouseCapture(false);
  if (!resize) return;
  const int position = Limit(OwnPosition() + mouse - pressPosition_);
  // Only this partner is resized here: at position 150 with Left 0 its width becomes 150. A
  // position before its near edge gives size 0.
  if (leftTop_) {
    if (Horizontal())
      leftTop_->SetHeight(std::max(0, position - leftTop_->Top()));
    else
      leftTop_->SetWidth(std::max(0, position - leftTop_->Left()));
  }
  if (OnEndSplit) OnEndSplit(this);
}

// Losing the mouse ends the drag without resizing anything.
void TLofSplitter::WMCancelMode(TMessage& Message) {
  if (dragActive_) EndDrag(false, 0);
  TCustomPanel::WMCancelMode(Message);
}

// The whole bar counts as client area, border included, so a press anywhere on it arrives as an
// ordinary mouse message.
void TLofSplitter::WMNCHitTest(TWMNCHitTest& Message) { Message.Result = win::HTCLIENT; }

}  // namespace brevan
