// The registration list: pages by exact name in order of first
// registration, the hooks, palette bitmaps from a class or its ancestors,
// and more pages from the settings file.
#include "palette/registration.h"

#include <gtest/gtest.h>

#include "controlstesting.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/design/compedit.h"
#include "platform/design/propedit.h"
#include "platform/design/stdpropedits.h"
#include "platform/dialogs/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/header.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/notebooks.h"
#include "platform/widgets/standardclasses.h"

namespace brevan {

// A label of the program's own, without a bitmap of its own.
class TPaletteTestLabel : public TLabel {
  // Having no bitmap of its own, this class makes the bitmap lookup climb to TLabel.
  BREVAN_CLASS(TPaletteTestLabel, TLabel)
  using TLabel::TLabel;
};
BREVAN_CLASS_INFO(TPaletteTestLabel)

namespace controlstest {
namespace {

class Registration : public ControlsTest {
 protected:
  // The registration list is shared by the whole program, so each test starts by emptying it. The
  // classes are registered with the streaming registry first, where the settings file's names can
  // be found.
  Registration() {
    RegisterStandardClasses();
    RegisterDialogClasses();
    InitializeRegistrationList();
  }
  // The class names of a page in the order they were registered, duplicates included, so that one
  // comparison checks both content and order.
  static std::vector<std::string> Names(const TRegistrationPage* page) {
    std::vector<std::string> names;
    for (int i = 0; i < page->Count(); ++i) names.push_back(page->ComponentClass(i)->Name);
    return names;
  }
  static std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (int i = 0; i < RegistrationList->PageCount(); ++i) names.push_back(RegistrationList->Page(i)->PageCaption());
    return names;
  }
};

TEST_F(Registration, PagesByExactNameInOrderOfFirstRegistration) {
  RegisterComponents("Graphical Controls", {TLabel::StaticClass()});
  RegisterComponents("graphical controls", {TPanel::StaticClass()});
  // Comes back to the first page after another was made: the classes are appended there and the
  // page order does not change. TLabel is then listed twice.
  RegisterComponents("Graphical Controls", {TBevel::StaticClass(), TLabel::StaticClass()});
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"Graphical Controls", "graphical controls"}))
      << "names differing in case are two pages; the first keeps its place";
  EXPECT_EQ(Names(RegistrationList->Page(0)), (std::vector<std::string>{"TLabel", "TBevel", "TLabel"}))
      << "a second registration appends, duplicates included";
  EXPECT_EQ(RegistrationList->FindPage("GRAPHICAL CONTROLS"), nullptr);
  // Two pages have the indices 0 and 1, so 2 is the first one out of range. Below, -1 tests the
  // other end for the classes of a page.
  EXPECT_THROW(RegistrationList->Page(2), EListError);
  EXPECT_THROW(RegistrationList->Page(0)->ComponentClass(-1), EListError);

  TRegistrationPage unnamed;
  EXPECT_EQ(unnamed.PageCaption(), "");
}

TEST_F(Registration, TheHooksRegisterForStreamingAndOnlyOneAddsToPages) {
  // The streaming registry may still hold the class from elsewhere. Removing it before each hook
  // makes sure that GetClass finds it through that hook alone.
  UnRegisterClass(TPaletteTestLabel::StaticClass());
  RegisterNoIcon({TPaletteTestLabel::StaticClass()});
  EXPECT_EQ(RegistrationList->PageCount(), 0) << "the no-icon hook adds no page";
  EXPECT_EQ(GetClass("TPaletteTestLabel"), TPaletteTestLabel::StaticClass());
  UnRegisterClass(TPaletteTestLabel::StaticClass());
  RegisterComponents("Mine", {TPaletteTestLabel::StaticClass()});
  EXPECT_EQ(GetClass("TPaletteTestLabel"), TPaletteTestLabel::StaticClass());
  EXPECT_EQ(RegistrationList->PageCount(), 1);
}

