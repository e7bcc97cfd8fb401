#pragma once
// Handles that cannot dangle: an index into a slot table plus the slot's
// generation. Every lookup validates both, so a stale handle finds nothing.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace brevan::win {

template <class T>
class HandleTable {
 public:
  static constexpr uint32_t IndexBits = 20;
  static constexpr uint32_t IndexMask = (1u << IndexBits) - 1;
  static constexpr uint32_t GenerationMask = (1u << (32 - IndexBits)) - 1;

  // Returns 0 when the table is full.
  uint32_t Add(std::unique_ptr<T> object) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.front();
      free_.pop_front();
    } else {
      if (slots_.size() >= IndexMask) return 0;
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    return MakeHandle(index, slot.generation);
  }

  T* Find(uint32_t handle) const {
    const uint32_t index = (handle & IndexMask) - 1;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.generation != (handle >> IndexBits) || !slot.object) return nullptr;
    return slot.object.get();
  }

  // Freed slots are reused oldest first, with a new generation, so that an
  // old handle stays stale for as long as possible.
  std::unique_ptr<T> Remove(uint32_t handle) {
    if (!Find(handle)) return nullptr;
    const uint32_t index = (handle & IndexMask) - 1;
    Slot& slot = slots_[index];
    std::unique_ptr<T> object = std::move(slot.object);
    slot.generation = slot.generation == GenerationMask ? 1 : slot.generation + 1;
    free_.push_back(index);
    return object;
  }

  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) f(MakeHandle(static_cast<uint32_t>(i), slots_[i].generation), *slots_[i].object);
  }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    uint32_t generation = 1;
  };
  static uint32_t MakeHandle(uint32_t index, uint32_t generation) { return (generation << IndexBits) | (index + 1); }

  std::vector<Slot> slots_;
  std::deque<uint32_t> free_;
};

}  // namespace brevan::win
