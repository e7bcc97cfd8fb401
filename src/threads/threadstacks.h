#pragma once
// Where thread stacks live: separate global blocks, or pieces of the task
// stack, an arena standing for the stack segment of the task. Offsets into the
// task stack are byte offsets; the stack top is its lowest usable offset, the
// stack bottom its highest word.
#include <cstdint>
#include <cstring>
#include <vector>

namespace brevan {

class TThread;

// Stack sizes are the system's figures times StackScale.
constexpr uint32_t StackScale = 16;
constexpr uint32_t TaskStackSize = 40000 * StackScale;
// The segment's first bytes are not stack, so that no stack position below
// 256 can be valid.
constexpr uint32_t TaskStackTop = 256;
constexpr uint32_t TaskStackBottom = TaskStackTop + TaskStackSize - 2;

// StackPosition values; every position from FixedStackPositions on is a fixed
// stack whose highest word is at that offset.
enum StackKind : uint32_t { NoStack = 0, GlobalBlockStack = 1, CarvedStack = 2, FixedStack = 3 };
constexpr uint32_t FixedStackPositions = 256;
constexpr StackKind StackKindOf(uint32_t position) {
  return position < FixedStackPositions ? static_cast<StackKind>(position) : FixedStack;
}

char* TaskStackAddress(uint32_t offset);
uint32_t TaskStackOffset(const char* address);

// A free stretch of the task stack, as word offsets; its usable length is
// High - Low + 2 bytes.
struct StackGap {
  uint32_t Low;
  uint32_t High;
  uint32_t Length() const { return High - Low + 2; }
  friend bool operator==(const StackGap&, const StackGap&) = default;
};
// The free gaps left by the carved and fixed stacks of the listed threads.
std::vector<StackGap> TaskStackGaps();
// The high end of the smallest gap that holds size bytes (the first of equal
// ones), or null.
char* FindStackGap(uint32_t size);

// Moves the application thread's stack top; everything below it becomes free
// for carved stacks. EThreadStackError "RootStackTop set out of range".
void SetRootStackTop(uint32_t offset);
uint32_t RootStackBottom();

// Gives a thread the stack its StackPosition and StackSize describe; false
// when there is none to be had.
bool AllocateThreadStack(TThread& thread);
void ReleaseThreadStack(TThread& thread);
// Where a thread's first frame goes: below the guard word at its StackBottom.
void* FirstStackPointer(const TThread& thread);

// Guard words may sit at any byte offset a fixed position names.
inline uint16_t ReadGuardWord(const char* address) {
  uint16_t word;
  std::memcpy(&word, address, sizeof word);
  return word;
}
inline void WriteGuardWord(char* address, uint16_t value) { std::memcpy(address, &value, sizeof value); }

}  // namespace brevan
