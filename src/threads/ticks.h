#pragma once
// Millisecond tick count for time slices. Every switch reads it, so it is
// kept in one word and a read is a single load; reading a clock at every
// switch would cost as much as the switch itself. A timer signal, taken on
// the program's own OS thread, brings the word up to date. The timer runs
// only while background threads exist; with the application thread alone
// nothing is scheduled and the process stays quiet.
#include <atomic>
#include <cstdint>

namespace brevan {

// Resolution of the tick count.
constexpr int TickClockPeriodMs = 2;

// Hidden, so that a switch reaches it directly rather than through the GOT.
extern std::atomic<int32_t> TickCount __attribute__((visibility("hidden")));
inline int32_t GetTickCount() { return TickCount.load(std::memory_order_relaxed); }

void StartTickClock();
void StopTickClock();
// Free when nothing changes, so that the scheduler may call it whenever the
// thread list changes.
void SetTickClockNeeded(bool needed);

}  // namespace brevan
