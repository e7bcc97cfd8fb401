/*
 * Carries out drawing calls on a device context and selects the pen, brush and font into it as
 * late as it can. An operation first names what it needs to RequiredState, which asks CreateHandle
 * for a context if there is none and then selects just the objects whose bits are missing from
 * state_. A changed pen, brush or font comes back through its OnChange to Deselect, which clears
 * its bit, so the next operation that needs it selects it again. All of this rests on state_
 * matching what handle_ has selected.
 */
#include "platform/graphics/canvas.h"

#include "platform/classes/publisher.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/exceptions.h"

namespace brevan {

BREVAN_CLASS_INFO(TCanvas)

namespace {

constexpr TCanvasStates kAllValid{csHandleValid, csFontValid, csPenValid, csBrushValid};

// A bitmap of its own in a memory DC, for the steps of a composed copy; no
// DC when the size is empty or beyond the largest bitmap.
struct MemoryPicture {
  // An empty size leaves bitmap at 0, and then dc stays 0 as well, which is what a user of the
  // struct tests before drawing.
  MemoryPicture(int width, int height, bool monochrome)
      : bitmap(width > 0 && height > 0 ? gdi::CreateBitmap(width, height, 1, monochrome ? 1 : 32, nullptr) : 0) {
    if (!bitmap) return;
    dc = gdi::CreateCompatibleDC(0);
    previous = gdi::SelectObject(dc, bitmap);
  }
  ~MemoryPicture() {
    if (!dc) return;
    // GDI does not delete a bitmap that is still selected into a DC, so the previous one goes back
    // in first.
    gdi::SelectObject(dc, previous);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(bitmap);
  }
  MemoryPicture(const MemoryPicture&) = delete;
  MemoryPicture& operator=(const MemoryPicture&) = delete;

