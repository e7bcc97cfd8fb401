// One round trip between two cooperative threads (there and back again):
// the threading library's Yield next to a Boost.Context fiber and to
// swapcontext, measured in the same run. The allocations counter shows that
// a switch allocates nothing.
#include <benchmark/benchmark.h>
#include <ucontext.h>

#include <atomic>
#include <boost/context/fiber.hpp>
#include <cstdlib>
#include <new>
#include <vector>

#include "threads/fibrel.h"

namespace {

// Counts calls of the replaced operator new from the whole program, so the benchmarks compare
// readings instead of resetting it.
std::atomic<long> Allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null without having failed, so an empty request asks for one byte and
  // null means only that memory ran out.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// These pair with the operator new above, which takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Divides the calls of operator new since the reading in before by the iterations: 500 calls in
// 1000 iterations show as 0.5.
void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(Allocations.load() - before), benchmark::Counter::kAvgIterations);
}

class TPingThread : public brevan::TThread {
 public:
  TPingThread() : TThread(0, brevan::GlobalBlockStack, 64 * 1024) {}
  void Execute() override {
    while (!Stop) brevan::Yield();
  }
  // A plain bool will do, since the threads are cooperative and change over only in Yield.
  bool Stop = false;
};

void BM_Yield_RoundTrip(benchmark::State& state) {
  brevan::StartThreadLibrary();
  TPingThread ping;
  ping.Start();
  const long before = Allocations.load();
  for (auto _ : state) brevan::Yield();
  ReportAllocations(state, before);
  // Stop is set before the last Yield, so that Execute can leave its loop while ping still exists.
  ping.Stop = true;
  brevan::Yield();
}
BENCHMARK(BM_Yield_RoundTrip);

void BM_BoostContext_FiberRoundTrip(benchmark::State& state) {
  namespace ctx = boost::context;
  bool stop = false;
  ctx::fiber other{[&stop](ctx::fiber&& back) {
    while (!stop) back = std::move(back).resume();
    return std::move(back);
  }};
  const long before = Allocations.load();
  // resume uses up the fiber it is called on and returns the one to continue next time, hence the
  // assignment back to other.
  for (auto _ : state) other = std::move(other).resume();
  ReportAllocations(state, before);
  stop = true;
  other = std::move(other).resume();
}
BENCHMARK(BM_BoostContext_FiberRoundTrip);

ucontext_t SwapMain, SwapOther;
bool SwapStop = false;

void SwapLoop() {
  while (!SwapStop) swapcontext(&SwapOther, &SwapMain);
}

void BM_swapcontext_RoundTrip(benchmark::State& state) {
  std::vector<char> stack(64 * 1024);
  getcontext(&SwapOther);
  SwapOther.uc_stack.ss_sp = stack.data();
  SwapOther.uc_stack.ss_size = stack.size();
  // When SwapLoop returns, control goes on in SwapMain; with a null link the whole thread would
  // end.
  SwapOther.uc_link = &SwapMain;
  makecontext(&SwapOther, SwapLoop, 0);
  // The library may call this function several times, and the previous call left the flag true.
  SwapStop = false;
  // Enters SwapLoop and runs it to its first swap back, so the timed loop holds only switches.
  swapcontext(&SwapMain, &SwapOther);
  const long before = Allocations.load();
  for (auto _ : state) swapcontext(&SwapMain, &SwapOther);
  ReportAllocations(state, before);
  SwapStop = true;
  // SwapLoop sees the flag and returns through uc_link to this point, before its stack is freed.
  swapcontext(&SwapMain, &SwapOther);
}
BENCHMARK(BM_swapcontext_RoundTrip);

}  // namespace

BENCHMARK_MAIN();
