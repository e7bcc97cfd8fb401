#pragma once
// The scheduler's state, one record per application, and the manager that
// hands it to the companion library. Their layouts are fixed (the companion
// library reads them): the fields keep their order, widened to this
// platform's pointers.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/rtl/lists.h"

namespace brevan {

class TThread;

constexpr uint16_t ThreadLibraryVersion = 785;

struct ThreadRecord {
  int32_t NextID;        // ID of the next started thread
  int32_t ThreadCount;   // threads listed, the application thread included
  int32_t CurrentIndex;  // list index of the running thread
  TThread* CurrentThread;
  uint16_t Version;
  std::exception_ptr PendingException;  // raised in the thread switched to
  bool SwitchRequested;                 // the next switch goes to SwitchTarget
  int32_t SwitchTarget;                 // a thread ID
  TList* ThreadList;                    // all threads, in scheduling order
};
static_assert(offsetof(ThreadRecord, ThreadCount) == 4 && offsetof(ThreadRecord, CurrentIndex) == 8 &&
              offsetof(ThreadRecord, CurrentThread) == 16 && offsetof(ThreadRecord, Version) == 24 &&
              offsetof(ThreadRecord, PendingException) == 32 && offsetof(ThreadRecord, SwitchRequested) == 40 &&
              offsetof(ThreadRecord, SwitchTarget) == 44 && offsetof(ThreadRecord, ThreadList) == 48);

// Made once, by the library's start-up: any other key raises Exception
// "Cannot Create Extra Thread Managers".
class TThreadManager {
 public:
  TThreadManager(ThreadRecord* record, uint16_t key);
  virtual ~TThreadManager() = default;
  TThreadManager(const TThreadManager&) = delete;
  TThreadManager& operator=(const TThreadManager&) = delete;

  ThreadRecord* Record;
  uint32_t Task;  // the process that owns the threads
};

// What the companion library is given: the class pointer at 0, the record at
// 8, the task at 16.
constexpr size_t ThreadManagerRecordOffset = 8;
constexpr size_t ThreadManagerTaskOffset = 16;

}  // namespace brevan
