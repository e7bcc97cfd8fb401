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
  // The last key pressed was a menu key (Alt, F10) and its press reached the
  // default window procedure: a press a program took for itself does not
  // open the menu bar as it is released.
  bool menuKeyPressSeen = false;
  DoubleClickBuilder doubleClick;
};

InputState& Input();
POINT ClampToClip(POINT p);
// Key flags (MK_...) for mouse messages from the current key state.
WPARAM MouseKeyFlags();
void SetKeyDown(int vk, bool down);

// The mouse router: a mouse event becomes at most one message, after
// capture, hit test, activation and cursor have had their say, in that order.
class MouseRouter {
 public:
  bool Route(const DisplayEvent& event, MSG& out);

 private:
  struct ButtonMessages {
    UINT down, up;
    int vk;
  };
  enum class Action { Move, Down, Up, Wheel };

  void TakePointerAndKeys(const DisplayEvent& event);
  bool Capture();         // the capture holder takes everything
  bool HitTest();         // else the window under the pointer, asked where it was hit
  bool Activate();        // a press activates an inactive window (or is eaten)
  bool SetCursorShape();  // the window under the pointer picks the cursor
  bool Deliver(MSG& out); // client or non-client message, double clicks built here
  bool DeliverWheel(MSG& out);

  Action action_ = Action::Move;
  int button_ = 0;
  ButtonMessages buttons_{};
  POINT pt_;
  DWORD time_ = 0;
  int wheelDelta_ = 0;
  HWND target_ = 0;
  LRESULT hit_ = 0;
  bool captured_ = false;
  UINT message_ = 0;  // the client message for the action
};
// The keyboard (keyboard.cpp): key and text events become key messages.
void RouteKeyboardEvent(const DisplayEvent& event, std::deque<MSG>& out);

}  // namespace brevan::win
