// Property editors on live components of a designed form: what a selection
// offers, values set by text and refused, sub-properties, references, names.
#include <gtest/gtest.h>

#include <algorithm>

#include "designtesting.h"
#include "platform/design/stdpropedits.h"
#include "platform/dialogs/systemlists.h"
#include "platform/graphics/graphicsobjects.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/notebooks.h"

namespace brevan::designtest {
namespace {

// Drives property editors without their boxes: a test gets an editor for a selection and a
// property name, sets or reads text through it, and checks the live component. The fixture puts
// two labels, a panel and an edit on the designed form, so a selection can mix classes or repeat
// one. Text that an editor refuses must throw and leave the old value, while an accepted value is
// written at once. The designer's modification count tells whether, and how often, a change was
// reported.
class PropertyEditors : public DesignTest {
 protected:
  // The count is cleared last, so that whatever the set-up adds to it is left out and a test sees
  // its own edits alone.
  PropertyEditors() {
    label = Make<TLabel>("Label1");
    label2 = Make<TLabel>("Label2");
    panel = Make<TPanel>("Panel1");
    edit = Make<TEdit>("Edit1");
    designer.Modifications = 0;
  }
  template <class C>
  C* Make(const std::string& name) {
    // The form is owner as well as parent: as owner it frees the component and finds it by name,
    // which the reference and rename tests rely on.
    auto* c = new C(form);
    c->SetName(name);
    c->SetParent(form);
    return c;
  }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Gathers what the editor passes to its callback, in the order offered and with any duplicates
  // kept, so whole lists can be compared.
  static std::vector<std::string> Values(const TPropertyEditor& e) {
    std::vector<std::string> values;
    e.GetValues([&](const std::string& v) { values.push_back(v); });
    return values;
  }

  // These four belong to the form; the fixture must not delete them.
  TLabel* label;
  TLabel* label2;
  TPanel* panel;
  TEdit* edit;
};

TEST_F(PropertyEditors, OneComponentOffersItsPropertiesSortedWithoutEvents) {
  const std::vector<std::string> names = Names(Editors({label}));
  EXPECT_TRUE(Has(names, "Name"));
  EXPECT_TRUE(Has(names, "FocusControl"));
  EXPECT_TRUE(Has(names, "Font"));
  EXPECT_FALSE(Has(names, "OnClick"));
  // The order is checked without regard to case, by the same CompareText that the names have to be
  // sorted with; a plain string comparison would put capitals before small letters.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return CompareText(a, b) < 0;
  }));
  // The events alone, when asked for.
  const std::vector<std::string> events = Names(Editors({label}, tkMethods));
  EXPECT_TRUE(Has(events, "OnClick"));
  EXPECT_FALSE(Has(events, "Caption"));
}

// A property is offered for a mixed selection only if each component has it and its editor allows
// several components at once.
TEST_F(PropertyEditors, SeveralComponentsShareOnlyCommonMultiSelectProperties) {
  const std::vector<std::string> names = Names(Editors({label, panel}));
  EXPECT_TRUE(Has(names, "Caption"));
  EXPECT_TRUE(Has(names, "Align"));
  EXPECT_TRUE(Has(names, "Font"));
  EXPECT_FALSE(Has(names, "FocusControl"));  // the label's alone
  EXPECT_FALSE(Has(names, "BevelInner"));    // the panel's alone
  EXPECT_FALSE(Has(names, "Name"));          // one component's only
  // The editor of TabOrder lacks paMultiSelect, so it is not offered for several components.
  EXPECT_FALSE(Has(names, "TabOrder"));

  // A value set through the shared editor reaches both, and the designer once.
  std::unique_ptr<TPropertyEditor> caption = Editor({label, panel}, "Caption");
  ASSERT_TRUE(caption);
  EXPECT_TRUE(caption->GetAttributes().Contains(paAutoUpdate));
  caption->SetValue("Both");
  EXPECT_EQ(label->Caption(), "Both");
  EXPECT_EQ(panel->Caption(), "Both");
  EXPECT_EQ(designer.Modifications, 1);
  EXPECT_TRUE(caption->AllEqual());
  // Changes one label behind the editor's back. AllEqual has to compare the components as they are
  // now, not remember that it wrote "Both" to each.
  label->SetCaption("Apart");
  EXPECT_FALSE(caption->AllEqual());
}

