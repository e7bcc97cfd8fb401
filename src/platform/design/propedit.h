#pragma once
// Property editors: one object per property shown, editing that property on
// every selected component at once. The registry picks the editor class for
// a property; GetComponentProperties makes the editors of a selection.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/object.h"
#include "platform/classes/persistent.h"
#include "platform/design/designintf.h"

namespace brevan {

// In this bit order: the inspector reads them as bits.
enum TPropertyAttribute : uint8_t {
  paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate, paSortList, paReadOnly,
};
BREVAN_ENUM_TYPE(TPropertyAttribute, "paValueList", "paSubProperties", "paDialog",
                 "paMultiSelect", "paAutoUpdate", "paSortList", "paReadOnly")
BREVAN_SET_TYPE(TPropertyAttributes, TPropertyAttribute)

using TTypeKinds = TSet<TTypeKind>;
// Every kind a property can be edited as, events excluded.
constexpr TTypeKinds tkProperties{TTypeKind::Integer, TTypeKind::Char, TTypeKind::Enumeration,
                                  TTypeKind::Float, TTypeKind::String, TTypeKind::Set,
                                  TTypeKind::Class};
constexpr TTypeKinds tkMethods{TTypeKind::Method};
constexpr TTypeKinds tkAny{tkProperties.Bits | tkMethods.Bits};

BREVAN_EXCEPTION_CLASS(EPropertyError, Exception)

class TPropertyEditor;
// The receiver owns the editor it is handed.
using TGetPropEditProc = std::function<void(std::unique_ptr<TPropertyEditor> Prop)>;

class TPropertyEditor {
 public:
  struct TInstProp {
    TPersistent* Instance;
    const TPropInfo* PropInfo;
  };

  TPropertyEditor(TFormDesigner* ADesigner, std::vector<TInstProp> APropList);
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  // Called once the editor is made, and each time its row becomes current.
  virtual void Initialize() {}
  virtual void Activate() {}
  virtual TPropertyAttributes GetAttributes() const;
  virtual std::string GetName() const;
  virtual std::string GetValue() const;
  // Applies to every edited component, then tells the designer. A text the
  // property cannot take raises EPropertyError and changes nothing.
  virtual void SetValue(const std::string& Value);
  virtual void GetValues(const TGetStrProc& Proc) const;
  // Whether every edited component holds the same value.
  virtual bool AllEqual() const;
  virtual void Edit();
  virtual void GetProperties(const TGetPropEditProc& Proc) const;

  TFormDesigner* Designer() const { return designer_; }
  int PropCount() const { return static_cast<int>(propList_.size()); }
  TPersistent* GetComponent(int Index) const { return propList_.at(Index).Instance; }
  const TPropInfo* GetPropInfo() const { return propList_.front().PropInfo; }
  const TTypeInfo* GetPropType() const { return GetPropInfo()->PropType; }
  // The edited property's value on the first component, and set on all.
  int64_t GetOrdValue(int Index = 0) const;
  void SetOrdValue(int64_t Value);
  long double GetFloatValue(int Index = 0) const;
  void SetFloatValue(long double Value);
  std::string GetStrValue(int Index = 0) const;
  void SetStrValue(const std::string& Value);
  TObject* GetObjValue(int Index = 0) const;
  void SetObjValue(TObject* Value);
  TMethod GetMethodValue(int Index = 0) const;
  void SetMethodValue(const TMethod& Value);
  // Tells the designer that the form changed.
  void Modified();

 protected:
  const std::vector<TInstProp>& PropList() const { return propList_; }
  // The property path a component keeps an event's handler under.
  std::string EventPath(int Index) const;

 private:
  TFormDesigner* designer_;
  std::vector<TInstProp> propList_;
};

// An editor class is the function that makes its editors, so that two
// properties' editor classes can be compared.
using TPropertyEditorClass = std::unique_ptr<TPropertyEditor> (*)(
    TFormDesigner*, std::vector<TPropertyEditor::TInstProp>);
template <class E>
std::unique_ptr<TPropertyEditor> MakePropertyEditor(TFormDesigner* designer,
                                                    std::vector<TPropertyEditor::TInstProp> props) {
  return std::make_unique<E>(designer, std::move(props));
}

// Registers an editor for properties of PropertyType. ComponentClass limits
// it to a class and its descendants, PropertyName to one property (both
// optional). Other types match exactly; a class type also serves its
// descendants. The best match wins: the more derived property type, then a
// matching name, then the more derived component class; among equals, the
// later registration.
void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass);

// The editor class for a property of a component's class: the registered
// one, or the standard one of the property's kind; null for a kind without
// an editor.
TPropertyEditorClass GetEditorClass(TClass ComponentClass, const TPropInfo& PropInfo);

// Makes one editor per property that every component in the list has with
// the same editor class, of the kinds in Filter, and hands each to Proc once
// it is initialised, in order of the property names. With several
// components, only editors that admit several are offered.
void GetComponentProperties(const TComponentList& Components, TTypeKinds Filter,
                            TFormDesigner* Designer, const TGetPropEditProc& Proc);
// The same over any persistent objects (sub-properties of an object).
void GetObjectProperties(const std::vector<TPersistent*>& Objects, TTypeKinds Filter,
                         TFormDesigner* Designer, const TGetPropEditProc& Proc);

}  // namespace brevan
