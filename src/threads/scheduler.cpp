#include "threads/scheduler.h"

#include <cxxabi.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/rtl/msgbox.h"
#include "platform/rtl/sysutils.h"
#include "threads/companion.h"
#include "threads/context.h"
#include "threads/fiberasan.h"
#include "threads/threadstacks.h"
#include "threads/ticks.h"

namespace brevan {

TThreadManager* ThreadManager = nullptr;
TApplicationThread* ApplicationThread = nullptr;

namespace detail {
ThreadRecord Record{};
void* const* ListedThreads = nullptr;
int32_t SliceStart = 0;
RuntimeExceptionState* Runtime = nullptr;
int32_t ThreadsHoldingExceptions = 0;
bool ResumeChecksDue = fiberasan::Active;
}  // namespace detail

using detail::ListedThreads;
using detail::Record;
using detail::Runtime;
using detail::SliceStart;
using detail::ThreadAt;
using detail::ThreadsHoldingExceptions;

namespace {

constexpr uint16_t StartUpKey = 0xF1B7;
constexpr unsigned ApplicationErrorBox = 0x0010 | 0x1000;  // MB_ICONHAND | MB_SYSTEMMODAL

bool TerminateMark = false;

// The stack the program started on, as the sanitizer knows it.
const void* ApplicationStackLow = nullptr;
size_t ApplicationStackLength = 0;

void EnsureStarted() {
  if (!ThreadManager) StartThreadLibrary();
}

void ThreadListChanged() {
  Record.ThreadCount = Record.ThreadList->Count();
  ListedThreads = Record.ThreadList->Items().data();
  SetTickClockNeeded(Record.ThreadCount > 1);
}

}  // namespace

struct SchedulerAccess {
  static void SaveExceptionState(TThread& thread) {
    SetSavedExceptionState(thread, Runtime->caughtExceptions, Runtime->uncaughtExceptions);
  }
  static void SetSavedExceptionState(TThread& thread, void* raiseList, unsigned exceptFrame) {
    if (thread.SavedRaiseList == raiseList && thread.SavedExceptFrame == exceptFrame) return;
    const bool held = thread.SavedRaiseList || thread.SavedExceptFrame;
    ThreadsHoldingExceptions += int32_t{raiseList || exceptFrame} - int32_t{held};
    thread.SavedRaiseList = raiseList;
    thread.SavedExceptFrame = exceptFrame;
  }
  static void LoadExceptionState(const TThread& thread) {
    Runtime->caughtExceptions = thread.SavedRaiseList;
    Runtime->uncaughtExceptions = thread.SavedExceptFrame;
  }
  static void** FakeStack(TThread& thread) { return &thread.asanFakeStack_; }

  static void AnnounceArrival(TThread& thread) { fiberasan::ArriveOnStack(thread.asanFakeStack_); }
  static void AnnounceDeparture(void** fakeStackSave, const TThread& arriving) {
    if (&arriving == ApplicationThread)
      fiberasan::LeaveStack(fakeStackSave, ApplicationStackLow, ApplicationStackLength);
    else
      fiberasan::LeaveStack(fakeStackSave, arriving.StackTop,
                            static_cast<size_t>(arriving.StackBottom + 2 - arriving.StackTop));
  }

