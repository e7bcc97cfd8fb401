// Double clicks from presses.
#include "platform/user/doubleclick.h"

#include <cstdlib>

namespace brevan::win {

// Compares each press with the one kept in last_: with cx 4, 2 pixels off still pairs, 3 does not.
// The unsigned time difference survives the clock wrapping to zero.
bool DoubleClickBuilder::Press(HWND hwnd, int button, POINT screen, DWORD time, bool nonClient) {
  const bool isDouble = last_.hwnd == hwnd && last_.button == button && last_.nonClient == nonClient &&
                        time - last_.time <= timeMs && std::abs(screen.x - last_.pt.x) <= cx / 2 &&
                        std::abs(screen.y - last_.pt.y) <= cy / 2;
  if (isDouble) {
    Reset();
  } else {
    last_ = Click{hwnd, button, screen, time, nonClient};
  }
  return isDouble;
}

}  // namespace brevan::win
