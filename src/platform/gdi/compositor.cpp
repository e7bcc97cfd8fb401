#include "platform/gdi/compositor.h"

#include <algorithm>

#include "platform/gdi/raster.h"

namespace brevan::gdi {

Compositor::Compositor(DisplayBackend& backend) : backend_(backend) {
  win::SIZE size = backend.ScreenSize();
  frame_.Resize(size.cx, size.cy);
  InvalidateAll();
}

void Compositor::Invalidate(const win::RECT& rect) {
  win::RECT r = IntersectRects(rect, {0, 0, frame_.Width(), frame_.Height()});
  if (!r.IsEmpty()) dirty_.Union(r);
}

void Compositor::InvalidateAll() { Invalidate({0, 0, frame_.Width(), frame_.Height()}); }

void Compositor::Resize(win::SIZE size) {
  frame_.Resize(size.cx, size.cy);
  InvalidateAll();
}

void Compositor::Compose(const std::vector<Layer>& layers) {
  if (dirty_.IsEmpty()) return;
  // Top to bottom: each layer fills what no layer above it covered, so each
  // frame pixel is written once.
  Region remaining = dirty_;
  for (auto layer = layers.rbegin(); layer != layers.rend() && !remaining.IsEmpty(); ++layer) {
    if (!layer->surface) continue;
    const Surface& src = *layer->surface;
    win::RECT shown = layer->screenRect;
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
  std::vector<win::RECT> rects(dirty_.begin(), dirty_.end());
  dirty_.Clear();
  backend_.Present(frame_, rects);
}

}  // namespace brevan::gdi
