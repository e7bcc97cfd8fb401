// The "EDIT" control class.
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

}  // namespace

void RegisterEditClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, EditClassName, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.cbWndExtra = ControlExtraBytes;
  wc.lpfnWndProc = EditProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = EditClassName;
  RegisterClass(wc);
}

}  // namespace brevan::win
