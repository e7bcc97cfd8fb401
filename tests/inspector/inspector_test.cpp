// The inspector window over a designed form: tabs and rows from the
// settings file's class sections, loading in the background, aborts,
// refreshes and the end of an edit.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "designtesting.h"
#include "inspector/inspector.h"
#include "inspector/loader.h"
#include "inspector/peedit2.h"
#include "platform/widgets/labels.h"
#include "support/tempdir.h"
#include "threads/scheduler.h"
#include "threads/threadstacks.h"

namespace brevan::designtest {
namespace {

// Stands in for the application around the inspector: it records the form it is told about and
// serves settings written by the test.
class TestHost : public TInspectorHost {
 public:
  void SetCurrentForm(TForm* Form) override { Current = Form; ++Calls; }
  const TIniFile* SettingsFile() const override { return settings.get(); }
  // The stream is a temporary, closed at the end of its statement, so the text is in the file
  // before TIniFile opens it. The former TIniFile is freed here, and pointers from an earlier
  // SettingsFile call end with it.
  void Use(const std::string& text) {
    const std::string path = dir.Path("Property.map");
    std::ofstream(path) << text;
    settings = std::make_unique<TIniFile>(path);
  }
  TForm* Current = nullptr;
  int Calls = 0;
  testing::ScopedTempDir dir;
  std::unique_ptr<TIniFile> settings;
};

// Each entry puts a property on a tab, with an optional hint after the first comma; later commas
// belong to the hint. "-" keeps a property out, and "_All" names the tab for properties without an
// entry. "Nothing" matches no property of a label, which leaves its tab without rows.
constexpr const char* Settings =
    "[TComponent]\n"
    "_All=Other\n"
    "Name=Text,What the component is called\n"
    "Tag=-\n"
    "[TControl]\n"
    "Left=Layout\n"
    "Top=Layout\n"
    "Caption=Text,What it shows, in full\n"
    "Nothing=Ghost\n"
    "[TLabel]\n"
    "Left=Position\n";

class InspectorTest : public DesignTest {
 protected:
  InspectorTest() {
    // The application's thread keeps its share of the task stack; the
    // loader's is carved from the rest.
    StartThreadLibrary();
    SetRootStackTop(RootStackBottom() - 17000 * StackScale);
    host.Use(Settings);
    label = Make<TLabel>("Label1");
    label2 = Make<TLabel>("Label2");
    form->SetCaption("Form1");
    inspector = new TInspector(app, &host);
    inspector->Show();
  }
  // Runs before the members are destroyed, so the host that the inspector points to is still
  // there.
  ~InspectorTest() override { delete inspector; }
  template <class C>
  C* Make(const std::string& name) {
    auto* c = new C(form);
    c->SetName(name);
    c->SetParent(form);
    return c;
  }
  // The inspector takes over the list. A null list, as in ClosingTheShownFormWhileLoading, means
  // something else: no form is shown any more.
  void Select(std::initializer_list<TComponent*> components) {
    auto list = std::make_unique<TComponentList>();
    for (TComponent* c : components) list->Add(c);
    inspector->SelectionChanged(std::move(list), &designer);
  }
  // Hands turns to the loader until it clears Running. There is no time limit, so a loader that
  // does not finish hangs the test.
  void FinishLoading() {
    while (TheLoader->Running) Yield();
  }
  std::vector<std::string> Tabs() const {
    std::vector<std::string> tabs;
    for (int i = 0; i < inspector->NewTabs->Tabs()->Count(); ++i) tabs.push_back(inspector->NewTabs->Tabs()->Get(i));
    return tabs;
  }
  // The row names of a tab's page, top to bottom.
  std::vector<std::string> Rows(const std::string& tab) const {
    std::vector<std::string> rows;
    const int index = inspector->NewTabs->Tabs()->IndexOf(tab);
    // A missing tab and an empty page look the same to the caller; tests that care compare Tabs as
    // well.
    if (index < 0) return rows;
    TPScrollBox* page = inspector->TabPage(index);
    // A nonzero Tag marks a label as a row's name; Cell relies on the same mark.
    for (int i = 0; i < page->ControlCount(); ++i)
      if (auto* l = dynamic_cast<TLabel*>(page->Controls(i)); l && l->Tag) rows.push_back(l->Caption());
    return rows;
  }
  // The name label's Tag holds the address of the row's value cell, so a row is found by the
  // caption the user sees. Null means that the property has no row.
  TVpe* Cell(const std::string& name) const {
    for (int i = 0; i < inspector->ComponentCount(); ++i)
      if (auto* l = dynamic_cast<TLabel*>(inspector->Components(i)); l && l->Tag && l->Caption() == name)
        return reinterpret_cast<TVpe*>(l->Tag);
    return nullptr;
  }
  // Counts the cells the inspector owns rather than the labels, so a cell left behind without its
  // row is noticed too.
  int CellCount() const {
    int n = 0;
    for (int i = 0; i < inspector->ComponentCount(); ++i) n += dynamic_cast<TVpe*>(inspector->Components(i)) != nullptr;
    return n;
  }

