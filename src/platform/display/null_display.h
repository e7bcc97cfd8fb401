#pragma once
// The headless display: keeps the presented frame in memory, takes its input
// from a script, and runs on a virtual clock that only tests advance, so
// timers and double clicks are deterministic.
#include <deque>
#include <string>

#include "platform/display/backend.h"

namespace brevan {

class NullDisplay final : public DisplayBackend {
 public:
  explicit NullDisplay(win::SIZE screen);

  win::SIZE ScreenSize() const override { return screen_; }
  void Present(const Surface& desktop, const std::vector<win::RECT>& dirty) override;
  bool PollEvent(DisplayEvent& event) override;
  // With nothing queued the virtual clock moves on by timeoutMs (nothing
  // else could ever arrive) and false comes back; without limit it returns
  // false at once.
  bool WaitEvent(DisplayEvent& event, int timeoutMs) override;
  void SetCursorShape(CursorShape shape) override { cursor_ = shape; }
  void SetCustomCursor(const CursorImage& image) override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
  void Beep() override { ++beeps_; }
  uint32_t TickCount() const override { return clock_; }

  // Script and clock. A pushed event without a time gets the current one.
  void PushEvent(DisplayEvent event);
  void AdvanceTime(uint32_t ms) { clock_ += ms; }
  size_t PendingEvents() const { return queue_.size(); }
  // Stands for another program putting text on the desktop clipboard.
  void SetExternalClipboardText(const std::string& utf8);

  // What was shown, for checks.
  const Surface& LastFrame() const { return frame_; }
  bool SavePng(const std::string& path) const;
  const std::vector<win::RECT>& LastDirty() const { return lastDirty_; }
  int PresentCount() const { return presents_; }
  CursorShape Cursor() const { return cursor_; }
  const CursorImage& CustomCursor() const { return customCursor_; }
  int BeepCount() const { return beeps_; }

 private:
  win::SIZE screen_;
  Surface frame_;
  std::deque<DisplayEvent> queue_;
  std::vector<win::RECT> lastDirty_;
  std::string clipboard_;
  CursorImage customCursor_;
  CursorShape cursor_ = CursorShape::Arrow;
  uint32_t clock_ = 0;
  int presents_ = 0;
  int beeps_ = 0;
};

std::unique_ptr<NullDisplay> CreateNullDisplay(win::SIZE screen);

}  // namespace brevan
