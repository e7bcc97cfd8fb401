// The editor registry's precedence, integer ranges, and the registration
// routines' hooks, on small classes of their own.
#include <gtest/gtest.h>

#include "designtesting.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registration.h"
#include "platform/classes/registry.h"
#include "platform/design/stdpropedits.h"
#include "platform/rtl/sysutils.h"

namespace brevan::designtest {

// Checks which editor the registry picks for a property, how that choice decides what a selection
// shares, and how integer ranges are kept. A few small classes publish properties whose types and
// names are set against a fixed list of registrations, made once before the first Registry test.
// Each registration differs from the others in type, class, name or just its place in the order,
// so each expected editor shows one rule of precedence. The last test stands apart and deals only
// with the hooks behind the registration routines.
const TTypeInfo TypeInfoTestSize{.Kind = TTypeKind::Integer, .Name = "TTestSize",
                                 .MinValue = 1, .MaxValue = 10};
// An integer type like the one above but with its own type info and no range. No editor is
// registered for it, so its property must fall back to the standard integer editor.
const TTypeInfo TypeInfoTestCount{.Kind = TTypeKind::Integer, .Name = "TTestCount"};

// A base and a derived class to point at. An editor is registered for TTarget, while the published
// property is declared as TSubTarget, which tests matching by ancestor.
class TTarget : public TComponent {
  BREVAN_CLASS(TTarget, TComponent)
  using TComponent::TComponent;
};
class TSubTarget : public TTarget {
  BREVAN_CLASS(TSubTarget, TTarget)
  using TTarget::TTarget;
};

// Size and Other share a type and differ in name only, which separates registrations by name from
// those by class. Count and Plain are integers that no registration covers, and the two pointers
// test class types.
class TThing : public TComponent {
  BREVAN_CLASS(TThing, TComponent)
  using TComponent::TComponent;
  int32_t Size = 1;
  int32_t Other = 1;
  int32_t Count = 0;
  int32_t Plain = 0;
  TSubTarget* Link = nullptr;
  TComponent* Anything = nullptr;
};
// Publishes nothing of its own: it inherits TThing's properties, so a different editor for one of
// them can only come from a registration for this class.
class TDerivedThing : public TThing {
  BREVAN_CLASS(TDerivedThing, TThing)
  using TThing::TThing;
};
// Publishes Other with the same type as TThing does but does not descend from it, so registrations
// bound to TThing must not apply.
class TOtherThing : public TComponent {
  BREVAN_CLASS(TOtherThing, TComponent)
  using TComponent::TComponent;
  int32_t Other = 1;
};

BREVAN_CLASS_INFO(TTarget)
BREVAN_CLASS_INFO(TSubTarget)
BREVAN_PUBLISHED(TThing) {
  // OfType gives the field a type of its own in place of the plain integer's, which Plain below
  // keeps; editors are looked up by that type.
  p.Property<&TThing::Size>("Size").OfType(TypeInfoTestSize);
  p.Property<&TThing::Other>("Other").OfType(TypeInfoTestSize);
  p.Property<&TThing::Count>("Count").OfType(TypeInfoTestCount);
  p.Property<&TThing::Plain>("Plain");
  p.Property<&TThing::Link>("Link");
  p.Property<&TThing::Anything>("Anything");
}
BREVAN_CLASS_INFO(TDerivedThing)
BREVAN_PUBLISHED(TOtherThing) { p.Property<&TOtherThing::Other>("Other").OfType(TypeInfoTestSize); }

namespace {

// Makes an editor class that adds nothing to its base. All that matters is that each is a type of
// its own, so that MakePropertyEditor gives a different function for each and the tests can
// compare their addresses.
#define EDITOR(Name, Base)     \
  class Name : public Base {   \
   public:                     \
    using Base::Base;          \
  };
EDITOR(TAnySize, TIntegerProperty)
EDITOR(TThingSize, TIntegerProperty)
EDITOR(TNamedSize, TIntegerProperty)
EDITOR(TLaterAnySize, TIntegerProperty)
EDITOR(TDerivedThingSize, TIntegerProperty)
EDITOR(TTargetLink, TComponentProperty)
EDITOR(TComponentLink, TComponentProperty)
#undef EDITOR

class Registry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A static initialiser runs once in the process. If the suite is set up again, as when tests
    // are repeated, the list must not be registered a second time.
    static const bool registered = [] {
      // The widest registration: any class, any property name. The same key is registered again
      // below, so this one should never be chosen.
      RegisterPropertyEditor(&TypeInfoTestSize, nullptr, "", &MakePropertyEditor<TAnySize>);
      RegisterPropertyEditor(&TypeInfoTestSize, TThing::StaticClass(), "",
                             &MakePropertyEditor<TThingSize>);
      // Bound to a name but to no class. It must win over the later TLaterAnySize as well, since
      // the order counts only between equal matches.
      RegisterPropertyEditor(&TypeInfoTestSize, nullptr, "Size", &MakePropertyEditor<TNamedSize>);
      RegisterPropertyEditor(&TypeInfoTestSize, nullptr, "", &MakePropertyEditor<TLaterAnySize>);
      RegisterPropertyEditor(&TypeInfoTestSize, TDerivedThing::StaticClass(), "Size",
                             &MakePropertyEditor<TDerivedThingSize>);
      // A property that holds a component is matched by the type info of the component's class,
      // where the integers above use their own.
      RegisterPropertyEditor(&TTarget::StaticClass()->TypeInfo, nullptr, "",
                             &MakePropertyEditor<TTargetLink>);
      // Later, but for a less derived type: it loses where TTarget matches.
      RegisterPropertyEditor(&TComponent::StaticClass()->TypeInfo, nullptr, "",
                             &MakePropertyEditor<TComponentLink>);
      return true;
    }();
    (void)registered;
  }
  static TPropertyEditorClass For(TClass cls, const char* property) {
    // The lookup is dereferenced at once, so the class must publish the property or inherit it.
    // The class asked about is passed along, since it may descend from the one that publishes.
    return GetEditorClass(cls, *cls->FindProperty(property));
  }
};

