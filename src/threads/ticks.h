#pragma once
// Millisecond tick count for time slices. The coarse clock is read without a
// system call and is as fine as the scheduler needs.
#include <cstdint>
#include <ctime>

namespace brevan {

inline int32_t GetTickCount() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<int32_t>(static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000));
}

}  // namespace brevan
