#pragma once
// Cooperative threads: each has its own stack and its own exception state,
// and runs only between the scheduler's switch points (threads/scheduler.h).
#include <cstdint>
#include <exception>

#include "threads/stackblock.h"
#include "threads/threaderrors.h"

namespace brevan {

class TThread {
 public:
  // Does not start the thread. The stack is checked by SetStack now and
  // allocated by Start.
  TThread(int32_t timeSlice, uint32_t stackPosition, uint32_t stackSize);
  // A started thread is taken out of the scheduler first (see
  // ForgetStartedThread).
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // The thread's body.
  virtual void Execute() {}
  // Drops the exception that ended the last run.
  virtual void ClearException();
  // Raises EThreadStackError for a running thread and for a fixed position
  // outside the task stack; allocates nothing.
  virtual void SetStack(uint32_t position, uint32_t size);

  // The new ID (1 or more) when the thread is still alive as control comes
  // back; -1 already running, -2 no stack, -3 ended before control came back.
  // The new thread runs first, up to its first switch point.
  int32_t Start();

  // The pre-built kill exception; setting its Armed makes the thread's next
  // return from Yield raise it.
  EKillThread& KillException() const { return *killObject_; }

  TStackBlock StackHandle;         // the block of a global-block stack
  void* SavedStack = nullptr;      // saved register frame while suspended
  char* StackBottom = nullptr;     // highest word of the stack (a guard word)
  char* StackTop = nullptr;        // lowest word of the stack (a guard word)
  int32_t ThreadID = -1;
  bool Running = false;
  std::exception_ptr FatalException;  // what ended the last run of Execute
  uint32_t StackSize = 0;
  uint32_t StackPosition = 0;
  // The runtime's exception state while suspended: the list of exceptions
  // being handled and the count of exceptions in flight. Try blocks need no
  // saving here; they live in the unwind tables of the thread's own frames.
  void* SavedRaiseList = nullptr;
  unsigned SavedExceptFrame = 0;
  bool FreeOnTerminate = false;
  int32_t TimeSlice = 0;       // milliseconds before CheckTimeSlice yields
  int32_t LastSliceTicks = 0;  // length of the last run, in milliseconds

 private:
  friend struct SchedulerAccess;
  void MakeKillException(const char* message);
  std::exception_ptr killException_;
  EKillThread* killObject_ = nullptr;
  void* asanFakeStack_ = nullptr;
};

// The stack the program started on. There is one, ApplicationThread: ID 0,
// always first in the thread list, never started and never ended.
class TApplicationThread : public TThread {
 public:
  TApplicationThread() : TThread(0, 0, 0) {}
};

}  // namespace brevan
