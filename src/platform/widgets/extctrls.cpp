/*
 * Draws panels, bevels, shapes, paint boxes and images, and runs scroll boxes and timers. Setters
 * of the drawn controls store a value and invalidate, and Paint later draws from the fields; a
 * panel's bevel and border widths also realign its children, since BevelSize decides both the
 * painted frame and the room inside it. Pens, brushes and pictures report their own changes
 * through OnChange callbacks. Timers have no window, so a shared map leads from the system's timer
 * id to the component, and UpdateTimer keeps map and system timer in step.
 */
#include "platform/widgets/extctrls.h"

#include <map>

#include "platform/classes/registry.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/bitbtn.h"
#include "platform/widgets/colorgrid.h"
#include "platform/widgets/maskedit.h"
#include "platform/widgets/publishing.h"
#include "platform/widgets/speedbutton.h"
#include "platform/widgets/spinedit.h"

namespace brevan {

namespace pub = publishing;

BREVAN_ABSTRACT_CLASS_INFO(TCustomPanel)

BREVAN_PUBLISHED(TPanel) {
  pub::Align(p);
  p.Property<&TPanel::Alignment, &TPanel::SetAlignment>("Alignment").Default(taCenter);
  p.Property<&TPanel::BevelInner, &TPanel::SetBevelInner>("BevelInner").Default(bvNone);
  p.Property<&TPanel::BevelOuter, &TPanel::SetBevelOuter>("BevelOuter").Default(bvRaised);
  p.Property<&TPanel::BevelWidth, &TPanel::SetBevelWidth>("BevelWidth").Default(1);
  p.Property<&TPanel::BorderWidth, &TPanel::SetBorderWidth>("BorderWidth").Default(0);
  p.Property<&TPanel::BorderStyle, &TPanel::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsNone);
  pub::Drag(p);
  pub::Enabled(p);
  p.Property<&TPanel::Caption, &TPanel::SetCaption>("Caption").OfType(TypeInfoCaption);
  pub::Color(p, clBtnFace);
  pub::Ctl3D(p);
  pub::Font(p);
  p.Property<&TPanel::Locked, &TPanel::SetLocked>("Locked").Default(false);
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
  p.Event<&TPanel::OnResize>("OnResize");
}

// Its properties in the order of the writer that wrote the real files.
BREVAN_PUBLISHED(TBevel) {
  pub::Align(p);
  pub::ParentShowHint(p);
  p.Property<&TBevel::Shape, &TBevel::SetShape>("Shape").Default(bsBox);
  pub::ShowHint(p);
  p.Property<&TBevel::Style, &TBevel::SetStyle>("Style").Default(bsLowered);
  pub::Visible(p);
}

BREVAN_PUBLISHED(TShape) {
  pub::Align(p);
  p.Property<&TShape::Brush, &TShape::SetBrush>("Brush");
  pub::Drag(p);
  pub::Enabled(p);
  pub::ParentShowHint(p);
  p.Property<&TShape::Pen, &TShape::SetPen>("Pen");
  p.Property<&TShape::Shape, &TShape::SetShape>("Shape").Default(stRectangle);
  pub::ShowHint(p);
  pub::Visible(p);
  pub::MouseEvents(p, false);
  pub::MouseButtonEvents(p);
}

BREVAN_PUBLISHED(TPaintBox) {
  pub::Align(p);
  pub::Color(p, clWindow);
  pub::Drag(p);
  pub::Enabled(p);
  pub::Font(p);
  pub::ParentColor(p, true);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::Visible(p);
  pub::MouseEvents(p, true);
  pub::MouseButtonEvents(p);
  p.Event<&TPaintBox::OnPaint>("OnPaint");
}

