// The "LISTBOX" control class.
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

}  // namespace

void RegisterListBoxClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, ListBoxClassName, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.cbWndExtra = ControlExtraBytes;
  wc.lpfnWndProc = ListBoxProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = ListBoxClassName;
  RegisterClass(wc);
}

}  // namespace brevan::win
