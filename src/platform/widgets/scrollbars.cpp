/*
 * Keeps a position between two limits and shows it in the window system's own scroll bar control.
 * SetParams is where position and limits change after construction, and it passes them to the
 * window if there is one; CreateWnd gives them to a new window. A user's scroll comes through
 * Dispatch to DoScroll, which works out the target, lets OnScroll alter it and hands it to
 * SetPosition, so OnChange follows only when the position differs.
 */
#include "platform/widgets/scrollbars.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/scrollbar.h"
#include "platform/user/user.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/publishing.h"

namespace brevan {

const TTypeInfo TypeInfoScrollEvent{.Kind = TTypeKind::Method, .Name = "TScrollEvent"};
// The same limits as the clamp in SetLargeChange and SetSmallChange, whose fields are 16 bits
// wide.
const TTypeInfo TypeInfoScrollBarInc{.Kind = TTypeKind::Integer, .Name = "TScrollBarInc",
                                     .OrdType = TOrdType::SWord, .MinValue = 1, .MaxValue = 32767};

BREVAN_PUBLISHED(TScrollBar) {
  publishing::Align(p);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  p.Property<&TScrollBar::LargeChange, &TScrollBar::SetLargeChange>("LargeChange").OfType(TypeInfoScrollBarInc).Default(1);
  p.Property<&TScrollBar::Kind, &TScrollBar::SetKind>("Kind").Default(sbHorizontal);
  p.Property<&TScrollBar::Max, &TScrollBar::SetMax>("Max").Default(100);
  p.Property<&TScrollBar::Min, &TScrollBar::SetMin>("Min").Default(0);
  publishing::ParentCtl3D(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  p.Property<&TScrollBar::Position, &TScrollBar::SetPosition>("Position").Default(0);
  publishing::ShowHint(p);
  p.Property<&TScrollBar::SmallChange, &TScrollBar::SetSmallChange>("SmallChange").OfType(TypeInfoScrollBarInc).Default(1);
  publishing::TabOrderAndStop(p, true);
  publishing::Visible(p);
  p.Event<&TScrollBar::OnChange>("OnChange");
  publishing::MouseEvents(p, false);
  publishing::FocusEvents(p);
  publishing::KeyEvents(p);
  p.Event<&TScrollBar::OnScroll>("OnScroll", TypeInfoScrollEvent);
}

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csFramed, csDoubleClicks};
  SetBounds(0, 0, 121, gdi::GetSystemMetrics(gdi::SM_CYHSCROLL));
  SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind value) {
  if (kind_ == value) return;
  kind_ = value;
  // A form being read brings its own bounds; later a bar 121 wide and 16 high becomes 16 wide and
  // 121 high.
  if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading))
    SetBounds(Left(), Top(), Height(), Width());
  // The direction is a window style set in CreateParams, so it takes a new window.
  RecreateWnd();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
  if (AMax < AMin) throw EInvalidOperation("Scrollbar property out of range");
  APosition = std::clamp(APosition, AMin, AMax);
  // Redraws here only if the position stays, as SetScrollPos below redraws otherwise. At Position
  // 80, setting Max to 50 makes APosition 50: the range goes in undrawn, then the position is
  // drawn and OnChange comes once.
  if (HandleAllocated() && (min_ != AMin || max_ != AMax))
    win::SetScrollRange(handle_, win::SB_CTL, AMin, AMax, position_ == APosition);
  min_ = AMin;
  max_ = AMax;
  if (position_ == APosition) return;
  position_ = APosition;
  if (HandleAllocated()) win::SetScrollPos(handle_, win::SB_CTL, position_, true);
  Change();
}

void TScrollBar::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, win::ScrollBarClassName);
  Params.Style |= kind_ == sbVertical ? win::SBS_VERT : win::SBS_HORZ;
}

void TScrollBar::CreateWnd() {
  TWinControl::CreateWnd();
  win::SetScrollRange(handle_, win::SB_CTL, min_, max_, false);
  win::SetScrollPos(handle_, win::SB_CTL, position_, true);
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
  if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) return DispatchTo(this, &TScrollBar::DoScroll, Message);
  TWinControl::Dispatch(Message);
}

void TScrollBar::DoScroll(TWMScroll& Message) {
  // The system's codes run in the order of TScrollCode; a larger one counts as scEndScroll, which
  // leaves pos alone.
  const auto code = static_cast<TScrollCode>(std::min<int>(Message.ScrollCode(), scEndScroll));
  int pos = position_;
  switch (code) {
    case scLineUp: pos -= smallChange_; break;
    case scLineDown: pos += smallChange_; break;
    case scPageUp: pos -= largeChange_; break;
    case scPageDown: pos += largeChange_; break;
    case scPosition:
    case scTrack: pos = Message.Pos(); break;
    case scTop: pos = min_; break;
    case scBottom: pos = max_; break;
    case scEndScroll: break;
  }
  // At 95 of 100 a page of 10 asks for 105 and is held to 100 before OnScroll sees it. The handler
  // may change pos, which SetPosition holds again, or free the bar, hence the guard.
  pos = std::clamp(pos, min_, max_);
  TLifeGuard guard = Guard();
  Scroll(code, pos);
  if (!guard.Gone()) SetPosition(pos);
}

}  // namespace brevan