// The real files write the events before the picture.
BREVAN_PUBLISHED(TImage) {
  pub::Align(p);
  pub::Drag(p);
  pub::Enabled(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::Visible(p);
  pub::MouseEvents(p, true);
  pub::MouseButtonEvents(p);
  p.Property<&TImage::AutoSize, &TImage::SetAutoSize>("AutoSize").Default(false);
  p.Property<&TImage::Center, &TImage::SetCenter>("Center").Default(false);
  p.Property<&TImage::Picture, &TImage::SetPicture>("Picture");
  p.Property<&TImage::Stretch, &TImage::SetStretch>("Stretch").Default(false);
}

BREVAN_PUBLISHED(TScrollBox) {
  pub::Align(p);
  p.Property<&TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll>("AutoScroll").Default(true);
  p.Property<&TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  pub::Drag(p);
  pub::Enabled(p);
  pub::Color(p, clWindow);
  pub::Ctl3D(p);
  pub::Font(p);
  p.Property<&TScrollBox::HorzScrollBar, &TScrollBox::SetHorzScrollBar>("HorzScrollBar");
  pub::ParentColor(p, true);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, false);
  p.Property<&TScrollBox::VertScrollBar, &TScrollBox::SetVertScrollBar>("VertScrollBar");
  pub::Visible(p);
  pub::MouseEvents(p, true);
  pub::FocusEvents(p);
  pub::MouseButtonEvents(p);
}

BREVAN_PUBLISHED(TTimer) {
  p.Property<&TTimer::Enabled, &TTimer::SetEnabled>("Enabled").Default(true);
  // In milliseconds: the default is one second.
  p.Property<&TTimer::Interval, &TTimer::SetInterval>("Interval").Default(1000);
  p.Event<&TTimer::OnTimer>("OnTimer");
}

// Draws Width frames of one pixel each, from the outside in, and leaves in Rect the area inside
// them, so that calls can follow one another. A Rect of 0, 0, 100, 40 with a Width of 2 comes back
// as 2, 2, 98, 38; a Width of 0 draws nothing and leaves Rect as it was.
void Frame3D(TCanvas* Canvas, win::RECT& Rect, TColor TopColor, TColor BottomColor, int Width) {
  Canvas->Pen()->SetWidth(1);
  // Right and bottom lie just outside the rectangle; the loop works with the last pixels inside
  // and the end puts them back.
  --Rect.right;
  --Rect.bottom;
  for (int i = 0; i < Width; ++i) {
    Canvas->Pen()->SetColor(TopColor);
    Canvas->Polyline({Point(Rect.left, Rect.bottom), Point(Rect.left, Rect.top), Point(Rect.right, Rect.top)});
    Canvas->Pen()->SetColor(BottomColor);
    // A line leaves out its end point, so it runs to one before the left edge to cover the corner
    // pixel.
    Canvas->Polyline({Point(Rect.right, Rect.top), Point(Rect.right, Rect.bottom), Point(Rect.left - 1, Rect.bottom)});
    Rect = {Rect.left + 1, Rect.top + 1, Rect.right - 1, Rect.bottom - 1};
  }
  ++Rect.right;
  ++Rect.bottom;
}

// Panels

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                  csDoubleClicks, csReplicatable};
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

// For changes to the bevels and the border width: these alter the room left for aligned children,
// so the children are placed again as well.
void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  // Only the caption moves, so the children needn't be aligned again.
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (bevelInner_ == value) return;
  bevelInner_ = value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (bevelOuter_ == value) return;
  bevelOuter_ = value;
  Changed();
}

void TCustomPanel::SetBevelWidth(int value) {
  if (bevelWidth_ == value) return;
  bevelWidth_ = value;
  Changed();
}

void TCustomPanel::SetBorderWidth(int value) {
  if (borderWidth_ == value) return;
  borderWidth_ = value;
  Changed();
}

void TCustomPanel::SetBorderStyle(TFormBorderStyle value) { SetControlBorder(this, borderStyle_, value); }

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (borderStyle_ == bsSingle) Params.Style |= win::WS_BORDER;
  // Only a resize that changes what the caption shows repaints it all.
  Params.WindowClass.style &= ~(win::CS_HREDRAW | win::CS_VREDRAW);
}