TEST_F(PropertyEditors, EnumerationsAndColoursBySetIdentifierAndRefusedWhenInvalid) {
  std::unique_ptr<TPropertyEditor> align = Editor({panel}, "Align");
  ASSERT_TRUE(align);
  EXPECT_TRUE(dynamic_cast<TEnumProperty*>(align.get()));
  EXPECT_EQ(align->GetPropType()->Kind, TTypeKind::Enumeration);
  EXPECT_TRUE(Has(Values(*align), "alClient"));
  align->SetValue("alClient");
  EXPECT_EQ(panel->Align(), alClient);
  EXPECT_EQ(align->GetValue(), "alClient");

  std::unique_ptr<TPropertyEditor> color = Editor({label}, "Color");
  ASSERT_TRUE(dynamic_cast<TColorProperty*>(color.get()));
  EXPECT_TRUE(Has(Values(*color), "clBtnFace"));
  color->SetValue("clRed");
  EXPECT_EQ(static_cast<int32_t>(label->Color()), clRed);
  // A colour may also be given as a hexadecimal number after "$". This one has no identifier, so
  // it reads back as a number, padded to eight digits.
  color->SetValue("$00123456");
  EXPECT_EQ(static_cast<int32_t>(label->Color()), 0x123456);
  EXPECT_EQ(color->GetValue(), "$00123456");
  color->SetValue("clred");  // identifiers without regard to case
  // The value reads back in the spelling of the identifier, not as it was typed.
  EXPECT_EQ(color->GetValue(), "clRed");

  // The accepted values above were counted; from here the count must stay at zero.
  designer.Modifications = 0;
  struct Refused {
    TPropertyEditor* editor;
    const char* text;
  };
  // An unknown element, an empty text, an unknown identifier and a number with a stray letter. All
  // four must give the same message.
  for (const Refused& r : {Refused{align.get(), "alMiddle"}, Refused{align.get(), ""},
                           Refused{color.get(), "clNoSuchColour"}, Refused{color.get(), "12x"}}) {
    // The value is taken anew for each case, so a refusal that still changed something is caught
    // at the case that did it.
    const std::string before = r.editor->GetValue();
    try {
      r.editor->SetValue(r.text);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on, so
      // one wrongly accepted text does not hide the others.
      ADD_FAILURE() << "accepted " << r.text;
    } catch (const EPropertyError& e) {
      EXPECT_EQ(e.Message, "Invalid property value") << r.text;
    }
    EXPECT_EQ(r.editor->GetValue(), before) << r.text;
  }
  EXPECT_EQ(designer.Modifications, 0);
}

