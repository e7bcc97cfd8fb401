// The "BUTTON" control class.
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

}  // namespace

void RegisterButtonClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, ButtonClassName, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.cbWndExtra = ControlExtraBytes;
  wc.lpfnWndProc = ButtonProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = ButtonClassName;
  RegisterClass(wc);
}

}  // namespace brevan::win
