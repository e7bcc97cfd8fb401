/*
 * Hands out numbered handles for heap blocks kept in one process-wide slot table. Allocation fills
 * the first free slot, and the other calls turn a handle back into its block through Resolve
 * before touching it. One mutex guards the table, and a Block pointer is good only while it is
 * held, since a growing vector moves its elements. Moveable blocks count their locks, and that
 * count decides whether a reallocation may move the memory.
 */
#include "platform/rtl/globalmem.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace brevan::win {
namespace {

// A handle is a slot number and the slot's generation, so a freed handle
// never reaches a block allocated later in the same slot.
struct Block {
  void* memory = nullptr;
  DWORD size = 0;
  UINT flags = 0;
  unsigned locks = 0;
  uint16_t generation = 0;
  bool used = false;
};

constexpr unsigned kSlotBits = 16;
constexpr UINT kLockCountMask = 0x00FF;

std::mutex blocksMutex;
std::vector<Block>& Blocks() {
  static std::vector<Block> blocks;
  return blocks;
}

// Slot 0 with generation 1 gives 0x10001; adding 1 to the slot leaves 0 free as the failure value.
HGLOBAL MakeHandle(size_t slot, uint16_t generation) {
  return (static_cast<HGLOBAL>(generation) << kSlotBits) | static_cast<HGLOBAL>(slot + 1);
}

// Zero, a slot past the table, a free slot and a stale generation all give nullptr, so callers
// need a single test.
Block* Resolve(HGLOBAL mem) {
  const size_t slot = (mem & 0xFFFF);
  auto& blocks = Blocks();
  if (slot == 0 || slot > blocks.size()) return nullptr;
  Block& block = blocks[slot - 1];
  return block.used && block.generation == (mem >> kSlotBits) ? &block : nullptr;
}

// A zero-sized request still gets memory, so that lock gives a unique pointer.
void* AllocateMemory(DWORD bytes, bool zero) {
  const size_t n = bytes == 0 ? 1 : bytes;
  return zero ? std::calloc(n, 1) : std::malloc(n);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  void* memory = AllocateMemory(bytes, flags & GMEM_ZEROINIT);
  if (!memory) return 0;
  std::lock_guard lock(blocksMutex);
  auto& blocks = Blocks();
  size_t slot = 0;
  while (slot < blocks.size() && blocks[slot].used) ++slot;
  if (slot == blocks.size()) {
    // The last usable slot is 65534, whose number plus one still fits the handle's 16 low bits.
    if (slot == (size_t{1} << kSlotBits) - 1) {
      std::free(memory);
      return 0;
    }
    blocks.emplace_back();
  }
  Block& block = blocks[slot];
  // Generation 0 is never handed out, so no handle is a bare slot number.
  block.generation = static_cast<uint16_t>(block.generation + 1 == 0 ? 1 : block.generation + 1);
  block.memory = memory;
  // Keeps the size asked for, so a zero-byte block reports 0 although one byte was allocated.
  block.size = bytes;
  block.flags = flags;
  block.locks = 0;
  block.used = true;
  return MakeHandle(slot, block.generation);
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
  std::lock_guard lock(blocksMutex);
  Block* block = Resolve(mem);
  if (!block) return 0;
  // A locked block cannot move: it cannot grow, and shrinks where it is.
  if (block->locks > 0) {
    // Only the recorded size drops, so pointers from GlobalLock stay good. Going from 100 bytes to
    // 40 succeeds; going back to 100 while still locked fails.
    if (bytes > block->size) return 0;
    block->size = bytes;
    return mem;
  }
  void* memory = std::realloc(block->memory, bytes == 0 ? 1 : bytes);
  // A failed realloc leaves the old memory valid, so the block and its handle go on unchanged.
  if (!memory) return 0;
  if ((flags & GMEM_ZEROINIT) && bytes > block->size)
    std::memset(static_cast<char*>(memory) + block->size, 0, bytes - block->size);
  block->memory = memory;
  block->size = bytes;
  return mem;
}

void* GlobalLock(HGLOBAL mem) {
  std::lock_guard lock(blocksMutex);
  Block* block = Resolve(mem);
  if (!block) return nullptr;
  // Fixed blocks are not counted, so GlobalUnlock returns FALSE for them.
  if (block->flags & GMEM_MOVEABLE) ++block->locks;
  return block->memory;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  std::lock_guard lock(blocksMutex);
  Block* block = Resolve(mem);
  if (!block || block->locks == 0) return FALSE;
  return --block->locks > 0 ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL mem) {
  std::lock_guard lock(blocksMutex);
  const Block* block = Resolve(mem);
  return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  std::lock_guard lock(blocksMutex);
  Block* block = Resolve(mem);
  if (!block) return mem;
  std::free(block->memory);
  // The generation outlives the reset, so the next allocation in this slot counts on from it.
  const uint16_t generation = block->generation;
  *block = Block{};
  block->generation = generation;
  return 0;
}

UINT GlobalFlags(HGLOBAL mem) {
  std::lock_guard lock(blocksMutex);
  const Block* block = Resolve(mem);
  if (!block) return 0;
  // Allocation flags in the low byte give way to the count: 0x2042 locked three times reads
  // 0x2003.
  return (block->flags & ~kLockCountMask) | (block->locks & kLockCountMask);
}

}  // namespace brevan::win
