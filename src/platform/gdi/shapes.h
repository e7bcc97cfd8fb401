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
  void AddSquare(int x, int y, int size);
  // Sorted by row then column, overlaps merged.
  const std::vector<SpanRun>& Merged();
  bool Empty() const { return runs_.empty(); }

 private:
  std::vector<SpanRun> runs_;
  bool merged_ = false;
};

// Calls plot for every pixel of the line from a to b, b itself excluded.
void TraceLine(win::POINT a, win::POINT b, const std::function<void(int x, int y)>& plot);

// The alternate-rule interior of a closed polygon, right and bottom edges left out.
void FillPolygonSpans(const win::POINT* points, int count, SpanSet& out);

// Row spans of a rectangle [left, right) x [top, bottom) whose corners are
// quarter ellipses of ellipseWidth x ellipseHeight: spans[j] covers row top + j.
struct RowSpan {
  int x0, x1;  // x0 <= x < x1
};
std::vector<RowSpan> RoundRectRows(const win::RECT& box, int ellipseWidth, int ellipseHeight);

}  // namespace brevan::gdi
