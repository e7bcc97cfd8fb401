#pragma once
// Rasterising shapes into spans: lines without their end point, polygons by
// the alternate rule, and rounded rectangles (ellipses are
// the fully rounded ones) as one span per row.
#include <functional>
#include <vector>

#include "platform/rtl/wintypes.h"

namespace brevan::gdi {

struct SpanRun {
  int y, x0, x1;  // x0 <= x < x1
};

// Spans that may overlap, merged row by row before painting, so that no
// pixel is painted twice by one shape (xor and not modes depend on it).
class SpanSet {
 public:
  void Add(int y, int x0, int x1) {
    if (x1 > x0) runs_.push_back({y, x0, x1});
  }
  // A size x size square centred on (x, y), its rows within [top, bottom) only.
  void AddSquare(int x, int y, int size, int top, int bottom);
  // Sorted by row then column, overlaps merged.
  const std::vector<SpanRun>& Merged();

 private:
  std::vector<SpanRun> runs_;
  bool merged_ = false;
};

// Calls plot(x, y, i) for the pixels i = 0, 1, ... of the line from a to b,
// b itself excluded, skipping those whose major coordinate lies outside
// limits (so a long line costs only what can be seen).
void TraceLine(win::POINT a, win::POINT b, const win::RECT& limits,
               const std::function<void(int x, int y, long i)>& plot);
// The number of pixels of that line.
long LineLength(win::POINT a, win::POINT b);

// The alternate-rule interior of a closed polygon, right and bottom edges
// left out, for the rows from limits.top to limits.bottom.
void FillPolygonSpans(const win::POINT* points, int count, const win::RECT& limits, SpanSet& out);

// The span of row j (0 = box.top) of a rectangle [left, right) x [top,
// bottom) whose corners are quarter ellipses of ellipseWidth x ellipseHeight.
struct RowSpan {
  int x0, x1;  // x0 <= x < x1
};
RowSpan RoundRectRow(const win::RECT& box, int ellipseWidth, int ellipseHeight, int j);

}  // namespace brevan::gdi
