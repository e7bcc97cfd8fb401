/*
 * Gives property editors their common behaviour and decides which editor serves which property. An
 * editor holds one instance and property pair per selected object; it reads from the pair asked
 * for, writes to them all and then tells the designer. Registrations are matched by property type,
 * component class and name, with a standard editor per type kind as the fallback.
 * GetObjectProperties uses that choice to build editors for the properties a whole selection
 * shares, sorts them and hands them to the caller.
 */
#include "platform/design/propedit.h"

#include <algorithm>

#include "platform/classes/component.h"
#include "platform/design/stdpropedits.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

// ------------------------------------------------------------ the base class

TPropertyEditor::TPropertyEditor(TFormDesigner* ADesigner, std::vector<TInstProp> APropList)
    : designer_(ADesigner), propList_(std::move(APropList)) {}

// Editors without paMultiSelect are left out by GetObjectProperties when several objects are
// selected.
TPropertyAttributes TPropertyEditor::GetAttributes() const {
  return {paMultiSelect};
}

std::string TPropertyEditor::GetName() const { return std::string(GetPropInfo()->Name); }

std::string TPropertyEditor::GetValue() const { return "(unknown)"; }

void TPropertyEditor::SetValue(const std::string&) {}

void TPropertyEditor::GetValues(const TGetStrProc&) const {}

// Several values count as different here, since the base class does not compare them.
bool TPropertyEditor::AllEqual() const { return PropCount() == 1; }

void TPropertyEditor::Edit() {
  // Without a dialog of its own, editing steps to the next value of the list.
  std::vector<std::string> values;
  GetValues([&](const std::string& v) { values.push_back(v); });
  if (values.empty()) return;
  const std::string current = GetValue();
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const std::string& v) { return SameText(v, current); });
  // Wraps round: with A, B and C, B steps to C and C to A. A current value not in the list also
  // gives A.
  SetValue(it == values.end() || it + 1 == values.end() ? values.front() : *(it + 1));
}

void TPropertyEditor::GetProperties(const TGetPropEditProc&) const {}

// An index out of range throws, because at() checks it; the other getters do the same.
int64_t TPropertyEditor::GetOrdValue(int Index) const {
  const TInstProp& p = propList_.at(Index);
  return p.PropInfo->GetOrd(p.Instance);
}

// Writes to each selected object but reports one modification, after the last write.
void TPropertyEditor::SetOrdValue(int64_t Value) {
  for (const TInstProp& p : propList_) p.PropInfo->SetOrd(p.Instance, Value);
  Modified();
}

long double TPropertyEditor::GetFloatValue(int Index) const {
  const TInstProp& p = propList_.at(Index);
  return p.PropInfo->GetFloat(p.Instance);
}

void TPropertyEditor::SetFloatValue(long double Value) {
  for (const TInstProp& p : propList_) p.PropInfo->SetFloat(p.Instance, Value);
  Modified();
}

std::string TPropertyEditor::GetStrValue(int Index) const {
  const TInstProp& p = propList_.at(Index);
  return p.PropInfo->GetStr(p.Instance);
}

void TPropertyEditor::SetStrValue(const std::string& Value) {
  for (const TInstProp& p : propList_) p.PropInfo->SetStr(p.Instance, Value);
  Modified();
}

TObject* TPropertyEditor::GetObjValue(int Index) const {
  const TInstProp& p = propList_.at(Index);
  return p.PropInfo->GetObj(p.Instance);
}

// Needs a SetObj on each property. Offered lets objects through without one, so an editor must not
// call this for a property that can only be read.
void TPropertyEditor::SetObjValue(TObject* Value) {
  for (const TInstProp& p : propList_) p.PropInfo->SetObj(p.Instance, Value);
  Modified();
}

std::string TPropertyEditor::EventPath(int Index) const {
  return std::string(propList_.at(Index).PropInfo->Name);
}

// An event is held as a name on the component, looked up by EventPath. An instance that is no
// component gives an empty name.
TMethod TPropertyEditor::GetMethodValue(int Index) const {
  auto* component = As<TComponent>(propList_.at(Index).Instance);
  return {component ? std::string(component->EventName(EventPath(Index))) : std::string()};
}

