/*
 * Turns property values into the inspector's text and back, one class per kind of property. Text
 * for display is read from the first edited component, and AllEqual compares the others with it.
 * SetValue parses and checks the whole text first and only then writes to every component, so a
 * refused text leaves them as they were. Edit opens a box or designer, in most classes on a
 * working copy that is written back only when the box is accepted. Code that writes past the
 * inherited typed setters has to call Modified itself. The registration function at the end ties
 * four of the editors to particular component classes and property names.
 */
#include "platform/design/stdpropedits.h"

#include "platform/classes/component.h"
#include "platform/design/editordialogs.h"
#include "platform/design/menudesigner.h"
#include "platform/dialogs/dialogs.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/dialogs/systemlists.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/notebooks.h"

namespace brevan {

namespace {

// Callers reach this before they write anything, which keeps the rule that a refused text changes
// nothing. Being noreturn, it can end a branch without a return after it.
[[noreturn]] void InvalidValue() { throw EPropertyError("Invalid property value"); }

// Shared by the editors that offer a list. paMultiSelect is part of it, so these editors are also
// offered when several components are selected.
constexpr TPropertyAttributes kValueList{paMultiSelect, paValueList, paSortList};

}  // namespace

// ------------------------------------------------------------------ ordinals

bool TOrdinalProperty::AllEqual() const {
  // Starts at 1 because component 0 is the one compared against. With a single component the loop
  // does not run and the answer is true.
  for (int i = 1; i < PropCount(); ++i)
    if (GetOrdValue(i) != GetOrdValue()) return false;
  return true;
}

std::string TIntegerProperty::GetValue() const { return IntToStr(GetOrdValue()); }

void TIntegerProperty::SetValue(const std::string& Value) {
  int32_t v = 0;
  if (!TryStrToInt(Trim(Value), v)) InvalidValue();
  const TTypeInfo* type = GetPropType();
  // The range counts only when MinValue is below MaxValue; a type with equal bounds takes any
  // 32-bit number. With a range of 0 to 100, 100 passes and 101 raises the message with both
  // bounds.
  if (type->MinValue < type->MaxValue && (v < type->MinValue || v > type->MaxValue))
    throw EPropertyError(
        Format("Value must be between %d and %d", {type->MinValue, type->MaxValue}));
  SetOrdValue(v);
}

std::string TCharProperty::GetValue() const {
  const int64_t ch = GetOrdValue();
  // The space is excluded by the strict comparison and shown as #32, since a blank value would
  // look empty. Code 65 is shown as A, code 200 as #200.
  if (ch > ' ' && ch < 128) return std::string(1, static_cast<char>(ch));
  return "#" + IntToStr(ch);
}

void TCharProperty::SetValue(const std::string& Value) {
  int32_t ch = 0;
  // A single character stands for itself, even a digit or #, so "7" gives code 55 and "#" gives
  // 35. Longer text must be # and a code: "#65" gives 65, "#256" is refused. The cast keeps bytes
  // above 127 from turning negative. The empty statement is deliberate, as TryStrToInt has already
  // filled ch; empty text falls through to the error.
  if (Value.size() == 1)
    ch = static_cast<unsigned char>(Value[0]);
  else if (Value.size() > 1 && Value[0] == '#' && TryStrToInt(Value.substr(1), ch) &&
           ch >= 0 && ch <= 255)
    ;
  else
    InvalidValue();
  SetOrdValue(ch);
}

TPropertyAttributes TEnumProperty::GetAttributes() const { return kValueList; }

std::string TEnumProperty::GetValue() const {
  return std::string(GetEnumName(*GetPropType(), static_cast<int>(GetOrdValue())));
}

void TEnumProperty::GetValues(const TGetStrProc& Proc) const {
  const TTypeInfo* type = GetPropType();
  // Walks the type's own bounds, both included, so an enumeration that does not start at 0 is
  // listed properly.
  for (int v = type->MinValue; v <= type->MaxValue; ++v)
    Proc(std::string(GetEnumName(*type, v)));
}

void TEnumProperty::SetValue(const std::string& Value) {
  const int v = GetEnumValue(*GetPropType(), Value);
  // A negative result means that no element has this name, so 0 is a valid element and must pass.
  if (v < 0) InvalidValue();
  SetOrdValue(v);
}

// ------------------------------------------------------- floats and strings

bool TFloatProperty::AllEqual() const {
  // The comparison is exact, without a tolerance: values a rounding error apart count as
  // different.
  for (int i = 1; i < PropCount(); ++i)
    if (GetFloatValue(i) != GetFloatValue()) return false;
  return true;
}

std::string TFloatProperty::GetValue() const { return FloatToStr(GetFloatValue()); }

void TFloatProperty::SetValue(const std::string& Value) {
  long double v = 0;
  try {
    v = StrToFloat(Trim(Value));
  } catch (const EConvertError&) {
    // Turns the conversion error into EPropertyError, the one exception SetValue promises for a
    // text it cannot take. Other exceptions pass through.
    InvalidValue();
  }
  SetFloatValue(v);
}

bool TStringProperty::AllEqual() const {
  for (int i = 1; i < PropCount(); ++i)
    if (GetStrValue(i) != GetStrValue()) return false;
  return true;
}

std::string TStringProperty::GetValue() const { return GetStrValue(); }

void TStringProperty::SetValue(const std::string& Value) {
  // The limit is in bytes and inclusive: with a MaxLength of 10, ten bytes are accepted and eleven
  // refused.
  if (Value.size() > GetPropType()->MaxLength) InvalidValue();
  SetStrValue(Value);
}

// --------------------------------------------------------------------- sets

TPropertyAttributes TSetProperty::GetAttributes() const {
  // Read-only applies to the bracketed text; the set is changed through its element
  // sub-properties.
  return {paMultiSelect, paSubProperties, paReadOnly};
}

std::string TSetProperty::GetValue() const {
  const TTypeInfo* elements = GetPropType()->CompType;
  // Element e is bit e of the ordinal value, so 5 (binary 101) holds elements 0 and 2. Elements
  // must lie within 0 to 63, or the shift below is undefined.
  const uint64_t bits = static_cast<uint64_t>(GetOrdValue());
  std::string text = "[";
  for (int e = elements->MinValue; e <= elements->MaxValue; ++e) {
    if (!(bits & (uint64_t{1} << e))) continue;
    // Text longer than the opening bracket means an element was already written, so a comma is
    // due. An empty set gives "[]".
    if (text.size() > 1) text += ',';
    text += GetEnumName(*elements, e);
  }
  return text + "]";
}

void TSetProperty::GetProperties(const TGetPropEditProc& Proc) const {
  const TTypeInfo* elements = GetPropType()->CompType;
  // Each element editor gets its own copy of the whole property list and so reaches the set on
  // every component. Proc takes ownership of the editor.
  for (int e = elements->MinValue; e <= elements->MaxValue; ++e)
    Proc(std::make_unique<TSetElementProperty>(Designer(), PropList(), e));
}

TSetElementProperty::TSetElementProperty(TFormDesigner* ADesigner,
                                         std::vector<TInstProp> APropList, int AElement)
    : TPropertyEditor(ADesigner, std::move(APropList)), element_(AElement) {}

TPropertyAttributes TSetElementProperty::GetAttributes() const { return kValueList; }

std::string TSetElementProperty::GetName() const {
  // The property type here is still the set's, since the editor shares the set's property list;
  // the element names come from its CompType.
  return std::string(GetEnumName(*GetPropType()->CompType, element_));
}

bool TSetElementProperty::Holds(int index) const {
  return static_cast<uint64_t>(GetOrdValue(index)) & (uint64_t{1} << element_);
}

std::string TSetElementProperty::GetValue() const { return Holds(0) ? "True" : "False"; }

void TSetElementProperty::GetValues(const TGetStrProc& Proc) const {
  Proc("False");
  Proc("True");
}

void TSetElementProperty::SetValue(const std::string& Value) {
  bool on = false;
  if (SameText(Value, "True"))
    on = true;
  else if (!SameText(Value, "False"))
    InvalidValue();
  // Each component keeps its other elements.
  const uint64_t bit = uint64_t{1} << element_;
  // Each set is read and written back separately, because SetOrdValue would give all components
  // the same set. Turning on element 3 (bit value 8) for sets 1 and 6 gives 9 and 14.
  for (const TInstProp& p : PropList()) {
    const uint64_t bits = static_cast<uint64_t>(p.PropInfo->GetOrd(p.Instance));
    p.PropInfo->SetOrd(p.Instance, static_cast<int64_t>(on ? bits | bit : bits & ~bit));
  }
  // The loop wrote through PropInfo and not through SetOrdValue, so the designer is told here,
  // once for all components.
  Modified();
}

bool TSetElementProperty::AllEqual() const {
  // Compares this element's bit alone: sets 1 and 3 agree on element 0 though they differ as a
  // whole.
  for (int i = 1; i < PropCount(); ++i)
    if (Holds(i) != Holds(0)) return false;
  return true;
}

// ------------------------------------------------------------------ objects

TPropertyAttributes TClassProperty::GetAttributes() const {
  return {paMultiSelect, paSubProperties, paReadOnly};
}

std::string TClassProperty::GetValue() const {
  // Shows the property's declared type, without looking at the object it holds.
  return "(" + std::string(GetPropType()->Name) + ")";
}

void TClassProperty::GetProperties(const TGetPropEditProc& Proc) const {
  std::vector<TPersistent*> objects;
  // One object per component, in component order, so that a sub-property is edited on all of them
  // together. The tkProperties filter below leaves out the objects' events.
  for (int i = 0; i < PropCount(); ++i) objects.push_back(As<TPersistent>(GetObjValue(i)));
  GetObjectProperties(objects, tkProperties, Designer(), Proc);
}

// ------------------------------------------------------------------- events

TPropertyAttributes TMethodProperty::GetAttributes() const { return kValueList; }

bool TMethodProperty::AllEqual() const {
  // Handlers are compared by name alone.
  for (int i = 1; i < PropCount(); ++i)
    if (GetMethodValue(i).Name != GetMethodValue().Name) return false;
  return true;
}

std::string TMethodProperty::GetValue() const {
  return Designer() ? Designer()->GetMethodName(GetMethodValue()) : GetMethodValue().Name;
}

void TMethodProperty::GetValues(const TGetStrProc& Proc) const {
  if (Designer()) Designer()->GetMethods(GetPropType(), Proc);
}

void TMethodProperty::SetValue(const std::string& Value) {
  const std::string name = Trim(Value);
  if (!name.empty() && !IsValidIdent(name)) InvalidValue();
  // An empty name clears the event. Without a designer there is nothing to look up or create, so
  // the name is stored as given.
  if (name.empty() || !Designer()) {
    SetMethodValue({name});
    return;
  }
  // An existing method is linked by its name; otherwise the designer makes one that fits the
  // event's type.
  SetMethodValue(Designer()->MethodExists(name) ? TMethod{name}
                                                 : Designer()->CreateMethod(name, GetPropType()));
}

void TMethodProperty::Edit() {
  if (!Designer()) return;
  TMethod method = GetMethodValue();
  // A handler is made both when the event is empty and when its name no longer matches a method;
  // in the second case the old name is replaced.
  if (!method.Assigned() || !Designer()->MethodExists(method.Name)) {
    auto* component = As<TComponent>(GetComponent(0));
    if (!component) return;
    // Button1 and OnClick give Button1Click.
    std::string event = GetName();
    // The size check keeps an event named just "On" from ending up with an empty name.
    if (event.size() > 2 && SameText(event.substr(0, 2), "On")) event.erase(0, 2);
    // The name comes from the first component, but the method is set on all: with Button1 and
    // Button2 selected, both get Button1Click.
    method = Designer()->CreateMethod(component->Name() + event, GetPropType());
    // A designer that makes no handlers leaves the event as it was.
    if (!method.Assigned()) return;
    SetMethodValue(method);
  }
  Designer()->ShowMethod(method.Name);
}

// ---------------------------------------------------- component references

TPropertyAttributes TComponentProperty::GetAttributes() const { return kValueList; }

bool TComponentProperty::AllEqual() const {
  // Compares the references themselves, so two components with equal names are still different
  // values.
  for (int i = 1; i < PropCount(); ++i)
    if (GetObjValue(i) != GetObjValue()) return false;
  return true;
}

TComponent* TComponentProperty::LookupRoot() const {
  if (Designer() && Designer()->Form()) return Designer()->Form();
  // Without a designed form, climbs the owners from the first component and stops at a form or at
  // the topmost owner. The result is null when the edited object is not a component.
  TComponent* root = As<TComponent>(GetComponent(0));
  while (root && root->Owner() && !Is<TCustomForm>(root)) root = root->Owner();
  return root;
}

std::string TComponentProperty::GetValue() const {
  auto* component = As<TComponent>(GetObjValue());
  return component ? component->Name() : std::string();
}

void TComponentProperty::GetValues(const TGetStrProc& Proc) const {
  TComponent* root = LookupRoot();
  if (!root) return;
  const TClassInfo* cls = GetPropType()->ClassType;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* c = root->Components(i);
    // Unnamed components are skipped because SetValue finds a component by name. A property type
    // without a class accepts any component.
    if (!c->Name().empty() && (!cls || c->InheritsFrom(cls))) Proc(c->Name());
  }
}

