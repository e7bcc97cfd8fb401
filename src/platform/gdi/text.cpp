/*
 * Creates fonts, draws single lines of text and answers questions about their size. The drawing
 * calls look up the DC and end in DrawLine, which builds the clip, fills the background cell and
 * lets PaintGlyphs put the glyph runs on the surface. Drawing and measuring both get their font
 * through SelectedFace, which resolves the face on first use and keeps it in the font object. They
 * also share the same advances, so measured extents agree with what is drawn.
 */
#include "platform/gdi/text.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"

namespace brevan::gdi {

namespace {

int Advance(const FontFace& face, unsigned char c) { return face.GlyphFor(c).advance; }

int TextWidth(const FontFace& face, std::string_view text) {
  int width = 0;
  // Taking the bytes as unsigned keeps characters above 127 from turning into negative codes.
  for (unsigned char c : text) width += Advance(face, c);
  return width;
}

// Paints the glyphs of a line whose cell's top-left corner is (x, y) in
// surface coordinates; advances come from dx when given.
void PaintGlyphs(Surface& surface, const Region& clip, const FontFace& face, int x, int y, std::string_view text,
                 const int* dx, uint32_t color) {
  int baseline = y + face.Ascent();
  RECT bounds = clip.Bounds();
  // The ink of the whole line; when it lies in one clip rectangle no run
  // needs clipping.
  RECT ink{x, baseline, x, baseline};
  // The first pass only walks the pen to collect the ink box; the second starts again from x and
  // must advance in the same way, or the test for clipping would not match what is painted.
  int penX = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = face.GlyphFor(static_cast<unsigned char>(text[i]));
    if (!glyph.runs.empty())
      ink = UnionRects(ink, RECT{penX + glyph.left, baseline + glyph.top, penX + glyph.right, baseline + glyph.bottom});
    penX += dx ? dx[i] : glyph.advance;
  }
  bool inside = false;
  // The intersection equals the ink only if one rectangle holds all of it. Ink spread over two
  // adjoining clip rectangles takes the slower, clipped path.
  for (const RECT& r : clip)
    if (IntersectRects(r, ink) == ink) inside = true;
  Paint paint;
  paint.color = color;
  SpanPainter painter(surface, clip);
  penX = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = face.GlyphFor(static_cast<unsigned char>(text[i]));
    // Glyphs wholly left or right of the clip are skipped, but the pen still moves past them
    // below.
    if (penX + glyph.right >= bounds.left && penX + glyph.left < bounds.right) {
      if (inside) {
        // This writes straight into the row with no bounds check, which is allowed only because
        // the ink lies within a clip rectangle.
        for (const Glyph::Run& run : glyph.runs) FillPixels(surface.Row(baseline + run.y) + penX + run.x0, run.x1 - run.x0, color);
      } else {
        for (const Glyph::Run& run : glyph.runs) painter.Span(baseline + run.y, penX + run.x0, penX + run.x1, paint, R2_COPYPEN);
      }
    }
    // When dx is given it must hold an entry for each byte of the text.
    penX += dx ? dx[i] : glyph.advance;
  }
  // These lines were not part of the ink box, so they go through the clipping painter even when
  // the glyphs did not need it. They run from the start to the final pen position, following dx if
  // given.
  if (face.Underline() || face.StrikeOut()) {
    int lineWidth = penX - x;
    for (int t = 0; t < face.LineThickness(); ++t) {
      if (face.Underline()) painter.Span(baseline + face.UnderlineOffset() + t, x, x + lineWidth, paint, R2_COPYPEN);
      if (face.StrikeOut()) painter.Span(baseline - face.StrikeOutOffset() + t, x, x + lineWidth, paint, R2_COPYPEN);
    }
  }
}

// Draws one line at logical (x, y), clipped to the DC and to clipRect
// (logical) when given, with the background cell filled in opaque mode.
void DrawLine(DCObject& dc, int x, int y, std::string_view text, const RECT* clipRect, const int* dx,
              bool opaque) {
  // The point is checked before ToSurface does arithmetic on it; text at a position out of range
  // is not drawn.
  if (!Representable({x, y})) return;
  const FontFace& face = SelectedFace(dc);
  Region clip = dc.Clip();
  if (clipRect) clip.Intersect(dc.ToSurface(Clamped(*clipRect)));
  if (clip.IsEmpty()) return;
  POINT at = dc.ToSurface(POINT{x, y});
  // The background goes first, since it would cover the glyphs otherwise. Its width is the sum of
  // the advances plus the overhang: three advances of 8 and an overhang of 1 fill 25 pixels.
  if (opaque) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) width += dx ? dx[i] : Advance(face, static_cast<unsigned char>(text[i]));
    Paint back;
    back.color = dc.Pixel(dc.state.bkColor);
    SpanPainter(*dc.surface, clip).Rect({at.x, at.y, at.x + width + face.Overhang(), at.y + face.Height()}, back, R2_COPYPEN);
  }
  PaintGlyphs(*dc.surface, clip, face, at.x, at.y, text, dx, dc.Pixel(dc.state.textColor));
}

// A negative length means the text ends at its NUL; null text counts as empty whatever the length.
std::string_view View(const char* text, int length) {
  if (!text) return {};
  return length < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(length));
}

}  // namespace

const FontFace& SelectedFace(DCObject& dc) {
  const FontObject& font = SelectedFont(dc);
  // The face is looked up once and its address kept, so the object behind FontFace::For has to
  // outlive the font. The cast lets this cache be filled through a const reference.
  if (!font.face) const_cast<FontObject&>(font).face = &FontFace::For(font.log);
  return *font.face;
}

