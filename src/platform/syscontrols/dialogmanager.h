#pragma once
// Inside the module: what the control classes ask of the dialog manager.
#include <vector>

#include "platform/rtl/wintypes.h"

namespace brevan::win {

// Every sibling of control's group (from the WS_GROUP child at or before it
// up to the next one), whatever their state, in z-order.
std::vector<HWND> GroupOf(HWND control);
// The control is of the given class (class names compare without regard to case).
bool IsOfClass(HWND hwnd, const char* className);

}  // namespace brevan::win
