#pragma once
// What of the desktop frame is out of date and what is not shown yet.
// Changes of the layers are composed before anything draws straight onto
// the frame, so inverting drawing acts on what is really shown; drawing on
// the frame is shown as it is, never composed away by the pass that shows
// it. Whatever is composed there later paints over it.
#include <vector>

#include "platform/gdi/region.h"

namespace brevan::gdi {

class FrameDamage {
 public:
  // The layers changed there: compose, then show.
  void Invalidate(const win::RECT& rect);
  // The frame itself was drawn on there: show it as it is.
  void Drawn(const win::RECT& rect);

  bool IsStale() const { return !stale_.IsEmpty(); }
  // Something waits to be composed or shown.
  bool HasWork() const { return IsStale() || !unshown_.IsEmpty(); }

  // The parts to compose now; from here on they count as composed and
  // waiting to be shown.
  Region TakeStale();
  // The parts to show now, and nothing is left waiting.
  std::vector<win::RECT> TakeUnshown();

 private:
  Region stale_;
  Region unshown_;
};

}  // namespace brevan::gdi