// The width of the whole frame on one side. The border counts even without bevels: a border of 3
// with two bevels of width 2 makes 7.
int TCustomPanel::BevelSize() const {
  int size = borderWidth_;
  if (bevelOuter_ != bvNone) size += bevelWidth_;
  if (bevelInner_ != bvNone) size += bevelWidth_;
  return size;
}

void TCustomPanel::AlignControls(TControl* AControl, win::RECT& Rect) {
  const int size = BevelSize();
  // Keeps aligned children off the painted frame: with a size of 1, an area of 0, 0, 185, 41
  // becomes 1, 1, 184, 40.
  Rect = {Rect.left + size, Rect.top + size, Rect.right - size, Rect.bottom - size};
  TCustomControl::AlignControls(AControl, Rect);
}

void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  win::RECT rect = ClientRect();
  // Takes rect by reference, so each Frame3D call starts where the last one ended: outer bevel,
  // border, inner bevel, and then the fill of what is left.
  auto bevel = [&](TBevelCut cut) {
    const TColor top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    Frame3D(canvas, rect, top, bottom, bevelWidth_);
  };
  if (bevelOuter_ != bvNone) bevel(bevelOuter_);
  Frame3D(canvas, rect, Color(), Color(), borderWidth_);
  if (bevelInner_ != bvNone) bevel(bevelInner_);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  // Keeps the text from painting a background of its own; the solid style is put back at the end
  // because the canvas is used again for the next paint.
  canvas->Brush()->SetStyle(bsClear);
  canvas->SetFont(Font());
  const int fontHeight = canvas->TextHeight("W");
  // Centres one line of text by hand, as DT_VCENTER works only together with DT_SINGLELINE.
  // Between 1 and 40 with a font height of 13 the text runs from 14 to 27.
  rect.top = (rect.bottom + rect.top - fontHeight) / 2;
  rect.bottom = rect.top + fontHeight;
  // Indexed by alignment_, so the order must follow that of the TAlignment values.
  static constexpr win::UINT alignments[] = {gdi::DT_LEFT, gdi::DT_RIGHT, gdi::DT_CENTER};
  gdi::DrawText(canvas->Handle(), Caption(), &rect,
                gdi::DT_EXPANDTABS | gdi::DT_VCENTER | alignments[alignment_]);
  canvas->Brush()->SetStyle(bsSolid);
}

void TCustomPanel::WMSize(TWMSize& Message) {
  // Handlers run by the base may free the panel. The guard tells, and after that no member may be
  // touched.
  TLifeGuard guard = Guard();
  TCustomControl::WMSize(Message);
  if (guard.Gone()) return;
  if (fullRepaint_) Invalidate();
  Resize();
}

void TCustomPanel::Resize() {
  if (OnResize) OnResize(this);
}

void TCustomPanel::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  // Paint draws the caption, so a new text shows only after a repaint.
  Invalidate();
}

// Bevels

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
  if (shape_ == value) return;
  shape_ = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (style_ == value) return;
  style_ = value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  TColor first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  canvas->Pen()->SetWidth(1);
  // This reads first and second by reference, so the frame case below can change the colours
  // between two calls.
  auto rect = [&](int l, int t, int r, int b) {
    canvas->Pen()->SetColor(first);
    canvas->Polyline({Point(l, b), Point(l, t), Point(r, t)});
    canvas->Pen()->SetColor(second);
    canvas->Polyline({Point(r, t), Point(r, b), Point(l, b)});
  };
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  const int w = Width(), h = Height();
  switch (shape_) {
    case bsBox:
      rect(0, 0, w - 1, h - 1);
      break;
    case bsFrame: {
      // The etched frame: the second colour one pixel in, the first over it.
      const TColor outer = first;
      first = second;
      // Each of the two rectangles is drawn in a single colour, as first and second are made
      // equal. In a bevel of 50 by 50 this one runs from 1 to 49 and the next from 0 to 48,
      // covering it where they cross.
      rect(1, 1, w - 1, h - 1);
      first = second = outer;
      rect(0, 0, w - 2, h - 2);
      break;
    }
    case bsTopLine:
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      // The pair takes the last two rows: 48 and 49 for a height of 50.
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
  }
}