HFONT CreateFontIndirect(const LOGFONT& font) {
  LOGFONT f = font;
  // Forces an end on the name, so one that fills all 32 bytes is cut to 31 characters and later
  // reads stop inside the array.
  f.lfFaceName[LF_FACESIZE - 1] = 0;
  return Add<FontObject>(f);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* faceName) {
  LOGFONT f;
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = weight;
  f.lfItalic = italic;
  f.lfUnderline = underline;
  f.lfStrikeOut = strikeOut;
  f.lfCharSet = charSet;
  f.lfOutPrecision = outPrecision;
  f.lfClipPrecision = clipPrecision;
  f.lfQuality = quality;
  f.lfPitchAndFamily = pitchAndFamily;
  // At most 31 characters are copied into an array that starts zeroed, so the name stays
  // terminated. A null name leaves it empty.
  if (faceName) std::strncpy(f.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(f);
}

std::string FontFileFor(const LOGFONT& font) { return FontFace::For(font).File(); }

BOOL TextOut(HDC handle, int x, int y, std::string_view text) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc) return FALSE;
  // The result is TRUE once a drawable DC is found, even if clipping leaves nothing to see.
  DrawLine(*dc, x, y, text, nullptr, nullptr, dc->state.bkMode == OPAQUE);
  return TRUE;
}

BOOL TextOut(HDC handle, int x, int y, const char* text, int length) {
  return TextOut(handle, x, y, View(text, length));
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, const char* text, int length,
                const int* dx) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc) return FALSE;
  // The rectangle is filled whatever the background mode and even if the text is empty, clipped by
  // the DC alone.
  if (rect && (options & ETO_OPAQUE)) {
    Paint back;
    back.color = dc->Pixel(dc->state.bkColor);
    SpanPainter(*dc->surface, dc->Clip()).Rect(dc->ToSurface(Clamped(*rect)), back, R2_COPYPEN);
  }
  // Once the rectangle is filled, the cells are not filled as well; with text that is not clipped
  // they could colour pixels outside it.
  bool opaque = dc->state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE));
  DrawLine(*dc, x, y, View(text, length), rect && (options & ETO_CLIPPED) ? rect : nullptr, dx, opaque);
  return TRUE;
}

BOOL GetTextExtentPoint(HDC handle, const char* text, int length, SIZE* size) {
  DCObject* dc = FindDC(handle);
  if (!dc || !size) return FALSE;
  // The overhang is added once for the line, not per character, as in the opaque cell of DrawLine.
  // Adding up the extents of pieces therefore counts it several times.
  const FontFace& face = SelectedFace(*dc);
  *size = {TextWidth(face, View(text, length)) + face.Overhang(), face.Height()};
  return TRUE;
}

SIZE GetTextExtent(HDC handle, std::string_view text) {
  SIZE size;
  GetTextExtentPoint(handle, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* tm) {
  DCObject* dc = FindDC(handle);
  if (!dc || !tm) return FALSE;
  const FontFace& face = SelectedFace(*dc);
  // Weight, italic, underline, strike-out and family below come from the font as requested; the
  // dimensions come from the face found for it.
  const LOGFONT& log = face.Request();
  *tm = TEXTMETRIC{};
  tm->tmHeight = face.Height();
  tm->tmAscent = face.Ascent();
  tm->tmDescent = face.Descent();
  tm->tmInternalLeading = face.InternalLeading();
  tm->tmExternalLeading = face.ExternalLeading();
  tm->tmAveCharWidth = face.AveCharWidth();
  tm->tmMaxCharWidth = face.MaxCharWidth();
  tm->tmWeight = log.lfWeight ? log.lfWeight : FW_NORMAL;
  tm->tmOverhang = face.Overhang();
  tm->tmItalic = log.lfItalic ? 1 : 0;
  tm->tmUnderlined = log.lfUnderline ? 1 : 0;
  tm->tmStruckOut = log.lfStrikeOut ? 1 : 0;
  // The low bit set means variable pitch, as the classic metrics have it.
  tm->tmPitchAndFamily = static_cast<BYTE>((face.FixedPitch() ? 0 : 1) | (log.lfPitchAndFamily & 0xF0));
  return TRUE;
}

BOOL GetCharWidth(HDC handle, UINT first, UINT last, int* widths) {
  DCObject* dc = FindDC(handle);
  // The limit of 255 keeps the cast to one byte exact. The caller's array needs last - first + 1
  // entries: 65 to 67 fills three.
  if (!dc || !widths || first > last || last > 255) return FALSE;
  const FontFace& face = SelectedFace(*dc);
  for (UINT c = first; c <= last; ++c) widths[c - first] = Advance(face, static_cast<unsigned char>(c));
  return TRUE;
}

int GetTextFace(HDC handle, int size, char* name) {
  DCObject* dc = FindDC(handle);
  if (!dc) return 0;
  const char* face = SelectedFont(*dc).log.lfFaceName;
  int length = static_cast<int>(strnlen(face, LF_FACESIZE));
  // Without a buffer the answer counts the NUL, with one it does not. For "Arial", null gives 6,
  // while a buffer of 4 receives "Ari" and gives 3. The name is the one requested, not that of the
  // font file used.
  if (!name) return length + 1;
  if (size <= 0) return 0;
  int copied = std::min(length, size - 1);
  std::memcpy(name, face, static_cast<size_t>(copied));
  name[copied] = 0;
  return copied;
}

}  // namespace brevan::gdi
