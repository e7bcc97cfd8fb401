#pragma once
// TNiceEnumProperty: an enumeration shown without its identifiers' prefix
// (mb_Ok as Ok), taking shown names and full identifiers back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/design/stdpropedits.h"
#include "platform/rtl/lists.h"

namespace brevan {

// The text from its first capital on, for colours and enumerations; the
// last character is never examined.
std::string ShownEnumName(const TPropertyEditor* Editor, const std::string& Text);

class TNiceEnumProperty : public TEnumProperty {
 public:
  using TEnumProperty::TEnumProperty;
  std::string GetValue() const override;
  void GetValues(const TGetStrProc& Proc) const override;
  void SetValue(const std::string& Value) override;

 private:
  mutable TGetStrProc valueProc_;
  // Outer procedures while calls of GetValues nest.
  mutable std::unique_ptr<std::vector<TGetStrProc>> procStack_;
  // shown name=identifier, one line per value.
  std::unique_ptr<TStringList> nameMap_;
};

enum TDummy : uint8_t { a, b, c };
BREVAN_ENUM_TYPE(TDummy, "a", "b", "c")

// The start-up step: TNiceEnumProperty serves TDummy properties of any component.
void RegisterNiceEnumProperty();

}  // namespace brevan