// Shapes

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
  ControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 65, 65);
  // The pen and the brush can be changed directly, without a setter of the shape, so they ask for
  // the repaint themselves.
  pen_->OnChange = [this](TObject*) { Invalidate(); };
  brush_->OnChange = [this](TObject*) { Invalidate(); };
}

void TShape::SetShape(TShapeType value) {
  if (shape_ == value) return;
  shape_ = value;
  Invalidate();
}

void TShape::Paint() {
  TCanvas* canvas = Canvas();
  canvas->SetPen(pen_.get());
  canvas->SetBrush(brush_.get());
  const int penWidth = pen_->Width();
  // A pen is centred on the outline it draws, so the figure moves in by half the pen's width to
  // stay within the bounds. With a width of 65 and a pen of 3, x is 1 and w is 63, and the figure
  // runs from 1 to 64.
  int x = penWidth / 2, y = x;
  int w = Width() - penWidth + 1, h = Height() - penWidth + 1;
  // A pen of width 0 still draws one pixel, so the size is brought to that for width 1: 65 - 0 + 1
  // - 1 = 65.
  if (penWidth == 0) {
    --w;
    --h;
  }
  const int s = std::min(w, h);
  // These take the shorter side and are centred along the longer one: 65 by 45 with a pen of 1
  // gives a side of 45 at x = 10.
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  switch (shape_) {
    case stRectangle:
    case stSquare:
      canvas->Rectangle(x, y, x + w, y + h);
      break;
    case stRoundRect:
    case stRoundSquare:
      canvas->RoundRect(x, y, x + w, y + h, s / 4, s / 4);
      break;
    case stEllipse:
    case stCircle:
      canvas->Ellipse(x, y, x + w, y + h);
      break;
  }
}

// Paint boxes and images: while designing, a dashed outline shows where they are.

namespace {
// The clear brush leaves the inside untouched. The solid styles are put back for the drawing that
// follows, but the pen stays black.
void DesignOutline(TCanvas* canvas, int width, int height) {
  canvas->Pen()->SetStyle(psDash);
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(0, 0, width, height);
  canvas->Pen()->SetStyle(psSolid);
  canvas->Brush()->SetStyle(bsSolid);
}
}  // namespace

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
  // Font and brush colour are set before OnPaint, so a handler starts from the box's own
  // properties.
  Canvas()->SetFont(Font());
  Canvas()->Brush()->SetColor(Color());
  if (ComponentState().Contains(csDesigning)) DesignOutline(Canvas(), Width(), Height());
  if (OnPaint) OnPaint(this);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>()) {
  ControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 105, 105);
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

// Taken off first, so that nothing the picture does while it is destroyed calls back into an image
// already going away.
TImage::~TImage() { picture_->OnChange = nullptr; }

// Doesn't compare with the old value, unlike the setters below, so setting it again fits and
// repaints the image again.
void TImage::SetAutoSize(bool value) {
  autoSize_ = value;
  PictureChanged();
}

void TImage::SetCenter(bool value) {
  if (center_ == value) return;
  center_ = value;
  Invalidate();
}

void TImage::SetStretch(bool value) {
  if (stretch_ == value) return;
  stretch_ = value;
  Invalidate();
}

// Takes the picture's size only when both sides are above 0, so an empty picture doesn't shrink
// the image to nothing. The repaint follows in either case.
void TImage::PictureChanged() {
  if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
  Invalidate();
}

// Stretching wins over centring. A picture 45 wide centred in 105 starts at 30; one 205 wide
// starts at -50 and sticks out equally on both sides. Without either it sits at the top left in
// its own size.
win::RECT TImage::DestRect() const {
  if (stretch_) return ClientRect();
  const int w = picture_->Width(), h = picture_->Height();
  if (center_) {
    const int x = (Width() - w) / 2, y = (Height() - h) / 2;
    return {x, y, x + w, y + h};
  }
  return {0, 0, w, h};
}