TEST_F(Registry, TheBestMatchWinsAndAmongEqualsTheLaterOne) {
  struct Case {
    TClass cls;
    const char* property;
    TPropertyEditorClass expected;
    const char* why;
  };
  // For Size on TThing, four registrations match: TAnySize, TThingSize, TNamedSize and
  // TLaterAnySize. The one that gives the name wins. On TDerivedThing a fifth matches by name and
  // class together and beats them all.
  const Case cases[] = {
      {TThing::StaticClass(), "Size", &MakePropertyEditor<TNamedSize>, "a name beats a class"},
      {TThing::StaticClass(), "Other", &MakePropertyEditor<TThingSize>, "a class beats any"},
      {TDerivedThing::StaticClass(), "Size", &MakePropertyEditor<TDerivedThingSize>,
       "name and the more derived class"},
      {TDerivedThing::StaticClass(), "Other", &MakePropertyEditor<TThingSize>,
       "an ancestor's registration serves descendants"},
      {TOtherThing::StaticClass(), "Other", &MakePropertyEditor<TLaterAnySize>,
       "the later of two equal ones"},
      {TThing::StaticClass(), "Count", &MakePropertyEditor<TIntegerProperty>,
       "another integer type is not matched"},
      {TThing::StaticClass(), "Plain", &MakePropertyEditor<TIntegerProperty>,
       "plain integers keep the standard editor"},
      {TThing::StaticClass(), "Link", &MakePropertyEditor<TTargetLink>,
       "a class type serves its descendants; the more derived type wins"},
      {TThing::StaticClass(), "Anything", &MakePropertyEditor<TComponentLink>,
       "a base type is not served by a descendant's editor"},
  };
  for (const Case& c : cases) EXPECT_EQ(For(c.cls, c.property), c.expected) << c.why;
}

