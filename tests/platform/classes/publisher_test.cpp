// Property tables built by the publisher: a descendant that publishes an
// inherited property again changes it where it stands.
#include <gtest/gtest.h>

#include "platform/classes/publisher.h"
#include "testclasses.h"

namespace brevan {
namespace {

using namespace testing_classes;

// Stores its caption only when it is not the one its kind gives, and adds
// a property of its own.
class TKindControl : public TTestControl {
  BREVAN_CLASS(TKindControl, TTestControl)
  using TTestControl::TTestControl;
  bool IsCustomCaption() const { return Caption != "OK"; }
  int32_t Kind = 0;
};

}  // namespace

BREVAN_PUBLISHED(TKindControl) {
  p.Property<&TKindControl::Caption>("Caption").Stored<&TKindControl::IsCustomCaption>();
  p.Property<&TKindControl::Cursor>("Cursor").Default(crCross);
  p.Property<&TKindControl::Kind>("Kind").Default(0);
}

namespace {

TEST(Publisher, ARedeclaredPropertyKeepsItsAncestorsPlaceWithItsOwnRules) {
  const auto& base = TTestControl::StaticClass()->Properties();
  const auto& derived = TKindControl::StaticClass()->Properties();
  ASSERT_EQ(derived.size(), base.size() + 1);
  for (size_t i = 0; i < base.size(); ++i) EXPECT_EQ(derived[i].Name, base[i].Name);
  EXPECT_EQ(derived.back().Name, "Kind");

  TKindControl control(nullptr);
  const TPropInfo* caption = TKindControl::StaticClass()->FindProperty("Caption");
  const TPropInfo* cursor = TKindControl::StaticClass()->FindProperty("Cursor");
  control.Caption = "OK";
  EXPECT_FALSE(caption->Stored(&control));
  control.Caption = "Go";
  EXPECT_TRUE(caption->Stored(&control));
  EXPECT_EQ(cursor->Default, crCross);
  EXPECT_EQ(TTestControl::StaticClass()->FindProperty("Cursor")->Default, crDefault)
      << "the ancestor's table is untouched";
}

}  // namespace
}  // namespace brevan