void TImage::Paint() {
  if (ComponentState().Contains(csDesigning)) DesignOutline(Canvas(), Width(), Height());
  TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty()) return;
  const win::RECT dest = DestRect();
  if (stretch_)
    Canvas()->StretchDraw(dest, graphic);
  else
    Canvas()->Draw(dest.left, dest.top, graphic);
}

// Scroll boxes

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TFormBorderStyle value) { SetControlBorder(this, borderStyle_, value); }

void TScrollBox::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  if (borderStyle_ == bsSingle) Params.Style |= win::WS_BORDER;
}

// Timers: the system timer calls back with its id, which finds the component.

namespace {
// Holds the timers without owning them. As a local static it is made on first use, whatever the
// order in which other globals are set up.
std::map<win::WPARAM, TTimer*>& RunningTimers() {
  static std::map<win::WPARAM, TTimer*> timers;
  return timers;
}
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

TTimer::~TTimer() {
  // With this false UpdateTimer only stops the timer and drops it from the map, so no callback can
  // find a destroyed component there.
  enabled_ = false;
  UpdateTimer();
}

void TTimer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(int32_t value) {
  if (interval_ == value) return;
  interval_ = value;
  // The system timer is replaced, so a period already running starts over with the new length.
  UpdateTimer();
}

void TTimer::Loaded() {
  // The base goes first, since UpdateTimer starts nothing while csLoading is set.
  TComponent::Loaded();
  UpdateTimer();
}

// Stops a running system timer first and then starts a new one if the state allows it, so it can
// be called after any change and a component has at most one. An interval of 0 or less, designing
// and loading leave the timer stopped.
void TTimer::UpdateTimer() {
  if (id_) {
    win::KillTimer(0, id_);
    RunningTimers().erase(id_);
    id_ = 0;
  }
  if (!enabled_ || interval_ <= 0 || ComponentState().Contains(csDesigning) ||
      ComponentState().Contains(csLoading))
    return;
  // No window is given, so the system picks the id, and the map entry can be made only after the
  // call. On failure id_ stays 0 and the map is untouched.
  id_ = win::SetTimer(0, 0, static_cast<win::UINT>(interval_), &TTimer::TimerProc);
  if (!id_) throw EInvalidOperation("Not enough timers available");
  RunningTimers()[id_] = this;
}

void TTimer::TimerProc(win::HWND, win::UINT, win::WPARAM id, win::DWORD) {
  auto found = RunningTimers().find(id);
  // A timer message already queued may arrive after its timer was killed; its id is no longer in
  // the map and it is ignored.
  if (found == RunningTimers().end()) return;
  TTimer* timer = found->second;
  if (timer->ComponentState().Contains(csDesigning)) return;
  // An exception from the handler goes to Application, if there is one, with the timer as its
  // sender, and not out through the system's callback.
  try {
    timer->Timer();
  } catch (...) {
    if (Application) Application->HandleException(timer);
    else throw;
  }
}

void TTimer::Timer() {
  // A copy: the handler may free the timer, and its handler with it.
  if (TNotifyEvent handler = OnTimer) handler(this);
}

// Also covers classes declared in other headers, such as TBitBtn and TMaskEdit.
void RegisterAdditionalClasses() {
  RegisterClasses({TPanel::StaticClass(), TBevel::StaticClass(), TShape::StaticClass(),
                   TPaintBox::StaticClass(), TImage::StaticClass(), TScrollBox::StaticClass(),
                   TTimer::StaticClass(), TSpeedButton::StaticClass(), TColorGrid::StaticClass(),
                   TSpinButton::StaticClass(), TSpinEdit::StaticClass(), TMaskEdit::StaticClass(),
                   TBitBtn::StaticClass()});
}

}  // namespace brevan
