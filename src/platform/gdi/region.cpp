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
  for (size_t i = 0; i < count_; ++i) {
    RECT r = IntersectRects(rects_[i], rect);
    if (!r.IsEmpty()) rects_[kept++] = r;
  }
  count_ = kept;
  // Bands cut at the same rows may now match their neighbours.
  if (kept > 1) Combine(Region(), Op::Union);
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

namespace {

struct Interval {
  LONG left, right;
  friend bool operator==(const Interval&, const Interval&) = default;
};

// The x-intervals of a banded region that cover the band starting at y,
// merged where they touch.
void IntervalsAt(const Region& region, LONG y, std::vector<Interval>& out) {
  out.clear();
  for (const RECT& r : region) {
    if (r.top > y) break;
    if (r.bottom > y) out.push_back({r.left, r.right});
  }
  std::sort(out.begin(), out.end(), [](const Interval& a, const Interval& b) { return a.left < b.left; });
}

}  // namespace

void Region::Combine(const Region& other, Op op) {
  std::vector<LONG> edges;
  edges.reserve((count_ + other.count_) * 2);
  for (const RECT& r : *this) edges.insert(edges.end(), {r.top, r.bottom});
  for (const RECT& r : other) edges.insert(edges.end(), {r.top, r.bottom});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  Region result;
  std::vector<Interval> a, b, band, previous;
  std::vector<std::pair<LONG, int>> points;  // x, +-1 for a (bit 0) and b (bit 1)
  size_t previousStart = 0;
  LONG previousBottom = 0;
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    LONG top = edges[e], bottom = edges[e + 1];
    IntervalsAt(*this, top, a);
    IntervalsAt(other, top, b);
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
    if (band.empty()) continue;
    if (band == previous && previousBottom == top && result.count_ > 0) {
      for (size_t i = previousStart; i < result.count_; ++i) result.rects_[i].bottom = bottom;
    } else {
      previousStart = result.count_;
      for (const Interval& i : band) result.Push({i.left, top, i.right, bottom});
      previous = band;
    }
    previousBottom = bottom;
  }
  *this = std::move(result);
}

}  // namespace brevan::gdi
