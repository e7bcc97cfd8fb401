/*
 * Passes menu designer selections to a replaceable hook and finds a component's form designer
 * through its owners.
 */
#include "platform/design/designintf.h"

#include "platform/widgets/form.h"

namespace brevan {

TDesignerSelectionHook DesignerSelectionHook;

void ReportDesignerSelection(TCustomForm* MenuDesigner, std::unique_ptr<TComponentList> List) {
  if (DesignerSelectionHook) DesignerSelectionHook(MenuDesigner, std::move(List));
}

TFormDesigner* FindRootDesigner(TComponent* component) {
  // Stops at the first form met, even if that form has an owner itself.
  while (component && component->Owner() && !Is<TCustomForm>(component))
    component = component->Owner();
  auto* form = As<TCustomForm>(component);
  return form ? dynamic_cast<TFormDesigner*>(form->Designer()) : nullptr;
}

}  // namespace brevan
