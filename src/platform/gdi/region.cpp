#include "platform/gdi/region.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace brevan::gdi {

using win::POINT;
using win::LONG;
using win::RECT;

RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? RECT{} : r;
}

RECT UnionRects(const RECT& a, const RECT& b) {
  if (a.IsEmpty()) return b.IsEmpty() ? RECT{} : b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Region::Region(const RECT& rect) {
  if (!rect.IsEmpty()) Push(rect);
}

Region::Region(const Region& other) { *this = other; }

Region& Region::operator=(const Region& other) {
  if (this == &other) return *this;
  count_ = 0;
  Reserve(other.count_);
  std::copy(other.begin(), other.end(), rects_);
  count_ = other.count_;
  return *this;
}

Region::Region(Region&& other) noexcept { *this = std::move(other); }

Region& Region::operator=(Region&& other) noexcept {
  if (this == &other) return *this;
  if (rects_ != inline_) delete[] rects_;
  if (other.rects_ == other.inline_) {
    std::copy(other.begin(), other.end(), inline_);
    rects_ = inline_;
    capacity_ = kInline;
  } else {
    rects_ = other.rects_;
    capacity_ = other.capacity_;
    other.rects_ = other.inline_;
    other.capacity_ = kInline;
  }
  count_ = other.count_;
  other.count_ = 0;
  return *this;
}

Region::~Region() {
  if (rects_ != inline_) delete[] rects_;
}

Region Region::FromRects(std::initializer_list<RECT> rects) {
  Region r;
  for (const RECT& rect : rects) r.Union(rect);
  return r;
}

void Region::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  size_t grown = std::max(capacity, capacity_ * 2);
  auto* rects = new RECT[grown];
  std::copy(begin(), end(), rects);
  if (rects_ != inline_) delete[] rects_;
  rects_ = rects;
  capacity_ = grown;
}

void Region::Push(const RECT& rect) {
  Reserve(count_ + 1);
  rects_[count_++] = rect;
}

Region& Region::Union(const Region& other) {
  // Nothing to add, or nothing to add to: there is nothing to recombine.
  if (other.IsEmpty()) return *this;
  if (IsEmpty()) return *this = other;
  Combine(other, Op::Union);
  return *this;
}
Region& Region::Intersect(const Region& other) {
  // Clips are mostly intersected with a window's visible rectangle.
  if (other.count_ == 1) return Intersect(other.rects_[0]);
  Combine(other, Op::Intersect);
  return *this;
}
Region& Region::Subtract(const Region& other) {
  // A window's siblings mostly lie apart from it and take nothing away.
  if (IsEmpty() || other.IsEmpty() || IntersectRects(Bounds(), other.Bounds()).IsEmpty()) return *this;
  Combine(other, Op::Subtract);
  return *this;
}
Region& Region::Xor(const Region& other) {
  Combine(other, Op::Xor);
  return *this;
}

Region& Region::Intersect(const RECT& rect) {
  // Clipping to a rectangle keeps the bands, so no recombination is needed.
  size_t kept = 0;
  bool changed = false;
  for (size_t i = 0; i < count_; ++i) {
    RECT r = IntersectRects(rects_[i], rect);
    changed = changed || !(r == rects_[i]);
    if (!r.IsEmpty()) rects_[kept++] = r;
  }
  count_ = kept;
  // Bands cut at the same rows may now match their neighbours.
  if (changed && kept > 1) Combine(Region(), Op::Union);
  return *this;
}

Region& Region::Offset(int dx, int dy) {
  for (size_t i = 0; i < count_; ++i) {
    rects_[i].left += dx;
    rects_[i].right += dx;
    rects_[i].top += dy;
    rects_[i].bottom += dy;
  }
  return *this;
}

bool Region::Contains(POINT p) const {
  for (const RECT& r : *this) {
    if (r.top > p.y) break;
    if (r.Contains(p)) return true;
  }
  return false;
}

bool Region::Overlaps(const RECT& rect) const {
  for (const RECT& r : *this)
    if (!IntersectRects(r, rect).IsEmpty()) return true;
  return false;
}

RECT Region::Bounds() const {
  if (count_ == 0) return {};
  RECT b = rects_[0];
  for (const RECT& r : *this) b = UnionRects(b, r);
  return b;
}

bool operator==(const Region& a, const Region& b) {
  return a.count_ == b.count_ && std::equal(a.begin(), a.end(), b.begin());
}

struct Region::Interval {
  LONG left, right;
  friend bool operator==(const Interval&, const Interval&) = default;
};

