// The selection of a form editor: the selected items in selection order,
// the items among them that move and size as units, and the rules that map
// a control under the mouse to its design item and its container.
#include <algorithm>

#include "designer/formeditor.h"
#include "designer/services.h"
#include "designer/tokens.h"

namespace brevan {

void TFormEditor2::SelectOnly(TControl* Item) {
  ClearSelection();
  if (Item != Form()) AddToSelection(Item);
}

void TFormEditor2::AddToSelection(TControl* Item) {
  if (!Item || Item == Form() || IsSelected(Item)) return;
  const bool marksShown = HandlesShown && HandlesCreated;
  // A single item's handles give way to corner marks once a second joins.
  if (Selection_.size() == 1) {
    MarkItem(Selection_.front(), false, true);
    if (marksShown) MarkItem(Selection_.front(), true, false);
  }
  Selection_.push_back(Item);
  selected_.insert(Item);
  if (marksShown) MarkItem(Item, true, Selection_.size() == 1);
  RebuildTopSelection();
  PublishSelection();
}

void TFormEditor2::RemoveFromSelection(TControl* Item) {
  if (!IsSelected(Item)) return;
  MarkItem(Item, false, Selection_.size() == 1);
  std::erase(Selection_, Item);
  selected_.erase(Item);
  if (Selection_.size() == 1) {
    MarkItem(Selection_.front(), false, false);
    MarkItem(Selection_.front(), HandlesShown && HandlesCreated, true);
  }
  RebuildTopSelection();
  PublishSelection();
}

void TFormEditor2::ToggleSelection(TControl* Item) {
  if (IsSelected(Item))
    RemoveFromSelection(Item);
  else
    AddToSelection(Item);
}

void TFormEditor2::ClearSelection() {
  if (!InDestruction) SetHandlesShown(0);
  Selection_.clear();
  selected_.clear();
  if (InDestruction) return;
  SetHandlesShown(1);
  RebuildTopSelection();
  PublishSelection();
}

TControl* TFormEditor2::PrimaryControl() const {
  return Selection_.empty() ? nullptr : Selection_.front();
}

void TFormEditor2::RebuildTopSelection() {
  TopSelection_.clear();
  TCustomForm* form = Form();
  for (TControl* item : Selection_) {
    if (item == form) continue;
    bool underSelected = false;
    for (TWinControl* p = item->Parent(); p && p != form; p = p->Parent())
      if (IsSelected(p)) {
        underSelected = true;
        break;
      }
    // A menu item goes with its selected menu, not on its own as well.
    if (auto* token = As<TComponentHolder>(item); token && token->Component)
      for (TComponent* p = token->Component->GetParentComponent(); p && !underSelected;
           p = p->GetParentComponent()) {
        TComponentHolder* parentToken = TokenOf(p);
        underSelected = parentToken && IsSelected(parentToken);
      }
    if (!underSelected) TopSelection_.push_back(item);
  }
}

void TFormEditor2::PublishSelection() {
  if (!Inspector || !Form()) return;
  auto list = std::make_unique<TComponentList>();
  for (TControl* item : Selection_) list->Add(ComponentOf(item));
  if (Selection_.empty()) list->Add(Form());
  Inspector->SelectionChanged(std::move(list), this);
}

TControl* TFormEditor2::ClickTarget(TControl* Control) const {
  TCustomForm* form = Form();
  if (Control == form || Control->Owner() == form) return Control;
  for (TControl* c = Control; c;) {
    if (Is<TComponentHolder>(c) || c->Owner() == form) return c;
    TWinControl* parent = c->Parent();
    if (!parent || !parent->Parent()) break;
    c = parent;
  }
  return form;
}

TWinControl* TFormEditor2::ContainerFor(TControl* Control) const {
  TControl* c = Control;
  while (c) {
    if (!Is<TWinControl>(c)) {
      if (!c->Parent()) break;
      c = ClickTarget(c->Parent());
      continue;
    }
    if (c->ControlStyle.Contains(csAcceptsControls)) return static_cast<TWinControl*>(c);
    c = c->Parent();
  }
  return Form();
}

}  // namespace brevan