  win::HBITMAP bitmap;
  win::HDC dc = 0;
  win::HGDIOBJ previous = 0;
};

}  // namespace

TCanvas::TCanvas()
    : CopyMode(gdi::SRCCOPY),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      font_(std::make_unique<TFont>()) {
  // The canvas takes these three events for itself. Through them it learns that a selected object
  // is out of date, so giving one of the objects another handler would leave the old values in
  // use.
  pen_->OnChange = [this](TObject*) { ObjectChanged(csPenValid); };
  brush_->OnChange = [this](TObject*) { ObjectChanged(csBrushValid); };
  font_->OnChange = [this](TObject*) { ObjectChanged(csFontValid); };
}

// Runs before the members are destroyed, so the context gets its stock objects back while pen_,
// brush_ and font_ still exist.
TCanvas::~TCanvas() { SetHandle(0); }

win::HDC TCanvas::Handle() {
  RequiredState(kAllValid);
  return handle_;
}

void TCanvas::SetHandle(win::HDC dc) {
  if (dc == handle_) return;
  // Deselect works on handle_, so it has to run before the new context is stored.
  if (handle_) Deselect({csFontValid, csPenValid, csBrushValid});
  handle_ = dc;
  state_ = dc ? TCanvasStates{csHandleValid} : TCanvasStates{};
}

void TCanvas::RequiredState(TCanvasStates required) {
  // Required bits less those present. After a pen change on a fully selected canvas, FillRect
  // finds nothing missing and returns at once, while LineTo finds the pen missing.
  const TCanvasStates needed(required.Bits & ~state_.Bits);
  if (needed.Empty()) return;
  // The handle comes first: storing one through SetHandle resets state_ to the handle bit alone,
  // which would wipe out selections made earlier. needed stays right, because state_ is empty
  // while there is no handle.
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
  // The colour is no part of the font handle, so it has to be set whenever the font is selected,
  // just as SelectPen sets the pen's mode.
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
  // With a brush that is not solid, the gaps in hatches and broken lines and the cells behind
  // TextOut let the picture show through.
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
  // The handle bit survives whatever is passed in; only SetHandle changes it. Taking the font out
  // of {handle, font, pen} leaves {handle, pen}.
  state_.Bits &= ~(objects.Bits & ~TCanvasStates{csHandleValid}.Bits);
}

void TCanvas::ObjectChanged(TCanvasState object) { Deselect({object}); }

void TCanvas::Refresh() { Deselect({csFontValid, csPenValid, csBrushValid}); }

TColor TCanvas::Pixels(int x, int y) {
  RequiredState({csHandleValid});
  const win::COLORREF c = gdi::GetPixel(handle_, x, y);
  // GetPixel answers CLR_INVALID for a point outside the clipping region, and the caller gets -1
  // for it.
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
  // The brush is needed too, as it sets the background colour and mode that fill the gaps of a
  // dashed or dotted pen.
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
  // By default GDI's TextOut leaves the current position alone, so it is moved here: text 40 wide
  // written at x = 10 leaves the pen at (50, y).
  gdi::MoveTo(handle_, x + gdi::GetTextExtent(handle_, text).cx, y);
}

void TCanvas::TextRect(const win::RECT& rect, int x, int y, std::string_view text) {
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  win::UINT options = gdi::ETO_CLIPPED;
  // ETO_OPAQUE fills with the background colour, not with the brush handle, so a hatched brush
  // gives a plain fill in its Color.
  if (brush_->Style() != bsClear) options |= gdi::ETO_OPAQUE;
  gdi::ExtTextOut(handle_, x, y, options, &rect, text.data(), static_cast<int>(text.size()));
}

win::SIZE TCanvas::TextExtent(std::string_view text) {
  RequiredState({csHandleValid, csFontValid});
  return gdi::GetTextExtent(handle_, text);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  // Returns before a context is asked for, so an empty graphic raises nothing even on a canvas
  // that has no handle.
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
  // The brush serves a CopyMode that has a pattern in it. Font and brush also set the text and
  // background colours that a monochrome source is turned into.
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  const win::HDC src = canvas->Handle();
  gdi::StretchBlt(handle_, dest.left, dest.top, dest.Width(), dest.Height(), src, source.left,
                  source.top, source.Width(), source.Height(), CopyMode);
}

void TCanvas::BrushCopy(const win::RECT& dest, TBitmap* bitmap, const win::RECT& source, TColor color) {
  if (!bitmap || bitmap->Empty()) return;
  RequiredState(kAllValid);
  const int w = dest.Width(), h = dest.Height();
  const int sw = source.Width(), sh = source.Height();
  // The bitmap's pixels where they are not color and the brush where they
  // are, put together at dest's size through a mask, then copied at once.
  MemoryPicture mask(sw, sh, true), picture(w, h, false);
  if (!mask.dc || !picture.dc) return;
  const win::HDC src = bitmap->Canvas()->Handle();
  // A copy from colour to monochrome gives 1 where a pixel equals the source's background colour
  // and 0 elsewhere. The colour is put back afterwards because the bitmap's own canvas still
  // counts its brush as selected.
  const win::COLORREF oldBk = gdi::SetBkColor(src, ColorToRGB(color));
  gdi::BitBlt(mask.dc, 0, 0, sw, sh, src, source.left, source.top, gdi::SRCCOPY);  // color -> 1
  gdi::SetBkColor(src, oldBk);
  constexpr win::DWORD kDestAndNotSource = 0x00220326, kDestOrPatternAndSource = 0x00EA02E9;
  // Going from monochrome to colour, 0 takes the text colour and 1 the background colour. Black
  // and white turn the mask into all zeros or all ones, as the bitwise operations below need.
  gdi::SetTextColor(picture.dc, win::RGB(0, 0, 0));
  gdi::SetBkColor(picture.dc, win::RGB(255, 255, 255));
  gdi::StretchBlt(picture.dc, 0, 0, w, h, src, source.left, source.top, sw, sh, gdi::SRCCOPY);
  // Blackens the pixels that had color: there the mask is white and D & ~S is 0. Elsewhere the
  // mask is black and the picture stays.
  gdi::StretchBlt(picture.dc, 0, 0, w, h, mask.dc, 0, 0, sw, sh, kDestAndNotSource);
  if (brush_->Style() == bsClear) {
    // No brush: the canvas shows through where the bitmap has color.
    const win::COLORREF text = gdi::SetTextColor(handle_, win::RGB(0, 0, 0));
    const win::COLORREF bk = gdi::SetBkColor(handle_, win::RGB(255, 255, 255));
    // The AND keeps the canvas where the mask is white and blackens the rest. The OR below then
    // adds the picture, which is black exactly where the canvas was kept.
    gdi::StretchBlt(handle_, dest.left, dest.top, w, h, mask.dc, 0, 0, sw, sh, gdi::SRCAND);
    // Both must be back before returning, since state_ still counts the font and brush, and with
    // them these colours, as set.
    gdi::SetTextColor(handle_, text);
    gdi::SetBkColor(handle_, bk);
    gdi::BitBlt(handle_, dest.left, dest.top, w, h, picture.dc, 0, 0, gdi::SRCPAINT);
    return;
  }
  gdi::SelectObject(picture.dc, brush_->Handle());
  // D | (P & S): a blackened pixel has a white mask and becomes 0 | brush, while the others have a
  // black mask and stay as they are.
  gdi::StretchBlt(picture.dc, 0, 0, w, h, mask.dc, 0, 0, sw, sh, kDestOrPatternAndSource);
  gdi::BitBlt(handle_, dest.left, dest.top, w, h, picture.dc, 0, 0, gdi::SRCCOPY);
}

win::RECT TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  win::RECT r;
  gdi::GetClipBox(handle_, &r);
  return r;
}

}  // namespace brevan
