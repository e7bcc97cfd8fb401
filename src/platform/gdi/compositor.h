#pragma once
// Builds the desktop frame from the top-level surfaces, redrawing only what
// was invalidated, and hands the dirty rectangles to the display.
#include <vector>

#include "platform/display/backend.h"
#include "platform/gdi/region.h"

namespace brevan::gdi {

struct Layer {
  const Surface* surface = nullptr;  // its (0, 0) lies at screenRect's top-left
  win::RECT screenRect;
};

class Compositor {
 public:
  explicit Compositor(DisplayBackend& backend);

  void Invalidate(const win::RECT& screenRect);
  void InvalidateAll();
  bool HasDirty() const { return !dirty_.IsEmpty(); }
  const Region& Dirty() const { return dirty_; }

  // Layers bottom to top: the desktop background first, then the visible
  // top-level windows by z-order. Screen parts no layer covers are black.
  // Does nothing when nothing is dirty.
  void Compose(const std::vector<Layer>& layers);

  const Surface& Frame() const { return frame_; }
  // Screen size changed: the frame follows and everything is dirty.
  void Resize(win::SIZE size);

 private:
  DisplayBackend& backend_;
  Surface frame_;
  Region dirty_;
};

}  // namespace brevan::gdi
