// One place that names every family of standard classes; each family
// registers its own classes.
#include "platform/widgets/standardclasses.h"

#include "platform/classes/registry.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/pageclasses.h"
#include "platform/widgets/stdctrls.h"

namespace brevan {

void RegisterStandardClasses() {
  static const bool registered = [] {
    // forms
    RegisterClasses({TForm::StaticClass()});

    // standard controls
    RegisterStdCtrlsClasses();

    // additional controls
    RegisterAdditionalClasses();

    // pages, tabs, headers, outlines and grids
    RegisterPageClasses();

    // menus and timers
    RegisterMenuClasses();

    // The dialog components register with their boxes, in the dialogs module.
    return true;
  }();
  (void)registered;
}

}  // namespace brevan
