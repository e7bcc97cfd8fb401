/*
 * Implements pens, brushes and fonts as sets of values whose drawing handles are made on demand
 * and shared through pools keyed by those values. A setter that changes something the handle
 * depends on stores the value, releases the handle and then calls Changed; the next Handle()
 * acquires one for the new key. That order matters, because an OnChange handler may ask for the
 * handle at once and must not get the old one.
 */
#include "platform/graphics/graphicsobjects.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/classes/publisher.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/handlepool.h"

namespace brevan {

using graphics_detail::HandlePool;

const TTypeInfo TypeInfoFontName{TTypeKind::String, "TFontName"};

int PenModeToRop2(TPenMode mode) {
  // Indexed by TPenMode, so the entries must keep the order of that enumeration. A value beyond
  // pmNotXor is drawn as pmCopy.
  static constexpr int rop2[] = {
      gdi::R2_BLACK,       gdi::R2_WHITE,      gdi::R2_NOP,         gdi::R2_NOT,
      gdi::R2_COPYPEN,     gdi::R2_NOTCOPYPEN, gdi::R2_MERGEPENNOT, gdi::R2_MASKPENNOT,
      gdi::R2_MERGENOTPEN, gdi::R2_MASKNOTPEN, gdi::R2_MERGEPEN,    gdi::R2_NOTMERGEPEN,
      gdi::R2_MASKPEN,     gdi::R2_NOTMASKPEN, gdi::R2_XORPEN,      gdi::R2_NOTXORPEN};
  return mode <= pmNotXor ? rop2[mode] : gdi::R2_COPYPEN;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t n = int64_t{a} * b;
  int64_t d = c;
  if (d < 0) n = -n, d = -d;
  // Adding half the divisor before the truncating division rounds to nearest, and a negative n is
  // rounded as its positive twin. For -11 * 72 / 96 this is -((792 + 48) / 96) = -8.
  const int64_t q = n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
  // A quotient that does not fit also answers -1, which a caller cannot tell from a true result of
  // -1.
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int32_t>(q);
}

BREVAN_ABSTRACT_CLASS_INFO(TGraphicsObject)

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

namespace {

// The pools outlive every graphics object, static ones included.
using PenKey = std::tuple<int, int, win::COLORREF>;
// Built on the first call and never deleted, so static pens can use it during start-up and still
// release into it at exit. The same holds for the two pools below.
HandlePool<PenKey>& Pens() {
  static auto* pool = new HandlePool<PenKey>;
  return *pool;
}
using BrushKey = std::tuple<int, win::COLORREF>;
HandlePool<BrushKey>& Brushes() {
  static auto* pool = new HandlePool<BrushKey>;
  return *pool;
}
using FontKey = std::tuple<int32_t, uint32_t, int, std::string>;
HandlePool<FontKey>& Fonts() {
  static auto* pool = new HandlePool<FontKey>;
  return *pool;
}

}  // namespace

// Pens -----------------------------------------------------------------------

BREVAN_PUBLISHED(TPen) {
  p.Property<&TPen::Color, &TPen::SetColor>("Color").Default(clBlack);
  p.Property<&TPen::Mode, &TPen::SetMode>("Mode").Default(pmCopy);
  p.Property<&TPen::Style, &TPen::SetStyle>("Style").Default(psSolid);
  p.Property<&TPen::Width, &TPen::SetWidth>("Width").Default(1);
}

TPen::~TPen() { ReleaseHandle(); }

void TPen::ReleaseHandle() const {
  if (handle_) Pens().Release(handle_);
  // Zero makes a second release do nothing and has Handle() acquire afresh. The handle is mutable
  // because it is only a cache of the values.
  handle_ = 0;
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ReleaseHandle();
  Changed();
}

void TPen::SetWidth(int32_t width) {
  // Cut off before the comparison, so setting -5 on a pen of width 0 counts as no change.
  width = std::max(width, 0);
  if (width == width_) return;
  width_ = width;
  ReleaseHandle();
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  ReleaseHandle();
  Changed();
}

void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  // The mode is not part of the handle, which is therefore kept. Changed is still needed for a
  // canvas to set its raster mode again.
  mode_ = mode;
  Changed();
}

win::HPEN TPen::Handle() const {
  if (!handle_) {
    const win::COLORREF rgb = ColorToRGB(color_);
    // The key holds the resolved colour, so a system colour and a plain colour with the same RGB
    // share one handle.
    handle_ = Pens().Acquire(PenKey{style_, width_, rgb},
                             [&] { return gdi::CreatePen(style_, width_, rgb); });
  }
  return handle_;
}