namespace {

using Interval = Region::Interval;

// The end of the band that starts at band.
const RECT* BandEnd(const RECT* band, const RECT* end) {
  const RECT* r = band;
  while (r != end && r->top == band->top) ++r;
  return r;
}

// Walks the bands of a run of a banded region from the top down: asked for
// rows in increasing order, it answers the band covering each, so a
// combination reads every rectangle once.
class BandCursor {
 public:
  BandCursor(const RECT* begin, const RECT* end) : it_(begin), end_(end) {}
  // The x-intervals covering row y, sorted by left.
  void IntervalsAt(LONG y, std::vector<Interval>& out) {
    out.clear();
    while (it_ != end_ && it_->bottom <= y) it_ = BandEnd(it_, end_);
    if (it_ == end_ || it_->top > y) return;
    for (const RECT *r = it_, *bandEnd = BandEnd(it_, end_); r != bandEnd; ++r) out.push_back({r->left, r->right});
  }

 private:
  const RECT* it_;
  const RECT* end_;
};

}  // namespace

void Region::PushBand(LONG top, LONG bottom, const Interval* intervals, size_t count) {
  if (count == 0) return;
  // A band that continues the last one with the same intervals lengthens it.
  if (count_ > 0 && rects_[count_ - 1].bottom == top) {
    const LONG lastTop = rects_[count_ - 1].top;
    size_t lastStart = count_;
    while (lastStart > 0 && rects_[lastStart - 1].top == lastTop) --lastStart;
    bool same = count_ - lastStart == count;
    for (size_t i = 0; same && i < count; ++i)
      same = rects_[lastStart + i].left == intervals[i].left && rects_[lastStart + i].right == intervals[i].right;
    if (same) {
      for (size_t i = lastStart; i < count_; ++i) rects_[i].bottom = bottom;
      return;
    }
  }
  for (size_t i = 0; i < count; ++i) Push({intervals[i].left, top, intervals[i].right, bottom});
}

void Region::Sweep(const RECT* begin, const RECT* end, const Region& other, Op op) {
  std::vector<LONG> edges;
  edges.reserve((static_cast<size_t>(end - begin) + other.count_) * 2);
  for (const RECT* r = begin; r != end; ++r) edges.insert(edges.end(), {r->top, r->bottom});
  for (const RECT& r : other) edges.insert(edges.end(), {r.top, r.bottom});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<Interval> a, b, band;
  std::vector<std::pair<LONG, int>> points;  // x, +-1 for a (bit 0) and b (bit 1)
  BandCursor bandsA(begin, end), bandsB(other.begin(), other.end());
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    LONG top = edges[e], bottom = edges[e + 1];
    bandsA.IntervalsAt(top, a);
    bandsB.IntervalsAt(top, b);
    points.clear();
    for (const Interval& i : a) points.insert(points.end(), {{i.left, 1}, {i.right, -1}});
    for (const Interval& i : b) points.insert(points.end(), {{i.left, 2}, {i.right, -2}});
    std::sort(points.begin(), points.end());
    band.clear();
    int depthA = 0, depthB = 0;
    bool inside = false;
    LONG start = 0;
    for (size_t p = 0; p < points.size();) {
      LONG x = points[p].first;
      for (; p < points.size() && points[p].first == x; ++p) {
        int d = points[p].second;
        if (d == 1 || d == -1) depthA += d;
        else depthB += d / 2;
      }
      bool inA = depthA > 0, inB = depthB > 0;
      bool now = op == Op::Union       ? (inA || inB)
                 : op == Op::Intersect ? (inA && inB)
                 : op == Op::Subtract  ? (inA && !inB)
                                       : (inA != inB);
      if (now && !inside) start = x;
      if (!now && inside) band.push_back({start, x});
      inside = now;
    }
    PushBand(top, bottom, band.data(), band.size());
  }
}

void Region::Combine(const Region& other, Op op) {
  Region result;
  if (other.IsEmpty() || op == Op::Intersect) {
    result.Sweep(begin(), end(), other, op);
    *this = std::move(result);
    return;
  }
  // A union, subtraction or xor leaves the bands wholly above or below the
  // other region as they are: only the rows between are swept, so adding one
  // rectangle to a region of many costs a copy, not a recombination.
  const LONG top = other.rects_[0].top, bottom = other.rects_[other.count_ - 1].bottom;
  const RECT* above = std::partition_point(begin(), end(), [&](const RECT& r) { return r.bottom <= top; });
  const RECT* below = std::partition_point(above, end(), [&](const RECT& r) { return r.top < bottom; });
  result.Reserve(count_ + other.count_);
  for (const RECT* r = begin(); r != above; ++r) result.Push(*r);
  result.Sweep(above, below, other, op);
  if (below != end()) {
    // The first band below may continue the last one swept.
    std::vector<Interval> first;
    const RECT* firstEnd = BandEnd(below, end());
    for (const RECT* r = below; r != firstEnd; ++r) first.push_back({r->left, r->right});
    result.PushBand(below->top, below->bottom, first.data(), first.size());
    for (const RECT* r = firstEnd; r != end(); ++r) result.Push(*r);
  }
  *this = std::move(result);
}

}  // namespace brevan::gdi