void TComponentProperty::SetValue(const std::string& Value) {
  const std::string name = Trim(Value);
  // Stays null for an empty text, which clears the reference.
  TComponent* found = nullptr;
  if (!name.empty()) {
    TComponent* root = LookupRoot();
    found = root ? root->FindComponent(name) : nullptr;
    const TClassInfo* cls = GetPropType()->ClassType;
    // The class check keeps the property from pointing at an object of a type it was not declared
    // for.
    if (!found || (cls && !found->InheritsFrom(cls))) InvalidValue();
  }
  SetObjValue(found);
}

// Without paMultiSelect the editor is not offered for several components, which could not share
// one name.
TPropertyAttributes TComponentNameProperty::GetAttributes() const { return {}; }

void TComponentNameProperty::SetValue(const std::string& Value) {
  auto* component = As<TComponent>(GetComponent(0));
  if (!component) InvalidValue();
  // SetName asks the owner, and through it the designer, before it renames.
  component->SetName(Trim(Value));
  // SetName bypasses the editor's own setters, so the change is reported here.
  Modified();
}

TPropertyAttributes TFontProperty::GetAttributes() const {
  return {paMultiSelect, paSubProperties, paDialog, paReadOnly};
}

void TFontProperty::Edit() {
  auto* font = As<TFont>(GetObjValue());
  if (!font) return;
  TFontDialog box(nullptr);
  box.SetFont(font);
  if (!box.Execute()) return;
  // The chosen font is copied into each component's own font object; the objects are not replaced
  // or shared.
  for (int i = 0; i < PropCount(); ++i)
    if (auto* target = As<TFont>(GetObjValue(i))) target->Assign(box.Font());
  Modified();
}

