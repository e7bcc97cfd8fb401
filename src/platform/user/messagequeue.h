#pragma once
// The sources the queue draws on besides posted messages, each owned by its
// own part of the window system.
#include "platform/user/message.h"

namespace brevan::win {

struct MessageFilter {
  HWND hwnd = 0;
  UINT min = 0;
  UINT max = 0;
  bool Accepts(UINT message) const { return (min == 0 && max == 0) || (message >= min && message <= max); }
  bool AcceptsWindow(HWND target) const { return hwnd == 0 || hwnd == target; }
};

// Input (input.cpp): moves display events into the raw input queue; the next
// routed mouse or keyboard message, if any.
void PumpDisplayEvents();
bool TakeInputMessage(MSG& msg, const MessageFilter& filter, bool remove);
// Painting (paint.cpp): WM_PAINT for the first window that needs it.
bool FindPaintMessage(MSG& msg, const MessageFilter& filter);
// Timers (timer.cpp): the first due timer; the time of the next one.
bool TakeTimerMessage(MSG& msg, const MessageFilter& filter, bool remove);
int MillisecondsToNextTimer();  // -1: no timer
// Display (desktop.cpp): composes and presents the frame; waits for events.
void PresentFrame();
// False when nothing can ever arrive (no display, or a headless one with
// no script left and nothing timed).
bool WaitForDisplayEvents(int timeoutMs);
// While that wait lasts: a message posted then (by the display's own work
// while it waits, a script's step) ends the wait, as a post wakes a waiting loop.
bool WaitingForDisplay();
DWORD CurrentTime();
POINT CurrentCursorPos();
// A fresh start: no posted messages, no quit request, no timers.
void ResetQueue();
void ResetTimers();
void ResetClipboard();  // closes it and frees its blocks

}  // namespace brevan::win
