#pragma once
// Builds the desktop frame from the top-level surfaces, redrawing only what
// was invalidated, and hands the changed rectangles to the display. The
// frame can also be drawn on straight, over every window (screen DCs).
#include <vector>

#include "platform/display/backend.h"
#include "platform/gdi/frame_damage.h"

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
  // Something waits to be composed or shown.
  bool HasDirty() const { return damage_.HasWork(); }

  // Layers bottom to top: the desktop background first, then the visible
  // top-level windows by z-order. Screen parts no layer covers are black.
  // Composes what was invalidated and presents it with what was drawn on
  // the frame; does nothing when nothing waits.
  void Compose(const std::vector<Layer>& layers);
  // Composes what was invalidated without presenting it, so the frame
  // holds what the next present will show; do this before drawing on it.
  void UpdateFrame(const std::vector<Layer>& layers);

  const Surface& Frame() const { return frame_; }
  // The frame to draw on straight; what was drawn is shown at the next
  // Compose once it is reported with FrameDrawn.
  Surface& DrawableFrame() { return frame_; }
  void FrameDrawn(const win::RECT& screenRect);
  // The display lost what it showed: all of the frame is presented again
  // as it is, drawing on it included.
  void PresentAllAgain();

  // Screen size changed: the frame follows and everything is dirty.
  void Resize(win::SIZE size);

 private:
  win::RECT OnScreen(const win::RECT& rect) const;

  DisplayBackend& backend_;
  Surface frame_;
  FrameDamage damage_;
};

}  // namespace brevan::gdi