TPropertyAttributes TFontNameProperty::GetAttributes() const { return kValueList; }

void TFontNameProperty::GetValues(const TGetStrProc& Proc) const {
  for (const std::string& name : FontFamilies()) Proc(name);
}

// ------------------------------------------------------- named integers

TPropertyAttributes TIdentIntegerProperty::GetAttributes() const { return kValueList; }

std::string TIdentIntegerProperty::NumberText(int32_t value) const { return IntToStr(value); }

std::string TIdentIntegerProperty::GetValue() const {
  const int32_t v = static_cast<int32_t>(GetOrdValue());
  std::string ident;
  // A type may have no identifier table, and a value may have no name in it; both fall back to
  // NumberText.
  if (GetPropType()->Idents && IntToIdent(v, ident, GetPropType()->Idents)) return ident;
  return NumberText(v);
}

void TIdentIntegerProperty::GetValues(const TGetStrProc& Proc) const {
  // The table ends at an entry with a null name. A null table lists nothing.
  for (const TIdentMapEntry* e = GetPropType()->Idents; e && e->Name; ++e) Proc(e->Name);
}

void TIdentIntegerProperty::SetValue(const std::string& Value) {
  int32_t v = 0;
  // Names are tried first. Anything else goes to the integer editor, which brings its range check
  // and error messages.
  if (GetPropType()->Idents && IdentToInt(Trim(Value), v, GetPropType()->Idents))
    SetOrdValue(v);
  else
    TIntegerProperty::SetValue(Value);
}

