#include "platform/graphics/canvas.h"

#include "platform/classes/publisher.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/text.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/exceptions.h"

namespace brevan {

BREVAN_CLASS_INFO(TCanvas)

namespace {
constexpr TCanvasStates kAllValid{csHandleValid, csFontValid, csPenValid, csBrushValid};
}

TCanvas::TCanvas()
    : CopyMode(gdi::SRCCOPY),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      font_(std::make_unique<TFont>()) {
  pen_->OnChange = [this](TObject*) { ObjectChanged(csPenValid); };
  brush_->OnChange = [this](TObject*) { ObjectChanged(csBrushValid); };
  font_->OnChange = [this](TObject*) { ObjectChanged(csFontValid); };
}

TCanvas::~TCanvas() { SetHandle(0); }

win::HDC TCanvas::Handle() {
  RequiredState(kAllValid);
  return handle_;
}

void TCanvas::SetHandle(win::HDC dc) {
  if (dc == handle_) return;
  if (handle_) Deselect({csFontValid, csPenValid, csBrushValid});
  handle_ = dc;
  state_ = dc ? TCanvasStates{csHandleValid} : TCanvasStates{};
}

void TCanvas::RequiredState(TCanvasStates required) {
  const TCanvasStates needed(required.Bits & ~state_.Bits);
  if (needed.Empty()) return;
  if (needed.Contains(csHandleValid)) {
    CreateHandle();
    if (!handle_) throw EInvalidOperation("Canvas does not allow drawing");
  }
  if (needed.Contains(csFontValid)) SelectFont();
  if (needed.Contains(csPenValid)) SelectPen();
  if (needed.Contains(csBrushValid)) SelectBrush();
}

void TCanvas::SelectFont() {
  gdi::SelectObject(handle_, font_->Handle());
  gdi::SetTextColor(handle_, ColorToRGB(font_->Color()));
  state_.Include(csFontValid);
}

void TCanvas::SelectPen() {
  gdi::SelectObject(handle_, pen_->Handle());
  gdi::SetROP2(handle_, PenModeToRop2(pen_->Mode()));
  state_.Include(csPenValid);
}

void TCanvas::SelectBrush() {
  gdi::SelectObject(handle_, brush_->Handle());
  gdi::SetBkColor(handle_, ColorToRGB(brush_->Color()));
  gdi::SetBkMode(handle_, brush_->Style() == bsSolid ? gdi::OPAQUE : gdi::TRANSPARENT);
  state_.Include(csBrushValid);
}

// The stock objects stand in, so that a handle the object lets go of is
// never left selected.
void TCanvas::Deselect(TCanvasStates objects) {
  if (objects.Contains(csFontValid) && state_.Contains(csFontValid))
    gdi::SelectObject(handle_, gdi::GetStockObject(gdi::SYSTEM_FONT));
  if (objects.Contains(csPenValid) && state_.Contains(csPenValid))
    gdi::SelectObject(handle_, gdi::GetStockObject(gdi::BLACK_PEN));
  if (objects.Contains(csBrushValid) && state_.Contains(csBrushValid))
    gdi::SelectObject(handle_, gdi::GetStockObject(gdi::WHITE_BRUSH));
  state_.Bits &= ~(objects.Bits & ~TCanvasStates{csHandleValid}.Bits);
}

void TCanvas::ObjectChanged(TCanvasState object) { Deselect({object}); }

void TCanvas::Refresh() { Deselect({csFontValid, csPenValid, csBrushValid}); }

TColor TCanvas::Pixels(int x, int y) {
  RequiredState({csHandleValid});
  const win::COLORREF c = gdi::GetPixel(handle_, x, y);
  return c == gdi::CLR_INVALID ? TColor(-1) : TColor(static_cast<int32_t>(c));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  RequiredState({csHandleValid, csPenValid});
  gdi::SetPixel(handle_, x, y, ColorToRGB(color));
}

win::POINT TCanvas::PenPos() {
  RequiredState({csHandleValid});
  return gdi::GetCurrentPosition(handle_);
}

void TCanvas::MoveTo(int x, int y) {
  RequiredState({csHandleValid});
  gdi::MoveTo(handle_, x, y);
}

void TCanvas::LineTo(int x, int y) {
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  gdi::LineTo(handle_, x, y);
}

void TCanvas::Polyline(const win::POINT* points, int count) {
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  gdi::Polyline(handle_, points, count);
}

void TCanvas::Polyline(std::initializer_list<win::POINT> points) {
  Polyline(points.begin(), static_cast<int>(points.size()));
}

void TCanvas::Polygon(const win::POINT* points, int count) {
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  gdi::Polygon(handle_, points, count);
}

void TCanvas::Polygon(std::initializer_list<win::POINT> points) {
  Polygon(points.begin(), static_cast<int>(points.size()));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  gdi::Rectangle(handle_, left, top, right, bottom);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  gdi::RoundRect(handle_, left, top, right, bottom, ellipseWidth, ellipseHeight);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  gdi::Ellipse(handle_, left, top, right, bottom);
}

void TCanvas::FillRect(const win::RECT& rect) {
  RequiredState({csHandleValid, csBrushValid});
  gdi::FillRect(handle_, &rect, brush_->Handle());
}

void TCanvas::FrameRect(const win::RECT& rect) {
  RequiredState({csHandleValid, csBrushValid});
  gdi::FrameRect(handle_, &rect, brush_->Handle());
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  gdi::TextOut(handle_, x, y, text);
  gdi::MoveTo(handle_, x + gdi::GetTextExtent(handle_, text).cx, y);
}

void TCanvas::TextRect(const win::RECT& rect, int x, int y, std::string_view text) {
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  win::UINT options = gdi::ETO_CLIPPED;
  if (brush_->Style() != bsClear) options |= gdi::ETO_OPAQUE;
  gdi::ExtTextOut(handle_, x, y, options, &rect, text.data(), static_cast<int>(text.size()));
}

win::SIZE TCanvas::TextExtent(std::string_view text) {
  RequiredState({csHandleValid, csFontValid});
  return gdi::GetTextExtent(handle_, text);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RequiredState(kAllValid);
  graphic->Draw(this, Rect(x, y, x + graphic->Width(), y + graphic->Height()));
}

void TCanvas::StretchDraw(const win::RECT& rect, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RequiredState(kAllValid);
  graphic->Draw(this, rect);
}

void TCanvas::CopyRect(const win::RECT& dest, TCanvas* canvas, const win::RECT& source) {
  if (!canvas) return;
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  const win::HDC src = canvas->Handle();
  gdi::StretchBlt(handle_, dest.left, dest.top, dest.Width(), dest.Height(), src, source.left,
                  source.top, source.Width(), source.Height(), CopyMode);
}

win::RECT TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  win::RECT r;
  gdi::GetClipBox(handle_, &r);
  return r;
}

}  // namespace brevan
