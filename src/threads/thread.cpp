#include "threads/thread.h"

#include "threads/scheduler.h"
#include "threads/threadstacks.h"

namespace brevan {

TThread::TThread(int32_t timeSlice, uint32_t stackPosition, uint32_t stackSize) : TimeSlice(timeSlice) {
  SetStack(stackPosition, stackSize);
  MakeKillException("KillMessage");
}

TThread::~TThread() {
  if (Running) ForgetStartedThread(*this);
  ClearException();
}

void TThread::ClearException() { FatalException = nullptr; }

void TThread::SetStack(uint32_t position, uint32_t size) {
  if (Running) throw EThreadStackError("Can't change stack of running thread");
  if (position != NoStack && position != GlobalBlockStack && position != CarvedStack) {
    if (position > TaskStackBottom) throw EThreadStackError("Threads StackBottom too High");
    if (uint64_t{position} < uint64_t{TaskStackTop} + size) throw EThreadStackError("Threads StackTop too Low");
  }
  StackPosition = position;
  StackSize = size;
}

// The object is reached through the exception pointer once, here, so that
// raising it later hands the very object to the handler.
void TThread::MakeKillException(const char* message) {
  killException_ = std::make_exception_ptr(EKillThread(message));
  try {
    std::rethrow_exception(killException_);
  } catch (EKillThread& kill) {
    killObject_ = &kill;
  }
}

}  // namespace brevan