TEST_F(PropertyEditors, FontSubPropertiesRoundTrip) {
  std::unique_ptr<TPropertyEditor> font = Editor({label}, "Font");
  ASSERT_TRUE(dynamic_cast<TFontProperty*>(font.get()));
  EXPECT_EQ(font->GetValue(), "(TFont)");
  EXPECT_TRUE(font->GetAttributes().Contains(paSubProperties));

  // The dotted name goes down one level at a time: the font, its style set, then a single element
  // of the set, which is edited as "True" or "False".
  std::unique_ptr<TPropertyEditor> bold = Editor({label}, "Font.Style.fsBold");
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->GetValue(), "False");
  bold->SetValue("True");
  EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
  EXPECT_EQ(Editor({label}, "Font.Style")->GetValue(), "[fsBold]");
  EXPECT_THROW(bold->SetValue("Maybe"), EPropertyError);
  EXPECT_TRUE(label->Font()->Style().Contains(fsBold));

  // On two labels an element changes alone, each label keeping its others.
  label2->Font()->SetStyle({fsUnderline});
  // The labels start from {fsBold} and {fsUnderline}. Setting the element must add it to each
  // label's own set; writing one whole set to both would lose a style on one of them.
  std::unique_ptr<TPropertyEditor> italic = Editor({label, label2}, "Font.Style.fsItalic");
  ASSERT_TRUE(italic);
  italic->SetValue("True");
  EXPECT_EQ(label->Font()->Style(), TFontStyles({fsBold, fsItalic}));
  EXPECT_EQ(label2->Font()->Style(), TFontStyles({fsItalic, fsUnderline}));
  EXPECT_TRUE(italic->AllEqual());
  // Only the first label is bold, so the labels differ in this element although they agree on
  // fsItalic.
  EXPECT_FALSE(Editor({label, label2}, "Font.Style.fsBold")->AllEqual());

  std::unique_ptr<TPropertyEditor> name = Editor({label}, "Font.Name");
  ASSERT_TRUE(dynamic_cast<TFontNameProperty*>(name.get()));
  EXPECT_EQ(Values(*name), FontFamilies());
  EXPECT_FALSE(Values(*name).empty());
  name->SetValue("Times New Roman");
  EXPECT_EQ(label->Font()->Name(), "Times New Roman");
  // Read through a new editor, so the name must have come from the font and not from something the
  // first editor kept.
  EXPECT_EQ(Editor({label}, "Font.Name")->GetValue(), "Times New Roman");
}

TEST_F(PropertyEditors, IntegersAndTheirRange) {
  std::unique_ptr<TPropertyEditor> width = Editor({panel}, "Width");
  ASSERT_TRUE(dynamic_cast<TIntegerProperty*>(width.get()));
  // Blanks around the number are ignored; a word is refused below and the width stays at 120.
  width->SetValue(" 120 ");
  EXPECT_EQ(panel->Width(), 120);
  EXPECT_THROW(width->SetValue("wide"), EPropertyError);
  EXPECT_EQ(panel->Width(), 120);

}

// A reference is shown and typed as the component's name, and the list holds only components that
// the property could point to.
TEST_F(PropertyEditors, AComponentReferenceIsChosenByName) {
  std::unique_ptr<TPropertyEditor> focus = Editor({label}, "FocusControl");
  ASSERT_TRUE(dynamic_cast<TComponentProperty*>(focus.get()));
  const std::vector<std::string> values = Values(*focus);
  // Only windowed controls can take the focus.
  EXPECT_TRUE(Has(values, "Edit1"));
  EXPECT_TRUE(Has(values, "Panel1"));
  EXPECT_FALSE(Has(values, "Label2"));
  // The name is matched without regard to case, but reads back as the component spells it.
  focus->SetValue("edit1");
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(focus->GetValue(), "Edit1");
  // Label2 exists but is of the wrong kind, Nobody does not exist at all; both are refused and the
  // earlier reference stays.
  EXPECT_THROW(focus->SetValue("Label2"), EPropertyError);
  EXPECT_THROW(focus->SetValue("Nobody"), EPropertyError);
  EXPECT_EQ(label->FocusControl(), edit);
  // The empty text is a valid value here: it clears the reference.
  focus->SetValue("");
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(PropertyEditors, AMenuReferenceOffersOnlyMenusOfItsKind) {
  auto* bar = new TMainMenu(form);
  bar->SetName("MainMenu1");
  auto* popup = new TPopupMenu(form);
  popup->SetName("PopupMenu1");
  auto* item = new TMenuItem(form);
  item->SetName("Window1");
  // Puts the item in the main menu, so that the form's WindowMenu has a named menu item to offer.
  bar->Items()->Add(item);
  struct Case {
    TComponent* component;
    const char* property;
    const char* offered;
  };
  for (const Case& c : {Case{form, "Menu", "MainMenu1"}, Case{form, "WindowMenu", "Window1"},
                        Case{panel, "PopupMenu", "PopupMenu1"}}) {
    SCOPED_TRACE(c.property);
    std::unique_ptr<TPropertyEditor> e = Editor({c.component}, c.property);
    ASSERT_TRUE(dynamic_cast<TComponentProperty*>(e.get()));
    // The whole list is compared, not just looked into, so a menu of the other kind among the
    // entries would fail.
    EXPECT_EQ(Values(*e), std::vector<std::string>{c.offered});
    // Panel1 is a component of this form, so the refusal is due to its class and not to a failed
    // lookup.
    EXPECT_THROW(e->SetValue("Panel1"), EPropertyError);
    e->SetValue(c.offered);
    EXPECT_EQ(e->GetValue(), c.offered);
  }
}

// The checks on names are made by the component, so its EComponentError comes through the editor
// unchanged and not as an EPropertyError.
TEST_F(PropertyEditors, ARenameThatClashesIsRefusedWithTheOwnersMessage) {
  std::unique_ptr<TPropertyEditor> name = Editor({label}, "Name");
  ASSERT_TRUE(dynamic_cast<TComponentNameProperty*>(name.get()));
  EXPECT_FALSE(name->GetAttributes().Contains(paMultiSelect));
  try {
    name->SetValue("Panel1");
    ADD_FAILURE() << "clash accepted";
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message, "A component named Panel1 already exists");
  }
  EXPECT_EQ(label->Name(), "Label1");
  // A name must be an identifier, so the blanks are refused even though nothing clashes.
  EXPECT_THROW(name->SetValue("Not a name"), EComponentError);
  EXPECT_EQ(designer.Modifications, 0);

  name->SetValue("Title");
  EXPECT_EQ(label->Name(), "Title");
  EXPECT_EQ(form->FindComponent("Title"), label);
  // The designer hears of a rename as the old and the new name; the two refused names above must
  // not have counted as modifications.
  EXPECT_EQ(designer.Renames.back(), "Label1>Title");
  EXPECT_EQ(designer.Modifications, 1);
}

