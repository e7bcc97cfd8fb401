/*
 * Registers the classes of the notebook, tab, header, grid and outline components in one call,
 * which has to run before a stream that names one of them is read.
 */
#include "platform/widgets/pageclasses.h"

#include "platform/classes/registry.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/notebooks.h"
#include "platform/widgets/outline.h"
#include "platform/widgets/tabs.h"

namespace brevan {

void RegisterPageClasses() {
  RegisterClasses({TNotebook::StaticClass(), TPage::StaticClass(), TTabbedNotebook::StaticClass(),
                   TTabPage::StaticClass(), TTabSet::StaticClass(), THeader::StaticClass(),
                   TDrawGrid::StaticClass(), TStringGrid::StaticClass(), TOutline::StaticClass()});
}

}  // namespace brevan
