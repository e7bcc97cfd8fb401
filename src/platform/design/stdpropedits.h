#pragma once
// The standard property editors: one per kind of property, and those of the
// types with names or boxes of their own (colours, cursors, fonts, short
// cuts, component references and names).
#include "platform/design/propedit.h"

namespace brevan {

// Integers, characters and enumerations.
class TOrdinalProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() const override;
};

class TIntegerProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  std::string GetValue() const override;
  // Raises "Value must be between %d and %d" outside the type's range.
  void SetValue(const std::string& Value) override;
};

// A printable character as itself, any other as #n.
class TCharProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  std::string GetValue() const override;
  void SetValue(const std::string& Value) override;
};

class TEnumProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void GetValues(const TGetStrProc& Proc) const override;
  void SetValue(const std::string& Value) override;
};

class TFloatProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() const override;
  std::string GetValue() const override;
  void SetValue(const std::string& Value) override;
};

class TStringProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() const override;
  std::string GetValue() const override;
  // Longer than the short string holds is refused.
  void SetValue(const std::string& Value) override;
};

// "[fsBold,fsItalic]", edited through one sub-property per element.
class TSetProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void GetProperties(const TGetPropEditProc& Proc) const override;
};

// One element of a set: True when the set holds it.
class TSetElementProperty : public TPropertyEditor {
 public:
  TSetElementProperty(TFormDesigner* ADesigner, std::vector<TInstProp> APropList, int AElement);
  TPropertyAttributes GetAttributes() const override;
  std::string GetName() const override;
  std::string GetValue() const override;
  void GetValues(const TGetStrProc& Proc) const override;
  void SetValue(const std::string& Value) override;
  bool AllEqual() const override;

 private:
  bool Holds(int index) const;
  int element_;
};

// An object edited through its published properties; shown as "(TFont)".
class TClassProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void GetProperties(const TGetPropEditProc& Proc) const override;
};

// An event: its handler's name, through the designer's method operations.
class TMethodProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
  bool AllEqual() const override;
  std::string GetValue() const override;
  void GetValues(const TGetStrProc& Proc) const override;
  void SetValue(const std::string& Value) override;
  // Shows the handler, made first when there is none.
  void Edit() override;
};

// A reference to another component of the designed form, by name.
class TComponentProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
  bool AllEqual() const override;
  std::string GetValue() const override;
  void GetValues(const TGetStrProc& Proc) const override;
  void SetValue(const std::string& Value) override;

 protected:
  // The form whose components can be referred to.
  TComponent* LookupRoot() const;
};

// A component's Name: renaming goes through the owner's and the designer's checks.
class TComponentNameProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override;
  void SetValue(const std::string& Value) override;
};

// The font families installed, as the font box lists them.
class TFontNameProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override;
  void GetValues(const TGetStrProc& Proc) const override;
};

// A font's sub-properties, or the whole font chosen in the font box.
class TFontProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// Integers with identifier names: shown as the name when the value has one;
// a name or a number is taken.
class TIdentIntegerProperty : public TIntegerProperty {
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void GetValues(const TGetStrProc& Proc) const override;
  void SetValue(const std::string& Value) override;

 protected:
  virtual std::string NumberText(int32_t value) const;
};

// Colours without a name are shown as $00BBGGRR; the colour box chooses one.
class TColorProperty : public TIdentIntegerProperty {
 public:
  using TIdentIntegerProperty::TIdentIntegerProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;

 protected:
  std::string NumberText(int32_t value) const override;
};

class TCursorProperty : public TIdentIntegerProperty {
 public:
  using TIdentIntegerProperty::TIdentIntegerProperty;
};

class TModalResultProperty : public TIdentIntegerProperty {
 public:
  using TIdentIntegerProperty::TIdentIntegerProperty;
};

// Short cuts by their key texts ("Ctrl+S"), "(None)" for none.
class TShortCutProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void GetValues(const TGetStrProc& Proc) const override;
  void SetValue(const std::string& Value) override;
};

// A tab order belongs to one control: no multiple selection.
class TTabOrderProperty : public TIntegerProperty {
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() const override;
};

// Captions follow the typing at once.
class TCaptionProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override;
};

// The page shown by a notebook, chosen from its page names.
class TPageNameProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override;
  void GetValues(const TGetStrProc& Proc) const override;
};

// A string list (Items, Lines), edited in the string-list editor.
class TStringListProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// A picture, edited in the picture editor; "(None)" when empty.
class TPictureProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void Edit() override;
};

// A bitmap held directly (a glyph), edited in the picture editor.
class TGraphicProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void Edit() override;
};

// A notebook's pages, edited in the notebook pages editor.
class TPageListProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// An edit box's mask, edited in the input-mask editor.
class TMaskProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// A file box's filter, edited in the filter editor.
class TFilterProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// A menu's items, edited in the menu designer.
class TMenuItemProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void Edit() override;
};

// The short-cut texts offered in the value list, in the classic order.
const std::vector<std::string>& StandardShortCutTexts();

// Registers the editors the library keeps for its own components (the page
// names and the pages of notebooks, edit masks, file filters); the program
// calls it with its own registrations.
void RegisterLibraryPropertyEditors();

}  // namespace brevan