TEST_F(Registration, PaletteBitmapsFromTheClassOrItsNearestAncestor) {
  struct Case {
    TComponentClass componentClass;
    bool found;
    const char* sameAs;
  } cases[] = {
      {TLabel::StaticClass(), true, "TLabel"},
      {TPaletteTestLabel::StaticClass(), true, "TLabel"},
      {TTimer::StaticClass(), false, nullptr},
  };
  for (const Case& c : cases) {
    // The search begins at the class and goes up through its ancestors; zero means that none of
    // them has a bitmap, as with TTimer.
    const win::HBITMAP bitmap = FindPaletteBitmap(c.componentClass);
    EXPECT_EQ(bitmap != 0, c.found) << c.componentClass->Name;
    if (!bitmap) continue;
    TBitmap got, expected;
    // The TBitmap takes over the handle and frees it, which suits a lookup that hands the caller a
    // bitmap of its own.
    got.SetHandle(bitmap);
    expected.LoadFromResourceName(c.sameAs);
    ASSERT_EQ(got.Width(), 24);
    ASSERT_EQ(got.Height(), 24);
    // Compares all 576 pixels, since equal sizes alone would not show that the picture is the
    // right one.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(got.Canvas()->Pixels(x, y), expected.Canvas()->Pixels(x, y)) << c.componentClass->Name;
  }
  RegisterComponents("Mine", {TTimer::StaticClass(), TLabel::StaticClass()});
  // A class without a bitmap still takes its place on the page, so the indices of bitmaps and
  // classes stay in step: TTimer is 0 and TLabel is 1.
  EXPECT_EQ(RegistrationList->Page(0)->Bitmap(0), 0u);
  TBitmap first, second;
  // Both bitmaps are held at the same time. If the first were freed before the second was loaded,
  // its handle value could be used again and the comparison would mean nothing.
  first.SetHandle(RegistrationList->Page(0)->Bitmap(1));
  second.SetHandle(RegistrationList->Page(0)->Bitmap(1));
  EXPECT_NE(first.Handle(), second.Handle()) << "each call loads a fresh bitmap for the caller";
}

TEST_F(Registration, TheStartUpPage) {
  RegisterStartupComponents();
  ASSERT_EQ(PageNames(), (std::vector<std::string>{"Graphical Controls"}));
  EXPECT_EQ(Names(RegistrationList->Page(0)),
            (std::vector<std::string>{"TLabel", "TPanel", "TTabbedNotebook", "TImage", "TBevel", "THeader",
                                      "TGroupBox"}));
  // The editors of the start-up: the image's, the notebooks' and their page properties'.
  TImage image(nullptr);
  EXPECT_TRUE(dynamic_cast<TGraphicEditor*>(GetComponentEditor(&image, nullptr).get()));
  for (TClass notebook : {TNotebook::StaticClass(), TTabbedNotebook::StaticClass()}) {
    // The registered editor is known by its factory function, so comparing addresses tells which
    // editor a property gets without making one.
    EXPECT_EQ(GetEditorClass(notebook, *notebook->FindProperty("ActivePage")),
              &MakePropertyEditor<TPageNameProperty>)
        << notebook->Name;
    EXPECT_EQ(GetEditorClass(notebook, *notebook->FindProperty("Pages")), &MakePropertyEditor<TPageListProperty>)
        << notebook->Name;
  }
}

TEST_F(Registration, MorePagesFromTheSettingsFile) {
  RegisterStartupComponents();
  // Covers the odd forms a list can take: blanks around a comma, unknown names, a name repeated on
  // another page, an empty list and a damaged name. The last line needs its explicit length, as a
  // string made from the plain literal would end at the zero character.
  const TIniFile settings = TIniFile::FromText(
      "[Palette]\n"
      "Standard=TLabel, TNoSuchClass ,TPanel\n"
      "Odd ones=TForm, TBevel, TNoSuchClass, TFont\n"
      "Empty=\n" +
      std::string("Damaged=TLab\0el#\n", 18));
  RegisterSettingsPalettePages(settings);
  // Empty and Damaged yield no class that can be placed, so neither of them becomes a page.
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"Graphical Controls", "Standard", "Odd ones"}));
  EXPECT_EQ(Names(RegistrationList->Page(1)), (std::vector<std::string>{"TLabel", "TPanel"}));
  EXPECT_EQ(Names(RegistrationList->Page(2)), (std::vector<std::string>{"TBevel"}));
  const std::string prefix = "Controls: Property.map, section Palette: ";
  const std::string suffix = " is not a component class that can be placed.";
  // One message for each refused name, in the order they are met; TNoSuchClass stands in two lists
  // but is reported once. Characters that would spoil the message are written as numbers: the zero
  // character becomes #0, and the # itself #35, so that it cannot be taken for the start of such a
  // number.
  EXPECT_EQ(boxes, (std::vector<std::string>{prefix + "TNoSuchClass" + suffix, prefix + "TForm" + suffix,
                                             prefix + "TFont" + suffix, prefix + "TLab#0el#35" + suffix}))
      << "each name once, whole; forms and classes that are not components are not placed";
}

TEST_F(Registration, TheShippedSettingsFileAddsItsPagesAfterTheBuiltInOne) {
  RegisterStartupComponents();
  // Read after the start-up registration, which is what keeps the built-in page first. The names
  // expected below are tied to the shipped file and change with its Palette section.
  RegisterSettingsPalettePages(TIniFile(std::string(BREVAN_SOURCE_DIR) + "/resources/Property.map"));
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"Graphical Controls", "Standard", "Additional", "Dialogs"}));
}

}  // namespace
}  // namespace controlstest
}  // namespace brevan
