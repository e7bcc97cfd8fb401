#pragma once
// The scheduler's state that every switch reads, and the commonest switch,
// which is inlined into each Yield: a call to the scheduler for every switch
// would cost a fifth of the switch. Only the scheduler writes this state.
#include <cstdint>

#include "threads/context.h"
#include "threads/fiberasan.h"
#include "threads/thread.h"
#include "threads/threadrecord.h"
#include "threads/threadstacks.h"
#include "threads/ticks.h"

namespace brevan::detail {

// The runtime's per-thread exception state, as the C++ ABI lays it out.
struct RuntimeExceptionState {
  void* caughtExceptions;
  unsigned int uncaughtExceptions;
};

[[gnu::visibility("hidden")]] extern ThreadRecord Record;
// The list's storage, kept at hand. Renewed whenever the list changes.
[[gnu::visibility("hidden")]] extern void* const* ListedThreads;
// The tick count when the running thread's slice began.
[[gnu::visibility("hidden")]] extern int32_t SliceStart;
[[gnu::visibility("hidden")]] extern RuntimeExceptionState* Runtime;
// Threads whose saved exception state is not empty. While there are none and
// the running thread has no exceptions in hand, a switch has none to exchange.
[[gnu::visibility("hidden")]] extern int32_t ThreadsHoldingExceptions;
// Whether the thread resumed in Yield must run ResumedInYield.
[[gnu::visibility("hidden")]] extern bool ResumeChecksDue;

// Where the running thread is put away and where the next one is found.
struct SwitchPlan {
  void** Save;
  void* const* Resume;
};

// Any switch: puts the leaving thread's state away, ends it if it is marked
// for ending or its guard words are broken, and chooses the next thread.
[[gnu::visibility("hidden")]] SwitchPlan PlanSwitchFrom(TThread& leaving);
// PlanSwitchFrom, after starting the library if need be.
[[gnu::visibility("hidden")]] SwitchPlan PlanUnusualYield();
// Raises what is due in a thread resumed in Yield.
[[gnu::visibility("hidden")]] void ResumedInYield();

inline TThread* ThreadAt(int32_t index) { return static_cast<TThread*>(ListedThreads[index]); }

// After a removal the thread that moved into the freed index waits a turn.
inline int32_t FollowingIndex() {
  const int32_t next = Record.CurrentIndex + 1;
  return next < Record.ThreadCount ? next : 0;
}

// A listed thread always has both guard words; the application thread's top
// one is placed by SetRootStackTop. Its bottom one, the last word of the task
// stack, is never looked at: a mismatch there only leads to the exact test.
inline bool MaybeBroken(const TThread& thread) {
  const unsigned guard = static_cast<uint16_t>(thread.ThreadID);
  return ((ReadGuardWord(thread.StackBottom) ^ guard) | (ReadGuardWord(thread.StackTop) ^ guard)) != 0;
}

// Back inside a switch point a thread raises the pending exception, or its
// kill exception when armed.
inline bool RaiseDueOnResume(const TThread& thread) {
  return Record.PendingException || thread.KillException().Armed;
}

// Whether PlanSwitchFrom, going on to the following thread, would change
// nothing but the running thread and the leaving one's slice: the same tick
// as the last switch, no exceptions in hand anywhere, the same checks due on
// resuming. The test reads as little of the two threads as it can: what was
// stored at the switch before is the slowest to read back.
inline bool OnlyRunningThreadChanges(const TThread& arriving, int32_t now) {
  return !fiberasan::Active & (now == SliceStart) & (Runtime->caughtExceptions == nullptr) &
         (Runtime->uncaughtExceptions == 0) & (ThreadsHoldingExceptions == 0) &
         (ResumeChecksDue == RaiseDueOnResume(arriving));
}

// The scheduler's half of a switch, done before the stacks change. Its calls
// for the unusual switches also keep the red zone of Yield's caller empty,
// as SwitchStacks needs.
[[gnu::always_inline]] inline SwitchPlan PlanYield() {
  TThread* const leaving = Record.CurrentThread;
  if (!leaving || Record.SwitchRequested || MaybeBroken(*leaving)) [[unlikely]]
    return PlanUnusualYield();
  const int32_t next = FollowingIndex();
  TThread& arriving = *ThreadAt(next);
  if (!OnlyRunningThreadChanges(arriving, GetTickCount())) [[unlikely]]
    return PlanSwitchFrom(*leaving);
  leaving->LastSliceTicks = 0;
  Record.CurrentIndex = next;
  Record.CurrentThread = &arriving;
  return {&leaving->SavedStack, &arriving.SavedStack};
}

}  // namespace brevan::detail
