// Forms made here of the registered classes come back the same after a
// round trip through live objects: one fresh instance of each class the
// components form holds, and that form itself once written by us.
#include <gtest/gtest.h>

#include <set>

#include "platform/classes/converters.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"
#include "platform/widgets/form.h"
#include "shell/formcheck.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

const std::string kComponentsForm = std::string(BREVAN_SOURCE_DIR) + "/tests/shell/forms/COMPONENTS.TXT";

std::string Text(std::string_view binary) {
  std::string text;
  try {
    BinaryToText(binary, text);
  } catch (const std::exception& e) {
    text += std::string("\n(") + e.what() + ")";
  }
  return text;
}

std::string Written(TComponent* root) {
  TMemoryStream stream;
  {
    TWriter writer(stream);
    writer.WriteRootComponent(root);
  }
  return {reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size())};
}

class GeneratedForms : public testing::Test {
 protected:
  THeadlessSession session{win::SIZE{800, 600}};
};

TEST_F(GeneratedForms, AFreshInstanceOfEveryClassComesBackTheSame) {
  std::set<std::string> classes;
  for (const TStreamEntry& entry : FormStreamOutline(FormFileStream(kComponentsForm)))
    if (entry.Depth > 0 && !entry.ClassName.empty()) classes.insert(entry.ClassName);
  ASSERT_FALSE(classes.empty());
  for (const std::string& name : classes) {
    SCOPED_TRACE(name);
    const TClass cls = GetClass(name);
    ASSERT_NE(cls, nullptr) << name << " is not registered";
    // The pages come with their notebooks; alone they are no form's child.
    if (name == "TPage" || name == "TTabPage") continue;
    auto form = std::make_unique<TForm>(session.App());
    form->SetName("Generated");
    auto* component = static_cast<TComponent*>(cls->Create(form.get()));
    // Placed first, as the designer places it, so a caption that follows the name has a window.
    if (auto* control = As<TControl>(component)) control->SetParent(form.get());
    component->SetName(name.substr(1) + "1");
    const std::string stream = Written(form.get());
    form.reset();
    const TFormCheck check = CheckFormStream(stream);
    EXPECT_EQ(check.Outcome, TCheckOutcome::Same)
        << CheckLine(name, check) << "\nmade:\n" << Text(stream) << "\nwritten back:\n" << Text(check.Written);
  }
}

TEST_F(GeneratedForms, TheComponentsFormWrittenByUsComesBackTheSame) {
  const TFormCheck first = CheckFormStream(FormFileStream(kComponentsForm));
  ASSERT_NE(first.Outcome, TCheckOutcome::Unreadable) << first.Message;
  const TFormCheck second = CheckFormStream(first.Written);
  EXPECT_EQ(second.Outcome, TCheckOutcome::Same)
      << CheckLine("COMPONENTS.TXT written once", second) << "\nfirst:\n" << Text(first.Written)
      << "\nsecond:\n" << Text(second.Written);
}

}  // namespace
}  // namespace brevan
