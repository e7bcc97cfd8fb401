#pragma once
// Moving and sizing a window with the mouse, live, until the button is
// released (Esc puts it back).
#include "platform/user/windowobject.h"

namespace brevan::win {

// hit is HTCAPTION to move, or one of HTLEFT..HTBOTTOMRIGHT to size.
void MoveSizeLoop(Window* w, LRESULT hit, POINT screen);

}  // namespace brevan::win
