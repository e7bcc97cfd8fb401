/*
 * Hands out handles that go stale when their object is removed. A handle holds the slot index in
 * its low 20 bits and the slot's generation in the 12 above. RemoveObject moves the generation on
 * before AddObject can reuse the slot, so FindObject refuses the old handle.
 */
#include "platform/gdi/object_table.h"

#include <vector>

namespace brevan::gdi {

namespace {

constexpr int kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

struct Slot {
  std::unique_ptr<GdiObject> object;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // index 0 is never used
  std::vector<uint32_t> freeList;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

win::HANDLE AddObject(std::unique_ptr<GdiObject> object) {
  Table& t = TheTable();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    if (index > kIndexMask) return 0;
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  slot.object = std::move(object);
  return (slot.generation << kIndexBits) | index;
}

GdiObject* FindObject(win::HANDLE handle) {
  Table& t = TheTable();
  uint32_t index = handle & kIndexMask;
  if (index == 0 || index >= t.slots.size()) return nullptr;
  Slot& slot = t.slots[index];
  if (slot.generation != (handle >> kIndexBits)) return nullptr;
  return slot.object.get();
}

bool RemoveObject(win::HANDLE handle) {
  if (!FindObject(handle)) return false;
  Table& t = TheTable();
  uint32_t index = handle & kIndexMask;
  Slot& slot = t.slots[index];
  auto object = std::move(slot.object);
  // Generations run from 1 to 4095 and then start again at 1, as 4095 % 4095 + 1 = 1. An old
  // handle could match again only after 4095 removals from its slot.
  slot.generation = slot.generation % kGenerationMask + 1;
  t.freeList.push_back(index);
  return true;  // the object is freed here, after the slot is already free
}

}  // namespace brevan::gdi
