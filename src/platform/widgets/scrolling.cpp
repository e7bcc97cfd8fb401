#include "platform/widgets/scrolling.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/widgets/designer.h"
#include "platform/widgets/form.h"
#include "platform/user/user.h"

namespace brevan {

BREVAN_ABSTRACT_PUBLISHED(TControlScrollBar) {
  p.Property<&TControlScrollBar::Margin, &TControlScrollBar::SetMargin>("Margin").Default(0);
  p.Property<&TControlScrollBar::Increment, &TControlScrollBar::SetIncrement>("Increment").Default(8);
  p.Property<&TControlScrollBar::Range, &TControlScrollBar::SetRange>("Range")
      .Default(0)
      .Stored<&TControlScrollBar::IsRangeStored>();
  p.Property<&TControlScrollBar::Position, &TControlScrollBar::SetPosition>("Position").Default(0);
  p.Property<&TControlScrollBar::Tracking, &TControlScrollBar::SetTracking>("Tracking").Default(false);
  p.Property<&TControlScrollBar::Visible, &TControlScrollBar::SetVisible>("Visible").Default(true);
}

BREVAN_ABSTRACT_CLASS_INFO(TScrollingWinControl)

std::optional<int> ScrolledPosition(const TWMScroll& Message, int Position, int Increment, int Page, int Last,
                                    bool Tracking) {
  switch (Message.ScrollCode()) {
    case win::SB_LINEUP: return Position - Increment;
    case win::SB_LINEDOWN: return Position + Increment;
    case win::SB_PAGEUP: return Position - Page;
    case win::SB_PAGEDOWN: return Position + Page;
    case win::SB_THUMBPOSITION: return Message.Pos();
    case win::SB_THUMBTRACK:
      if (Tracking) return Message.Pos();
      return std::nullopt;
    case win::SB_TOP: return 0;
    case win::SB_BOTTOM: return Last;
    default: return std::nullopt;
  }
}

std::optional<int> ScrollToShow(int From, int To, int Extent) {
  if (From < 0) return From;
  if (To > Extent) return std::min(From, To - Extent);
  return std::nullopt;
}

void TControlScrollBar::SetRange(int value) {
  range_ = std::max(value, 0);
  control_->autoScroll_ = false;
  control_->UpdateScrollBars();
}

bool TControlScrollBar::IsRangeStored() const { return !control_->AutoScroll(); }

void TControlScrollBar::SetVisible(bool value) {
  visible_ = value;
  control_->UpdateScrollBars();
}

int TControlScrollBar::ClientExtent() const {
  win::RECT r = control_->ClientRect();
  return kind_ == sbHorizontal ? r.Width() : r.Height();
}

void TControlScrollBar::SetPosition(int value) {
  if (control_->ComponentState().Contains(csReading)) {
    position_ = value;
    readPosition_ = value;
    return;
  }
  readPosition_.reset();
  MoveTo(value);
}

void TControlScrollBar::MoveTo(int value) {
  value = std::clamp(value, 0, std::max(calcRange_, 0));
  if (value == position_) return;
  const int delta = position_ - value;
  position_ = value;
  if (kind_ == sbHorizontal)
    control_->ScrollBy(delta, 0);
  else
    control_->ScrollBy(0, delta);
  if (control_->HandleAllocated()) win::SetScrollPos(control_->Handle(), SystemBarOf(kind_), position_, 1);
  // A designed form stores the position, and its controls moved: its
  // designer shows them where they are now.
  if (control_->ComponentState().Contains(csDesigning) && !control_->ComponentState().Contains(csLoading))
    if (TCustomForm* form = GetParentForm(control_); form && form->Designer()) form->Designer()->Modified();
}

void TControlScrollBar::UpdateRange() {
  calcRange_ = visible_ ? std::max(0, range_ - ClientExtent()) : 0;
  // A range of 0 hides the bar, which gives the client area back.
  win::SetScrollRange(control_->Handle(), SystemBarOf(kind_), 0, calcRange_, 1);
}

void TControlScrollBar::UpdatePosition() {
  // A window made again shows the old position. The range a read form
  // scrolls over is whole only once what is placed after reading is
  // there too: until then the position read is what the bar goes back to.
  if (!control_->ComponentState().Contains(csReading)) {
    MoveTo(readPosition_.value_or(position_));
    if (readPosition_ == position_) readPosition_.reset();
  }
  win::SetScrollPos(control_->Handle(), SystemBarOf(kind_), position_, 1);
}

void TControlScrollBar::ScrollMessage(const TWMScroll& Message) {
  if (const std::optional<int> to =
          ScrolledPosition(Message, position_, increment_, ClientExtent(), calcRange_, tracking_))
    SetPosition(*to);
}

void TControlScrollBar::Assign(const TPersistent* source) {
  if (const auto* other = As<TControlScrollBar>(const_cast<TPersistent*>(source))) {
    visible_ = other->visible_;
    range_ = other->range_;
    position_ = other->position_;
    readPosition_.reset();
    increment_ = other->increment_;
    margin_ = other->margin_;
    control_->autoScroll_ = false;
    control_->UpdateScrollBars();
    return;
  }
  TPersistent::Assign(source);
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner),
      horz_(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      vert_(std::make_unique<TControlScrollBar>(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value) {
  if (autoScroll_ == value) return;
  autoScroll_ = value;
  if (value) {
    CalcAutoRange();
  } else {
    horz_->range_ = 0;
    vert_->range_ = 0;
    UpdateScrollBars();
  }
}

void TScrollingWinControl::CalcAutoRange() {
  if (!autoScroll_ || ComponentState().Contains(csLoading)) return;
  // While designing, what the designer puts there for its own use (the
  // tokens of non-visual components) is no part of the form: the range is
  // what its own controls need, as when it runs, and a file's position
  // reads back whenever the designer's things come.
  const bool designing = ComponentState().Contains(csDesigning);
  int right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->DesignVisible() || c->Align() != alNone) continue;
    if (designing && !c->ComponentState().Contains(csDesigning)) continue;
    right = std::max(right, horz_->position_ + c->Left() + c->Width());
    bottom = std::max(bottom, vert_->position_ + c->Top() + c->Height());
  }
  horz_->range_ = right + horz_->margin_;
  vert_->range_ = bottom + vert_->margin_;
  UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars() {
  if (updatingScrollBars_ || !HandleAllocated()) return;
  updatingScrollBars_ = true;
  try {
    // Showing or hiding one bar narrows or widens the other's view, so the
    // ranges settle before either position is held to its range: a
    // position read from a file is not cut by a bar still to come.
    for (int pass = 0; pass < 3; ++pass) {
      const win::RECT view = ClientRect();
      horz_->UpdateRange();
      vert_->UpdateRange();
      const win::RECT now = ClientRect();
      if (now.right == view.right && now.bottom == view.bottom) break;
    }
    horz_->UpdatePosition();
    vert_->UpdatePosition();
  } catch (...) {
    updatingScrollBars_ = false;
    throw;
  }
  updatingScrollBars_ = false;
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  if (!AControl || !ContainsControl(AControl)) return;
  win::RECT r = AControl->ClientRect();
  win::POINT topLeft = ScreenToClient(AControl->ClientToScreen({r.left, r.top}));
  win::POINT bottomRight = ScreenToClient(AControl->ClientToScreen({r.right, r.bottom}));
  const win::RECT client = ClientRect();
  if (const std::optional<int> dx = ScrollToShow(topLeft.x, bottomRight.x, client.right))
    horz_->SetPosition(horz_->position_ + *dx);
  if (const std::optional<int> dy = ScrollToShow(topLeft.y, bottomRight.y, client.bottom))
    vert_->SetPosition(vert_->position_ + *dy);
}

void TScrollingWinControl::AlignControls(TControl* AControl, win::RECT& Rect) {
  CalcAutoRange();
  // The range may have shown or hidden a bar: the children share the
  // client area the bars leave now.
  Rect = ClientRect();
  Rect.left -= horz_->position_;
  Rect.top -= vert_->position_;
  TWinControl::AlignControls(AControl, Rect);
}

void TScrollingWinControl::ChangeScale(int M, int D) {
  horz_->position_ = 0;
  vert_->position_ = 0;
  horz_->readPosition_.reset();
  vert_->readPosition_.reset();
  if (!autoScroll_) {
    horz_->range_ = MulDiv(horz_->range_, M, D);
    vert_->range_ = MulDiv(vert_->range_, M, D);
  }
  TWinControl::ChangeScale(M, D);
}

void TScrollingWinControl::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateScrollBars();
}

void TScrollingWinControl::WMHScroll(TWMScroll& Message) {
  if (Message.ScrollBar())
    TWinControl::WMHScroll(Message);
  else
    horz_->ScrollMessage(Message);
}

void TScrollingWinControl::WMVScroll(TWMScroll& Message) {
  if (Message.ScrollBar())
    TWinControl::WMVScroll(Message);
  else
    vert_->ScrollMessage(Message);
}

void TScrollingWinControl::WMSize(TWMSize& Message) {
  TWinControl::WMSize(Message);
  UpdateScrollBars();
}

}  // namespace brevan
