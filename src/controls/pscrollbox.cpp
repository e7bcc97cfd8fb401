/*
 * Implements a container that scrolls its children with the window's own two scroll bars. Each bar
 * keeps a range, a position and the largest position allowed; a change of range or size goes
 * through RefreshScrollBars, which updates both bars together because showing one takes room from
 * the other. Updating a bar ends in SetPosition, which clamps the position and moves the children
 * by the difference. With AutoScroll on, the ranges are worked out from the children's places;
 * setting a range by hand turns that off. Whether thumbs are proportional is decided once and
 * shared by all boxes.
 */
#include "controls/pscrollbox.h"

#include <algorithm>
#include <optional>

#include "controls/bridge32.h"
#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/widgets/designer.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

namespace {
struct TScrollInfoState {
  bool Decided = false;
  TScrollInfoFunctions Functions;
};
// A function-local static is built on first use, so the state is ready even if a box is created
// during static initialisation.
TScrollInfoState& ScrollInfoState() {
  static TScrollInfoState state;
  return state;
}
constexpr win::UINT SIF_PAGE = 2;
}  // namespace

void DecideUseScrollInfo() {
  ScrollInfoState().Functions = DeclareScrollInfoFunctions();
  ScrollInfoState().Decided = true;
}

bool UseScrollInfo() {
  if (!ScrollInfoState().Decided) DecideUseScrollInfo();
  return ScrollInfoState().Functions.UseScrollInfo;
}

BREVAN_ABSTRACT_PUBLISHED(TPControlScrollBar) {
  p.Property<&TPControlScrollBar::Margin, &TPControlScrollBar::SetMargin>("Margin").Default(0);
  p.Property<&TPControlScrollBar::Increment, &TPControlScrollBar::SetIncrement>("Increment").Default(8);
  p.Property<&TPControlScrollBar::Range, &TPControlScrollBar::SetRange>("Range")
      .Default(0)
      .Stored<&TPControlScrollBar::IsRangeStored>();
  p.Property<&TPControlScrollBar::Position, &TPControlScrollBar::SetPosition>("Position").Default(0);
  p.Property<&TPControlScrollBar::Visible, &TPControlScrollBar::SetVisible>("Visible").Default(true);
  p.Property<&TPControlScrollBar::Page>("Page");
}

BREVAN_ABSTRACT_PUBLISHED(TPScrollingWinControl) {
  p.Property<&TPScrollingWinControl::HorzScrollBar, &TPScrollingWinControl::SetHorzScrollBar>("HorzScrollBar");
  p.Property<&TPScrollingWinControl::VertScrollBar, &TPScrollingWinControl::SetVertScrollBar>("VertScrollBar");
  p.Event<&TPScrollingWinControl::OnAlignControls>("OnAlignControls");
}

BREVAN_PUBLISHED(TPScrollBox) {
  pub::Align(p);
  p.Property<&TPScrollBox::AutoScroll, &TPScrollBox::SetAutoScroll>("AutoScroll").Default(true);
  p.Property<&TPScrollBox::BorderStyle, &TPScrollBox::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  pub::Drag(p);
  pub::Enabled(p);
  pub::Color(p, clWindow);
  pub::Ctl3D(p);
  pub::Font(p);
  pub::ParentColor(p, false);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, false);
  pub::Visible(p);
  pub::MouseEvents(p, true);
  pub::FocusEvents(p);
  pub::MouseButtonEvents(p);
  p.Event<&TPScrollBox::OnResize>("OnResize");
}

// Scroll bars

void TPControlScrollBar::SetRange(int value) {
  // AutoScroll goes off first, or the next alignment would compute a new range over the one set
  // here. A negative value becomes 0.
  control_->autoScroll_ = false;
  range_ = static_cast<int16_t>(std::max(value, 0));
  control_->RefreshScrollBars();
}

// With AutoScroll on, the range follows from the children, so there is no need to stream it.
bool TPControlScrollBar::IsRangeStored() const { return !control_->AutoScroll(); }

void TPControlScrollBar::SetVisible(bool value) {
  visible_ = value;
  control_->RefreshScrollBars();
}

const TPControlScrollBar* TPControlScrollBar::Other() const {
  return kind_ == sbHorizontal ? control_->vert_.get() : control_->horz_.get();
}

