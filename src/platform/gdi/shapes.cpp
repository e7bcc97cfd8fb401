/*
 * Turns lines, squares, polygons and rounded rectangles into pixels or half-open spans, leaving
 * the painting to the caller. FillPolygonSpans and AddSquare gather spans through Add, and Merged
 * then sorts and joins them in place. TraceLine hands its pixels to a callback instead, and
 * RoundRectRow works out one row from its arguments alone. Add every span before the first call of
 * Merged, which does its work once and afterwards returns the list as it stands.
 */
#include "platform/gdi/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace brevan::gdi {

void SpanSet::AddSquare(int x, int y, int size, int top, int bottom) {
  int x0 = x - size / 2, y0 = y - size / 2;
  // Only rows are clipped here; columns are left to the painter. With x = 10, size 3 covers
  // columns 9 to 11 and size 4 covers 8 to 11, so an even size leans to the left.
  for (int row = std::max(y0, top); row < std::min(y0 + size, bottom); ++row) Add(row, x0, x0 + size);
}

const std::vector<SpanRun>& SpanSet::Merged() {
  if (merged_) return runs_;
  std::sort(runs_.begin(), runs_.end(),
            [](const SpanRun& a, const SpanRun& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  size_t out = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    // The sort puts a run that can join right after its partner. Touching runs join too: [2, 5)
    // and [5, 8) give [2, 8). The max keeps the longer end when a run lies inside the one before,
    // as [3, 4) in [2, 9).
    if (out > 0 && runs_[out - 1].y == runs_[i].y && runs_[i].x0 <= runs_[out - 1].x1)
      runs_[out - 1].x1 = std::max(runs_[out - 1].x1, runs_[i].x1);
    else
      runs_[out++] = runs_[i];
  }
  runs_.resize(out);
  merged_ = true;
  return runs_;
}

long LineLength(win::POINT a, win::POINT b) {
  return std::max(std::labs(static_cast<long>(b.x) - a.x), std::labs(static_cast<long>(b.y) - a.y));
}

namespace {

// The steps i of [0, n) whose coordinate start + step * i lies in [low, high).
std::pair<long, long> StepsWithin(long start, int step, long n, long low, long high) {
  // Going down from 10 with limits [3, 8), first is 3 (coordinate 7) and last is 8 (step 7 is
  // coordinate 3). When nothing is visible first >= last, and the callers' loops do not run.
  long first = step > 0 ? low - start : start - high + 1;
  long last = step > 0 ? high - start : start - low + 1;
  return {std::max(first, 0L), std::min(last, n)};
}

}  // namespace

void TraceLine(win::POINT a, win::POINT b, const win::RECT& limits,
               const std::function<void(int x, int y, long i)>& plot) {
  long dx = static_cast<long>(b.x) - a.x, dy = static_cast<long>(b.y) - a.y;
  long adx = std::labs(dx), ady = std::labs(dy);
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  // The minor coordinate is the exact one rounded, halves away from the start.
  if (adx >= ady) {
    // If a equals b, adx is 0 and the range is empty, so the division by 2 * adx below is never
    // reached.
    auto [first, last] = StepsWithin(a.x, sx, adx, limits.left, limits.right);
    for (long i = first; i < last; ++i) {
      long minor = (2 * i * ady + adx) / (2 * adx);
      plot(static_cast<int>(a.x + sx * i), static_cast<int>(a.y + sy * minor), i);
    }
  } else {
    auto [first, last] = StepsWithin(a.y, sy, ady, limits.top, limits.bottom);
    for (long i = first; i < last; ++i) {
      long minor = (2 * i * adx + ady) / (2 * ady);
      plot(static_cast<int>(a.x + sx * minor), static_cast<int>(a.y + sy * i), i);
    }
  }
}

void FillPolygonSpans(const win::POINT* points, int count, const win::RECT& limits, SpanSet& out) {
  if (count < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<int>(top, points[i].y);
    bottom = std::max<int>(bottom, points[i].y);
  }
  top = std::max<int>(top, limits.top);
  bottom = std::min<int>(bottom, limits.bottom);
  std::vector<double> crossings;
  for (int y = top; y < bottom; ++y) {
    // Rows are sampled on their own line, as lines place their pixels, so the
    // fill never reaches past an outline drawn along the same edges.
    double cy = y;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const win::POINT& p = points[i];
      const win::POINT& q = points[(i + 1) % count];
      if (p.y == q.y) continue;
      double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
      // An edge owns its upper end but not its lower one, so a vertex where the outline carries on
      // downwards counts once and the crossings of a row pair up.
      if (cy < y0 || cy >= y1) continue;
      crossings.push_back(p.x + (cy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Crossings 2.5 and 6.2 give the span [3, 6). Clamping while still in double keeps the
      // conversion to int in range, and a span wholly outside the limits becomes empty, which Add
      // drops.
      double left = std::clamp(std::floor(crossings[i] + 0.5), static_cast<double>(limits.left), static_cast<double>(limits.right));
      double right = std::clamp(std::floor(crossings[i + 1] + 0.5), static_cast<double>(limits.left), static_cast<double>(limits.right));
      out.Add(y, static_cast<int>(left), static_cast<int>(right));
    }
  }
}

RowSpan RoundRectRow(const win::RECT& box, int ellipseWidth, int ellipseHeight, int j) {
  int w = box.Width(), h = box.Height();
  double ew = std::clamp(ellipseWidth, 0, w), eh = std::clamp(ellipseHeight, 0, h);
  // Rows mirror each other from top and bottom, so one formula serves both. For a 10 x 10 box with
  // a 10 x 10 ellipse, row 0 has dy = -0.9 and half = 2.18, giving an indent of 3 and a span of 4
  // pixels. The box must not have a negative width or height, as std::clamp needs ordered bounds.
  int fromEdge = std::min(j, h - 1 - j);
  int indent = 0;
  if (ew >= 2 && eh >= 2 && fromEdge + 0.5 < eh / 2) {
    // Pixel centres inside the corner ellipse of radii ew/2 and eh/2.
    double dy = (fromEdge + 0.5 - eh / 2) / (eh / 2);
    double half = ew / 2 * std::sqrt(std::max(0.0, 1 - dy * dy));
    indent = static_cast<int>(std::ceil(ew / 2 - half - 0.5));
  }
  return {box.left + indent, box.right - indent};
}

}  // namespace brevan::gdi
