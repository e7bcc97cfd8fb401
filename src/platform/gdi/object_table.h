#pragma once
// The table behind every drawing handle. A handle is an index and a
// generation, so a handle whose object was deleted finds nothing instead of
// a reused slot.
#include <cstdint>
#include <memory>

#include "platform/rtl/wintypes.h"

namespace brevan::gdi {

enum class ObjectKind : uint8_t { Pen, Brush, Font, Bitmap, Region, DC, Icon };

struct GdiObject {
  virtual ~GdiObject() = default;
  virtual ObjectKind Kind() const = 0;
  bool stock = false;
};

// Takes ownership; returns the new handle (never 0).
win::HANDLE AddObject(std::unique_ptr<GdiObject> object);
GdiObject* FindObject(win::HANDLE handle);
// Frees the object; false for a bad handle.
bool RemoveObject(win::HANDLE handle);

template <class T>
T* Find(win::HANDLE handle) {
  GdiObject* object = FindObject(handle);
  return object && object->Kind() == T::kKind ? static_cast<T*>(object) : nullptr;
}

template <class T, class... Args>
win::HANDLE Add(Args&&... args) {
  return AddObject(std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace brevan::gdi