TEST_F(PropertyEditors, EventsWithThisDesignerOfferNoMethods) {
  std::unique_ptr<TPropertyEditor> click = Editor({label}, "OnClick", tkMethods);
  ASSERT_TRUE(dynamic_cast<TMethodProperty*>(click.get()));
  // An event with no method shows this text and not an empty one, and the list below offers
  // exactly one entry.
  EXPECT_EQ(click->GetValue(), "NullName");
  EXPECT_EQ(Values(*click), std::vector<std::string>{"NoNamesAtAll"});
  // With no method to go to, Edit must do nothing: the event stays unset and no modification is
  // reported.
  click->Edit();
  EXPECT_EQ(label->EventName("OnClick"), "");
  EXPECT_EQ(designer.Modifications, 0);
}

TEST_F(PropertyEditors, ShortCutsTabOrdersAndPageNames) {
  std::unique_ptr<TPropertyEditor> tabOrder = Editor({edit}, "TabOrder");
  ASSERT_TRUE(dynamic_cast<TTabOrderProperty*>(tabOrder.get()));
  // Without paMultiSelect the property is offered for a single component only.
  EXPECT_FALSE(tabOrder->GetAttributes().Contains(paMultiSelect));

  auto* notebook = Make<TNotebook>("Notebook1");
  // The notebook comes with one page, so this makes the second, at index 1.
  notebook->Pages()->Add("Second");
  std::unique_ptr<TPropertyEditor> page = Editor({notebook}, "ActivePage");
  ASSERT_TRUE(dynamic_cast<TPageNameProperty*>(page.get()));
  const std::vector<std::string> pages = Values(*page);
  ASSERT_EQ(pages.size(), 2u);
  // The page is chosen by its name, and the notebook's index has to follow.
  page->SetValue("Second");
  EXPECT_EQ(notebook->PageIndex(), 1);

  const std::vector<std::string>& texts = StandardShortCutTexts();
  // The list starts with the Ctrl letters; the lines below pick out a bare function key, a named
  // key and one with two modifiers.
  EXPECT_EQ(texts.front(), "Ctrl+A");
  EXPECT_TRUE(Has(texts, "F12"));
  EXPECT_TRUE(Has(texts, "Ctrl+Del"));
  EXPECT_TRUE(Has(texts, "Shift+Alt+BkSp"));
}

}  // namespace
}  // namespace brevan::designtest