// Says how long the view would be with the other bar present or absent, before that bar really
// changes. With an extent of 100, a bar metric of 17 and a border, the bar counts as 16: the
// result is 84 if a hidden bar is assumed, and 116 if a visible one is assumed gone. Without a
// window the style is 0, so the other bar counts as hidden.
int TPControlScrollBar::ClientExtent(bool ControlHasBar, bool AssumeBar) const {
  const int extent = kind_ == sbVertical ? control_->ClientHeight() : control_->ClientWidth();
  if (ControlHasBar) return extent;
  win::DWORD style = 0;
  if (control_->HandleAllocated())
    style = static_cast<win::DWORD>(win::GetWindowLong(control_->Handle(), win::GWL_STYLE));
  const int border = (style & (win::WS_BORDER | win::WS_THICKFRAME)) ? 1 : 0;
  const int metric = gdi::GetSystemMetrics(kind_ == sbVertical ? gdi::SM_CXHSCROLL : gdi::SM_CYVSCROLL);
  const bool otherShown = (style & (kind_ == sbVertical ? win::WS_HSCROLL : win::WS_VSCROLL)) != 0;
  if (AssumeBar && !otherShown) return extent - (metric - border);
  if (!AssumeBar && otherShown) return extent + (metric - border);
  return extent;
}

void TPControlScrollBar::SetPosition(int value) {
  if (control_->ComponentState().Contains(csReading)) {
    // While the form is being read the limit may not be known yet, so the value is kept unclamped
    // and the children stay put. A later Update passes it through here again.
    position_ = static_cast<int16_t>(value);
    return;
  }
  value = std::clamp(value, 0, static_cast<int>(calcRange_));
  if (value != position_) {
    const int old = position_;
    // The new position is stored before the children move, so code that runs during the move
    // already sees it. Going from 10 to 30 shifts them by -20, towards the top or left.
    position_ = static_cast<int16_t>(value);
    if (kind_ == sbHorizontal)
      control_->ShiftChildren(old - value, 0);
    else
      control_->ShiftChildren(0, old - value);
    if (TCustomForm* form = GetParentForm(control_); form && form->Designer()) form->Designer()->Modified();
  }
  if (control_->HandleAllocated() && win::GetScrollPos(control_->Handle(), SystemBarOf(kind_)) != position_)
    win::SetScrollPos(control_->Handle(), SystemBarOf(kind_), position_, win::TRUE);
}

void TPControlScrollBar::Update(bool ControlHasBar, bool AssumeBar) {
  const win::HWND window = control_->Handle();
  if (UseScrollInfo()) {
    if (visible_) {
      // The window system lets a thumb go up to range - page + 1, so the extra 1 makes the last
      // position equal range minus extent. A range of 300 in a view of 100 gives a page of 101 and
      // a largest position of 200.
      page_ = ClientExtent(ControlHasBar, AssumeBar) + 1;
      calcRange_ = static_cast<int16_t>(std::max(0, range_ - page_ + 1));
    } else {
      calcRange_ = 0;
    }
    win::SetScrollRange(window, SystemBarOf(kind_), 0, range_, win::FALSE);
    win::SCROLLINFO info;
    // Only the page size is sent, so the range set just above stays. That call skips the redraw
    // because this one asks for it.
    info.fMask = SIF_PAGE;
    info.nPage = static_cast<win::UINT>(page_);
    BridgeCall(ScrollInfoState().Functions.SetScrollInfo, window, SystemBarOf(kind_), &info, 1);
  } else {
    calcRange_ = visible_ ? static_cast<int16_t>(std::max(0, range_ - ClientExtent(ControlHasBar, AssumeBar))) : 0;
    win::SetScrollRange(window, SystemBarOf(kind_), 0, calcRange_, win::TRUE);
  }
  // Applies the new limit to the current position. If the limit drops from 200 to 120 while the
  // position is 200, the children move back by 80.
  SetPosition(position_);
  if (!UseScrollInfo()) page_ = 0;
}

void TPControlScrollBar::HandleScrollMessage(const TWMScroll& Message) {
  // The thumb moves the children as it is dragged.
  if (const std::optional<int> to =
          ScrolledPosition(Message, position_, increment_, ClientExtent(true, false), calcRange_, true))
    SetPosition(*to);
}

