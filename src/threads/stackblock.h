#pragma once
// The separate memory block of a global-block stack: zero-filled, with an
// inaccessible page below it, so that running over the end of the stack
// stops the program at once instead of writing into other memory.
#include <cstddef>
#include <cstdint>

namespace brevan {

class TStackBlock {
 public:
  TStackBlock() = default;
  ~TStackBlock() { Release(); }
  TStackBlock(const TStackBlock&) = delete;
  TStackBlock& operator=(const TStackBlock&) = delete;

  // False when size is 0 or the memory cannot be had.
  bool Allocate(uint32_t size);
  void Release();
  // The lowest usable byte; null when nothing is allocated.
  char* Low() const { return low_; }

 private:
  char* mapping_ = nullptr;
  size_t mappingLength_ = 0;
  char* low_ = nullptr;
};

}  // namespace brevan
