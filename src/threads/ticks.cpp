#include "threads/ticks.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace brevan {

std::atomic<int32_t> TickCount __attribute__((visibility("hidden"))){0};

namespace {

static_assert(std::atomic<int32_t>::is_always_lock_free, "the tick count is written from a signal handler");

// A real-time signal, directed at the program's thread alone, so that no
// other OS thread of the process is ever interrupted by it.
int TickSignal() { return SIGRTMIN + 7; }

bool ClockRunning = false;
bool ClockNeeded = false;
timer_t Timer;
struct sigaction PreviousAction;
// The handler runs on a stack of its own: a signal frame is larger than some
// thread stacks leave free, and must not spill onto a neighbouring stack.
void* OwnSignalStack = nullptr;
constexpr size_t SignalStackSize = 64 * 1024;

void StoreMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  TickCount.store(static_cast<int32_t>(static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000)),
                  std::memory_order_relaxed);
}

void OnTick(int) {
  const int savedErrno = errno;
  StoreMilliseconds();
  errno = savedErrno;
}

// An alternate signal stack already set up (by the program or a tool) is
// shared; otherwise the clock brings one.
void EnsureSignalStack() {
  stack_t current;
  if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
  void* memory = mmap(nullptr, SignalStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  stack_t own{};
  own.ss_sp = memory;
  own.ss_size = SignalStackSize;
  if (sigaltstack(&own, nullptr) != 0) {
    munmap(memory, SignalStackSize);
    return;
  }
  OwnSignalStack = memory;
}

void ReleaseSignalStack() {
  if (!OwnSignalStack) return;
  stack_t current;
  // Left in place when something else has replaced it meanwhile, or while in use.
  if (sigaltstack(nullptr, &current) != 0 || current.ss_sp != OwnSignalStack || (current.ss_flags & SS_ONSTACK))
    return;
  stack_t disabled{};
  disabled.ss_flags = SS_DISABLE;
  sigaltstack(&disabled, nullptr);
  munmap(OwnSignalStack, SignalStackSize);
  OwnSignalStack = nullptr;
}

void ArmTimer(bool armed) {
  const timespec period{0, armed ? TickClockPeriodMs * 1000000L : 0};
  const itimerspec setting{period, period};
  timer_settime(Timer, 0, &setting, nullptr);
}

}  // namespace

void StartTickClock() {
  StoreMilliseconds();
  if (ClockRunning) return;
  EnsureSignalStack();
  struct sigaction action{};
  action.sa_handler = OnTick;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on where they can.
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  if (sigaction(TickSignal(), &action, &PreviousAction) != 0) return;
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = TickSignal();
  event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
  if (timer_create(CLOCK_MONOTONIC, &event, &Timer) != 0) {
    sigaction(TickSignal(), &PreviousAction, nullptr);
    return;
  }
  ClockRunning = true;
  if (ClockNeeded) ArmTimer(true);
}

void StopTickClock() {
  if (!ClockRunning) return;
  timer_delete(Timer);
  sigaction(TickSignal(), &PreviousAction, nullptr);
  ReleaseSignalStack();
  ClockRunning = false;
  ClockNeeded = false;
}

void SetTickClockNeeded(bool needed) {
  if (ClockNeeded == needed) return;
  ClockNeeded = needed;
  if (!ClockRunning) return;
  // The count has stood still while the timer slept.
  if (needed) StoreMilliseconds();
  ArmTimer(needed);
}

}  // namespace brevan