void TPControlScrollBar::Assign(const TPersistent* source) {
  if (const auto* other = As<TPControlScrollBar>(const_cast<TPersistent*>(source))) {
    visible_ = other->visible_;
    // SetRange comes before SetPosition so that, once a window exists, the position is clamped
    // against the new range and not the old one. It also leaves AutoScroll off.
    SetRange(other->range_);
    SetPosition(other->position_);
    increment_ = other->increment_;
    return;
  }
  TPersistent::Assign(source);
}

// The scrolling base

TPScrollingWinControl::TPScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner),
      horz_(std::make_unique<TPControlScrollBar>(this, sbHorizontal)),
      vert_(std::make_unique<TPControlScrollBar>(this, sbVertical)) {
  UseScrollInfo();
}

TPScrollingWinControl::~TPScrollingWinControl() = default;

void TPScrollingWinControl::SetAutoScroll(bool value) {
  if (autoScroll_ == value) return;
  autoScroll_ = value;
  if (value) {
    ComputeAutoRange(horz_.get());
    ComputeAutoRange(vert_.get());
  } else {
    // With a range of 0 the largest position is 0 too, so refreshing an existing window scrolls
    // the children back to the start.
    horz_->SetRange(0);
    vert_->SetRange(0);
  }
}

// Finds the extent the children need along one bar. Unaligned children count by their far edge,
// with the position added because scrolling has already moved them: at position 50, a child at 100
// with width 80 gives 230. Controls aligned to the far side follow the view, so only their size is
// added. Hidden children are ignored.
void TPScrollingWinControl::ComputeAutoRange(TPControlScrollBar* bar) {
  if (!autoScroll_ || suppressAutoRange_ || ComponentState().Contains(csLoading)) return;
  const bool horizontal = bar->Kind() == sbHorizontal;
  int range = 0;
  int aligned = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    if (c->Align() == alNone)
      range = std::max(range, horizontal ? bar->position_ + c->Left() + c->Width()
                                         : bar->position_ + c->Top() + c->Height());
    else if (horizontal && c->Align() == alRight)
      aligned += c->Width();
    else if (!horizontal && c->Align() == alBottom)
      aligned += c->Height();
  }
  // Written straight to the field, since SetRange would switch AutoScroll off.
  bar->range_ = static_cast<int16_t>(std::max(0, range + aligned + bar->margin_));
  RefreshScrollBars();
}

void TPScrollingWinControl::RefreshScrollBars() {
  // Showing or hiding a bar resizes the client area, and WMSize calls back into this method; the
  // flag stops that recursion.
  if (refreshing_ || !HandleAllocated()) return;
  refreshing_ = true;
  try {
    // The vertical bar is tested first without the horizontal one. If it is not needed by itself,
    // it may still become so: content 95 high fits a view of 100, but not the 84 left once a
    // horizontal bar of 16 appears. The second Update can take the client extent as it stands,
    // because the first bar is settled by then.
    if (vert_->BarNeeded()) {
      horz_->Update(false, true);
      vert_->Update(true, false);
    } else {
      vert_->Update(false, horz_->BarNeeded());
      horz_->Update(true, false);
    }
  } catch (...) {
    refreshing_ = false;
    throw;
  }
  refreshing_ = false;
}

void TPScrollingWinControl::ShiftChildren(int DeltaX, int DeltaY) { ScrollBy(DeltaX, DeltaY); }

void TPScrollingWinControl::BringChildIntoView(TControl* AControl) {
  if (!AControl) return;
  win::RECT r = AControl->ClientRect();
  r.left -= horz_->margin_;
  r.right += horz_->margin_;
  r.top -= vert_->margin_;
  r.bottom += vert_->margin_;
  // Going through screen coordinates makes this work for a control nested at any depth, not just
  // for a direct child.
  const win::POINT topLeft = ScreenToClient(AControl->ClientToScreen({r.left, r.top}));
  const win::POINT bottomRight = ScreenToClient(AControl->ClientToScreen({r.right, r.bottom}));
  if (const std::optional<int> dx = ScrollToShow(topLeft.x, bottomRight.x, ClientWidth()))
    horz_->SetPosition(horz_->position_ + *dx);
  if (const std::optional<int> dy = ScrollToShow(topLeft.y, bottomRight.y, ClientHeight()))
    vert_->SetPosition(vert_->position_ + *dy);
}

