#pragma once
// Millisecond tick count for time slices. Every switch reads it, so a clock
// thread keeps it in one word and a read is a single load. The clock ticks
// only while background threads exist; with the application thread alone
// nothing is scheduled and the process stays quiet.
#include <atomic>
#include <cstdint>

namespace brevan {

// Resolution of the tick count.
constexpr int TickClockPeriodMs = 2;

extern std::atomic<int32_t> TickCount;
inline int32_t GetTickCount() { return TickCount.load(std::memory_order_relaxed); }

void StartTickClock();
void StopTickClock();
// Cheap when nothing changes, and without a system call when the clock is
// no longer needed, so that a switch may call it.
void SetTickClockNeeded(bool needed);

}  // namespace brevan