void TPropertyEditor::SetMethodValue(const TMethod& Value) {
  for (int i = 0; i < PropCount(); ++i)
    if (auto* component = As<TComponent>(propList_[i].Instance))
      component->SetEventName(EventPath(i), Value.Name);
  Modified();
}

// The designer may be null, and then the change goes unreported.
void TPropertyEditor::Modified() {
  if (designer_) designer_->Modified();
}

// --------------------------------------------------------------- the registry

namespace {

struct TRegistration {
  const TTypeInfo* PropertyType;
  // Null stands for any component class.
  TClass ComponentClass;
  // Empty stands for any property name.
  std::string PropertyName;
  TPropertyEditorClass EditorClass;
};

std::vector<TRegistration>& Registrations() {
  static std::vector<TRegistration> list;
  return list;
}

// Only class types match through inheritance, so an editor registered for a base class also serves
// properties of derived classes. Other kinds need the very same type info.
bool TypeMatches(const TTypeInfo* registered, const TTypeInfo* type) {
  if (registered == type) return true;
  return registered->Kind == TTypeKind::Class && type->Kind == TTypeKind::Class &&
         type->ClassType && registered->ClassType &&
         type->ClassType->InheritsFrom(registered->ClassType);
}

// Which of two classes is strictly more derived: 1 for a, -1 for b, 0 for
// neither (equal or unrelated). A missing class is the least derived.
int MoreDerived(TClass a, TClass b) {
  if (a == b) return 0;
  if (!b) return 1;
  if (!a) return -1;
  if (a->InheritsFrom(b)) return 1;
  if (b->InheritsFrom(a)) return -1;
  return 0;
}

// Compares two registrations that both fit the property. The closer property class decides first,
// then having a property name, then the closer component class, so a named entry for any component
// beats an unnamed one for a particular component. On a full tie the candidate wins, which lets a
// later registration replace an earlier one.
bool Beats(const TRegistration& candidate, const TRegistration& best) {
  if (int d = MoreDerived(candidate.PropertyType->ClassType, best.PropertyType->ClassType))
    return d > 0;
  if (candidate.PropertyName.empty() != best.PropertyName.empty())
    return !candidate.PropertyName.empty();
  if (int d = MoreDerived(candidate.ComponentClass, best.ComponentClass)) return d > 0;
  return true;
}

// Gives the address of a maker function, so two results can be compared to see whether they mean
// the same editor.
TPropertyEditorClass StandardEditorClass(TTypeKind kind) {
  switch (kind) {
    case TTypeKind::Integer: return &MakePropertyEditor<TIntegerProperty>;
    case TTypeKind::Char: return &MakePropertyEditor<TCharProperty>;
    case TTypeKind::Enumeration: return &MakePropertyEditor<TEnumProperty>;
    case TTypeKind::Float: return &MakePropertyEditor<TFloatProperty>;
    case TTypeKind::String: return &MakePropertyEditor<TStringProperty>;
    case TTypeKind::Set: return &MakePropertyEditor<TSetProperty>;
    case TTypeKind::Class: return &MakePropertyEditor<TClassProperty>;
    case TTypeKind::Method: return &MakePropertyEditor<TMethodProperty>;
  }
  return nullptr;
}

// Events pass without a getter because they are read by name from the component. The default
// covers the kinds held as ordinals: integers, characters, enumerations and sets.
bool Readable(const TPropInfo& p) {
  switch (p.Kind()) {
    case TTypeKind::Method: return true;
    case TTypeKind::Class: return p.GetObj != nullptr;
    case TTypeKind::Float: return p.GetFloat != nullptr;
    case TTypeKind::String: return p.GetStr != nullptr;
    default: return p.GetOrd != nullptr;
  }
}

bool Writable(const TPropInfo& p) {
  switch (p.Kind()) {
    case TTypeKind::Method: return true;
    case TTypeKind::Class: return p.SetObj != nullptr;
    case TTypeKind::Float: return p.SetFloat != nullptr;
    case TTypeKind::String: return p.SetStr != nullptr;
    default: return p.SetOrd != nullptr;
  }
}

// Objects (Font, Items, a referenced component) are offered even when they
// cannot be assigned; any other property only when it can be written.
bool Offered(const TPropInfo& p, TTypeKinds filter) {
  if (!filter.Contains(p.Kind()) || !Readable(p)) return false;
  return p.Kind() == TTypeKind::Class || Writable(p);
}

}  // namespace