TEST_F(Registry, SelectionsWithDifferentEditorsForAPropertyDoNotShareIt) {
  // Owns the three components and frees them when the test ends; they have no form and need none.
  TComponent owner(nullptr);
  auto* thing = new TThing(&owner);
  auto* derived = new TDerivedThing(&owner);
  auto* other = new TOtherThing(&owner);
  auto names = [&](std::initializer_list<TComponent*> components) {
    TComponentList list;
    for (TComponent* c : components) list.Add(c);
    std::vector<std::string> result;
    // No designer is passed, since only the names of the offered editors are wanted. Each editor
    // is freed as its callback returns.
    GetComponentProperties(list, tkProperties, nullptr,
                           [&](std::unique_ptr<TPropertyEditor> e) { result.push_back(e->GetName()); });
    return result;
  };
  // Size has different editors on the two classes; Other has the same.
  const std::vector<std::string> shared = names({thing, derived});
  // TThing gets TNamedSize here and TDerivedThing gets TDerivedThingSize. The property is the
  // same, but one editor cannot serve both.
  EXPECT_EQ(std::count(shared.begin(), shared.end(), "Size"), 0);
  EXPECT_EQ(std::count(shared.begin(), shared.end(), "Other"), 1);
  // Other is TThing's and TOtherThing's, but through different editors.
  const std::vector<std::string> none = names({thing, other});
  // TThingSize for the one and TLaterAnySize for the other: the same name and type are not enough
  // to share a property.
  EXPECT_EQ(std::count(none.begin(), none.end(), "Other"), 0);
}

TEST_F(Registry, IntegersOutsideTheirTypesRangeAreRefusedWithTheRange) {
  TComponent owner(nullptr);
  auto* thing = new TOtherThing(&owner);
  TComponentList list;
  list.Add(thing);
  std::unique_ptr<TPropertyEditor> other;
  GetComponentProperties(list, tkProperties, nullptr,
                         [&](std::unique_ptr<TPropertyEditor> e) {
                           // The callback receives ownership, so the editor must be moved out to
                           // outlive the call; those not wanted are freed on the spot.
                           if (e->GetName() == "Other") other = std::move(e);
                         });
  ASSERT_TRUE(other);
  // The upper bound itself is accepted. Of the refused texts below, "0" and "11" lie just outside
  // the range on either side.
  other->SetValue("10");
  EXPECT_EQ(thing->Other, 10);
  for (const char* text : {"0", "11", "-3"}) {
    try {
      other->SetValue(text);
      ADD_FAILURE() << text;
    } catch (const EPropertyError& e) {
      EXPECT_EQ(e.Message, "Value must be between 1 and 10");
    }
  }
  // The value from before the refusals is still there: nothing was cut to the nearest bound.
  EXPECT_EQ(thing->Other, 10);
}

TEST(RegistrationRoutines, HandEverythingToTheInstalledHooks) {
  RegisterComponentsProc = nullptr;
  RegisterNoIconProc = nullptr;
  // With no hook installed a registration is an error and is not silently dropped.
  EXPECT_THROW(RegisterComponents("Standard", {TThing::StaticClass()}), EComponentError);
  EXPECT_THROW(RegisterNoIcon({TThing::StaticClass()}), EComponentError);

  std::vector<std::string> seen;
  RegisterComponentsProc = [&](const std::string& page, std::span<const TComponentClass> classes) {
    // Notes the page with each class, so the final comparison covers the page, the classes and
    // their order; the other hook has no page and writes "-" there.
    for (TComponentClass c : classes) seen.push_back(page + ":" + c->Name);
  };
  RegisterNoIconProc = [&](std::span<const TComponentClass> classes) {
    for (TComponentClass c : classes) seen.push_back(std::string("-:") + c->Name);
  };
  RegisterComponents("Extra", {TThing::StaticClass(), TOtherThing::StaticClass()});
  RegisterNoIcon({TTarget::StaticClass()});
  EXPECT_EQ(seen, (std::vector<std::string>{"Extra:TThing", "Extra:TOtherThing", "-:TTarget"}));
  // Nothing reached the streaming registry by itself.
  EXPECT_EQ(GetClass("TThing"), nullptr);
  // The hooks are global and refer to the local vector, so they must be gone before it is.
  RegisterComponentsProc = nullptr;
  RegisterNoIconProc = nullptr;
}

}  // namespace
}  // namespace brevan::designtest