void TPen::Assign(const TPersistent* source) {
  if (const auto* pen = As<TPen>(const_cast<TPersistent*>(source))) {
    // Equal values, self-assignment included, end here without an event. Otherwise the fields are
    // copied directly, so that OnChange fires once and not once for each property.
    if (pen->color_ == color_ && pen->width_ == width_ && pen->style_ == style_ &&
        pen->mode_ == mode_)
      return;
    ReleaseHandle();
    color_ = pen->color_, width_ = pen->width_, style_ = pen->style_, mode_ = pen->mode_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

// Brushes ----------------------------------------------------------------------

BREVAN_PUBLISHED(TBrush) {
  p.Property<&TBrush::Color, &TBrush::SetColor>("Color").Default(clWhite);
  p.Property<&TBrush::Style, &TBrush::SetStyle>("Style").Default(bsSolid);
}

TBrush::~TBrush() { ReleaseHandle(); }

void TBrush::ReleaseHandle() const {
  if (handle_) Brushes().Release(handle_);
  handle_ = 0;
}

void TBrush::SetColor(TColor color) {
  // A clear brush goes on even when the colour is the same: setting clWhite on a clear white brush
  // makes it solid. To get a clear brush of a given colour, set Style after Color.
  if (color == color_ && style_ != bsClear) return;
  color_ = color;
  if (style_ == bsClear) style_ = bsSolid;
  ReleaseHandle();
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  ReleaseHandle();
  Changed();
}

win::HBRUSH TBrush::Handle() const {
  if (!handle_) {
    const win::COLORREF rgb = ColorToRGB(color_);
    handle_ = Brushes().Acquire(BrushKey{style_, rgb}, [&]() -> win::HGDIOBJ {
      switch (style_) {
        case bsSolid: return gdi::CreateSolidBrush(rgb);
        case bsClear: return gdi::GetStockObject(gdi::NULL_BRUSH);
        // Relies on the hatch styles standing in the same order as GDI's HS_ constants: bsCross is
        // 6, and 6 - 2 + 0 gives 4, HS_CROSS.
        default: return gdi::CreateHatchBrush(style_ - bsHorizontal + gdi::HS_HORIZONTAL, rgb);
      }
    });
  }
  return handle_;
}

void TBrush::Assign(const TPersistent* source) {
  if (const auto* brush = As<TBrush>(const_cast<TPersistent*>(source))) {
    if (brush->color_ == color_ && brush->style_ == style_) return;
    ReleaseHandle();
    color_ = brush->color_, style_ = brush->style_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

// Fonts --------------------------------------------------------------------------

BREVAN_PUBLISHED(TFont) {
  p.Property<&TFont::Color, &TFont::SetColor>("Color");
  p.Property<&TFont::Height, &TFont::SetHeight>("Height");
  p.Property<&TFont::Name, &TFont::SetName>("Name").OfType(TypeInfoFontName);
  p.Property<&TFont::Pitch, &TFont::SetPitch>("Pitch").Default(fpDefault);
  // Worked out from Height, so only Height is stored; Size is rounded and could not always restore
  // it.
  p.Property<&TFont::Size, &TFont::SetSize>("Size").Stored(false);
  p.Property<&TFont::Style, &TFont::SetStyle>("Style");
}

TFont::~TFont() { ReleaseHandle(); }

void TFont::ReleaseHandle() const {
  if (handle_) Fonts().Release(handle_);
  handle_ = 0;
}

void TFont::HandleChanged() {
  ReleaseHandle();
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  // The colour is not in FontKey, so the handle stays and only the owner is told.
  color_ = color;
  Changed();
}

void TFont::SetHeight(int32_t height) {
  if (height == height_) return;
  height_ = height;
  HandleChanged();
}

// The sign turns round: a Height of -11 at 96 pixels per inch is size 8, and a positive Height of
// 16 gives -12. SetSize(8) leads back to -11.
int32_t TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }

void TFont::SetSize(int32_t size) { SetHeight(-MulDiv(size, PixelsPerInch, 72)); }

void TFont::SetName(const std::string& name) {
  std::string cut = name.substr(0, gdi::LF_FACESIZE - 1);
  // The comparison uses the cut name, so a long name that differs only after the cut changes
  // nothing. An empty name is ignored and the old face stays.
  if (cut.empty() || cut == name_) return;
  name_ = std::move(cut);
  HandleChanged();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  HandleChanged();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  HandleChanged();
}

win::HFONT TFont::Handle() const {
  if (!handle_) {
    // The key must list every value used to build the LOGFONT; one left out would let fonts that
    // differ in it share a handle.
    handle_ = Fonts().Acquire(FontKey{height_, style_.Bits, pitch_, name_}, [&] {
      gdi::LOGFONT lf;
      lf.lfHeight = height_;
      lf.lfWeight = style_.Contains(fsBold) ? gdi::FW_BOLD : gdi::FW_NORMAL;
      lf.lfItalic = style_.Contains(fsItalic);
      lf.lfUnderline = style_.Contains(fsUnderline);
      lf.lfStrikeOut = style_.Contains(fsStrikeOut);
      lf.lfCharSet = gdi::DEFAULT_CHARSET;
      lf.lfPitchAndFamily = pitch_ == fpFixed      ? gdi::FIXED_PITCH
                            : pitch_ == fpVariable ? gdi::VARIABLE_PITCH
                                                   : gdi::DEFAULT_PITCH;
      std::memcpy(lf.lfFaceName, name_.data(), std::min<size_t>(name_.size(), gdi::LF_FACESIZE - 1));
      return gdi::CreateFontIndirect(lf);
    });
  }
  return handle_;
}

void TFont::Assign(const TPersistent* source) {
  if (const auto* font = As<TFont>(const_cast<TPersistent*>(source))) {
    // At another resolution the point size is carried over: -11 at 96 is size 8, which becomes -13
    // on a font at 120.
    const int32_t height = font->PixelsPerInch == PixelsPerInch
                               ? font->height_
                               : -MulDiv(font->Size(), PixelsPerInch, 72);
    if (font->color_ == color_ && height == height_ && font->name_ == name_ &&
        font->style_ == style_ && font->pitch_ == pitch_)
      return;
    // A difference in colour alone keeps the handle, though Changed below is still called.
    if (height != height_ || font->name_ != name_ || font->style_ != style_ || font->pitch_ != pitch_)
      ReleaseHandle();
    color_ = font->color_, height_ = height, name_ = font->name_, style_ = font->style_,
    pitch_ = font->pitch_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

}  // namespace brevan
