/*
 * Keeps two regions of the frame and moves each area from stale to unshown as it is taken for
 * composing.
 */
#include "platform/gdi/frame_damage.h"

#include <utility>

namespace brevan::gdi {

void FrameDamage::Invalidate(const win::RECT& rect) {
  if (!rect.IsEmpty()) stale_.Union(rect);
}

void FrameDamage::Drawn(const win::RECT& rect) {
  if (!rect.IsEmpty()) unshown_.Union(rect);
}

Region FrameDamage::TakeStale() {
  Region stale = std::move(stale_);
  // Emptied outright, so nothing rests on what the move leaves behind.
  stale_.Clear();
  unshown_.Union(stale);
  return stale;
}

std::vector<win::RECT> FrameDamage::TakeUnshown() {
  std::vector<win::RECT> rects(unshown_.begin(), unshown_.end());
  unshown_.Clear();
  return rects;
}

}  // namespace brevan::gdi
