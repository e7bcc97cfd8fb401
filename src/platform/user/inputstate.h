#pragma once
// The input side of the window system: raw display events waiting to be
// routed, the routed messages waiting to be taken, and the state input
// changes (pointer, buttons and keys, capture, clip, cursor).
#include <deque>

#include "platform/display/backend.h"
#include "platform/user/doubleclick.h"
#include "platform/user/message.h"

namespace brevan::win {

struct InputState {
  std::deque<DisplayEvent> raw;
  std::deque<MSG> routed;
  POINT cursor;
  RECT clip;
  bool clipped = false;
  HWND capture = 0;
  BYTE keys[256] = {};
  HCURSOR cursorHandle = 0;
  int showCount = 0;
  bool buttonsSwapped = false;
  bool altAlone = false;  // Alt is down and nothing else was pressed since
  DoubleClickBuilder doubleClick;
};

InputState& Input();
POINT ClampToClip(POINT p);
// Key flags (MK_...) for mouse messages from the current key state.
WPARAM MouseKeyFlags();
void SetKeyDown(int vk, bool down);

// The mouse router (mouserouter.cpp): a mouse event becomes at most one
// message, after capture, hit test, activation and cursor have had their say.
bool RouteMouseEvent(const DisplayEvent& event, MSG& out);
// The keyboard (keyboard.cpp): key and text events become key messages.
void RouteKeyboardEvent(const DisplayEvent& event, std::deque<MSG>& out);

}  // namespace brevan::win
