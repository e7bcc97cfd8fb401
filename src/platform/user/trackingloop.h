#pragma once
// What a modal tracking loop (moving, sizing, scrolling) does with a message
// it has not taken itself.
#include "platform/user/message.h"

namespace brevan::win {

// A quit is posted again for the outer loop and ends the tracking; other
// mouse and keyboard input belongs to the tracking and is dropped; anything
// else is dispatched as usual. False when the loop must end.
bool PassOnDuringTracking(const MSG& msg);

}  // namespace brevan::win
