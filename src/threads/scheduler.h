#pragma once
// The scheduler: cooperative switching between the threads of the task. Only
// one thread runs at a time, and control changes only inside Yield,
// CheckTimeSlice, SwitchToThread, RaiseInThread, TThread::Start and the end of
// a thread, so code between two of them needs no locking.
#include <cstdint>
#include <exception>

#include "threads/context.h"
#include "threads/switching.h"
#include "threads/thread.h"
#include "threads/threadrecord.h"

namespace brevan {

extern TThreadManager* ThreadManager;
extern TApplicationThread* ApplicationThread;

// The library's start-up and exit procedure. Start-up makes the manager and
// the application thread of the calling stack and registers with the
// companion library; it runs by itself on first use and does nothing when the
// library is already up. The exit procedure de-registers, releases the stacks
// of the threads still listed and frees the manager; it runs at process exit
// unless called before, on the application thread. An exception raised by
// the companion library's de-registration is passed on after all of that.
void StartThreadLibrary();
void ExitThreadLibrary();

// Switches to the next thread. Back in this one, raises the pending
// exception if one is set, then the thread's kill exception if armed.
// Inline, so that every caller suspends and resumes at its own call and the
// compiler saves only the registers it holds there.
[[gnu::always_inline]] inline void Yield() {
  const detail::SwitchPlan plan = detail::PlanYield();
  SwitchStacks(plan.Save, plan.Resume);
  if (detail::ResumeChecksDue) [[unlikely]] detail::ResumedInYield();
}
// Yields once the running thread has used up its time slice.
void CheckTimeSlice();
// Yields to the thread with that ID; the application thread runs if it is gone.
void SwitchToThread(int32_t id);
// Sends an exception to a thread: it surfaces from the switch point at which
// the thread is suspended. False (the exception dropped) for an unknown ID.
bool RaiseInThread(int32_t id, std::exception_ptr exception);

// A started thread destroyed while suspended ends where it stands: it leaves
// the list and its stack is released, without its frames being unwound.
// Destroying the running thread stops the program.
void ForgetStartedThread(TThread& thread);

int32_t ThreadCount();
TThread* ThreadAtIndex(int32_t index);  // null past the end
int32_t IndexOfThread(int32_t id);      // -1 when absent
TThread* FindThread(int32_t id);
TThread* CurrentThread();

}  // namespace brevan
