/*
 * Holds one process-wide flag that asks a blocked wait to end; requests made before
 * TakeDisplayWake clears it merge into a single wake.
 */
#include "platform/display/wake.h"

#include <atomic>

namespace brevan {

namespace {
std::atomic<bool> wakeAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the wake");
}  // namespace

void WakeDisplayWait() { wakeAsked.store(true, std::memory_order_relaxed); }

bool DisplayWakePending() { return wakeAsked.load(std::memory_order_relaxed); }

bool TakeDisplayWake() { return wakeAsked.exchange(false, std::memory_order_relaxed); }

}  // namespace brevan
