/*
 * Sorts a message that a tracking loop did not want: a quit is reposted with its exit code, input
 * dropped, the rest dispatched.
 */
#include "platform/user/trackingloop.h"

namespace brevan::win {

bool PassOnDuringTracking(const MSG& msg) {
  if (msg.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  const bool input = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                     (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
  if (!input) DispatchMessage(&msg);
  return true;
}

}  // namespace brevan::win
