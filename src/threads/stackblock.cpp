/*
 * Maps a thread's stack as anonymous pages and unmaps it whole; a repeated Allocate gives up the
 * earlier block first, so one object holds at most one mapping.
 */
#include "threads/stackblock.h"

#include <sys/mman.h>
#include <unistd.h>

#include "threads/fiberasan.h"

namespace brevan {

bool TStackBlock::Allocate(uint32_t size) {
  Release();
  if (size == 0) return false;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages and adds the inaccessible one: with 4096-byte pages, 5000 bytes
  // become 8192 + 4096 = 12288.
  const size_t length = (static_cast<size_t>(size) + page - 1) / page * page + page;
  void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) return false;
  mapping_ = static_cast<char*>(mapping);
  mappingLength_ = length;
  if (mprotect(mapping_, page, PROT_NONE) != 0) {
    Release();
    return false;
  }
  low_ = mapping_ + page;
  return true;
}

void TStackBlock::Release() {
  if (!mapping_) return;
  fiberasan::ForgetStackFrames(low_, mappingLength_ - static_cast<size_t>(low_ - mapping_));
  munmap(mapping_, mappingLength_);
  mapping_ = nullptr;
  mappingLength_ = 0;
  low_ = nullptr;
}

}  // namespace brevan
