#pragma once
// Pixel writing: spans of one colour or of an 8 x 8 brush pattern, combined
// with the destination through a raster mode, inside a clip region. The
// shapes above hand over spans in surface coordinates and never clip.
#include <cstdint>

#include "platform/display/surface.h"
#include "platform/gdi/region.h"

namespace brevan::gdi {

// What a span is painted with.
struct Paint {
  bool patterned = false;
  uint32_t color = 0;              // solid paint: 0x00RRGGBB
  const uint32_t* tile = nullptr;  // patterned: 64 pixels, row by row
  uint64_t mask = ~uint64_t{0};    // patterned: tile pixels painted (bit y*8+x)
  int originX = 0, originY = 0;    // surface position of the tile's (0, 0)
};

// The sixteen R2_ modes on 24-bit pixels.
uint32_t ApplyRop2(int rop2, uint32_t dest, uint32_t pen);

// Unclipped writers, for callers that have clipped already.
void FillPixels(uint32_t* dest, int count, uint32_t pixel);
// Rows of different surfaces, or of one surface that do not overlap.
void CopyPixels(uint32_t* dest, const uint32_t* src, int count);
void PaintRun(uint32_t* row, int y, int x0, int x1, const Paint& paint, int rop2);

class SpanPainter {
 public:
  SpanPainter(Surface& surface, const Region& clip) : surface_(surface), clip_(clip) {}

  // Pixels x0 <= x < x1 of row y.
  void Span(int y, int x0, int x1, const Paint& paint, int rop2);
  void Pixel(int x, int y, const Paint& paint, int rop2) { Span(y, x, x + 1, paint, rop2); }
  void Rect(const win::RECT& rect, const Paint& paint, int rop2);

 private:
  Surface& surface_;
  const Region& clip_;
};

// The clip rectangles of a region that cover row y, one after another.
class RowClip {
 public:
  RowClip(const Region& region, int y);
  const win::RECT* begin() const { return first_; }
  const win::RECT* end() const { return last_; }

 private:
  const win::RECT* first_;
  const win::RECT* last_;
};

}  // namespace brevan::gdi
