#pragma once
// A point in a message's lParam: x in the low word, y in the high word, each
// a signed 16-bit value so that positions left of or above a window survive.
#include "platform/rtl/wintypes.h"

namespace brevan::win {

inline LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

inline POINT UnpackPoint(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace brevan::win