  TestHost host;
  TLabel* label;
  TLabel* label2;
  TInspector* inspector;
};

TEST_F(InspectorTest, WindowFromItsLayout) {
  EXPECT_EQ(inspector->Name(), "Inspector");
  EXPECT_EQ(inspector->Caption(), "Inspector");
  EXPECT_EQ(inspector->NewTabs->Height(), 64);
  EXPECT_EQ(inspector->CurrentForm(), nullptr);
  EXPECT_FALSE(inspector->Icon()->Empty());
  // Starts from another value than the expected one, to show that FormClose sets it: closing the
  // window minimizes it.
  TCloseAction action = caFree;
  inspector->FormClose(inspector, action);
  EXPECT_EQ(action, caMinimize);
}

TEST_F(InspectorTest, TabsFromMergedSectionsAndRowsByTab) {
  Select({label});
  EXPECT_EQ(host.Current, form);
  EXPECT_EQ(inspector->LCurrentForm->Caption(), "Form1");
  EXPECT_EQ(inspector->LCurrentControl->Caption(), "Label1 Label");
  // The derived class's Left moves to the end and makes a tab of its own.
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Other", "Text", "Layout", "Ghost", "Position"}));
  // Before loading, the tabs come from the settings alone. Ghost goes now because no row was made
  // for it.
  FinishLoading();
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Other", "Text", "Layout", "Position"}));
  // Caption comes before Name although the settings list Name first: the rows do not follow the
  // file's order.
  EXPECT_EQ(Rows("Text"), (std::vector<std::string>{"Caption", "Name"}));
  EXPECT_EQ(Rows("Layout"), (std::vector<std::string>{"Top"}));
  EXPECT_EQ(Rows("Position"), (std::vector<std::string>{"Left"}));
  EXPECT_EQ(Cell("Tag"), nullptr);  // "-" beats "_All"
  ASSERT_TRUE(Cell("Caption"));
  EXPECT_EQ(Cell("Caption")->Hint(), "What it shows, in full");
  EXPECT_EQ(inspector->NewTabs->ItemIndex(), 0);
  EXPECT_EQ(inspector->CurrentPage, inspector->TabPage(0));
}

// A label is not a TButton, so the one section does not apply to it, and with no "_All" entry
// nothing else gets a row.
TEST_F(InspectorTest, NoSectionGivesAnEmptyInspector) {
  host.Use("[TButton]\nCaption=Text\n");
  Select({label});
  FinishLoading();
  EXPECT_TRUE(Tabs().empty());
  EXPECT_EQ(CellCount(), 0);
}

TEST_F(InspectorTest, LastChosenTabChosenAgain) {
  Select({label});
  FinishLoading();
  inspector->NewTabs->SetItemIndex(1);
  // The click handler is called by hand after the index is set; it records the tab's name, by
  // which the next selection finds it again.
  inspector->NewTabsClick(inspector->NewTabs);
  EXPECT_EQ(inspector->CurrentTabName, "Text");
  Select({label2});
  FinishLoading();
  EXPECT_EQ(inspector->NewTabs->ItemIndex(), 1);
  EXPECT_EQ(inspector->CurrentPage, inspector->TabPage(1));
}

TEST_F(InspectorTest, NewSelectionStopsTheOldLoad) {
  Select({label});
  // Select returns with the load still to be done. The single Yield below lets it begin before the
  // second selection replaces it.
  ASSERT_TRUE(TheLoader->Running);
  Yield();
  Select({label2});
  FinishLoading();
  EXPECT_EQ(inspector->LCurrentControl->Caption(), "Label2 Label");
  ASSERT_TRUE(Cell("Name"));
  EXPECT_EQ(Cell("Name")->Caption(), "Label2");
  // Rows left over from the stopped load would make this more than two.
  EXPECT_EQ(Rows("Text").size(), 2u);
}

TEST_F(InspectorTest, ModificationDuringLoadRefreshesAfterIt) {
  Select({label});
  Yield();
  // During a load the change is just noted. The caption is set after this call, so the value
  // expected below can come only from a read made later.
  inspector->DesignerModified(&designer);
  EXPECT_TRUE(TheLoader->RefreshPending);
  label->SetCaption("Changed");
  FinishLoading();
  EXPECT_FALSE(TheLoader->RefreshPending);
  EXPECT_EQ(Cell("Caption")->Caption(), "Changed");
  label->SetCaption("Again");
  inspector->DesignerModified(&designer);
  FinishLoading();
  EXPECT_EQ(Cell("Caption")->Caption(), "Again");
}

TEST_F(InspectorTest, ClosingTheShownFormWhileLoading) {
  Select({label});
  Yield();
  // A null list in the middle of a load has to end the load as well as clear the window, or rows
  // would appear for a form no longer shown.
  inspector->SelectionChanged(nullptr, &designer);
  FinishLoading();
  EXPECT_EQ(inspector->CurrentDesigner(), nullptr);
  EXPECT_EQ(inspector->CurrentForm(), nullptr);
  EXPECT_EQ(host.Current, nullptr);
  EXPECT_EQ(inspector->LCurrentForm->Caption(), "");
  EXPECT_EQ(inspector->LCurrentControl->Caption(), "");
  EXPECT_TRUE(Tabs().empty());
  EXPECT_EQ(CellCount(), 0);
}

TEST_F(InspectorTest, TwoClassesShowSharedMultiSelectProperties) {
  auto* panel = Make<TPanel>("Panel1");
  Select({label, panel});
  FinishLoading();
  // Name is not offered for several components at once, while Left is. Left still sits under
  // Position, the tab from TLabel's section, though no section names TPanel.
  EXPECT_EQ(Cell("Name"), nullptr);
  ASSERT_TRUE(Cell("Left"));
  EXPECT_EQ(Rows("Position"), (std::vector<std::string>{"Left"}));
}

TEST_F(InspectorTest, FreedComponentTakesItsRows) {
  Select({label});
  FinishLoading();
  // An edit is left pending on purpose: when the label is gone, its rows must go without the text
  // being written to it.
  Cell("Caption")->VisualEditor()->SetEditText("Pending");
  Cell("Caption")->VisualEditor()->SetModified(true);
  delete label;
  inspector->DesignerModified(&designer);
  EXPECT_EQ(CellCount(), 0);
  Select({label2});
  FinishLoading();
  ASSERT_TRUE(Cell("Name"));
  EXPECT_EQ(Cell("Name")->Caption(), "Label2");
}

// No property is called A or B, so two neighbouring tabs end up empty. Removing Ghost at index 1
// moves Phantom to index 1, and a loop that stepped on to 2 would miss it.
TEST_F(InspectorTest, EmptyTabsSideBySideAllGo) {
  host.Use("[TComponent]\nName=Text\nA=Ghost\nB=Phantom\nTag=Data\n");
  Select({label});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Text", "Ghost", "Phantom", "Data"}));
  FinishLoading();
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Text", "Data"}));
}

TEST_F(InspectorTest, FinishEditingCommitsOrDrops) {
  Select({label});
  FinishLoading();
  // Name's row is on the Text tab, which has to be the shown page before its editor can take the
  // focus.
  inspector->NewTabs->SetItemIndex(1);
  inspector->NewTabsClick(inspector->NewTabs);
  TVpe* cell = Cell("Name");
  ASSERT_TRUE(cell && cell->VisualEditor());
  cell->VisualEditor()->FocusEditor();
  cell->VisualEditor()->SetEditText("Renamed");
  cell->VisualEditor()->SetModified(true);
  // False drops the typed text: both the component and the editor are back at "Label1". The same
  // edit is then made again and kept with true.
  inspector->FinishEditing(&designer, false);
  EXPECT_EQ(label->Name(), "Label1");
  EXPECT_EQ(cell->VisualEditor()->GetEditText(), "Label1");
  cell->VisualEditor()->FocusEditor();
  cell->VisualEditor()->SetEditText("Renamed");
  cell->VisualEditor()->SetModified(true);
  inspector->FinishEditing(&designer, true);
  EXPECT_EQ(label->Name(), "Renamed");
}

}  // namespace
}  // namespace brevan::designtest
