#pragma once
// Moving and sizing a window live, with the mouse until the button is
// released or with the arrow keys until Enter; Esc puts it back.
#include "platform/user/windowobject.h"

namespace brevan::win {

// hit is HTCAPTION to move, or one of HTLEFT..HTBOTTOMRIGHT to size.
// Answers whether the window ended up moved or sized.
bool MoveSizeLoop(Window* w, LRESULT hit, POINT screen);

}  // namespace brevan::win
