/*
 * Drives the thread library with a long seeded sequence of random starts, yields, raises and ends,
 * and compares its state with a simple model after the steps taken. The test body runs on the
 * application thread and leaves orders in thread objects, which they carry out when their own
 * Yield returns. Ending threads write their IDs to a shared log, and NoteEnds removes those IDs
 * from the model before the thread list is compared with it.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "threads/threadtesting.h"

namespace brevan::testing {
namespace {

struct EStress : Exception {
  EStress() : Exception("stress") {}
};

// What the test knows of the threads: orders given and ends seen.
struct StressLog {
  std::vector<int32_t> Ended;
  int HeldExceptionsLost = 0;  // a held exception not the one caught when rethrown
};

// With catches set, a thread survives an EStress raised into it; otherwise the exception leaves
// Execute and ends it.
class TStressThread : public TThread {
 public:
  enum class Order { Yield, End, RaiseInto };

  TStressThread(StressLog& log, uint32_t position, uint32_t size, bool catches)
      : TThread(0, position, size), log_(log), catches_(catches) {}

  // There is one slot for an order, so a second one given before the thread's next turn replaces
  // the first.
  void Give(Order order, int32_t target = -1) {
    order_ = order;
    target_ = target;
  }

  // A second EStress arriving while a caught one is being held is thrown from inside the handler,
  // so it leaves Execute and ends even a catching thread.
  void Execute() override {
    // A destructor notes the end, so it is logged both on a plain return and when an exception
    // unwinds Execute.
    struct EndNote {
      StressLog& log;
      int32_t id;
      ~EndNote() { log.Ended.push_back(id); }
    } note{log_, ThreadID};
    // Pool objects are started again and again. An order left unread when an earlier run ended by
    // exception must not act on the new run.
    order_ = Order::Yield;
    for (;;) {
      try {
        Yield();
        // Taken out before it is acted on, so an order is carried out once even if the raise hits
        // this very thread.
        const Order order = std::exchange(order_, Order::Yield);
        if (order == Order::End) return;
        if (order == Order::RaiseInto) RaiseInThread(target_, std::make_exception_ptr(EStress()));
      } catch (const EStress& caught) {
        if (!catches_) throw;
        // Some hold it across switches, as the others go on around them.
        for (int32_t turn = 0; turn < ThreadID % 3; ++turn) Yield();
        // A bare throw rethrows the same object, so its address must match. A different address
        // means the switches mixed up the exceptions held by different threads.
        try {
          throw;
        } catch (const EStress& again) {
          if (&again != &caught) ++log_.HeldExceptionsLost;
        }
      }
    }
  }

 private:
  StressLog& log_;
  bool catches_;
  Order order_ = Order::Yield;
  int32_t target_ = -1;
};

class ThreadStress : public CarvedStacksTest {
 protected:
  // The listed threads, in order, are the application thread and the live
  // ones by rising ID, each running and with its guard words intact.
  void CheckThreadList() {
    // Equal counts also keep the map iterator below from running past its end.
    ASSERT_EQ(ThreadCount(), static_cast<int32_t>(live_.size()) + 1);
    ASSERT_EQ(ThreadAtIndex(0), ApplicationThread);
    auto expected = live_.begin();
    for (int32_t i = 1; i < ThreadCount(); ++i, ++expected) {
      TThread* thread = ThreadAtIndex(i);
      ASSERT_EQ(thread->ThreadID, expected->first);
      ASSERT_EQ(thread, expected->second);
      ASSERT_TRUE(thread->Running);
      ASSERT_EQ(IndexOfThread(thread->ThreadID), i);
      // Guard words have 16 bits, so only the low half of the ID is compared: 65537 would appear
      // as 1.
      ASSERT_EQ(ReadGuardWord(thread->StackBottom), static_cast<uint16_t>(thread->ThreadID));
      ASSERT_EQ(ReadGuardWord(thread->StackTop), static_cast<uint16_t>(thread->ThreadID));
    }
  }

  // The gaps and the stacks inside the task stack tile it without overlap.
  void CheckTaskStack() {
    std::vector<StackGap> pieces = TaskStackGaps();
    for (int32_t i = 0; i < ThreadCount(); ++i) {
      const TThread* thread = ThreadAtIndex(i);
      const StackKind kind = StackKindOf(thread->StackPosition);
      // Stacks in global blocks lie outside the task stack and take no part in the tiling.
      if (kind == CarvedStack || kind == FixedStack)
        pieces.push_back({TaskStackOffset(thread->StackTop), TaskStackOffset(thread->StackBottom)});
    }
    std::sort(pieces.begin(), pieces.end(), [](const StackGap& a, const StackGap& b) { return a.Low < b.Low; });
    uint32_t expectedLow = TaskStackTop;
    for (const StackGap& piece : pieces) {
      ASSERT_EQ(piece.Low, expectedLow);
      ASSERT_LE(piece.Low, piece.High);
      // High is the offset of a piece's last word: a piece from 100 to 198 must be followed by one
      // starting at 200.
      expectedLow = piece.High + 2;
    }
    ASSERT_EQ(expectedLow, TaskStackBottom + 2);
  }

  void NoteEnds() {
    // Erasing exactly one entry shows that the ID was live and that its end was logged only once.
    for (int32_t id : log_.Ended) ASSERT_EQ(live_.erase(id), 1u) << id;
    log_.Ended.clear();
  }

  // Needs at least one live thread, as size() - 1 would wrap on an empty map.
  int32_t AnyLiveId(std::mt19937& random) {
    auto it = live_.begin();
    std::advance(it, std::uniform_int_distribution<size_t>(0, live_.size() - 1)(random));
    return it->first;
  }

  StressLog log_;
  std::map<int32_t, TStressThread*> live_;
};

TEST_F(ThreadStress, SeededRandomStartsYieldsRaisesAndEnds) {
  constexpr int Steps = 16000;
  constexpr size_t MostAlive = 40;
  // The fixed seed makes a failing sequence repeatable.
  std::mt19937 random(20261222);
  std::vector<std::unique_ptr<TStressThread>> pool;
  for (int i = 0; i < 24; ++i)
    pool.push_back(std::make_unique<TStressThread>(log_, i % 2 ? CarvedStack : GlobalBlockStack,
                                                   i % 2 ? 32 * 1024 : 64 * 1024, i % 3 == 0));
  // Holds the application thread's ID from the start, so no new thread may be given 0.
  std::set<int32_t> handedOut{0};
  int starts = 0, refused = 0;

  for (int step = 0; step < Steps; ++step) {
    // Below 35 starts a thread, or yields once 40 are alive; below 65 yields, below 78 orders an
    // end, below 91 orders a raise, and the rest raise directly.
    const int action = std::uniform_int_distribution<int>(0, 99)(random);
    if (action < 35 && live_.size() < MostAlive) {
      TStressThread* thread;
      const int choice = std::uniform_int_distribution<int>(0, 3)(random);
      if (choice == 0) {
        thread = new TStressThread(log_, GlobalBlockStack, 64 * 1024, random() % 2 == 0);
        thread->FreeOnTerminate = true;
      } else {
        thread = pool[random() % pool.size()].get();
        if (thread->Running) continue;
      }
      const int32_t expectedId = ThreadManager->Record->NextID;
      const int32_t id = thread->Start();
      if (id == -2) {
        ++refused;
        ASSERT_EQ(StackKindOf(thread->StackPosition), CarvedStack);
        ASSERT_EQ(ThreadManager->Record->NextID, expectedId);
        if (thread->FreeOnTerminate) delete thread;
      } else {
        ASSERT_EQ(id, expectedId);
        ASSERT_TRUE(handedOut.insert(id).second) << "ID " << id << " handed out twice";
        live_[id] = thread;
        ++starts;
      }
    } else if (action < 65) {
      Yield();
    } else if (live_.empty()) {
      continue;
    } else if (action < 78) {
      live_[AnyLiveId(random)]->Give(TStressThread::Order::End);
    } else if (action < 91) {
      // About one raise in eight aims at an ID that no thread has.
      const int32_t target = random() % 8 == 0 ? 1 << 30 : AnyLiveId(random);
      live_[AnyLiveId(random)]->Give(TStressThread::Order::RaiseInto, target);
    } else {
      const int32_t target = AnyLiveId(random);
      ASSERT_TRUE(RaiseInThread(target, std::make_exception_ptr(EStress())));
    }
    NoteEnds();
    CheckThreadList();
    CheckTaskStack();
    ASSERT_EQ(CurrentThread(), ApplicationThread);
    ASSERT_FALSE(ThreadManager->Record->PendingException);
    ASSERT_FALSE(std::current_exception());
    ASSERT_EQ(log_.HeldExceptionsLost, 0);
    // An ASSERT inside a helper leaves only that helper, so the loop has to stop here itself.
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(starts, 3000);
  // At least one refusal proves that the room for carved stacks really ran out during the run.
  EXPECT_GT(refused, 0);
  EXPECT_TRUE(Boxes.empty());

  // The pool's objects are destroyed when the test returns, so their threads must have ended by
  // then.
  for (auto& [id, thread] : live_) thread->Give(TStressThread::Order::End);
  while (ThreadCount() > 1) Yield();
  NoteEnds();
  EXPECT_TRUE(live_.empty());
}

}  // namespace
}  // namespace brevan::testing