  // The pending exception first, then an armed kill exception, which is
  // replaced so that the thread can be killed again.
  static void RaiseOnResume(TThread& self) {
    if (Record.PendingException) {
      std::exception_ptr pending = std::move(Record.PendingException);
      Record.PendingException = nullptr;
      std::rethrow_exception(pending);
    }
    self.killObject_->Armed = false;
    std::exception_ptr kill = std::move(self.killException_);
    self.MakeKillException("Not used");
    std::rethrow_exception(kill);
  }
};

namespace {

void ReportStackViolation(int32_t id, const char* where, const char* verdict) {
  PlatformMessageBox("Stack violation onto thread " + IntToStr(id) + " " + where + "\r" + verdict,
                     "Application Error", ApplicationErrorBox);
}

// A violation ends the thread being left, except the application thread,
// whose top guard is repaired instead.
[[gnu::cold, gnu::noinline]] void ReportGuardViolations(TThread& thread, bool isApplication) {
  const uint16_t guard = static_cast<uint16_t>(thread.ThreadID);
  if (!isApplication && ReadGuardWord(thread.StackBottom) != guard) {
    TerminateMark = true;
    ReportStackViolation(thread.ThreadID, "StackBottom", "Thread probably not to blame.");
  }
  if (ReadGuardWord(thread.StackTop) != guard) {
    if (isApplication)
      WriteGuardWord(thread.StackTop, guard);
    else
      TerminateMark = true;
    ReportStackViolation(thread.ThreadID, "StackTop", "Thread stack probably too small.");
  }
}

// A thread taken out of the list keeps only what its run left for others to
// read: FatalException and LastSliceTicks.
void RetireThread(TThread& thread) {
  ReleaseThreadStack(thread);
  SchedulerAccess::SetSavedExceptionState(thread, nullptr, 0);
  thread.Running = false;
  thread.ThreadID = -1;
}

void EndThread(TThread& thread) {
  Record.ThreadList->Delete(Record.CurrentIndex);
  ThreadListChanged();
  RetireThread(thread);
  if (thread.FreeOnTerminate) delete &thread;
}

// A requested thread that is gone gives way to the application thread.
inline int32_t RequestedIndex() {
  Record.SwitchRequested = false;
  const int32_t next = IndexOfThread(Record.SwitchTarget);
  return next < 0 ? 0 : next;
}

TThread& ChooseNextThread(int32_t now) {
  const int32_t index = Record.SwitchRequested ? RequestedIndex() : detail::FollowingIndex();
  TThread& arriving = *ThreadAt(index);
  Record.CurrentIndex = index;
  Record.CurrentThread = &arriving;
  SchedulerAccess::LoadExceptionState(arriving);
  SliceStart = now;
  return arriving;
}

// Under the sanitizer every thread resumed in Yield announces its arrival.
void* const* PlanToResume(const TThread& arriving) {
  detail::ResumeChecksDue = fiberasan::Active | detail::RaiseDueOnResume(arriving);
  return &arriving.SavedStack;
}

// The end of a switch away from a thread that has ended. It runs on the
// application thread's stack, so that the ended thread's stack can be
// released, and says where the thread to resume is.
void* const* EndingSwitchStep() noexcept {
  SchedulerAccess::LoadExceptionState(*ApplicationThread);
  EndThread(*Record.CurrentThread);
  TerminateMark = false;
  TThread& arriving = ChooseNextThread(GetTickCount());
  SchedulerAccess::AnnounceDeparture(nullptr, arriving);
  return PlanToResume(arriving);
}

// A thread marked for ending leaves the switch for good; the application
// thread, which never ends, has its broken guard repaired and goes on.
[[gnu::cold, gnu::noinline]] void EndOrRepairLeavingThread(TThread& leaving) {
  const bool isApplication = Record.CurrentIndex == 0;
  ReportGuardViolations(leaving, isApplication);
  if (TerminateMark && !isApplication) brevan_end_context(ApplicationThread->SavedStack, &EndingSwitchStep);
  TerminateMark = false;
}

[[noreturn]] void EndRunningThread() {
  TerminateMark = true;
  detail::PlanUnusualYield();
  std::abort();  // an ended thread leaves the switch for good
}

// The thread keeps what escapes Execute; the runtime keeps no claim on it.
void RunExecute(TThread& thread) noexcept {
  try {
    thread.Execute();
  } catch (const Exception&) {
    thread.FatalException = std::current_exception();
  } catch (...) {
    thread.FatalException = std::make_exception_ptr(Exception("Non-ExceptionClass type exception"));
  }
}

// First code on a new stack. The creator is suspended inside Start and is
// the one the first switch goes back to.
[[noreturn]] void ThreadEntry(void* started) {
  TThread& thread = *static_cast<TThread*>(started);
  fiberasan::ArriveOnStack(nullptr);
  TThread& creator = *Record.CurrentThread;
  Record.SwitchRequested = true;
  Record.SwitchTarget = creator.ThreadID;
  const int32_t now = GetTickCount();
  creator.LastSliceTicks = now - SliceStart;
  SchedulerAccess::SaveExceptionState(creator);
  Record.CurrentIndex = Record.ThreadCount - 1;
  Record.CurrentThread = &thread;
  thread.Running = true;
  // A new run starts with no exceptions, whatever the last run left behind.
  SchedulerAccess::SetSavedExceptionState(thread, nullptr, 0);
  SchedulerAccess::LoadExceptionState(thread);
  SliceStart = now;
  const uint16_t guard = static_cast<uint16_t>(thread.ThreadID);
  WriteGuardWord(thread.StackBottom, guard);
  WriteGuardWord(thread.StackTop, guard);
  RunExecute(thread);
  EndRunningThread();
}

// The sanitizer's idea of the starting stack, read by announcing a switch
// onto no stack and straight back.
void FindApplicationStack() {
  void* fakeStack = nullptr;
  fiberasan::LeaveStack(&fakeStack, nullptr, 0);
  fiberasan::ArriveOnStack(fakeStack, &ApplicationStackLow, &ApplicationStackLength);
  fiberasan::LeaveStack(&fakeStack, ApplicationStackLow, ApplicationStackLength);
  fiberasan::ArriveOnStack(fakeStack);
}

void ExitAtProcessEnd() {
  // Exit from inside a thread leaves the stacks alone: one is in use.
  if (!ThreadManager || Record.CurrentThread != ApplicationThread) return;
  try {
    ExitThreadLibrary();
  } catch (...) {
    // Nothing is left to report to at process exit.
  }
}

}  // namespace

TThreadManager::TThreadManager(ThreadRecord* record, uint16_t key) {
  if (key != StartUpKey) throw Exception("Cannot Create Extra Thread Managers");
  Record = record;
  Task = static_cast<uint32_t>(getpid());
  record->PendingException = nullptr;
  record->SwitchRequested = false;
  record->SwitchTarget = 0;
}

int32_t TThread::Start() {
  EnsureStarted();
  if (Running) return -1;
  if (!AllocateThreadStack(*this)) return -2;
  ThreadID = Record.NextID++;
  ClearException();
  int32_t result = ThreadID;
  Record.ThreadList->Add(this);
  ThreadListChanged();
  TThread& creator = *Record.CurrentThread;
  SchedulerAccess::AnnounceDeparture(SchedulerAccess::FakeStack(creator), *this);
  brevan_start_context(&creator.SavedStack, FirstStackPointer(*this), &ThreadEntry, this);
  // Resumed by the new thread's first switch; this object may be gone by now.
  SchedulerAccess::AnnounceArrival(creator);
  if (!FindThread(result)) result = -3;
  return result;
}

void StartThreadLibrary() {
  if (ThreadManager) return;
  static const bool exitRegistered = std::atexit(ExitAtProcessEnd) == 0;
  (void)exitRegistered;
  Runtime = reinterpret_cast<detail::RuntimeExceptionState*>(abi::__cxa_get_globals());
  Record = ThreadRecord{};
  Record.Version = ThreadLibraryVersion;
  Record.ThreadList = new TList;
  ThreadManager = new TThreadManager(&Record, StartUpKey);

  StartTickClock();
  ApplicationThread = new TApplicationThread;
  ApplicationThread->ThreadID = Record.NextID++;
  // The running stack: Start and SetStack leave it alone.
  ApplicationThread->Running = true;
  ApplicationThread->StackPosition = FixedStack;
  ApplicationThread->StackSize = TaskStackSize;
  ApplicationThread->StackBottom = TaskStackAddress(TaskStackBottom);
  WriteGuardWord(ApplicationThread->StackBottom, static_cast<uint16_t>(ApplicationThread->ThreadID));
  SetRootStackTop(TaskStackTop);
  Record.ThreadList->Add(ApplicationThread);
  ThreadListChanged();
  Record.CurrentIndex = 0;
  Record.CurrentThread = ApplicationThread;
  SliceStart = GetTickCount();
  FindApplicationStack();

  LoadCompanionLibrary(*ThreadManager);
}

void ExitThreadLibrary() {
  if (!ThreadManager) return;
  if (Record.CurrentThread != ApplicationThread)
    throw EThreadError("The thread library can only be closed from the application thread");
  std::exception_ptr deregistrationFailure;
  try {
    UnloadCompanionLibrary(*ThreadManager);
  } catch (...) {
    deregistrationFailure = std::current_exception();
  }
  for (int32_t i = 1; i < Record.ThreadList->Count(); ++i) RetireThread(*ThreadAt(i));
  delete ThreadManager;
  ThreadManager = nullptr;
  delete ApplicationThread;
  ApplicationThread = nullptr;
  delete Record.ThreadList;
  ListedThreads = nullptr;
  Record = ThreadRecord{};
  ThreadsHoldingExceptions = 0;
  StopTickClock();
  if (deregistrationFailure) std::rethrow_exception(deregistrationFailure);
}

namespace detail {

// The running thread's state is put away; what follows picks the thread to
// resume. A thread marked for ending leaves from here for good.
SwitchPlan PlanSwitchFrom(TThread& leaving) {
  const int32_t now = GetTickCount();
  leaving.LastSliceTicks = now - SliceStart;
  SchedulerAccess::SaveExceptionState(leaving);
  if (TerminateMark || MaybeBroken(leaving)) EndOrRepairLeavingThread(leaving);
  TThread& arriving = ChooseNextThread(now);
  SchedulerAccess::AnnounceDeparture(SchedulerAccess::FakeStack(leaving), arriving);
  return {&leaving.SavedStack, PlanToResume(arriving)};
}

// The library not yet up, the thread being left broken or ending, or a
// particular thread asked for.
[[gnu::cold]] SwitchPlan PlanUnusualYield() {
  EnsureStarted();
  return PlanSwitchFrom(*Record.CurrentThread);
}

void ResumedInYield() {
  TThread& self = *Record.CurrentThread;
  SchedulerAccess::AnnounceArrival(self);
  if (RaiseDueOnResume(self)) SchedulerAccess::RaiseOnResume(self);
}

}  // namespace detail

void ForgetStartedThread(TThread& thread) {
  if (!ThreadManager) return;
  if (&thread == Record.CurrentThread) {
    std::fputs("A running thread cannot be destroyed\n", stderr);
    std::abort();
  }
  const int32_t index = IndexOfThread(thread.ThreadID);
  if (index < 0) return;
  Record.ThreadList->Delete(index);
  if (index < Record.CurrentIndex) --Record.CurrentIndex;
  ThreadListChanged();
  RetireThread(thread);
}

void CheckTimeSlice() {
  EnsureStarted();
  if (GetTickCount() - SliceStart >= Record.CurrentThread->TimeSlice) Yield();
}

void SwitchToThread(int32_t id) {
  EnsureStarted();
  Record.SwitchRequested = true;
  Record.SwitchTarget = id;
  Yield();
}

bool RaiseInThread(int32_t id, std::exception_ptr exception) {
  if (!FindThread(id)) return false;
  Record.PendingException = std::move(exception);
  SwitchToThread(id);
  return true;
}

int32_t ThreadCount() {
  EnsureStarted();
  return Record.ThreadCount;
}

TThread* ThreadAtIndex(int32_t index) {
  EnsureStarted();
  return index >= 0 && index < Record.ThreadCount ? ThreadAt(index) : nullptr;
}

int32_t IndexOfThread(int32_t id) {
  EnsureStarted();
  for (int32_t i = 0; i < Record.ThreadCount; ++i)
    if (ThreadAt(i)->ThreadID == id) return i;
  return -1;
}

TThread* FindThread(int32_t id) {
  const int32_t index = IndexOfThread(id);
  return index < 0 ? nullptr : ThreadAt(index);
}

TThread* CurrentThread() {
  EnsureStarted();
  return Record.CurrentThread;
}

}  // namespace brevan
