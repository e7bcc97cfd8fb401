/*
 * Finds memory for a thread's stack and sets its two ends, either in a block of its own or in one
 * arena shared by the carved and fixed stacks. No free list is kept: the gaps are worked out anew
 * from the listed threads at each search. An arena stack therefore counts as taken only while its
 * thread is listed with StackTop set, and clearing StackTop is enough to free it.
 */
#include "threads/threadstacks.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>

#include "threads/fiberasan.h"
#include "threads/scheduler.h"
#include "threads/thread.h"

namespace brevan {

namespace {

char* TaskStackSegment() {
  // Mapped once and kept for the life of the process, as the task's own
  // stack segment is.
  static char* const segment = [] {
    // TaskStackBottom is the offset of the last two-byte word, hence 640254 + 2 = 640256 bytes.
    void* m = mmap(nullptr, TaskStackBottom + 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    if (m == MAP_FAILED) {
      std::fputs("Cannot reserve memory for the task stack\n", stderr);
      std::abort();
    }
    return static_cast<char*>(m);
  }();
  return segment;
}

// The first gap, in list order, that holds the whole range loses it.
void RemoveRange(std::vector<StackGap>& gaps, uint32_t low, uint32_t high) {
  for (size_t i = 0; i < gaps.size(); ++i) {
    StackGap& gap = gaps[i];
    if (gap.Low > low || gap.High < high) continue;
    if (gap.Low == low && gap.High == high) {
      gaps.erase(gaps.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (gap.Low == low) {
      gap.Low = high + 2;
    } else if (gap.High == high) {
      gap.High = low - 2;
    } else {
      // Bounds are word offsets, so neighbours lie 2 apart: taking 500..598 out of 256..1000
      // leaves 600..1000 in place and appends 256..498. The push comes last because it may move
      // the vector's storage and leave gap dangling.
      const StackGap below{gap.Low, low - 2};
      gap.Low = high + 2;
      gaps.push_back(below);
    }
    return;
  }
}

bool InTaskStack(StackKind kind) { return kind == CarvedStack || kind == FixedStack; }

}  // namespace

char* TaskStackAddress(uint32_t offset) { return TaskStackSegment() + offset; }

uint32_t TaskStackOffset(const char* address) { return static_cast<uint32_t>(address - TaskStackSegment()); }

std::vector<StackGap> TaskStackGaps() {
  std::vector<StackGap> gaps{{TaskStackTop, TaskStackBottom}};
  for (int i = 0; i < ThreadCount(); ++i) {
    const TThread* thread = ThreadAtIndex(i);
    if (!InTaskStack(StackKindOf(thread->StackPosition)) || !thread->StackTop) continue;
    RemoveRange(gaps, TaskStackOffset(thread->StackTop), TaskStackOffset(thread->StackBottom));
  }
  return gaps;
}

char* FindStackGap(uint32_t size) {
  const StackGap* best = nullptr;
  const std::vector<StackGap> gaps = TaskStackGaps();
  for (const StackGap& gap : gaps)
    if (gap.Length() >= size && (!best || gap.Length() < best->Length())) best = &gap;
  return best ? TaskStackAddress(best->High) : nullptr;
}

void SetRootStackTop(uint32_t offset) {
  if (offset < TaskStackTop || offset > TaskStackBottom)
    throw EThreadStackError("RootStackTop set out of range");
  ApplicationThread->StackTop = TaskStackAddress(offset);
  // Without the ID at the new top, MaybeBroken would send each later Yield of this thread through
  // PlanUnusualYield.
  WriteGuardWord(ApplicationThread->StackTop, static_cast<uint16_t>(ApplicationThread->ThreadID));
}

uint32_t RootStackBottom() { return TaskStackBottom; }

bool AllocateThreadStack(TThread& thread) {
  const uint32_t size = thread.StackSize;
  // A stack of no bytes would run on whatever lies next to it.
  if (size == 0) return false;
  char* high = nullptr;
  switch (StackKindOf(thread.StackPosition)) {
    case GlobalBlockStack:
      if (!thread.StackHandle.Allocate(size)) return false;
      thread.StackTop = thread.StackHandle.Low();
      thread.StackBottom = thread.StackTop + size - 2;
      break;
    case CarvedStack:
      high = FindStackGap(size);
      if (!high) return false;
      break;
    case FixedStack:
      high = TaskStackAddress(thread.StackPosition);
      break;
    default:
      return false;
  }
  if (high) {
    thread.StackBottom = high;
    // Both end words belong to the stack: 1000 bytes with the high word at offset 5000 start at
    // 4002 and end with byte 5001.
    thread.StackTop = high - size + 2;
    fiberasan::ForgetStackFrames(thread.StackTop, size);
  }
  return true;
}

void ReleaseThreadStack(TThread& thread) {
  thread.StackHandle.Release();
  thread.StackTop = nullptr;
  thread.StackBottom = nullptr;
}

void* FirstStackPointer(const TThread& thread) {
  // Rounding down to 16 keeps pushes below the guard word: a StackBottom ending in 0x1ffe gives
  // 0x1ff0.
  return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(thread.StackBottom) & ~uintptr_t{15});
}

}  // namespace brevan