TPropertyAttributes TColorProperty::GetAttributes() const {
  return {paMultiSelect, paDialog, paValueList, paSortList};
}

void TColorProperty::Edit() {
  TColorDialog box(nullptr);
  box.Color = static_cast<int32_t>(GetOrdValue());
  // The colour starts as the first component's; accepting the box sets the choice on every
  // component, cancelling changes nothing.
  if (box.Execute()) SetOrdValue(static_cast<int32_t>(box.Color));
}

std::string TColorProperty::NumberText(int32_t value) const {
  // The unsigned cast keeps a negative value at eight digits: 255 becomes $000000FF and -1 becomes
  // $FFFFFFFF.
  return "$" + IntToHex(static_cast<uint32_t>(value), 8);
}

TPropertyAttributes TShortCutProperty::GetAttributes() const { return kValueList; }

std::string TShortCutProperty::GetValue() const {
  const std::string text = ShortCutToText(static_cast<TShortCut>(GetOrdValue()));
  return text.empty() ? "(None)" : text;
}

void TShortCutProperty::GetValues(const TGetStrProc& Proc) const {
  Proc("(None)");
  for (const std::string& text : StandardShortCutTexts()) Proc(text);
}

void TShortCutProperty::SetValue(const std::string& Value) {
  const std::string text = Trim(Value);
  TShortCut key = scNone;
  // Clearing has to be settled before parsing, because scNone from TextToShortCut is taken below
  // as a text that could not be read.
  if (!text.empty() && !SameText(text, "(None)")) {
    key = TextToShortCut(text);
    if (key == scNone) InvalidValue();
  }
  SetOrdValue(key);
}

