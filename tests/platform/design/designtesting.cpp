/*
 * Registers the classes and editors that design tests need and gives each test a visible form in
 * design mode. Registration happens once in SetUpTestSuite, and the constructor then builds an
 * application that owns the form. Editors collects the property editors for a set of components,
 * and Editor starts from that collection to follow a dotted path. WhileModal installs its steps as
 * the application's idle handler, and Pump processes pending work in the application and then the
 * driver.
 */
#include "designtesting.h"

#include "platform/design/compedit.h"
#include "platform/design/stdpropedits.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/standardclasses.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/graphicsobjects.h"
#include "platform/graphics/picture.h"
#include "platform/widgets/menus.h"

namespace brevan::designtest {

void RegisterDesignCentreEditors() {
  RegisterPropertyEditor(&TComponent::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TComponentProperty>);
  // Bound to the Name property of TComponent, unlike the entries that pass a null class.
  RegisterPropertyEditor(&TypeInfoComponentName, TComponent::StaticClass(), "Name",
                         &MakePropertyEditor<TComponentNameProperty>);
  RegisterPropertyEditor(&TypeInfoFontName, nullptr, "", &MakePropertyEditor<TFontNameProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TColor>(), nullptr, "", &MakePropertyEditor<TColorProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TCursor>(), nullptr, "", &MakePropertyEditor<TCursorProperty>);
  RegisterPropertyEditor(&TFont::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TFontProperty>);
  RegisterPropertyEditor(&TPicture::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TPictureProperty>);
  RegisterPropertyEditor(&TGraphic::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TGraphicProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TModalResult>(), nullptr, "",
                         &MakePropertyEditor<TModalResultProperty>);
  RegisterPropertyEditor(&TypeInfoShortCut, nullptr, "", &MakePropertyEditor<TShortCutProperty>);
  RegisterPropertyEditor(&TypeInfoTabOrder, nullptr, "", &MakePropertyEditor<TTabOrderProperty>);
  RegisterPropertyEditor(&TypeInfoCaption, nullptr, "", &MakePropertyEditor<TCaptionProperty>);
  RegisterPropertyEditor(&TPersistentStrings::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TStringListProperty>);
  // Limited to TMenu, so this entry does not cover menu item properties of other component
  // classes.
  RegisterPropertyEditor(&TMenuItem::StaticClass()->TypeInfo, TMenu::StaticClass(), "",
                         &MakePropertyEditor<TMenuItemProperty>);
}

void DesignTest::SetUpTestSuite() {
  // Each suite calls this function, and derived suites call it again from their own set-up. The
  // static initialiser keeps the registries from being filled more than once.
  static const bool registered = [] {
    // What the program registers at start-up.
    RegisterStandardClasses();
    RegisterDialogClasses();
    RegisterDesignCentreEditors();
    RegisterLibraryPropertyEditors();
    RegisterLibraryComponentEditors();
    return true;
  }();
  (void)registered;
}

DesignTest::DesignTest() {
  app = new TApplication(nullptr);
  form = new TForm(app);
  form->SetName("Form1");
  form->SetBounds(40, 30, 320, 240);
  // The designer and design mode are set before Show, so the form is already a designed one when
  // it first appears.
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  form->Show();
  Pump();
}

// Deleting the application takes the form and its components with it. This runs in the destructor
// body, while the driver and designer members still exist.
DesignTest::~DesignTest() { delete app; }

void DesignTest::WhileModal(std::vector<std::function<void()>> steps) {
  // Copying a std::function copies its captures. Sharing the index keeps all copies at the same
  // step, where separate ones could run a step twice.
  auto next = std::make_shared<size_t>(0);
  app->OnIdle = [this, steps = std::move(steps), next](TObject*, bool& done) {
    // The index moves on before the step runs. If step 0 opens a modal box that idles in turn, the
    // nested call finds the index at 1 and runs the next step.
    if (*next < steps.size()) steps[(*next)++]();
    done = true;
  };
}

void DesignTest::Pump() {
  app->ProcessMessages();
  driver.RunUntilIdle();
}

std::vector<std::unique_ptr<TPropertyEditor>> DesignTest::Editors(
    std::initializer_list<TComponent*> components, TTypeKinds filter) {
  TComponentList list;
  for (TComponent* c : components) list.Add(c);
  std::vector<std::unique_ptr<TPropertyEditor>> editors;
  GetComponentProperties(list, filter, &designer,
                         [&](std::unique_ptr<TPropertyEditor> e) { editors.push_back(std::move(e)); });
  return editors;
}

std::vector<std::string> DesignTest::Names(
    const std::vector<std::unique_ptr<TPropertyEditor>>& editors) {
  std::vector<std::string> names;
  for (const auto& e : editors) names.push_back(e->GetName());
  return names;
}

std::unique_ptr<TPropertyEditor> DesignTest::Editor(std::initializer_list<TComponent*> components,
                                                    const std::string& path, TTypeKinds filter) {
  std::vector<std::unique_ptr<TPropertyEditor>> level = Editors(components, filter);
  std::string rest = path;
  while (true) {
    // For "Font.Style.fsBold" the passes look for Font, then Style, then fsBold. Without a dot,
    // find gives npos and substr takes the whole rest.
    const std::string part = rest.substr(0, rest.find('.'));
    std::unique_ptr<TPropertyEditor> found;
    for (auto& e : level)
      if (e->GetName() == part) found = std::move(e);
    // Returns null as soon as a part has no match, or the editor found for the last part.
    if (!found || rest.find('.') == std::string::npos) return found;
    rest.erase(0, rest.find('.') + 1);
    level.clear();
    // The filter applied to the first level only. The parent editor is destroyed at the end of
    // this pass, so its sub-editors outlive it.
    found->GetProperties([&](std::unique_ptr<TPropertyEditor> e) { level.push_back(std::move(e)); });
  }
}

}  // namespace brevan::designtest
