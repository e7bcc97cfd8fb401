/*
 * Shows an enumeration value by its shortened name and turns that name back into the identifier on
 * writing. GetValue shortens the text, GetValues passes full identifiers through, and SetValue
 * looks the shown name up in a map built on first use.
 */
#include "inspector/niceenum.h"

namespace brevan {

std::string ShownEnumName(const TPropertyEditor* Editor, const std::string& Text) {
  // A null Editor skips the type test, so its text is shortened like an enumeration's.
  if (Editor && !dynamic_cast<const TColorProperty*>(Editor) &&
      Editor->GetPropType()->Kind != TTypeKind::Enumeration)
    return Text;
  for (size_t i = 0; i + 1 < Text.size(); ++i)
    if (Text[i] >= 'A' && Text[i] <= 'Z') return Text.substr(i);
  return Text;
}

std::string TNiceEnumProperty::GetValue() const { return ShownEnumName(this, TEnumProperty::GetValue()); }

void TNiceEnumProperty::GetValues(const TGetStrProc& Proc) const {
  const bool nested = static_cast<bool>(valueProc_);
  if (nested) {
    if (!procStack_) procStack_ = std::make_unique<std::vector<TGetStrProc>>();
    procStack_->push_back(valueProc_);
  }
  valueProc_ = Proc;
  struct Restore {
    const TNiceEnumProperty* self;
    bool nested;
    // Runs on an exception too, so an outer GetValues call gets its own procedure back.
    ~Restore() {
      if (nested) {
        self->valueProc_ = std::move(self->procStack_->back());
        self->procStack_->pop_back();
      } else {
        self->valueProc_ = nullptr;
      }
    }
  } restore{this, nested};
  TEnumProperty::GetValues([this](const std::string& identifier) { valueProc_(identifier); });
}

void TNiceEnumProperty::SetValue(const std::string& Value) {
  if (!nameMap_) {
    nameMap_ = std::make_unique<TStringList>();
    TEnumProperty::GetValues([this](const std::string& identifier) {
      nameMap_->Add(ShownEnumName(this, identifier) + "=" + identifier);
    });
  }
  const int line = nameMap_->IndexOfName(Value);
  // With the line Ok=mb_Ok, "Ok" is written as mb_Ok; text with no line, such as a full
  // identifier, passes unchanged.
  TEnumProperty::SetValue(line >= 0 ? nameMap_->Values(nameMap_->Names(line)) : Value);
}

void RegisterNiceEnumProperty() {
  RegisterPropertyEditor(&TypeInfoOf<TDummy>(), nullptr, "", &MakePropertyEditor<TNiceEnumProperty>);
}

}  // namespace brevan
