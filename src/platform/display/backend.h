#pragma once
// What the window system asks of the screen it runs on: show the desktop
// frame, deliver input, the desktop clipboard, the cursor shape and a beep.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/surface.h"
#include "platform/rtl/wintypes.h"

namespace brevan {

enum class DisplayEventKind {
  MouseMove,
  MouseDown,
  MouseUp,
  MouseWheel,
  KeyDown,
  KeyUp,
  Text,
  Quit,
  Resize,
  Expose,
  ClipboardChanged,
};

enum DisplayModifier : uint8_t {
  ModShift = 1,
  ModCtrl = 2,
  ModAlt = 4,
};

enum DisplayButton : int {
  ButtonNone = 0,
  ButtonLeft = 1,
  ButtonRight = 2,
  ButtonMiddle = 3,
};

struct DisplayEvent {
  DisplayEventKind kind = DisplayEventKind::MouseMove;
  win::POINT pos;          // desktop coordinates (mouse events)
  int button = ButtonNone; // MouseDown / MouseUp
  int wheelDelta = 0;      // MouseWheel: 120 per notch, positive away from the user
  int key = 0;             // KeyDown / KeyUp: virtual-key code
  bool repeat = false;     // KeyDown: auto-repeat
  uint8_t modifiers = 0;   // DisplayModifier bits held at the time
  std::string text;        // Text: UTF-8 typed text
  win::SIZE size;          // Resize: new desktop size
  uint32_t time = 0;       // TickCount() when the event was taken
};

// The system's cursors; Custom shows the image given to SetCustomCursor.
enum class CursorShape {
  Arrow,
  IBeam,
  Wait,
  Cross,
  UpArrow,
  SizeNS,
  SizeWE,
  SizeNWSE,
  SizeNESW,
  SizeAll,
  No,
  Hand,
  HSplit,
  VSplit,
  Custom,
};

// A cursor image: pixels 0xAARRGGBB (alpha 0 transparent, 255 opaque), a
// hot spot inside it.
struct CursorImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
  win::POINT hotSpot;
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  virtual win::SIZE ScreenSize() const = 0;
  // Shows the parts of the desktop frame named by dirty (desktop coordinates).
  virtual void Present(const Surface& desktop, const std::vector<win::RECT>& dirty) = 0;
  virtual bool PollEvent(DisplayEvent& event) = 0;
  // Waits up to timeoutMs (negative: without limit) for an event.
  virtual bool WaitEvent(DisplayEvent& event, int timeoutMs) = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  virtual void SetCustomCursor(const CursorImage& image) = 0;
  virtual std::string ClipboardText() = 0;  // UTF-8
  virtual void SetClipboardText(const std::string& utf8) = 0;
  virtual void Beep() = 0;
  // Milliseconds since the display started.
  virtual uint32_t TickCount() const = 0;
};

}  // namespace brevan
