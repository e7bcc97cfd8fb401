/*
 * Keeps the catalogue of classes the palette offers and fills it from fixed registrations and from
 * the settings file. InitializeRegistrationList has to run first, because it makes the list and
 * installs the hooks through which RegisterComponents reaches it. Each class registered that way
 * goes on a page and also becomes known by name. RegisterSettingsPalettePages relies on this,
 * since it can place only classes that GetClass already finds. Bitmaps are not stored in the list
 * but loaded from the resources each time one is asked for.
 */
#include "palette/registration.h"

#include <set>

#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/design/compedit.h"
#include "platform/design/propedit.h"
#include "platform/design/stdpropedits.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/header.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/notebooks.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TRegistrationPage)
BREVAN_ABSTRACT_CLASS_INFO(TRegistrationList)

TRegistrationList* RegistrationList = nullptr;

namespace {
[[noreturn]] void IndexError(int index) { throw EListError(Format("List index out of bounds (%d)", {index})); }

// Frees the list, its pages and their names when the program ends.
std::unique_ptr<TRegistrationList>& ListOwner() {
  // A static inside the function is made on the first call, so it does not depend on the order in
  // which globals of other files are set up.
  static std::unique_ptr<TRegistrationList> owner;
  return owner;
}

// Only ASCII letters change: resource names are compared that way.
std::string ResourceName(const char* className) {
  // For example, "TImage" becomes "TIMAGE"; digits, underscores and bytes outside ASCII stay as
  // they are.
  std::string name = className;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

win::HBITMAP LoadPaletteBitmap(const char* className) {
  const std::string name = ResourceName(className);
  // Most classes may have no bitmap of their own, so a missing resource is an ordinary answer of 0
  // and loading is not tried.
  if (!FindResource(ResourceType::Bitmap, name)) return 0;
  TBitmap bitmap;
  bitmap.LoadFromResourceName(name);
  // Releasing takes the handle out of the local bitmap, which would otherwise free it on return;
  // the caller owns it from here.
  return bitmap.ReleaseHandle();
}
}  // namespace

void TRegistrationPage::SetPageCaption(const std::string& name) {
  name_ = std::make_unique<std::string>(CutShort(name, 255));
}

TComponentClass TRegistrationPage::ComponentClass(int index) const {
  // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
  if (index < 0 || index >= static_cast<int>(classes_.size())) IndexError(index);
  return classes_[static_cast<size_t>(index)];
}

win::HBITMAP TRegistrationPage::Bitmap(int index) const { return FindPaletteBitmap(ComponentClass(index)); }

TRegistrationPage* TRegistrationList::Page(int index) const {
  if (index < 0 || index >= static_cast<int>(pages_.size())) IndexError(index);
  return pages_[static_cast<size_t>(index)].get();
}

TRegistrationPage* TRegistrationList::FindPage(const std::string& name) const {
  for (const auto& page : pages_)
    if (page->PageCaption() == name) return page.get();
  return nullptr;
}

// Adds a page without looking for one of the same name; AddComponentClass does that search first.
// The pages are allocated one by one, so the returned pointer stays good when more are added.
TRegistrationPage* TRegistrationList::AddPage(const std::string& name) {
  auto page = std::make_unique<TRegistrationPage>();
  page->SetPageCaption(name);
  pages_.push_back(std::move(page));
  return pages_.back().get();
}

void TRegistrationList::AddComponentClass(const std::string& pageName, TComponentClass componentClass) {
  TRegistrationPage* page = FindPage(pageName);
  if (!page) page = AddPage(pageName);
  // A class registered twice for a page is listed twice, as nothing here looks for duplicates.
  page->AddClass(componentClass);
}

void InitializeRegistrationList() {
  ListOwner() = std::make_unique<TRegistrationList>();
  // Assigning the owner has freed any earlier list, so page pointers taken from it are no longer
  // valid.
  RegistrationList = ListOwner().get();
  // The hook looks up RegistrationList when it is called and captures nothing, so it follows the
  // list if that is replaced.
  RegisterComponentsProc = [](const std::string& Page, std::span<const TComponentClass> Classes) {
    for (TComponentClass c : Classes) {
      RegistrationList->AddComponentClass(Page, c);
      // This makes the class findable by name, which GetClass needs for the settings file.
      RegisterClass(c);
    }
  };
  // These classes become known by name but go on no page, so the palette shows no button for them.
  RegisterNoIconProc = [](std::span<const TComponentClass> Classes) {
    for (TComponentClass c : Classes) RegisterClass(c);
  };
}

win::HBITMAP FindPaletteBitmap(TComponentClass componentClass) {
  win::HBITMAP bitmap = LoadPaletteBitmap(componentClass->Name);
  for (TComponentClass c = componentClass->Parent; !bitmap; c = c->Parent) {
    // The null test comes first because the walk may pass the topmost class. TComponent itself is
    // still tried; its parent ends the search with 0.
    if (!c || !c->InheritsFrom(TComponent::StaticClass())) return 0;
    bitmap = LoadPaletteBitmap(c->Name);
  }
  return bitmap;
}

void RegisterStartupComponents() {
  // The order here is the order of the buttons, and the first page registered is the one the
  // palette opens with.
  RegisterComponents("Graphical Controls", {TLabel::StaticClass(), TPanel::StaticClass(),
                                            TTabbedNotebook::StaticClass(), TImage::StaticClass(),
                                            TBevel::StaticClass(), THeader::StaticClass(),
                                            TGroupBox::StaticClass()});
  RegisterComponentEditor(TImage::StaticClass(), &MakeComponentEditor<TGraphicEditor>);
  // TNotebook gets its editors although this page does not offer it, so they are ready for a
  // notebook that comes from elsewhere.
  RegisterComponentEditor(TNotebook::StaticClass(), &MakeComponentEditor<TNotebookEditor>);
  RegisterComponentEditor(TTabbedNotebook::StaticClass(), &MakeComponentEditor<TTabbedNotebookEditor>);
  const TTypeInfo* strings = &TPersistentStrings::StaticClass()->TypeInfo;
  RegisterPropertyEditor(&TypeInfoString, TNotebook::StaticClass(), "ActivePage",
                         &MakePropertyEditor<TPageNameProperty>);
  RegisterPropertyEditor(strings, TNotebook::StaticClass(), "Pages", &MakePropertyEditor<TPageListProperty>);
  RegisterPropertyEditor(&TypeInfoString, TTabbedNotebook::StaticClass(), "ActivePage",
                         &MakePropertyEditor<TPageNameProperty>);
  RegisterPropertyEditor(strings, TTabbedNotebook::StaticClass(), "Pages",
                         &MakePropertyEditor<TPageListProperty>);
}

void RegisterSettingsPalettePages(const TIniFile& settings) {
  TStringList lines;
  settings.ReadSectionValues("Palette", lines);
  // Shared by all the lines, so a wrong name used on two pages is reported once.
  std::set<std::string> reported;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string line = lines.Get(i);
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string page = Trim(std::string_view(line).substr(0, equals));
    std::vector<TComponentClass> classes;
    // The views point into line, which is a copy that lives until the end of this pass.
    std::string_view rest = std::string_view(line).substr(equals + 1);
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      const std::string name = Trim(rest.substr(0, comma));
      // For "Extra=TFoo, ,TBar" the passes give "TFoo", an empty name that is skipped, and "TBar".
      // After the last name there is no comma, so rest becomes empty and the loop ends.
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (name.empty()) continue;
      const TClass c = GetClass(name);
      // An unknown name gives null. Forms are components too, but they cannot be placed on another
      // form from the palette, so they are turned down.
      if (c && c->InheritsFrom(TComponent::StaticClass()) && !c->InheritsFrom(TCustomForm::StaticClass())) {
        classes.push_back(c);
      } else if (reported.insert(name).second && Application) {
        Application->ShowException(
            Exception("Property.map, section Palette: " + ShownClassName(name) +
                      " is not a component class that can be placed"));
      }
    }
    // A line without a usable class makes no empty page. A page name already in the list gets the
    // classes added after its earlier ones.
    if (!classes.empty()) RegisterComponents(page, std::span<const TComponentClass>(classes));
  }
}

}  // namespace brevan
