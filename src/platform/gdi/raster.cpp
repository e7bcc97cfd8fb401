/*
 * Writes pixels into 32-bit surface rows, from single runs up to clipped spans and rectangles.
 * SpanPainter cuts its input against the clip region and passes each remaining piece to PaintRun,
 * which does no clipping. PaintRun then picks a plain fill, a solid combination or the tile loop,
 * depending on the paint and the raster mode. The clip must lie within the surface, because no
 * other bound is applied here.
 */
#include "platform/gdi/raster.h"

#include <emmintrin.h>

#include <algorithm>

#include "platform/gdi/dc.h"

namespace brevan::gdi {

uint32_t ApplyRop2(int rop2, uint32_t d, uint32_t p) {
  uint32_t r;
  switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(d | p); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOTMASKPEN: r = ~(d & p); break;
    case R2_MASKPEN: r = d & p; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = d | p; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: r = p; break;  // R2_COPYPEN
  }
  // The inversions also set the unused top byte, so it is cleared: R2_NOT on 0x00FF00 gives
  // 0xFFFF00FF, stored as 0xFF00FF.
  return r & 0xFFFFFF;
}

// Single pixels lead up to a 16-byte boundary, at most three of them, since the aligned stores
// fault elsewhere. For 23 pixels starting 8 bytes past a boundary, the steps write 2, 16, 4 and 1.
// A count of zero or less writes nothing.
void FillPixels(uint32_t* dest, int count, uint32_t pixel) {
  // Aligned 16-byte stores, four at a time: most of a fill is this loop.
  while (count > 0 && (reinterpret_cast<uintptr_t>(dest) & 15) != 0) {
    *dest++ = pixel;
    --count;
  }
  const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
  for (; count >= 16; count -= 16, dest += 16) {
    _mm_store_si128(reinterpret_cast<__m128i*>(dest), v);
    _mm_store_si128(reinterpret_cast<__m128i*>(dest + 4), v);
    _mm_store_si128(reinterpret_cast<__m128i*>(dest + 8), v);
    _mm_store_si128(reinterpret_cast<__m128i*>(dest + 12), v);
  }
  for (; count >= 4; count -= 4, dest += 4) _mm_store_si128(reinterpret_cast<__m128i*>(dest), v);
  while (count-- > 0) *dest++ = pixel;
}

void CopyPixels(uint32_t* dest, const uint32_t* src, int count) {
  // Aligned stores and four loads in flight: faster here than the C
  // library's string instructions for rows of a few kilobytes.
  while (count > 0 && (reinterpret_cast<uintptr_t>(dest) & 15) != 0) {
    *dest++ = *src++;
    --count;
  }
  for (; count >= 16; count -= 16, dest += 16, src += 16) {
    // Only dest was brought to a boundary; src may sit at any offset from it, so its loads must be
    // the unaligned kind.
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 8));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12));
    _mm_store_si128(reinterpret_cast<__m128i*>(dest), a);
    _mm_store_si128(reinterpret_cast<__m128i*>(dest + 4), b);
    _mm_store_si128(reinterpret_cast<__m128i*>(dest + 8), c);
    _mm_store_si128(reinterpret_cast<__m128i*>(dest + 12), d);
  }
  while (count-- > 0) *dest++ = *src++;
}

namespace {

// The operation is a template parameter, so the mode is chosen once per run and the common ones
// avoid a switch per pixel.
template <class Combine>
void PaintSolid(uint32_t* p, int n, Combine combine) {
  for (int i = 0; i < n; ++i) p[i] = combine(p[i]) & 0xFFFFFF;
}

}  // namespace

// row points at the surface row's x = 0, not at the run, and y serves only to find the tile row.
void PaintRun(uint32_t* row, int y, int x0, int x1, const Paint& paint, int rop2) {
  if (x1 <= x0) return;
  if (!paint.patterned) {
    uint32_t c = paint.color;
    uint32_t* p = row + x0;
    int n = x1 - x0;
    switch (rop2) {
      // The colour is stored as it is, so a solid paint must already have a clear top byte.
      case R2_COPYPEN: FillPixels(p, n, c); return;
      case R2_BLACK: FillPixels(p, n, 0); return;
      case R2_WHITE: FillPixels(p, n, 0xFFFFFF); return;
      case R2_NOTCOPYPEN: FillPixels(p, n, ~c & 0xFFFFFF); return;
      case R2_NOP: return;
      case R2_NOT: PaintSolid(p, n, [](uint32_t d) { return ~d; }); return;
      case R2_XORPEN: PaintSolid(p, n, [c](uint32_t d) { return d ^ c; }); return;
      case R2_NOTXORPEN: PaintSolid(p, n, [c](uint32_t d) { return ~(d ^ c); }); return;
      default: PaintSolid(p, n, [rop2, c](uint32_t d) { return ApplyRop2(rop2, d, c); }); return;
    }
  }
  // The remainder of a negative number is negative in C++, hence the second step: y = 2 with
  // origin 5 gives -3, then 5, a valid tile row.
  int ty = ((y - paint.originY) % 8 + 8) % 8;
  const uint32_t* tileRow = paint.tile + ty * 8;
  unsigned rowMask = static_cast<unsigned>(paint.mask >> (ty * 8)) & 0xFF;
  int tx = ((x0 - paint.originX) % 8 + 8) % 8;
  for (int x = x0; x < x1; ++x, tx = (tx + 1) & 7) {
    // A masked-off pixel is skipped whatever the mode, even R2_BLACK or R2_WHITE.
    if (!(rowMask & (1u << tx))) continue;
    row[x] = rop2 == R2_COPYPEN ? tileRow[tx] : ApplyRop2(rop2, row[x], tileRow[tx]);
  }
}

// Bottoms are exclusive: with bands 0 to 10 and 10 to 20, row 10 skips the first and finds the
// second. A row between bands gives an empty range.
RowClip::RowClip(const Region& region, int y) {
  // Bands are sorted and do not overlap, so their bottoms are sorted too.
  first_ = std::partition_point(region.begin(), region.end(), [y](const win::RECT& r) { return r.bottom <= y; });
  last_ = first_;
  while (last_ != region.end() && last_->top <= y) ++last_;
}

void SpanPainter::Span(int y, int x0, int x1, const Paint& paint, int rop2) {
  if (x1 <= x0) return;
  uint32_t* row = nullptr;
  for (const win::RECT& r : RowClip(clip_, y)) {
    int a = std::max<int>(x0, r.left), b = std::min<int>(x1, r.right);
    if (a >= b) continue;
    // The row is fetched only once something is visible, so a y outside the clip never reaches the
    // surface.
    if (!row) row = surface_.Row(y);
    PaintRun(row, y, a, b, paint, rop2);
  }
}

void SpanPainter::Rect(const win::RECT& rect, const Paint& paint, int rop2) {
  for (const win::RECT& c : clip_) {
    // Clip rectangles are sorted by top, so none after this one can reach rect.
    if (c.top >= rect.bottom) break;
    win::RECT r = IntersectRects(c, rect);
    if (r.IsEmpty()) continue;
    for (int y = r.top; y < r.bottom; ++y) PaintRun(surface_.Row(y), y, r.left, r.right, paint, rop2);
  }
}

}  // namespace brevan::gdi
