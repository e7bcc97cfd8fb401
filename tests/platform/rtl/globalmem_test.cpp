/*
 * Checks memory blocks that are reached through handles: lock counting, resizing, and the refusal
 * of handles that are no longer valid. An address comes only from GlobalLock, and a locked block
 * must stay where it is, which decides what GlobalReAlloc may do.
 */
#include "platform/rtl/globalmem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brevan::win {
namespace {

TEST(GlobalMemory, MoveableBlocksCountLocks) {
  const HGLOBAL h = GlobalAlloc(GHND, 100);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(GlobalSize(h), 100u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(GlobalLock(h), p);
  // The low byte of the flags is the lock count, here 2. The first unlock leaves 1 and returns
  // TRUE, the second reaches 0 and returns FALSE, and a further one stays at FALSE.
  EXPECT_EQ(GlobalFlags(h) & 0xFF, 2u);
  EXPECT_EQ(GlobalUnlock(h), TRUE);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GlobalFree(h), 0u);
}

TEST(GlobalMemory, ReAllocKeepsContentsAndZeroFillsGrowth) {
  const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  auto* locked = static_cast<char*>(GlobalLock(h));
  std::memcpy(locked, "abcd", 4);
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_ZEROINIT), 0u);  // locked blocks cannot grow
  // ...and shrink where they are, so the locked pointer stays good.
  ASSERT_EQ(GlobalReAlloc(h, 3, 0), h);
  EXPECT_EQ(GlobalSize(h), 3u);
  EXPECT_EQ(std::memcmp(locked, "abc", 3), 0);
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  // The block may have moved while it grew unlocked, so its address is fetched again.
  const auto* p = static_cast<const char*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "abc\0\0\0", 6), 0);
  EXPECT_EQ(GlobalSize(h), 64u);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, StaleAndBadHandlesAreRefused) {
  const HGLOBAL h = GlobalAlloc(GMEM_FIXED, 8);
  ASSERT_EQ(GlobalFree(h), 0u);
  const HGLOBAL reused = GlobalAlloc(GMEM_FIXED, 8);
  EXPECT_NE(reused, h);  // same slot, new generation
  for (HGLOBAL bad : {h, HGLOBAL{0}, HGLOBAL{0xFFFFFFFF}}) {
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GlobalSize(bad), 0u);
    // GlobalFree returns 0 for success and the handle itself for failure, so for handle 0 the two
    // look the same.
    EXPECT_EQ(GlobalFree(bad), bad);
    EXPECT_EQ(GlobalReAlloc(bad, 16, 0), 0u);
  }
  EXPECT_NE(GlobalLock(reused), nullptr);  // fixed blocks lock without counting
  EXPECT_EQ(GlobalFlags(reused) & 0xFF, 0u);
  GlobalFree(reused);
}

}  // namespace
}  // namespace brevan::win
