#include "threads/ticks.h"

#include <pthread.h>

#include <condition_variable>
#include <ctime>
#include <mutex>

namespace brevan {

std::atomic<int32_t> TickCount{0};

namespace {

std::mutex ClockMutex;
std::condition_variable ClockWake;
bool StopRequested = false;  // guarded by ClockMutex
std::atomic<bool> ClockNeeded{false};
pthread_t Clock;
bool ClockRunning = false;

void StoreMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  TickCount.store(static_cast<int32_t>(static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000)),
                  std::memory_order_relaxed);
}

void* RunClock(void*) {
  const timespec period{0, TickClockPeriodMs * 1000000L};
  std::unique_lock<std::mutex> lock(ClockMutex);
  while (!StopRequested) {
    if (!ClockNeeded.load(std::memory_order_relaxed)) {
      ClockWake.wait(lock);
      continue;
    }
    lock.unlock();
    nanosleep(&period, nullptr);
    StoreMilliseconds();
    lock.lock();
  }
  return nullptr;
}

// The clock's lock is held across a fork, so that the child's copy is free;
// the child has no clock thread, and its ticks stand still.
void LockClockForFork() { ClockMutex.lock(); }
void UnlockClockInParent() { ClockMutex.unlock(); }
void UnlockClockInChild() {
  ClockMutex.unlock();
  ClockRunning = false;
}

}  // namespace

void StartTickClock() {
  static const bool forkHandled = pthread_atfork(LockClockForFork, UnlockClockInParent, UnlockClockInChild) == 0;
  (void)forkHandled;
  StoreMilliseconds();
  if (ClockRunning) return;
  {
    std::lock_guard<std::mutex> lock(ClockMutex);
    StopRequested = false;
  }
  ClockRunning = pthread_create(&Clock, nullptr, RunClock, nullptr) == 0;
}

void StopTickClock() {
  if (!ClockRunning) return;
  {
    std::lock_guard<std::mutex> lock(ClockMutex);
    StopRequested = true;
  }
  ClockWake.notify_one();
  pthread_join(Clock, nullptr);
  ClockRunning = false;
  ClockNeeded.store(false, std::memory_order_relaxed);
}

void SetTickClockNeeded(bool needed) {
  if (ClockNeeded.load(std::memory_order_relaxed) == needed) return;
  ClockNeeded.store(needed, std::memory_order_relaxed);
  if (!needed) return;
  // The clock has slept: the count is brought up to date before anyone reads it.
  StoreMilliseconds();
  { std::lock_guard<std::mutex> lock(ClockMutex); }
  ClockWake.notify_one();
}

}  // namespace brevan
