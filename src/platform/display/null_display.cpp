/*
 * Keeps a display wholly in memory: presented rectangles are copied into a stored frame, and
 * events leave a queue in the order they were pushed. Taking an event can move the clock and the
 * screen size, so both follow the script as it is consumed rather than as it is written.
 */
#include "platform/display/null_display.h"

#include <algorithm>
#include <cstring>

#include "platform/display/png.h"

namespace brevan {

NullDisplay::NullDisplay(win::SIZE screen) : screen_(screen), frame_(screen.cx, screen.cy) {}

void NullDisplay::Present(const Surface& desktop, const std::vector<win::RECT>& dirty) {
  ++presents_;
  lastDirty_ = dirty;
  for (const win::RECT& r : dirty) {
    int left = std::max<int>(r.left, 0);
    int top = std::max<int>(r.top, 0);
    int right = std::min({r.right, screen_.cx, desktop.Width()});
    int bottom = std::min({r.bottom, screen_.cy, desktop.Height()});
    // Only the width needs a test: a negative one would turn into a huge size_t in memcpy, while
    // an empty height just skips the row loop.
    if (right <= left) continue;
    for (int y = top; y < bottom; ++y)
      std::memcpy(frame_.Row(y) + left, desktop.Row(y) + left, static_cast<size_t>(right - left) * 4);
  }
}

bool NullDisplay::PollEvent(DisplayEvent& event) {
  if (queue_.empty()) return false;
  event = std::move(queue_.front());
  queue_.pop_front();
  // Scripted events may be stamped in the future; taking one brings the clock there.
  clock_ = std::max(clock_, event.time);
  // The size changes when the event is taken, so ScreenSize still gives the old one while a Resize
  // waits in the queue.
  if (event.kind == DisplayEventKind::Resize) {
    screen_ = event.size;
    frame_.Resize(screen_.cx, screen_.cy);
  }
  return true;
}

bool NullDisplay::WaitEvent(DisplayEvent& event, int timeoutMs) {
  if (PollEvent(event)) return true;
  if (timeoutMs > 0) clock_ += static_cast<uint32_t>(timeoutMs);
  return false;
}

void NullDisplay::SetCustomCursor(const CursorImage& image) {
  customCursor_ = image;
  cursor_ = CursorShape::Custom;
}

void NullDisplay::PushEvent(DisplayEvent event) {
  if (event.time == 0) event.time = clock_;
  queue_.push_back(std::move(event));
}

void NullDisplay::SetExternalClipboardText(const std::string& utf8) {
  // The new text can be read at once, though its event waits behind those already queued.
  clipboard_ = utf8;
  DisplayEvent event;
  event.kind = DisplayEventKind::ClipboardChanged;
  PushEvent(std::move(event));
}

bool NullDisplay::SavePng(const std::string& path) const { return brevan::SavePng(frame_, path); }

std::unique_ptr<NullDisplay> CreateNullDisplay(win::SIZE screen) { return std::make_unique<NullDisplay>(screen); }

}  // namespace brevan
