/*
 * Keeps a frame the size of the screen and rebuilds only its damaged parts. Invalidate marks areas
 * to be filled again from the layers, while FrameDrawn marks areas whose pixels are already in the
 * frame and only have to be shown. Compose refills the first kind through UpdateFrame, then hands
 * the frame to the backend.
 */
#include "platform/gdi/compositor.h"

#include <algorithm>

#include "platform/gdi/raster.h"

namespace brevan::gdi {

Compositor::Compositor(DisplayBackend& backend) : backend_(backend) {
  win::SIZE size = backend.ScreenSize();
  frame_.Resize(size.cx, size.cy);
  InvalidateAll();
}

win::RECT Compositor::OnScreen(const win::RECT& rect) const {
  // UpdateFrame writes frame rows without a bounds check of its own, so areas are cut to the frame
  // before they are recorded.
  return IntersectRects(rect, {0, 0, frame_.Width(), frame_.Height()});
}

void Compositor::Invalidate(const win::RECT& rect) { damage_.Invalidate(OnScreen(rect)); }

void Compositor::InvalidateAll() { Invalidate({0, 0, frame_.Width(), frame_.Height()}); }

void Compositor::FrameDrawn(const win::RECT& rect) { damage_.Drawn(OnScreen(rect)); }

void Compositor::PresentAllAgain() { FrameDrawn({0, 0, frame_.Width(), frame_.Height()}); }

void Compositor::Resize(win::SIZE size) {
  frame_.Resize(size.cx, size.cy);
  InvalidateAll();
}

void Compositor::UpdateFrame(const std::vector<Layer>& layers) {
  if (!damage_.IsStale()) return;
  // Top to bottom: each layer fills what no layer above it covered, so each
  // frame pixel is written once.
  Region remaining = damage_.TakeStale();
  for (auto layer = layers.rbegin(); layer != layers.rend() && !remaining.IsEmpty(); ++layer) {
    if (!layer->surface) continue;
    const Surface& src = *layer->surface;
    win::RECT shown = layer->screenRect;
    // A surface smaller than its rectangle covers only its own size: 80 pixels in a rectangle 100
    // wide leave the last 20 columns to lower layers or black.
    shown.right = std::min<win::LONG>(shown.right, shown.left + src.Width());
    shown.bottom = std::min<win::LONG>(shown.bottom, shown.top + src.Height());
    if (shown.IsEmpty()) continue;
    Region part = remaining;
    part.Intersect(shown);
    for (const win::RECT& r : part) {
      for (int y = r.top; y < r.bottom; ++y)
        CopyPixels(frame_.Row(y) + r.left, src.Row(y - shown.top) + (r.left - shown.left), r.right - r.left);
    }
    remaining.Subtract(part);
  }
  for (const win::RECT& r : remaining)
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(frame_.Row(y) + r.left, r.right - r.left, 0u);
}

void Compositor::Compose(const std::vector<Layer>& layers) {
  if (!damage_.HasWork()) return;
  UpdateFrame(layers);
  backend_.Present(frame_, damage_.TakeUnshown());
}

}  // namespace brevan::gdi
