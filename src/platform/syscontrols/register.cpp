// The control classes join every start of the window system.
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/messagebox.h"
#include "platform/user/desktop.h"

namespace brevan::win {

void RegisterSystemControlClasses() {
  RegisterButtonClass();
  RegisterEditClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
  RegisterStaticClass();
}

}  // namespace brevan::win

// A static library's object is linked only when something refers to it; the
// build refers to this anchor for every program linking the module, so the
// hooks below are always installed.
extern "C" {
int brevan_syscontrols_anchor = 0;
}

namespace {
const bool installed = [] {
  brevan::win::AddWindowSystemStartHook(brevan::win::RegisterSystemControlClasses);
  brevan::win::AddWindowSystemStartHook(brevan::win::InstallMessageBox);
  brevan::win::AddWindowSystemStopHook(brevan::win::RemoveMessageBox);
  return true;
}();
}  // namespace
