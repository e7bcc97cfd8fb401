#pragma once
// Millisecond tick count for time slices. Every switch reads it twice over,
// so a clock thread keeps it in one word and a read is a single load; the
// clock runs while the threading library is up.
#include <atomic>
#include <cstdint>

namespace brevan {

// Resolution: TickClockPeriodMs.
constexpr int TickClockPeriodMs = 2;

extern std::atomic<int32_t> TickCount;
inline int32_t GetTickCount() { return TickCount.load(std::memory_order_relaxed); }

void StartTickClock();
void StopTickClock();

}  // namespace brevan
