// Container links: classes the settings file names sit inside a container
// of a listed kind and name it in one of their properties; the form editor
// keeps the parent and the property in step.
#include <algorithm>

#include "designer/formeditor.h"
#include "designer/tokens.h"
#include "platform/classes/registry.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"

namespace brevan {

// Each entry reads class=property,container,container. "TPart=Holder, TBox, TPanel" lets a TPart
// sit in either container and name it in Holder. Keys are upper-cased here and in LinkValue, so
// case does not matter.
void TFormEditor2::ReadContainerLinks() {
  linkRules_.clear();
  for (int i = 0; i < ContainerLinks->Count(); ++i) {
    const std::string key = ContainerLinks->Names(i);
    const std::string value = ContainerLinks->Values(key);
    if (key.empty() || value.empty()) continue;
    TLinkRule rule;
    const size_t comma = value.find(',');
    rule.Property = Trim(value.substr(0, comma));
    std::string rest = comma == std::string::npos ? "" : value.substr(comma + 1);
    while (!rest.empty()) {
      const size_t next = rest.find(',');
      const std::string name = Trim(rest.substr(0, next));
      rest = next == std::string::npos ? "" : rest.substr(next + 1);
      if (name.empty()) continue;
      // A class that is not there is said once, and the rest still links.
      try {
        rule.Containers.push_back(FindClass(name));
      } catch (const EClassNotFound& e) {
        if (Application) Application->ShowException(e);
      }
    }
    linkRules_.emplace(UpperCase(key), std::move(rule));
  }
}

// Climbs from the component's own class to TComponent, so the rule of the nearest ancestor wins.
// The pointer is good until ReadContainerLinks clears the rules.
const TFormEditor2::TLinkRule* TFormEditor2::LinkValue(TComponent* Component) const {
  if (linkRules_.empty()) return nullptr;
  for (TClass c = Component->ClassType(); c; c = c->Parent) {
    if (auto it = linkRules_.find(UpperCase(c->Name)); it != linkRules_.end()) return &it->second;
    if (c == TComponent::StaticClass()) break;
  }
  return nullptr;
}

// With CheckCurrent the container is the one the property already names; otherwise it is the one
// passed, or the form for null. Convert keeps the item's place on the screen, while without it the
// same left and top are applied in the new parent.
bool TFormEditor2::ApplyContainerLink(TComponent* Component, TControl* Item, TWinControl* Container,
                                      bool CheckCurrent, bool Convert) {
  const TLinkRule* rule = LinkValue(Component);
  if (!rule || !Item) return false;
  TCustomForm* form = Form();
  const TPropInfo* prop = nullptr;
  bool matched = false;
  if (CheckCurrent) {
    prop = Component->ClassType()->FindProperty(rule->Property);
    if (!prop || prop->Kind() != TTypeKind::Class || !prop->GetObj) return false;
    auto* current = As<TWinControl>(prop->GetObj(Component));
    if (!current) return false;
    Container = current;
    // An item already inside the container it names is accepted without looking at the rule's
    // list.
    matched = current == Item->Parent();
  }
  if (!Container) Container = form;
  for (TClass cls : rule->Containers) {
    if (matched) break;
    matched = Container->InheritsFrom(cls);
  }
  // The form is taken even when the rule does not list it, but the property is then set to null
  // below.
  if (Container != form && !matched) return false;
  win::RECT r = Item->BoundsRect();
  if (Convert && Item->Parent()) {
    const win::POINT tl = Container->ScreenToClient(Item->Parent()->ClientToScreen({r.left, r.top}));
    r = {tl.x, tl.y, tl.x + r.Width(), tl.y + r.Height()};
  }
  if (Item->Parent() != Container) Item->SetParent(Container);
  Item->SetBounds(r.left, r.top, r.Width(), r.Height());
  PlaceWithoutOverlap(Item);
  if (!prop) {
    prop = Component->ClassType()->FindProperty(rule->Property);
    if (prop && (prop->Kind() != TTypeKind::Class || !prop->PropType->ClassType || !prop->SetObj ||
                 !Container->InheritsFrom(prop->PropType->ClassType)))
      prop = nullptr;
    // The item may already have been moved by this point, so a false result does not mean that
    // nothing changed.
    if (!prop) return false;
  }
  if (prop->SetObj) prop->SetObj(Component, matched ? Container : nullptr);
  if (std::find(LinkedComponents.begin(), LinkedComponents.end(), Component) == LinkedComponents.end())
    LinkedComponents.push_back(Component);
  return true;
}

TControl* TFormEditor2::ItemOf(TComponent* Component) const {
  if (auto* control = As<TControl>(Component)) return control;
  return TokenOf(Component);
}

void TFormEditor2::LinkPlaced(TComponent* Component, TWinControl* Parent) {
  TControl* item = ItemOf(Component);
  if (!item) return;
  // The first attempt that succeeds ends the chain: the container already named, then the one it
  // was dropped in, then the form.
  ApplyContainerLink(Component, item, Parent, true, true) ||
      ApplyContainerLink(Component, item, Parent, false, true) ||
      ApplyContainerLink(Component, item, nullptr, false, true);
}

void TFormEditor2::LinkPasted(TWinControl* Parent) {
  for (TComponent* c : Pasted) {
    TControl* item = ItemOf(c);
    // Pasted onto the form, a component keeps the container it names (one
    // pasted with it): the form, which takes anything, would unlink it.
    if (Parent == Form() && ApplyContainerLink(c, item, nullptr, true, false)) continue;
    // No conversion here: pasted bounds are taken as relative to whichever container accepts the
    // item.
    ApplyContainerLink(c, item, Parent, false, false) || ApplyContainerLink(c, item, Parent, true, false) ||
        ApplyContainerLink(c, item, Form(), false, false);
  }
}

void TFormEditor2::RelinkOne(TComponent* Component) {
  TControl* item = ItemOf(Component);
  // A component without an item needs no check here, as ApplyContainerLink refuses a null one.
  ApplyContainerLink(Component, item, nullptr, true, false) ||
      ApplyContainerLink(Component, item, Form(), false, false);
}

void TFormEditor2::RefreshContainerLinks() {
  // Walked by index because ApplyContainerLink can append to this list, which could invalidate an
  // iterator.
  for (size_t i = 0; i < LinkedComponents.size(); ++i) RelinkOne(LinkedComponents[i]);
}

void TFormEditor2::LinkAllComponents() {
  if (linkRules_.empty()) return;
  TCustomForm* form = Form();
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (LinkValue(form->Components(i))) RelinkOne(form->Components(i));
}

}  // namespace brevan