const std::vector<std::string>& StandardShortCutTexts() {
  // Built on the first call and kept until the program ends, so callers may hold the reference. It
  // has 82 entries: 26 letters, 48 function keys and 8 editing keys.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> list;
    for (char c = 'A'; c <= 'Z'; ++c) list.push_back(std::string("Ctrl+") + c);
    // The inner parentheses are needed: prefix + "F" alone would add two character pointers, which
    // does not compile.
    for (const char* prefix : {"Ctrl+", "", "Shift+", "Shift+Ctrl+"})
      for (int f = 1; f <= 12; ++f) list.push_back(prefix + ("F" + IntToStr(f)));
    for (const char* text : {"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del", "Ctrl+Del",
                             "Alt+BkSp", "Shift+Alt+BkSp"})
      list.push_back(text);
    return list;
  }();
  return texts;
}

TPropertyAttributes TTabOrderProperty::GetAttributes() const { return {}; }

TPropertyAttributes TCaptionProperty::GetAttributes() const {
  return {paMultiSelect, paAutoUpdate};
}

// ----------------------------------------------------------- string lists

TPropertyAttributes TStringListProperty::GetAttributes() const {
  return {paMultiSelect, paDialog, paReadOnly};
}

void TStringListProperty::Edit() {
  auto* first = As<TPersistentStrings>(GetObjValue());
  if (!first) return;
  // The box works on a copy, so cancelling leaves the component's list untouched.
  TStringList lines;
  lines.Assign(*first);
  if (!EditStringList(lines, "")) return;
  // The qualified call runs the Assign of TStrings itself, passing over any that
  // TPersistentStrings declares.
  for (int i = 0; i < PropCount(); ++i)
    if (auto* strings = As<TPersistentStrings>(GetObjValue(i))) strings->TStrings::Assign(lines);
  Modified();
}

TPropertyAttributes TPictureProperty::GetAttributes() const { return {paDialog}; }

std::string TPictureProperty::GetValue() const {
  auto* picture = As<TPicture>(GetObjValue());
  // Names the class of the graphic held, for example "(TBitmap)", not the property's type as the
  // inherited method does.
  return picture && picture->Graphic() ? "(" + std::string(picture->Graphic()->ClassName()) + ")"
                                       : "(None)";
}

void TPictureProperty::Edit() {
  auto* picture = As<TPicture>(GetObjValue());
  if (!picture) return;
  TPicture edited;
  edited.Assign(picture);
  if (!EditPicture(edited, "")) return;
  for (int i = 0; i < PropCount(); ++i)
    if (auto* target = As<TPicture>(GetObjValue(i))) target->Assign(&edited);
  Modified();
}

TPropertyAttributes TGraphicProperty::GetAttributes() const { return {paDialog}; }

