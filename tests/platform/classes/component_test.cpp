/*
 * Checks the class registry, the published property tables and the ownership rules of components
 * with a small family of test classes. A class descriptor found by name gives ancestry, properties
 * and a way to create objects. The component tests then build owners with owned components on the
 * heap and follow names, notifications and state between them. RegisterTestClasses runs before the
 * lookups by class name.
 */
#include <gtest/gtest.h>

#include "platform/classes/registry.h"
#include "testclasses.h"

namespace brevan {
namespace {

using namespace testing_classes;

TEST(Classes, NamesAncestryAndVirtualConstructors) {
  RegisterTestClasses();
  RegisterTestClasses();  // again: harmless
  // The lookup ignores case, while the descriptor keeps the name as it was declared.
  TClass form = FindClass("ttestform");
  EXPECT_STREQ(form->Name, "TTestForm");
  EXPECT_EQ(form->Parent, TTestControl::StaticClass());
  EXPECT_TRUE(form->InheritsFrom(TComponent::StaticClass()));
  EXPECT_FALSE(TTestMenu::StaticClass()->InheritsFrom(TTestControl::StaticClass()));
  // For an unknown class GetClass gives null and FindClass throws, so the choice between them
  // depends on whether absence is an error.
  EXPECT_EQ(GetClass("TNope"), nullptr);
  try {
    FindClass("TNope");
    ADD_FAILURE();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNope not found");
  }
  TTestForm owner(nullptr);
  // The descriptor decides which class is made; the argument becomes the new object's owner.
  TObject* made = form->Create(&owner);
  EXPECT_STREQ(made->ClassName(), "TTestForm");
  EXPECT_EQ(static_cast<TComponent*>(made)->Owner(), &owner);
  EXPECT_EQ(made->ClassParent(), TTestControl::StaticClass());
  // A class that cannot be made through its descriptor has a null Create, so code holding an
  // arbitrary descriptor must test it before calling.
  EXPECT_EQ(TPersistent::StaticClass()->Create, nullptr);
}

TEST(Classes, PropertiesComeInDeclarationOrderAncestorsFirst) {
  std::vector<std::string> names;
  for (const TPropInfo& p : TTestForm::StaticClass()->Properties()) names.emplace_back(p.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Cursor",
                                             "Caption", "Enabled", "Align", "Accel", "Font",
                                             "Items", "Icon", "ModalResult", "Ratio",
                                             "PopupMenu", "OnClick"}));
  const TPropInfo* align = TTestControl::StaticClass()->FindProperty("ALIGN");
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(align->Kind(), TTypeKind::Enumeration);
  EXPECT_EQ(GetEnumName(*align->PropType, 2), "alBottom");
  // Values follow declaration order from zero: alBottom is 2 and alClient 3. An unknown name gives
  // -1.
  EXPECT_EQ(GetEnumValue(*align->PropType, "ALCLIENT"), 3);
  EXPECT_EQ(GetEnumValue(*align->PropType, "alNope"), -1);
  const TPropInfo* width = TTestControl::StaticClass()->FindProperty("Width");
  EXPECT_EQ(width->PropType, &TypeInfoSmallint);
  EXPECT_EQ(TTestControl::StaticClass()->FindProperty("Font")->PropType->ClassType,
            TTestFont::StaticClass());
  EXPECT_EQ(TTestControl::StaticClass()->FindProperty("OnClick")->Kind(), TTypeKind::Method);
  EXPECT_EQ(TComponent::StaticClass()->FindProperty("Name")->PropType, &TypeInfoComponentName);
  int32_t v = 0;
  EXPECT_TRUE(IdentToInt("CLBTNFACE", v, ColorIdents));
  EXPECT_EQ(v, clBtnFace);
  std::string ident;
  EXPECT_FALSE(IntToIdent(0x123456, ident, ColorIdents));
}

TEST(Components, NamesAreCheckedInTheOwner) {
  TTestForm form(nullptr);
  auto* a = new TTestControl(&form);
  auto* b = new TTestControl(&form);
  a->SetName("Button1");
  struct Case {
    std::string name, message;
  } cases[] = {
      {"button1", "A component named button1 already exists"},
      {"1abc", "'1abc' is not a valid component name"},
      {"a b", "'a b' is not a valid component name"},
      {"a.b", "'a.b' is not a valid component name"},
  };
  for (const Case& c : cases) {
    try {
      // The first case differs from a's name only in case, which is enough to count as a duplicate
      // within one owner.
      b->SetName(c.name);
      ADD_FAILURE() << c.name;
    } catch (const EComponentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  b->SetName("_Ok2");
  EXPECT_EQ(form.FindComponent("_OK2"), b);
  a->SetName("BUTTON1");  // its own name in another case
  a->SetName("Renamed");
  EXPECT_EQ(form.FindComponent("Button1"), nullptr);
  EXPECT_EQ(form.FindComponent("renamed"), a);
  b->SetName("");
  EXPECT_EQ(form.FindComponent("_Ok2"), nullptr);
  // ValidateRename only checks and changes no name. Button1 is free again because a now bears the
  // name Renamed.
  EXPECT_NO_THROW(form.ValidateRename(b, "", "Button1"));
  EXPECT_THROW(form.ValidateRename(b, "", "Renamed"), EComponentError);
}

TEST(Components, OwnershipNotificationsAndState) {
  auto form = std::make_unique<TTestForm>(nullptr);
  // This must come before the components are made, as menu takes on csDesigning when it joins
  // form.
  form->SetDesigning(true);
  auto* menu = new TTestMenu(form.get());
  auto* user = new TTestControl(form.get());
  user->PopupMenu = menu;
  EXPECT_TRUE(menu->ComponentState().Contains(csDesigning));
  EXPECT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(user->ComponentIndex(), 1);
  ASSERT_EQ(form->Notifications.size(), 2u);
  EXPECT_EQ(form->Notifications[0], std::make_pair<TComponent*>(menu, opInsert));
  // A removal reaches the owner and its other components.
  delete menu;
  EXPECT_EQ(form->Notifications.back(), std::make_pair<TComponent*>(menu, opRemove));
  EXPECT_EQ(user->PopupMenu, nullptr);
  EXPECT_EQ(form->ComponentCount(), 1);
  // Moving to another owner.
  TTestForm other(nullptr);
  // Insertion also takes user out of form, so destroying form below must leave it in other's list.
  other.InsertComponent(user);
  EXPECT_EQ(user->Owner(), &other);
  EXPECT_EQ(form->ComponentCount(), 0);
  form.reset();
  EXPECT_EQ(other.ComponentCount(), 1);
}

TEST(Components, EventNamesAreKeptByPath) {
  TTestControl c(nullptr);
  c.SetEventName("OnClick", "Clicked");
  c.SetEventName("Font.OnChange", "FontChanged");
  EXPECT_EQ(c.EventName("onclick"), "Clicked");
  // An empty handler name removes the entry, so one pair remains of the two.
  c.SetEventName("OnClick", "");
  EXPECT_EQ(c.EventName("OnClick"), "");
  EXPECT_EQ(c.EventName("Font.OnChange"), "FontChanged");
  ASSERT_EQ(c.EventNames().size(), 1u);
  EXPECT_EQ(c.EventNames()[0].second, "FontChanged");
}

}  // namespace
}  // namespace brevan
