/*
 * Keeps components in a tree of owners. An owner holds its components twice, in a list in order of
 * insertion and in an index by upper-case name, and Insert, Remove and SetName must keep the two
 * in step with owner_ and name_. Names are checked before anything changes, so a clash leaves the
 * tree as it was. Removals are announced down the tree, while destruction runs from the newest
 * component to the oldest.
 */
#include "platform/classes/component.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

const TTypeInfo TypeInfoComponentName{.Kind = TTypeKind::String, .Name = "TComponentName"};

BREVAN_PUBLISHED(TComponent) {
  // Not stored as a property: in the binary form the name stands in the object's header, after the
  // class name.
  p.Property<&TComponent::Name, &TComponent::SetName>("Name")
      .OfType(TypeInfoComponentName)
      .Stored(false);
  p.Property<&TComponent::StreamedTag, &TComponent::SetStreamedTag>("Tag").Default(0);
}

bool IsValidIdent(std::string_view s) {
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (s.empty() || !alpha(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) {
  // The owner's Notification runs from here, when only the TComponent part of this object exists
  // and its name is still empty.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set first, so that removals are no longer passed on to components about to be freed. An owner
  // that is destroying this one has already cleared owner_, so the last step is then skipped.
  state_.Include(csDestroying);
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
  if (!component->name_.empty()) nameIndex_[UpperCase(component->name_)] = component;
}

void TComponent::Remove(TComponent* component) {
  // The last one first: that is the one a destroying owner removes.
  auto it = std::find(components_.rbegin(), components_.rend(), component);
  // The base of a reverse iterator lies one element further on, hence the step before the
  // conversion.
  if (it != components_.rend()) components_.erase(std::next(it).base());
  if (!component->name_.empty()) nameIndex_.erase(UpperCase(component->name_));
  component->owner_ = nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component->name_.empty()) ValidateRename(component, {}, component->name_);
  if (component->owner_) component->owner_->RemoveComponent(component);
  Insert(component);
  // Comes before the notification, so an override sees the component already listed and in its
  // design state.
  if (state_.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Announced first, while the component can still be found through its owner.
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::DestroyComponents() {
  // The list is read afresh each round, since a destructor may change it. Remove is used directly,
  // so no opRemove notice is sent.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    Remove(last);
    delete last;
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = nameIndex_.find(UpperCase(name));
  return it == nameIndex_.end() ? nullptr : it->second;
}

void TComponent::SetName(const std::string& newName) {
  if (name_ == newName) return;
  if (!newName.empty() && !IsValidIdent(newName))
    throw EComponentError(Format("'%s' is not a valid component name", {newName}));
  if (owner_)
    owner_->ValidateRename(this, name_, newName);
  else
    ValidateRename(nullptr, name_, newName);
  // The old key is computed from name_ and so must go before name_ changes. Changing only the
  // case, edit1 to Edit1, passes the check because the component found is this one.
  if (owner_ && !name_.empty()) owner_->nameIndex_.erase(UpperCase(name_));
  name_ = newName;
  if (owner_ && !name_.empty()) owner_->nameIndex_[UpperCase(name_)] = this;
}

void TComponent::ValidateRename(TComponent* component, const std::string&,
                                const std::string& newName) {
  if (!component || newName.empty()) return;
  TComponent* other = FindComponent(newName);
  if (other && other != component)
    throw EComponentError(Format("A component named %s already exists", {newName}));
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Insertions stop here; only removals travel down.
  if (operation != opRemove || state_.Contains(csDestroying)) return;
  for (TComponent* c : components_)
    if (c != component) c->Notification(component, operation);
}

void TComponent::SetDesigning(bool designing) {
  SetState(csDesigning, designing);
  for (TComponent* c : components_) c->SetDesigning(designing);
}

void TComponent::SetState(TComponentStateItem item, bool on) {
  if (on)
    state_.Include(item);
  else
    state_.Exclude(item);
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::GetChildren(const TGetChildProc& proc, TComponent*) {
  for (TComponent* c : components_)
    if (!c->HasParent()) proc(c);
}

void TComponent::DefineProperties(TFiler& filer) {
  // Stored as 16-bit halves, as the positions of non-visual components always were.
  auto half = [this](int shift) { return static_cast<int32_t>((static_cast<uint32_t>(DesignInfo) >> shift) & 0xFFFF); };
  // With DesignInfo 0x00280010 Left is 16 and Top is 40; setting Top to 50 gives 0x00320010. A
  // negative value keeps its low 16 bits, so -1 is later written as 65535.
  auto setHalf = [this](int shift, int32_t v) {
    uint32_t info = static_cast<uint32_t>(DesignInfo) & ~(0xFFFFu << shift);
    DesignInfo = static_cast<int32_t>(info | ((static_cast<uint32_t>(v) & 0xFFFF) << shift));
  };
  filer.DefineProperty(
      "Left", [setHalf](TReader& r) { setHalf(0, r.ReadInteger()); },
      [half](TWriter& w) { w.WriteInteger(half(0)); }, half(0) != 0);
  filer.DefineProperty(
      "Top", [setHalf](TReader& r) { setHalf(16, r.ReadInteger()); },
      [half](TWriter& w) { w.WriteInteger(half(16)); }, half(16) != 0);
}

std::string_view TComponent::EventName(std::string_view path) const {
  for (auto& [p, ident] : eventNames_)
    if (SameText(p, path)) return ident;
  return {};
}

// A new identifier for a known path keeps its place in the order, and an empty one removes the
// entry. Erasing invalidates the iterator, so the loop must be left at once.
void TComponent::SetEventName(std::string_view path, std::string_view ident) {
  for (auto it = eventNames_.begin(); it != eventNames_.end(); ++it) {
    if (SameText(it->first, path)) {
      if (ident.empty())
        eventNames_.erase(it);
      else
        it->second = ident;
      return;
    }
  }
  if (!ident.empty()) eventNames_.emplace_back(path, ident);
}

}  // namespace brevan
