#pragma once
// Clip and update regions: y-x banded lists of non-overlapping rectangles
// (sorted by top, then left; rectangles of one band share top and bottom).
#include <cstddef>
#include <initializer_list>

#include "platform/rtl/wintypes.h"

namespace brevan::gdi {

class Region {
 public:
  struct Interval;

  Region() = default;
  explicit Region(const win::RECT& rect);
  Region(const Region& other);
  Region& operator=(const Region& other);
  Region(Region&& other) noexcept;
  Region& operator=(Region&& other) noexcept;
  ~Region();

  static Region FromRects(std::initializer_list<win::RECT> rects);

  Region& Union(const Region& other);
  Region& Intersect(const Region& other);
  Region& Subtract(const Region& other);
  Region& Xor(const Region& other);
  Region& Union(const win::RECT& rect) { return Union(Region(rect)); }
  Region& Intersect(const win::RECT& rect);
  Region& Subtract(const win::RECT& rect) { return Subtract(Region(rect)); }
  Region& Offset(int dx, int dy);
  void Clear() { count_ = 0; }

  bool IsEmpty() const { return count_ == 0; }
  bool Contains(win::POINT p) const;
  // True when some part of rect lies inside.
  bool Overlaps(const win::RECT& rect) const;
  win::RECT Bounds() const;
  size_t Count() const { return count_; }
  const win::RECT* begin() const { return rects_; }
  const win::RECT* end() const { return rects_ + count_; }
  const win::RECT& operator[](size_t i) const { return rects_[i]; }

  friend bool operator==(const Region& a, const Region& b);

 private:
  enum class Op { Union, Intersect, Subtract, Xor };
  void Combine(const Region& other, Op op);
  // Appends the op's bands over a run of this region's bands and the other region.
  void Sweep(const win::RECT* begin, const win::RECT* end, const Region& other, Op op);
  // Appends a band of sorted x-intervals, lengthening the last band instead
  // when it ends at top with the same intervals.
  void PushBand(win::LONG top, win::LONG bottom, const Interval* intervals, size_t count);
  void Reserve(size_t capacity);
  void Push(const win::RECT& rect);

  static constexpr size_t kInline = 4;
  win::RECT inline_[kInline];
  win::RECT* rects_ = inline_;
  size_t count_ = 0;
  size_t capacity_ = kInline;
};

win::RECT IntersectRects(const win::RECT& a, const win::RECT& b);
win::RECT UnionRects(const win::RECT& a, const win::RECT& b);

}  // namespace brevan::gdi