std::string TGraphicProperty::GetValue() const {
  auto* graphic = As<TGraphic>(GetObjValue());
  // An object that exists but is empty also counts as none.
  return graphic && !graphic->Empty() ? "(" + std::string(graphic->ClassName()) + ")" : "(None)";
}

void TGraphicProperty::Edit() {
  auto* graphic = As<TGraphic>(GetObjValue());
  if (!graphic) return;
  TPicture edited;
  // An empty graphic is left out, so the editor opens with no picture at all.
  if (!graphic->Empty()) edited.SetGraphic(graphic);
  if (!EditPicture(edited, "")) return;
  // A glyph is a bitmap: an icon chosen for it is refused by the assignment.
  TBitmap empty;
  // When the picture was cleared in the editor, an empty bitmap is assigned, so each target is
  // emptied but keeps its object. The variable has to outlive the loop, since source may point to
  // it.
  const TPersistent* source = edited.Graphic() ? static_cast<const TPersistent*>(edited.Graphic()) : &empty;
  for (int i = 0; i < PropCount(); ++i)
    if (auto* target = As<TGraphic>(GetObjValue(i))) target->Assign(source);
  Modified();
}

TPropertyAttributes TPageListProperty::GetAttributes() const { return {paDialog, paReadOnly}; }

void TPageListProperty::Edit() {
  // The component's own list is handed to the editor, with no copy made here; Modified follows
  // only when the editor reports acceptance.
  auto* pages = As<TPersistentStrings>(GetObjValue());
  if (pages && EditNotebookPages(*pages, "")) Modified();
}

// ------------------------------------------------------- masks and filters

TPropertyAttributes TMaskProperty::GetAttributes() const { return {paMultiSelect, paDialog}; }

void TMaskProperty::Edit() {
  std::string mask = GetStrValue();
  // Goes through SetValue and not SetStrValue, so the length check applies to the edited mask too.
  if (EditInputMask(mask, "")) SetValue(mask);
}

TPropertyAttributes TFilterProperty::GetAttributes() const { return {paMultiSelect, paDialog}; }

void TFilterProperty::Edit() {
  std::string filter = GetStrValue();
  // The box starts from the first component's filter, and accepting it gives every selected
  // component the same one.
  if (EditFilter(filter, "")) SetValue(filter);
}

// ------------------------------------------------------------------ menus

TPropertyAttributes TMenuItemProperty::GetAttributes() const { return {paDialog}; }

std::string TMenuItemProperty::GetValue() const { return "(Menu)"; }

void TMenuItemProperty::Edit() {
  // The menu is the edited component itself, not the property's value. The designer is passed on,
  // and nothing is reported here; a component that is not a menu is ignored.
  if (auto* menu = As<TMenu>(GetComponent(0))) ShowMenuDesigner(menu, Designer());
}

// -------------------------------------------------------------- notebooks

TPropertyAttributes TPageNameProperty::GetAttributes() const { return kValueList; }

void TPageNameProperty::GetValues(const TGetStrProc& Proc) const {
  // The names offered are those of the first selected notebook, in page order.
  auto* notebook = As<TNotebookBase>(GetComponent(0));
  if (!notebook) return;
  TPersistentStrings* pages = notebook->Pages();
  for (int i = 0; i < pages->Count(); ++i) Proc(pages->Get(i));
}

void RegisterLibraryPropertyEditors() {
  // The component class and property name narrow the match, so other string properties keep their
  // usual editor.
  RegisterPropertyEditor(&TypeInfoString, TNotebookBase::StaticClass(), "ActivePage",
                         &MakePropertyEditor<TPageNameProperty>);
  // Registered for a class type, so it also serves a Pages property whose type descends from
  // TPersistentStrings.
  RegisterPropertyEditor(&TPersistentStrings::StaticClass()->TypeInfo,
                         TNotebookBase::StaticClass(), "Pages",
                         &MakePropertyEditor<TPageListProperty>);
  RegisterPropertyEditor(&TypeInfoString, TCustomMaskEdit::StaticClass(), "EditMask",
                         &MakePropertyEditor<TMaskProperty>);
  RegisterPropertyEditor(&TypeInfoString, TOpenDialog::StaticClass(), "Filter",
                         &MakePropertyEditor<TFilterProperty>);
}

}  // namespace brevan
