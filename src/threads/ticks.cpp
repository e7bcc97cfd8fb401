#include "threads/ticks.h"

#include <pthread.h>

#include <ctime>

namespace brevan {

std::atomic<int32_t> TickCount{0};

namespace {

std::atomic<bool> StopRequested{false};
pthread_t Clock;
bool ClockRunning = false;

int32_t ReadMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int32_t>(static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000));
}

void* RunClock(void*) {
  const timespec period{0, TickClockPeriodMs * 1000000L};
  while (!StopRequested.load(std::memory_order_relaxed)) {
    nanosleep(&period, nullptr);
    TickCount.store(ReadMilliseconds(), std::memory_order_relaxed);
  }
  return nullptr;
}

// A forked child has no clock thread; its ticks stand still.
void ForgetClockInChild() { ClockRunning = false; }

}  // namespace

void StartTickClock() {
  static const bool forkHandled = pthread_atfork(nullptr, nullptr, ForgetClockInChild) == 0;
  (void)forkHandled;
  TickCount.store(ReadMilliseconds(), std::memory_order_relaxed);
  if (ClockRunning) return;
  StopRequested.store(false);
  ClockRunning = pthread_create(&Clock, nullptr, RunClock, nullptr) == 0;
}

void StopTickClock() {
  if (!ClockRunning) return;
  StopRequested.store(true);
  pthread_join(Clock, nullptr);
  ClockRunning = false;
}

}  // namespace brevan
