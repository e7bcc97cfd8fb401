/*
 * Lends controls a canvas and brings their painting to it. A canvas works with one of two device
 * contexts: its own, got in CreateHandle and listed in canvasesWithDC until FreeHandle gives it
 * back, or one that comes with a paint request, set as the handle just while Paint runs and not
 * released here. Both painting paths free the canvas's own context first, so the two are not
 * mixed.
 */
#include "platform/widgets/customcontrol.h"

#include "platform/classes/publisher.h"
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TControlCanvas)
BREVAN_ABSTRACT_CLASS_INFO(TGraphicControl)
BREVAN_ABSTRACT_CLASS_INFO(TCustomControl)

namespace {
// The canvases holding a device context of their own.
std::vector<TControlCanvas*> canvasesWithDC;
}  // namespace

void TControlCanvas::FreeDeviceContexts() {
  // A copy, because FreeHandle erases the canvas from canvasesWithDC and would upset a loop over
  // it.
  const std::vector<TControlCanvas*> holding = canvasesWithDC;
  for (TControlCanvas* canvas : holding) canvas->FreeHandle();
}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* control) {
  if (control_ == control) return;
  FreeHandle();
  control_ = control;
}

void TControlCanvas::FreeHandle() {
  if (!dc_) return;
  SetHandle(0);
  win::ReleaseDC(window_, dc_);
  dc_ = 0;
  window_ = 0;
  std::erase(canvasesWithDC, this);
}

void TControlCanvas::CreateHandle() {
  if (!control_) return;
  // A control without a window draws on its parent's; with no parent either, no handle is set.
  auto* windowed = As<TWinControl>(control_);
  TWinControl* owner = windowed ? windowed : control_->Parent();
  if (!owner) return;
  window_ = owner->Handle();
  // Without DCX_CLIPCHILDREN: outlines and marks go over the child windows.
  dc_ = win::GetDCEx(window_, 0, win::DCX_CACHE | win::DCX_CLIPSIBLINGS);
  if (!dc_) return;
  canvasesWithDC.push_back(this);
  if (!windowed) {
    // With Left 10 and Top 20, drawing at (0, 0) lands at (10, 20) in the parent. The clip is
    // given in these moved coordinates, so it must come second.
    gdi::SetViewportOrg(dc_, control_->Left(), control_->Top());
    gdi::IntersectClipRect(dc_, 0, 0, control_->Width(), control_->Height());
  }
  SetHandle(dc_);
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& Message) {
  if (Message.Msg != win::WM_PAINT) {
    TControl::Dispatch(Message);
    return;
  }
  // The parent paints its graphic children with its own device context,
  // already moved to and clipped by the child's bounds.
  canvas_->FreeHandle();
  canvas_->SetHandle(static_cast<win::HDC>(Message.WParam));
  try {
    canvas_->Font()->Assign(Font());
    Paint();
  } catch (...) {
    // The context belongs to whoever sent the message, so the canvas must not keep it after a
    // failure either.
    canvas_->SetHandle(0);
    throw;
  }
  canvas_->SetHandle(0);
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(win::HDC DC) {
  canvas_->FreeHandle();
  canvas_->SetHandle(DC);
  try {
    canvas_->Font()->Assign(Font());
    Paint();
  } catch (...) {
    canvas_->SetHandle(0);
    throw;
  }
  canvas_->SetHandle(0);
}

void TCustomControl::WMPaint(TWMPaint& Message) { PaintHandler(Message); }

}  // namespace brevan
