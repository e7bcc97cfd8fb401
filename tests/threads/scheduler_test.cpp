/*
 * Pins down the cooperative scheduler: what Start answers, the order of turns, time slices, and
 * exceptions sent to, held in or escaping from threads. The test body is itself the application
 * thread at index 0, and other threads run only when it gives control away, by Start, Yield or
 * another switching call. Plain locals can therefore be shared with the thread bodies without
 * locks. Looping threads are told to stop and given further turns before the test ends, so that
 * they finish while the locals they refer to still exist.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "threads/threadtesting.h"
#include "threads/ticks.h"

namespace brevan::testing {
namespace {

using Scheduler = ThreadLibraryTest;

// Yields forever, noting each turn, until told to stop.
struct Looper {
  // Only a reference, so the vector must outlive the Looper.
  std::vector<std::string>& trace;
  std::string name;
  bool stop = false;
  // Declared last, so the name and the flag are set before the thread can use them and are still
  // there while it is destroyed. The first turn happens inside Start, which is why tests clear the
  // trace after starting.
  TLambdaThread thread{[this](TLambdaThread&) {
    while (!stop) {
      trace.push_back(name);
      Yield();
    }
  }};
};

// Counts its turns, yielding after each, until told to stop.
struct TurnCounter {
  // Already 1 when Start returns, since the body runs up to its first Yield there.
  int turns = 0;
  bool stop = false;
  TLambdaThread thread{[this](TLambdaThread&) {
    while (!stop) {
      ++turns;
      Yield();
    }
  }};
};

TEST_F(Scheduler, StartsWithTheApplicationThreadAlone) {
  EXPECT_EQ(ThreadCount(), 1);
  EXPECT_EQ(CurrentThread(), ApplicationThread);
  EXPECT_EQ(ThreadAtIndex(0), ApplicationThread);
  // An index past the end gives null, and an unknown ID gives -1 or null, without raising.
  EXPECT_EQ(ThreadAtIndex(1), nullptr);
  EXPECT_EQ(ApplicationThread->ThreadID, 0);
  EXPECT_EQ(FindThread(0), ApplicationThread);
  EXPECT_EQ(IndexOfThread(7), -1);
  EXPECT_EQ(FindThread(7), nullptr);
  const ThreadRecord& record = *ThreadManager->Record;
  EXPECT_EQ(record.Version, 785);
  EXPECT_EQ(record.NextID, 1);
  EXPECT_EQ(record.CurrentThread, ApplicationThread);
  Yield();  // saves and resumes the same thread
  EXPECT_EQ(CurrentThread(), ApplicationThread);
  EXPECT_EQ(ThreadCount(), 1);
}

TEST_F(Scheduler, OnlyTheStartUpKeyMakesAManager) {
  ThreadRecord record{};
  try {
    // The constructor has to raise for this key; getting to FAIL means that it accepted it.
    TThreadManager extra(&record, 1);
    FAIL() << "a second manager was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Cannot Create Extra Thread Managers");
  }
}

TEST_F(Scheduler, ThreadEndingBeforeItsFirstSwitchGivesMinusThree) {
  bool ran = false;
  TLambdaThread thread([&](TLambdaThread& self) {
    ran = true;
    EXPECT_EQ(CurrentThread(), &self);
    EXPECT_EQ(ThreadCount(), 2);
    EXPECT_EQ(self.ThreadID, 1);
  });
  // The body ran to its end inside Start. Its ID was 1 meanwhile but is gone by now, so Start
  // answers -3 instead of an ID that no longer finds a thread.
  EXPECT_EQ(thread.Start(), -3);
  EXPECT_TRUE(ran);
  EXPECT_EQ(ThreadCount(), 1);
  EXPECT_FALSE(thread.Running);
  EXPECT_EQ(thread.ThreadID, -1);
  EXPECT_EQ(CurrentThread(), ApplicationThread);
}

TEST_F(Scheduler, StartedThreadRunsFirstUpToItsFirstSwitch) {
  std::vector<std::string> trace;
  TLambdaThread thread([&](TLambdaThread&) {
    trace.push_back("before");
    Yield();
    trace.push_back("after");
  });
  const int32_t id = thread.Start();
  trace.push_back("started");
  EXPECT_EQ(id, 1);
  EXPECT_TRUE(thread.Running);
  EXPECT_EQ(ThreadCount(), 2);
  EXPECT_EQ(FindThread(id), &thread);
  // Resumes the thread behind its own Yield; it then ends, and control comes back here.
  Yield();
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "started", "after"}));
  EXPECT_EQ(ThreadCount(), 1);
  EXPECT_FALSE(thread.Running);
}

TEST_F(Scheduler, StartingARunningThreadChangesNothing) {
  int32_t fromInside = 0;
  TLambdaThread thread([&](TLambdaThread& self) {
    fromInside = self.Start();
    Yield();
  });
  const int32_t id = thread.Start();
  EXPECT_EQ(fromInside, -1);
  EXPECT_EQ(thread.Start(), -1);
  EXPECT_EQ(thread.ThreadID, id);
  EXPECT_EQ(ThreadCount(), 2);
  // The refused starts used up no ID: the thread has 1 and the next is still 2.
  EXPECT_EQ(ThreadManager->Record->NextID, id + 1);
  EXPECT_EQ(ApplicationThread->Start(), -1);
  Yield();
  EXPECT_EQ(ThreadCount(), 1);
}

TEST_F(Scheduler, IdsAreNeverReused) {
  TLambdaThread once([](TLambdaThread&) {});
  TLambdaThread twice([](TLambdaThread&) { Yield(); });
  // This start uses up ID 1 although it answers -3. The later ones take 2, 3, 4 (again hidden
  // behind -3) and 5, which leaves 6 as the next.
  EXPECT_EQ(once.Start(), -3);
  EXPECT_EQ(twice.Start(), 2);
  Yield();
  EXPECT_EQ(twice.Start(), 3);
  EXPECT_EQ(once.Start(), -3);
  Yield();
  EXPECT_EQ(twice.Start(), 5);
  Yield();
  EXPECT_EQ(ThreadManager->Record->NextID, 6);
}

// Turns go by index: the application thread at 0, a at 1, b at 2, c at 3, then back to 0. When the
// thread at 2 ends, the list shrinks to three and the search goes on at 3, which is past the end,
// so the turn returns to 0.
TEST_F(Scheduler, RoundRobinAndTheTurnLostAfterARemoval) {
  std::vector<std::string> trace;
  Looper a{trace, "a"}, b{trace, "b"}, c{trace, "c"};
  a.thread.Start();
  b.thread.Start();
  c.thread.Start();
  trace.clear();
  Yield();
  trace.push_back("main");
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "main"}));
  // b ends at index 2; c moves there and waits until the next round.
  trace.clear();
  b.stop = true;
  Yield();
  trace.push_back("main");
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "main"}));
  trace.clear();
  Yield();
  trace.push_back("main");
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "c", "main"}));
  // One Yield is not enough for both: a ends at index 1, c moves into its place and is passed
  // over, so it needs a second round.
  a.stop = c.stop = true;
  while (ThreadCount() > 1) Yield();
}

TEST_F(Scheduler, SwitchToThreadPicksTheTargetOrTheApplicationThread) {
  std::vector<std::string> trace;
  Looper a{trace, "a"}, b{trace, "b"};
  a.thread.Start();
  const int32_t idB = b.thread.Start();
  trace.clear();
  // b sits at the last index, so its Yield leads back to the application thread and a gets no
  // turn.
  SwitchToThread(idB);
  trace.push_back("main");
  EXPECT_EQ(trace, (std::vector<std::string>{"b", "main"}));
  trace.clear();
  // No thread has this ID, so the switch goes to the application thread, which is the caller
  // itself.
  SwitchToThread(99);
  trace.push_back("main");
  EXPECT_EQ(trace, (std::vector<std::string>{"main"}));
  a.stop = b.stop = true;
  while (ThreadCount() > 1) Yield();
}

TEST_F(Scheduler, CheckTimeSliceYieldsOnlyWhenTheSliceIsUsed) {
  TurnCounter counter;
  counter.thread.Start();
  // A slice of 0 is used up at once, so the counter goes from its first turn, made in Start, to 2.
  ApplicationThread->TimeSlice = 0;
  CheckTimeSlice();
  EXPECT_EQ(counter.turns, 2);
  // Far longer than the test runs, so the check must return without a switch.
  ApplicationThread->TimeSlice = 3600 * 1000;
  CheckTimeSlice();
  EXPECT_EQ(counter.turns, 2);
  EXPECT_GE(counter.thread.LastSliceTicks, 0);
  counter.stop = true;
  Yield();
}

// The tick count moves on while background threads exist, and a used-up
// slice makes CheckTimeSlice yield.
TEST_F(Scheduler, UsedUpTimeSliceYields) {
  TurnCounter counter;
  counter.thread.Start();
  ApplicationThread->TimeSlice = 1;
  Yield();  // a fresh slice for the application thread
  // Read after the Yield, so that only the turn given by CheckTimeSlice is measured: 1 from Start,
  // 2 from the Yield, then 3.
  const int turnsBefore = counter.turns;
  const int32_t sliceStart = GetTickCount();
  // Sleeping does not yield, so the counter stays put. At most 5000 sleeps of a millisecond are
  // made, so a tick count that stands still fails the assertion below instead of hanging the test.
  for (int waited = 0; GetTickCount() - sliceStart < 1 && waited < 5000; ++waited) usleep(1000);
  ASSERT_GE(GetTickCount() - sliceStart, 1) << "the tick count stood still";
  CheckTimeSlice();
  EXPECT_EQ(counter.turns, turnsBefore + 1);
  counter.stop = true;
  Yield();
}

// On Linux /proc/self/task holds one entry for each OS thread of the process, the main one
// included.
size_t OsThreadsOfProcess() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

// The ticks move on with no OS thread of their own: the library's threads
// all run on the program's one thread.
TEST_F(Scheduler, TicksNeedNoSecondOsThread) {
  bool stop = false;
  TLambdaThread thread([&](TLambdaThread&) {
    while (!stop) Yield();
  });
  thread.Start();
  const int32_t start = GetTickCount();
  // No thread yields during this wait, so the ticks must advance without help from the scheduler's
  // switches.
  for (int waited = 0; GetTickCount() - start < 3 && waited < 5000; ++waited) usleep(1000);
  EXPECT_GE(GetTickCount() - start, 3);
  EXPECT_EQ(OsThreadsOfProcess(), 1u);
  stop = true;
  Yield();
}

// A type of its own, so the handlers below take only what the tests send and not some other
// platform exception.
struct EMarked : Exception {
  using Exception::Exception;
};

TEST_F(Scheduler, RaiseInThreadSurfacesFromTheTargetsYield) {
  std::vector<std::string> trace;
  TLambdaThread catcher([&](TLambdaThread&) {
    try {
      for (;;) Yield();
    } catch (const EMarked& e) {
      trace.push_back("caught " + e.Message);
    }
    // Keeps the catcher alive after its handler, so that control returns to the sender while the
    // thread still counts as running.
    Yield();
  });
  TLambdaThread victim([&](TLambdaThread&) {
    for (;;) Yield();
  });
  const int32_t catcherId = catcher.Start();
  const int32_t victimId = victim.Start();

  EXPECT_TRUE(RaiseInThread(catcherId, std::make_exception_ptr(EMarked("one"))));
  EXPECT_EQ(trace, (std::vector<std::string>{"caught one"}));
  EXPECT_TRUE(catcher.Running);

  // The victim has no handler: the exception leaves its body, ends the thread and is kept in
  // FatalException.
  EXPECT_TRUE(RaiseInThread(victimId, std::make_exception_ptr(EMarked("two"))));
  EXPECT_FALSE(victim.Running);
  ASSERT_TRUE(victim.FatalException);
  try {
    std::rethrow_exception(victim.FatalException);
  } catch (const EMarked& e) {
    EXPECT_EQ(e.Message, "two");
  }
  // The ended thread is no longer found, so the call answers false and must leave nothing pending
  // that a later Yield would raise.
  EXPECT_FALSE(RaiseInThread(victimId, std::make_exception_ptr(EMarked("three"))));
  EXPECT_FALSE(ThreadManager->Record->PendingException);
  Yield();
  EXPECT_EQ(ThreadCount(), 1);
}

// The pending slot is one for the task: a creator resumed inside Start does
// not pass through Yield, so what was sent to it surfaces in the next Yield
// to return, in whichever thread.
TEST_F(Scheduler, ExceptionSentToACreatorWaitsForTheNextYield) {
  std::string raisedIn;
  int32_t creatorId = -1;
  TLambdaThread child([&](TLambdaThread&) {
    EXPECT_TRUE(RaiseInThread(creatorId, std::make_exception_ptr(EMarked("pending"))));
    raisedIn = "nowhere";
  });
  TLambdaThread creator([&](TLambdaThread& self) {
    creatorId = self.ThreadID;
    // Start returns here because RaiseInThread in the child switched to the creator. The child is
    // still suspended inside that call, and the exception is still pending.
    EXPECT_EQ(child.Start(), child.ThreadID);
    EXPECT_TRUE(ThreadManager->Record->PendingException);
    try {
      Yield();
    } catch (const EMarked&) {
      raisedIn = "creator";
    }
  });
  // The creator runs while Start is still in progress, so its ID is not yet known here.
  creator.Start();
  // Lets the creator return from its Yield, now with nothing pending, and end.
  Yield();
  // The creator's Yield went to the child, whose RaiseInThread returned by raising.
  ASSERT_TRUE(child.FatalException);
  // Neither assignment was reached: the child raised before its own, and the creator's handler
  // never ran.
  EXPECT_TRUE(raisedIn.empty());
  try {
    std::rethrow_exception(child.FatalException);
  } catch (const EMarked& e) {
    EXPECT_EQ(e.Message, "pending");
  }
  while (ThreadCount() > 1) Yield();
}

struct ECounted : Exception {
  explicit ECounted(int& destroyed) : Exception("counted"), destroyed_(destroyed) {}
  ECounted(const ECounted& other) : Exception(other), destroyed_(other.destroyed_) {}
  // Copies are counted too when they go, so a count of 0 shows that neither the original nor a
  // copy has been destroyed.
  ~ECounted() override { ++destroyed_; }
  int& destroyed_;
};

TEST_F(Scheduler, EscapingExceptionIsKeptByTheThreadUntilTheNextStart) {
  int destroyed = 0;
  const void* thrown = nullptr;
  bool raise = true;
  TLambdaThread thread([&](TLambdaThread&) {
    if (!raise) return;
    try {
      throw ECounted(destroyed);
    } catch (ECounted& e) {
      // The address identifies the exception object; finding it again after the rethrow shows that
      // the thread kept this object and not a copy.
      thrown = &e;
      throw;
    }
  });
  EXPECT_EQ(thread.Start(), -3);
  ASSERT_TRUE(thread.FatalException);
  try {
    std::rethrow_exception(thread.FatalException);
  } catch (ECounted& e) {
    EXPECT_EQ(&e, thrown);
  }
  EXPECT_EQ(destroyed, 0);
  raise = false;
  // The body now returns at once. Starting again clears FatalException, which held the last
  // reference, so the count goes from 0 to 1.
  EXPECT_EQ(thread.Start(), -3);
  EXPECT_FALSE(thread.FatalException);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Scheduler, NonPlatformThrowBecomesAPlainException) {
  // An int is not a platform exception, so the thread keeps an Exception with a fixed message in
  // its place.
  TLambdaThread thread([](TLambdaThread&) { throw 42; });
  EXPECT_EQ(thread.Start(), -3);
  ASSERT_TRUE(thread.FatalException);
  try {
    std::rethrow_exception(thread.FatalException);
  } catch (const Exception& e) {
    EXPECT_STREQ(e.ClassName(), "Exception");
    EXPECT_EQ(e.Message, "Non-ExceptionClass type exception");
  }
}

TEST_F(Scheduler, ArmedKillExceptionEndsTheThreadAndIsReplaced) {
  TLambdaThread thread([](TLambdaThread&) {
    for (;;) Yield();
  });
  thread.Start();
  EKillThread* kill = &thread.KillException();
  EXPECT_EQ(kill->Message, "KillMessage");
  EXPECT_FALSE(kill->Armed);
  // While the kill exception is not armed, the thread passes through its Yield as usual.
  Yield();
  EXPECT_TRUE(thread.Running);
  // Once armed, it is raised from the thread's Yield when the thread next resumes. Raising it
  // disarms it.
  kill->Armed = true;
  Yield();
  EXPECT_FALSE(thread.Running);
  ASSERT_TRUE(thread.FatalException);
  try {
    std::rethrow_exception(thread.FatalException);
  } catch (const EKillThread& e) {
    // The same object that was armed, now held by FatalException, which keeps this pointer valid
    // after the thread has taken a new one.
    EXPECT_EQ(&e, kill);
    EXPECT_FALSE(e.Armed);
  }
  EXPECT_EQ(thread.KillException().Message, "Not used");
  EXPECT_FALSE(thread.KillException().Armed);
}

TEST_F(Scheduler, FreeOnTerminateDestroysTheEndedThread) {
  bool destroyed = false;
  struct TNoted : TLambdaThread {
    TNoted(bool& destroyed) : TLambdaThread([](TLambdaThread&) { Yield(); }), destroyed_(destroyed) {}
    ~TNoted() override { destroyed_ = true; }
    // Refers to a flag outside the object, so the result can be read after the thread is deleted.
    bool& destroyed_;
  };
  auto* thread = new TNoted(destroyed);
  // Needs a thread made with new, and the pointer must not be used after the Yield below, in which
  // the thread ends and is destroyed.
  thread->FreeOnTerminate = true;
  EXPECT_EQ(thread->Start(), 1);
  EXPECT_FALSE(destroyed);
  Yield();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(ThreadCount(), 1);
}

TEST_F(Scheduler, DestroyingASuspendedThreadTakesItOutOfTheList) {
  std::vector<std::string> trace;
  std::unique_ptr<Looper> a(new Looper{trace, "a"});
  bool stop = false;
  TLambdaThread b([&](TLambdaThread&) {
    // Destroys a while it is suspended in its loop, without its stop flag ever being set.
    a.reset();  // a sits before b in the list
    while (!stop) {
      trace.push_back("b");
      Yield();
    }
  });
  a->thread.Start();
  b.Start();
  EXPECT_EQ(ThreadCount(), 2);
  // b was appended at index 2 and moved to 1 when a went; its ID does not change with its place.
  EXPECT_EQ(IndexOfThread(b.ThreadID), 1);
  trace.clear();
  Yield();
  trace.push_back("main");
  EXPECT_EQ(trace, (std::vector<std::string>{"b", "main"}));
  stop = true;
  Yield();
  EXPECT_EQ(ThreadCount(), 1);
}

// Each thread keeps its own caught exceptions and in-flight count: a handler
// suspended in one thread is not disturbed by throws and handlers in another.
TEST_F(Scheduler, ExceptionHeldAcrossAYieldStillRethrows) {
  std::vector<std::string> trace;
  auto holder = [&](const std::string& name) {
    // The name is captured by copy, because the parameter is gone when the thread runs; the trace
    // outlives both threads.
    return [&trace, name](TLambdaThread&) {
      try {
        try {
          throw Exception(name);
        } catch (const Exception&) {
          Yield();
          // An exception being handled no longer counts as uncaught, so the count is 0 here even
          // after the other threads have run.
          EXPECT_EQ(std::uncaught_exceptions(), 0);
          throw;
        }
      } catch (const Exception& e) {
        trace.push_back(name + ":" + e.Message);
      }
    };
  };
  TLambdaThread a(holder("a")), b(holder("b"));
  a.Start();
  b.Start();
  try {
    // Thrown last, while both threads are suspended in handlers. With one list of caught
    // exceptions for all, the rethrows would pick up each other's exceptions.
    throw Exception("main");
  } catch (const Exception&) {
    // a ends in the first turn; b, moved into its place, in the second.
    Yield();
    Yield();
    try {
      throw;
    } catch (const Exception& e) {
      trace.push_back("main:" + e.Message);
    }
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"a:a", "b:b", "main:main"}));
  EXPECT_FALSE(std::current_exception());
  EXPECT_EQ(ThreadCount(), 1);
}

// Switches between threads holding no exceptions take a shorter way; an
// exception held meanwhile by another thread must still come back to it.
TEST_F(Scheduler, ExceptionHeldWhileOthersSwitchPlainlyComesBack) {
  TurnCounter plain;
  plain.thread.Start();
  std::vector<std::string> seen;
  bool otherSawAnException = false;
  TLambdaThread holder([&](TLambdaThread&) {
    // Two rounds, so that an exception is also caught after a stretch of switches with none held.
    for (const char* message : {"first", "second"}) {
      try {
        throw Exception(message);
      } catch (const Exception&) {
        for (int i = 0; i < 5; ++i) Yield();
        try {
          throw;
        } catch (const Exception& e) {
          seen.push_back(e.Message);
        }
      }
      for (int i = 0; i < 5; ++i) Yield();
    }
  });
  holder.Start();
  while (holder.Running) {
    // The application thread has caught nothing, so seeing an exception here would mean the
    // holder's leaked across. The flag keeps a single sighting from any turn.
    otherSawAnException |= static_cast<bool>(std::current_exception());
    Yield();
  }
  plain.stop = true;
  Yield();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(otherSawAnException);
  // The holder yields 2 times 5 inside its handlers and 2 times 5 outside them, and the plain
  // thread gets a turn for each.
  EXPECT_GE(plain.turns, 20);
}

// A destructor that yields while an exception unwinds its thread.
TEST_F(Scheduler, UncaughtCountStaysWithItsThread) {
  int countInside = -1, countOutside = -1;
  struct YieldOnUnwind {
    int& count;
    ~YieldOnUnwind() {
      // Nothing may be raised from this Yield: an exception leaving a destructor ends the program.
      Yield();
      count = std::uncaught_exceptions();
    }
  };
  TLambdaThread thread([&](TLambdaThread&) {
    try {
      YieldOnUnwind guard{countInside};
      throw Exception("unwinding");
    } catch (const Exception&) {
    }
  });
  thread.Start();
  // Read while the thread is suspended in the middle of unwinding, so its count of 1 must not show
  // in the application thread. The thread must then find the 1 again when it resumes.
  countOutside = std::uncaught_exceptions();
  Yield();
  EXPECT_EQ(countOutside, 0);
  EXPECT_EQ(countInside, 1);
  EXPECT_EQ(ThreadCount(), 1);
}

}  // namespace
}  // namespace brevan::testing