void TPScrollingWinControl::AlignControls(TControl* AControl, win::RECT& Rect) {
  // The ranges must be current before the rectangle is built from them.
  ComputeAutoRange(horz_.get());
  ComputeAutoRange(vert_.get());
  const int width = std::max(horz_->range_ - horz_->page_, ClientWidth());
  const int height = std::max(ClientHeight(), vert_->range_ - vert_->page_);
  // Replaces the caller's rectangle with one that starts at the scrolled origin, so aligned
  // children move along with the rest. At position 30 with a width of 200, it runs from -30 to
  // 170.
  Rect = {-horz_->position_, -vert_->position_, -horz_->position_ + width, -vert_->position_ + height};
  TWinControl::AlignControls(AControl, Rect);
  if (OnAlignControls) OnAlignControls(this);
}

void TPScrollingWinControl::ChangeScale(int M, int D) {
  horz_->position_ = 0;
  vert_->position_ = 0;
  // Only ranges set by hand are scaled, as automatic ones are computed again from the scaled
  // children. A range of 100 scaled by 120/96 becomes 125.
  if (!autoScroll_ && D != 0) {
    horz_->range_ = static_cast<int16_t>(MulDiv(horz_->range_, M, D));
    vert_->range_ = static_cast<int16_t>(MulDiv(vert_->range_, M, D));
  }
  TWinControl::ChangeScale(M, D);
}

void TPScrollingWinControl::CreateWnd() {
  TWinControl::CreateWnd();
  // RefreshScrollBars does nothing without a window, so ranges set earlier reach the bars here.
  RefreshScrollBars();
}

void TPScrollingWinControl::WMHScroll(TWMScroll& Message) {
  // A message that names a scroll bar control comes from a child, not from the window's own bar,
  // and goes to the inherited handler.
  if (Message.ScrollBar())
    TWinControl::WMHScroll(Message);
  else
    horz_->HandleScrollMessage(Message);
}

void TPScrollingWinControl::WMVScroll(TWMScroll& Message) {
  if (Message.ScrollBar())
    TWinControl::WMVScroll(Message);
  else
    vert_->HandleScrollMessage(Message);
}

void TPScrollingWinControl::WMSize(TWMSize& Message) {
  // Range computation is held back while the inherited handler runs, so an alignment it sets off
  // works with the existing ranges. The earlier value is put back, not false, to respect a
  // suppression already in force.
  const bool suppressed = suppressAutoRange_;
  suppressAutoRange_ = true;
  try {
    TWinControl::WMSize(Message);
  } catch (...) {
    suppressAutoRange_ = suppressed;
    throw;
  }
  suppressAutoRange_ = suppressed;
  RefreshScrollBars();
}

// The box

TPScrollBox::TPScrollBox(TComponent* AOwner) : TPScrollingWinControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 185, 41);
  // Its own colour, the window colour, whatever its parent shows.
  SetParentColor(false);
}

void TPScrollBox::SetBorderStyle(TFormBorderStyle value) { SetControlBorder(this, borderStyle_, value); }

void TPScrollBox::CreateParams(TCreateParams& Params) {
  TPScrollingWinControl::CreateParams(Params);
  if (borderStyle_ == bsSingle) Params.Style |= win::WS_BORDER;
  Params.WindowClass.style |= win::CS_HREDRAW | win::CS_VREDRAW;
}

void TPScrollBox::WMSize(TWMSize& Message) {
  TPScrollingWinControl::WMSize(Message);
  if (ComponentState().Contains(csLoading)) return;
  // The handler runs before the ranges are computed, so children it moves or resizes are counted
  // at their new places.
  if (OnResize) OnResize(this);
  ComputeAutoRange(HorzScrollBar());
  ComputeAutoRange(VertScrollBar());
}

void TPScrollBox::WMNCHitTest(TWMNCHitTest& Message) {
  Message.Result = win::DefWindowProc(Handle(), Message.Msg, Message.WParam, Message.LParam);
}

}  // namespace brevan
