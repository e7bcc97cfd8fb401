#include <gtest/gtest.h>

#include <random>

#include "platform/gdi/region.h"

namespace brevan::gdi {
namespace {

using win::POINT;
using win::RECT;

// Banded: sorted by top then left, no overlaps, bands share top and bottom,
// neighbours in a band do not touch, and equal neighbouring bands are merged.
void ExpectBanded(const Region& r) {
  for (size_t i = 0; i < r.Count(); ++i) {
    ASSERT_FALSE(r[i].IsEmpty());
    if (i == 0) continue;
    const RECT &a = r[i - 1], &b = r[i];
    if (a.top == b.top) {
      EXPECT_EQ(a.bottom, b.bottom);
      EXPECT_LT(a.right, b.left);
    } else {
      EXPECT_GE(b.top, a.bottom);
    }
  }
}

bool Inside(const std::vector<RECT>& rects, POINT p) {
  for (const RECT& r : rects)
    if (r.Contains(p)) return true;
  return false;
}

TEST(Regions, OperationsAgreeWithPixelSets) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coord(0, 20);
  for (int round = 0; round < 200; ++round) {
    std::vector<RECT> a, b;
    Region ra, rb;
    for (int i = 0; i < 3; ++i) {
      RECT r{coord(random), coord(random), coord(random), coord(random)};
      if (r.IsEmpty()) continue;
      a.push_back(r);
      ra.Union(r);
      RECT s{coord(random), coord(random), coord(random), coord(random)};
      if (s.IsEmpty()) continue;
      b.push_back(s);
      rb.Union(s);
    }
    Region u = ra, n = ra, d = ra, x = ra;
    u.Union(rb);
    n.Intersect(rb);
    d.Subtract(rb);
    x.Xor(rb);
    for (const Region* r : {&ra, &rb, &u, &n, &d, &x}) ExpectBanded(*r);
    for (int y = -1; y <= 21; ++y)
      for (int px = -1; px <= 21; ++px) {
        POINT p{px, y};
        bool inA = Inside(a, p), inB = Inside(b, p);
        ASSERT_EQ(u.Contains(p), inA || inB);
        ASSERT_EQ(n.Contains(p), inA && inB);
        ASSERT_EQ(d.Contains(p), inA && !inB);
        ASSERT_EQ(x.Contains(p), inA != inB);
      }
  }
}

// Long runs of operations on regions of many rectangles, each one checked
// against a pixel set and against the one banded form that set has, so an
// operation that only sweeps part of a region leaves it exactly as a full
// recombination would.
TEST(Regions, LongRunsKeepThePixelsAndTheOneBandedForm) {
  constexpr int kSize = 24;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coord(0, kSize), kind(0, 4);
  for (int run = 0; run < 20; ++run) {
    bool pixels[kSize][kSize] = {};
    Region region;
    for (int step = 0; step < 60; ++step) {
      RECT r{coord(random), coord(random), coord(random), coord(random)};
      if (r.left > r.right) std::swap(r.left, r.right);
      if (r.top > r.bottom) std::swap(r.top, r.bottom);
      const int op = kind(random);
      if (op <= 1) region.Union(r);
      else if (op == 2) region.Subtract(r);
      else if (op == 3) region.Xor(Region(r));
      else region.Intersect(RECT{r.left, r.top, r.right + kSize / 2, r.bottom + kSize / 2});
      const RECT clip{r.left, r.top, r.right + kSize / 2, r.bottom + kSize / 2};
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          const bool in = r.Contains(POINT{x, y});
          bool& p = pixels[y][x];
          p = op <= 1 ? (p || in) : op == 2 ? (p && !in) : op == 3 ? (p != in) : (p && clip.Contains(POINT{x, y}));
        }
      Region expected;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize;) {
          if (!pixels[y][x]) { ++x; continue; }
          int end = x;
          while (end < kSize && pixels[y][end]) ++end;
          expected.Union(RECT{x, y, end, y + 1});
          x = end;
        }
      ASSERT_TRUE(region == expected) << "run " << run << " step " << step;
      ExpectBanded(region);
    }
  }
}

TEST(Regions, HolesBoundsOffsetAndEquality) {
  Region r(RECT{0, 0, 10, 10});
  r.Subtract(RECT{3, 3, 6, 6});
  EXPECT_EQ(r.Count(), 4u);  // top band, two sides, bottom band
  EXPECT_FALSE(r.Contains({4, 4}));
  EXPECT_TRUE(r.Overlaps(RECT{2, 2, 4, 4}));
  EXPECT_FALSE(r.Overlaps(RECT{3, 3, 6, 6}));
  EXPECT_EQ(r.Bounds(), (RECT{0, 0, 10, 10}));
  r.Offset(5, -2);
  EXPECT_EQ(r.Bounds(), (RECT{5, -2, 15, 8}));
  r.Union(RECT{8, 1, 11, 4});
  EXPECT_EQ(r, Region(RECT{5, -2, 15, 8}));
  r.Intersect(RECT{20, 20, 30, 30});
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(Region(RECT{4, 4, 2, 8}).Count(), 0u);
  // Many rectangles outgrow the inline buffer and survive copies and moves.
  Region comb;
  for (int i = 0; i < 20; ++i) comb.Union(RECT{i * 3, 0, i * 3 + 1, 5});
  Region copy = comb, moved = std::move(copy);
  EXPECT_EQ(moved.Count(), 20u);
  EXPECT_EQ(moved, comb);
}

}  // namespace
}  // namespace brevan::gdi