void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass) {
  if (!PropertyType || !EditorClass) throw EPropertyError("Invalid property editor registration");
  Registrations().push_back({PropertyType, ComponentClass, PropertyName, EditorClass});
}

// Without a component class only registrations for any class can fit. The result is null when
// nothing fits and the kind has no standard editor.
TPropertyEditorClass GetEditorClass(TClass ComponentClass, const TPropInfo& PropInfo) {
  const TRegistration* best = nullptr;
  for (const TRegistration& r : Registrations()) {
    if (!TypeMatches(r.PropertyType, PropInfo.PropType)) continue;
    if (r.ComponentClass && !(ComponentClass && ComponentClass->InheritsFrom(r.ComponentClass)))
      continue;
    if (!r.PropertyName.empty() && !SameText(r.PropertyName, PropInfo.Name)) continue;
    // Later entries are tried against the best so far, so registration order settles ties.
    if (!best || Beats(r, *best)) best = &r;
  }
  return best ? best->EditorClass : StandardEditorClass(PropInfo.Kind());
}

// ------------------------------------------------- the editors of a selection

void GetObjectProperties(const std::vector<TPersistent*>& Objects, TTypeKinds Filter,
                         TFormDesigner* Designer, const TGetPropEditProc& Proc) {
  // One null object is enough to offer nothing at all.
  if (Objects.empty() || std::find(Objects.begin(), Objects.end(), nullptr) != Objects.end())
    return;
  std::vector<std::unique_ptr<TPropertyEditor>> editors;
  // The first object sets the candidates; a property it lacks is never offered, whatever the
  // others have.
  for (const TPropInfo& prop : Objects.front()->ClassType()->Properties()) {
    if (!Offered(prop, Filter)) continue;
    const TPropertyEditorClass editorClass = GetEditorClass(Objects.front()->ClassType(), prop);
    if (!editorClass) continue;
    // Only pointers to the property records are kept, so these must outlive the editors.
    std::vector<TPropertyEditor::TInstProp> list{{Objects.front(), &prop}};
    for (size_t i = 1; i < Objects.size(); ++i) {
      const TPropInfo* other = Objects[i]->ClassType()->FindProperty(prop.Name);
      // Each further object must have the property with the same type and the same editor. If the
      // third of three objects fails, the property is dropped for all, not edited on two.
      if (!other || other->PropType != prop.PropType || !Offered(*other, Filter) ||
          GetEditorClass(Objects[i]->ClassType(), *other) != editorClass) {
        list.clear();
        break;
      }
      list.push_back({Objects[i], other});
    }
    if (list.empty()) continue;
    std::unique_ptr<TPropertyEditor> editor = editorClass(Designer, std::move(list));
    if (Objects.size() > 1 && !editor->GetAttributes().Contains(paMultiSelect)) continue;
    editors.push_back(std::move(editor));
  }
  // Sorted without regard to case; being stable, the sort keeps equal names in the order they were
  // built.
  std::stable_sort(editors.begin(), editors.end(), [](const auto& a, const auto& b) {
    return CompareText(a->GetName(), b->GetName()) < 0;
  });
  for (auto& editor : editors) {
    // Initialize runs once the editor has its full list and just before Proc takes ownership of
    // it.
    editor->Initialize();
    Proc(std::move(editor));
  }
}

// Keeps the order of the list, so its first component sets which properties are considered; an
// empty list yields no editors.
void GetComponentProperties(const TComponentList& Components, TTypeKinds Filter,
                            TFormDesigner* Designer, const TGetPropEditProc& Proc) {
  std::vector<TPersistent*> objects;
  for (int i = 0; i < Components.Count(); ++i) objects.push_back(Components[i]);
  GetObjectProperties(objects, Filter, Designer, Proc);
}

}  // namespace brevan
