#pragma once
// The test driver: the window system on a headless display, input given at
// screen coordinates as a user would give it, the message loop run until
// nothing is left to do, and snapshots of what the screen shows.
#include <cstdint>
#include <string>

#include "platform/display/null_display.h"
#include "platform/user/user.h"

namespace brevan::testing {

class Driver {
 public:
  explicit Driver(win::SIZE screen = win::SIZE{640, 480});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  NullDisplay& Display() { return *display_; }

  // Mouse, at screen coordinates; modifiers are DisplayModifier bits.
  void MoveTo(int x, int y, uint8_t modifiers = 0);
  void Press(int button = ButtonLeft, uint8_t modifiers = 0);
  void Release(int button = ButtonLeft, uint8_t modifiers = 0);
  void Click(int x, int y, int button = ButtonLeft, uint8_t modifiers = 0);
  void DoubleClick(int x, int y, int button = ButtonLeft, uint8_t modifiers = 0);
  // Press at from, move there in steps, release at to.
  void Drag(win::POINT from, win::POINT to, int steps = 4, uint8_t modifiers = 0);
  void Wheel(int delta);
  // The same at a point of a window's client area.
  static win::POINT ScreenPoint(win::HWND hwnd, int clientX, int clientY);
  void ClickClient(win::HWND hwnd, int x, int y, int button = ButtonLeft, uint8_t modifiers = 0);

  // Keyboard: virtual-key codes; Type gives text as the display's text
  // input does (each character with its key press, as a keyboard types it).
  void KeyDown(int vk, uint8_t modifiers = 0);
  void KeyUp(int vk, uint8_t modifiers = 0);
  void PressKey(int vk, uint8_t modifiers = 0);
  void Type(const std::string& utf8);

  // Moves the display's clock on (timers, double-click time).
  void AdvanceTime(uint32_t ms) { display_->AdvanceTime(ms); }

  // Takes and dispatches messages until none is left (WM_QUIT stops it);
  // answers how many were dispatched, and presents the frame.
  int RunUntilIdle(int limit = 1000000);
  bool QuitSeen() const { return quitSeen_; }
  // Runs the loop, moving the clock on in steps, for ms of virtual time.
  void RunFor(uint32_t ms, uint32_t step = 10);

  // What the screen shows now (after RunUntilIdle), whole or one window.
  const Surface& Frame() const { return display_->LastFrame(); }
  uint32_t PixelAt(int x, int y) const { return Frame().At(x, y); }
  bool SnapshotDesktop(const std::string& path) const;
  bool SnapshotWindow(win::HWND hwnd, const std::string& path) const;

 private:
  void Push(DisplayEvent event);

  NullDisplay* display_ = nullptr;
  win::POINT pointer_;
  bool quitSeen_ = false;
};

}  // namespace brevan::testing
