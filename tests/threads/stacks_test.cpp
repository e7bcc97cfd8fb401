/*
 * Checks where the thread library places stacks, which requests it refuses and how it answers
 * damaged guard words. Scheduling is cooperative: a new thread runs inside Start until it first
 * yields, and after that Yield hands control round. Stacks grow downwards, so StackBottom is the
 * high address and StackTop the low one, and the word at each end holds the thread's ID as a
 * guard. Thread bodies capture locals of the test by reference, so threads that are still running
 * have to end before the test returns.
 */
#include <memory>
#include <string>
#include <vector>

#include "threads/threadtesting.h"

namespace brevan::testing {
namespace {

constexpr uint32_t LoaderStack = 8192 * StackScale;

class ThreadStacks : public CarvedStacksTest {
 protected:
  // The body keeps a reference to the flag, not a copy, so the flag must outlive the thread.
  static TLambdaThread::Body YieldUntil(const bool& stop) {
    return [&stop](TLambdaThread&) {
      while (!stop) Yield();
    };
  }
  // Setting the flag ends nothing by itself: each waiting thread sees it only when it next gets a
  // turn, so this yields until the application thread alone is left.
  void EndAll(bool& stop) {
    stop = true;
    while (ThreadCount() > 1) Yield();
  }
};

TEST_F(ThreadStacks, CarvedStacksGoOneBelowTheOtherFromTheRootStackTop) {
  bool stop = false;
  TLambdaThread upper(YieldUntil(stop), CarvedStack, LoaderStack);
  TLambdaThread lower(YieldUntil(stop), CarvedStack, LoaderStack);
  TLambdaThread third(YieldUntil(stop), CarvedStack, LoaderStack);
  ASSERT_GT(upper.Start(), 0);
  ASSERT_GT(lower.Start(), 0);
  EXPECT_EQ(upper.StackBottom, ApplicationThread->StackTop - 2);
  // The size counts both guard words. With a size of 8192 and a bottom at offset 20000 the top is
  // at 11810, and bytes 11810 to 20001 are 8192 bytes.
  EXPECT_EQ(upper.StackTop, upper.StackBottom - LoaderStack + 2);
  EXPECT_EQ(lower.StackBottom, upper.StackTop - 2);
  EXPECT_EQ(ReadGuardWord(upper.StackTop), upper.ThreadID);
  EXPECT_EQ(ReadGuardWord(lower.StackBottom), lower.ThreadID);
  EXPECT_EQ(ReadGuardWord(ApplicationThread->StackTop), 0);
  // Read before the refused start, to show that a refusal uses up no ID.
  const int32_t nextId = ThreadManager->Record->NextID;
  EXPECT_EQ(third.Start(), -2);
  EXPECT_EQ(ThreadCount(), 3);
  EXPECT_EQ(ThreadManager->Record->NextID, nextId);
  // High is the offset of the last free word, not one past it, hence the 2 subtracted from the
  // lowest stack's top.
  EXPECT_EQ(TaskStackGaps(), (std::vector<StackGap>{{TaskStackTop, TaskStackOffset(lower.StackTop) - 2}}));
  EndAll(stop);
  // Both freed stacks and the old gap have become a single gap again, reaching up to the
  // application thread's stack.
  EXPECT_EQ(TaskStackGaps(), (std::vector<StackGap>{{TaskStackTop, TaskStackOffset(ApplicationThread->StackTop) - 2}}));
}

TEST_F(ThreadStacks, FreedRangeIsReusedAndEqualGapsChooseTheEarlier) {
  constexpr uint32_t size = 16384;
  bool stop = false;
  std::vector<std::unique_ptr<TLambdaThread>> threads;
  for (int i = 0; i < 5; ++i) {
    threads.push_back(std::make_unique<TLambdaThread>(YieldUntil(stop), CarvedStack, size));
    ASSERT_GT(threads.back()->Start(), 0);
  }
  char* secondBottom = threads[1]->StackBottom;
  char* fourthBottom = threads[3]->StackBottom;
  // End the second and the fourth: two gaps of exactly one stack each.
  for (int i : {1, 3}) EXPECT_TRUE(RaiseInThread(threads[i]->ThreadID, std::make_exception_ptr(EAbort())));
  // The application thread and the first, third and fifth threads remain.
  ASSERT_EQ(ThreadCount(), 4);
  // Gaps are listed from the high end down: the second thread's old place, the fourth's, then the
  // rest below the fifth.
  const std::vector<StackGap> gaps = TaskStackGaps();
  ASSERT_EQ(gaps.size(), 3u);
  EXPECT_EQ(gaps[0].High, TaskStackOffset(secondBottom));
  EXPECT_EQ(gaps[1].High, TaskStackOffset(fourthBottom));
  EXPECT_EQ(gaps[0].Length(), size);
  EXPECT_EQ(gaps[1].Length(), size);
  EXPECT_GT(gaps[2].Length(), size);
  // All three gaps could hold this stack, and it must land in the first of the two that fit
  // exactly.
  TLambdaThread fresh(YieldUntil(stop), CarvedStack, size);
  ASSERT_GT(fresh.Start(), 0);
  EXPECT_EQ(fresh.StackBottom, secondBottom);
  EndAll(stop);
}

TEST_F(ThreadStacks, NoStackGivesMinusTwo) {
  TLambdaThread zeroBlock([](TLambdaThread&) {}, GlobalBlockStack, 0);
  TLambdaThread none([](TLambdaThread&) {}, NoStack, TestStackSize);
  // A carved stack as large as the whole task stack cannot fit, since the application thread's own
  // stack already takes part of it.
  TLambdaThread tooBig([](TLambdaThread&) {}, CarvedStack, TaskStackSize);
  for (TThread* thread : {static_cast<TThread*>(&zeroBlock), static_cast<TThread*>(&none),
                          static_cast<TThread*>(&tooBig)}) {
    EXPECT_EQ(thread->Start(), -2);
    EXPECT_FALSE(thread->Running);
    EXPECT_EQ(thread->ThreadID, -1);
  }
  EXPECT_EQ(ThreadCount(), 1);
  EXPECT_EQ(ThreadManager->Record->NextID, 1);
}

TEST_F(ThreadStacks, SetStackAndSetRootStackTopRefuseBadPlaces) {
  struct Case {
    uint32_t position, size;
    const char* message;
  };
  // The sizes near 0xFFFFFFFF catch range checks that wrap: in 32 bits, 4096 - 0xFFFFFFFF gives
  // 4097, which would look like a harmless offset.
  const Case cases[] = {
      {3, 4096, "Threads StackTop too Low"},
      {255, 0, "Threads StackTop too Low"},
      {TaskStackTop + 4096 - 2, 4096, "Threads StackTop too Low"},
      {TaskStackBottom + 2, 4096, "Threads StackBottom too High"},
      {0xFFFFFFFF, 0xFFFFFFFF, "Threads StackBottom too High"},
      {4096, 0xFFFFFFFF, "Threads StackTop too Low"},
  };
  TThread thread(0, GlobalBlockStack, 4096);
  for (const Case& c : cases) {
    try {
      thread.SetStack(c.position, c.size);
      ADD_FAILURE() << c.position << " was taken";
    } catch (const EThreadStackError& e) {
      EXPECT_EQ(e.Message, c.message) << c.position;
    }
    // A refused call must leave both values as they were, not store one before checking the other.
    EXPECT_EQ(thread.StackPosition, GlobalBlockStack);
    EXPECT_EQ(thread.StackSize, 4096u);
  }
  // The lowest position allowed for this size; two bytes less is refused in the table above.
  thread.SetStack(TaskStackTop + 4096, 4096);
  EXPECT_EQ(thread.StackPosition, TaskStackTop + 4096);
  for (uint32_t offset : {TaskStackTop - 2, TaskStackBottom + 2}) {
    try {
      SetRootStackTop(offset);
      ADD_FAILURE() << offset << " was taken";
    } catch (const EThreadStackError& e) {
      EXPECT_EQ(e.Message, "RootStackTop set out of range");
    }
  }
}

TEST_F(ThreadStacks, RunningThreadKeepsItsStack) {
  std::string message;
  TLambdaThread thread([&](TLambdaThread& self) {
    try {
      self.SetStack(CarvedStack, 4096);
    } catch (const EThreadStackError& e) {
      message = e.Message;
    }
  });
  // Start gives -3 when the body has already finished by the time it returns, so the captured
  // message can be read without yielding.
  EXPECT_EQ(thread.Start(), -3);
  EXPECT_EQ(message, "Can't change stack of running thread");
  EXPECT_EQ(thread.StackPosition, GlobalBlockStack);
}

TEST_F(ThreadStacks, FixedStackSitsAtItsPosition) {
  const uint32_t position = TaskStackTop + LoaderStack;
  char* seenBottom = nullptr;
  TLambdaThread thread([&](TLambdaThread& self) { seenBottom = self.StackBottom; }, position, LoaderStack);
  EXPECT_EQ(thread.Start(), -3);
  EXPECT_EQ(seenBottom, TaskStackAddress(position));
}

TEST_F(ThreadStacks, OverrunningTheStackTopEndsTheThreadAndTheOneBelow) {
  bool stop = false;
  TLambdaThread upper(
      [&](TLambdaThread& self) {
        // Lets Start return first, so that the lower thread can be placed directly beneath before
        // the damage is done.
        Yield();
        // What running two words past the end of the stack would leave.
        WriteGuardWord(self.StackTop, 0xDEAD);
        // This word is the lower thread's StackBottom guard, because the two stacks touch.
        WriteGuardWord(self.StackTop - 2, 0xDEAD);
        Yield();
        ADD_FAILURE() << "resumed after the violation";
      },
      CarvedStack, LoaderStack);
  TLambdaThread lower(YieldUntil(stop), CarvedStack, LoaderStack);
  ASSERT_EQ(upper.Start(), 1);
  ASSERT_EQ(lower.Start(), 2);
  // Without this adjacency the second write would hit something other than the lower thread's
  // guard.
  ASSERT_EQ(lower.StackBottom, upper.StackTop - 2);
  // The upper thread resumes, damages both words and yields; that switch reports it and ends it,
  // while the lower one is still listed as running.
  Yield();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Stack violation onto thread 1 StackTop\rThread stack probably too small.");
  EXPECT_EQ(Boxes[0].Caption, "Application Error");
  EXPECT_FALSE(upper.Running);
  EXPECT_TRUE(lower.Running);
  // Now the lower thread's turn comes, and its overwritten bottom guard ends it too, although it
  // did nothing wrong.
  Yield();
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[1].Text, "Stack violation onto thread 2 StackBottom\rThread probably not to blame.");
  EXPECT_FALSE(lower.Running);
  EXPECT_EQ(ThreadCount(), 1);
}

TEST_F(ThreadStacks, ApplicationThreadTopGuardIsRepaired) {
  WriteGuardWord(ApplicationThread->StackTop, 0x1234);
  Yield();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Stack violation onto thread 0 StackTop\rThread stack probably too small.");
  // The application thread is not ended. Its guard is set back to its ID, 0, so the next Yield
  // shows no second box.
  EXPECT_EQ(ReadGuardWord(ApplicationThread->StackTop), 0);
  EXPECT_EQ(ThreadCount(), 1);
  Yield();
  EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(ThreadStacks, GlobalBlockIsZeroFilled) {
  bool zeroed = false;
  TLambdaThread thread([&](TLambdaThread& self) {
    // Both places lie far from StackBottom, where execution begins, so the body has not yet
    // written to them.
    zeroed = self.StackTop[2] == 0 && self.StackTop[TestStackSize / 2] == 0;
  });
  EXPECT_EQ(thread.Start(), -3);
  EXPECT_TRUE(zeroed);
}

using ThreadStacksDeathTest = ThreadStacks;

TEST_F(ThreadStacksDeathTest, OverrunOfAGlobalBlockStopsAtOnce) {
  TLambdaThread overrun([](TLambdaThread& self) {
    // One byte below the block; volatile keeps the store from being optimised away.
    volatile char* below = self.StackTop - 1;
    *below = 1;
  });
  // The thread starts only in the death test's child process, so the parent still has just its
  // application thread at TearDown.
  EXPECT_DEATH(overrun.Start(), "");
}

}  // namespace
}  // namespace brevan::testing
