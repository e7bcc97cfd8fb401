// The "STATIC" control class.
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

}  // namespace

void RegisterStaticClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, StaticClassName, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.cbWndExtra = ControlExtraBytes;
  wc.lpfnWndProc = StaticProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = StaticClassName;
  RegisterClass(wc);
}

}  // namespace brevan::win
