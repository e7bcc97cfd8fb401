// Component editors and their registry, the designer interfaces' helpers,
// and the selection hook's ownership of the lists it is given.
#include <gtest/gtest.h>

#include "designtesting.h"
#include "platform/design/compedit.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/notebooks.h"

namespace brevan::designtest {
namespace {

// Offers one verb and counts how often it runs. The counter is static, hence shared by all
// instances and by TPanelEditor, and has to be reset before a test counts with it.
class TVerbEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int) override { return "Poke"; }
  void ExecuteVerb(int) override { ++Pokes; }
  static inline int Pokes = 0;
};
// Adds no behaviour; being a separate type is what lets a dynamic_cast tell which of the two
// registrations was used.
class TPanelEditor : public TVerbEditor {
 public:
  using TVerbEditor::TVerbEditor;
};

class ComponentEditors : public DesignTest {
 protected:
  static void SetUpTestSuite() {
    DesignTest::SetUpTestSuite();
    // The static initialiser runs once per process, even if the suite is set up again. The order
    // inside matters, because the first test expects the second registration to win.
    static const bool registered = [] {
      RegisterComponentEditor(TCustomPanel::StaticClass(), &MakeComponentEditor<TVerbEditor>);
      RegisterComponentEditor(TCustomPanel::StaticClass(), &MakeComponentEditor<TPanelEditor>);
      return true;
    }();
    (void)registered;
  }
};

TEST_F(ComponentEditors, TheNearestRegisteredAncestorsEditorWins) {
  // The form owns these components, so the test does not delete them; they go when the fixture
  // deletes the application.
  auto* panel = new TPanel(form);
  auto* label = new TLabel(form);
  auto* notebook = new TNotebook(form);
  auto* tabbed = new TTabbedNotebook(form);
  // The later of two registrations for one class; TPanel itself has none.
  EXPECT_TRUE(dynamic_cast<TPanelEditor*>(GetComponentEditor(panel, &designer).get()));
  // The returned editor is a temporary that lives to the end of the statement, so the cast
  // inspects a live object.
  EXPECT_TRUE(dynamic_cast<TDefaultEditor*>(GetComponentEditor(label, &designer).get()));
  EXPECT_TRUE(dynamic_cast<TNotebookEditor*>(GetComponentEditor(notebook, &designer).get()));
  EXPECT_TRUE(dynamic_cast<TTabbedNotebookEditor*>(GetComponentEditor(tabbed, &designer).get()));

  // Editing runs the first verb.
  TVerbEditor::Pokes = 0;
  std::unique_ptr<TComponentEditor> editor = GetComponentEditor(panel, &designer);
  EXPECT_EQ(editor->Component(), panel);
  EXPECT_EQ(editor->Designer(), &designer);
  editor->Edit();
  EXPECT_EQ(TVerbEditor::Pokes, 1);
}

TEST_F(ComponentEditors, TheDefaultEditorChangesNothingWithThisDesigner) {
  auto* label = new TLabel(form);
  label->SetName("Label1");
  // Reset after naming the label, so that the count covers only the edit.
  designer.Modifications = 0;
  std::unique_ptr<TComponentEditor> editor = GetComponentEditor(label, &designer);
  EXPECT_EQ(editor->GetVerbCount(), 0);
  editor->Edit();
  // This designer's CreateMethod returns an empty method, so there is no handler for Edit to
  // attach.
  EXPECT_EQ(label->EventName("OnClick"), "");
  EXPECT_EQ(designer.Modifications, 0);
}

TEST_F(ComponentEditors, NotebookVerbsTurnPagesBothWays) {
  for (TNotebookBase* notebook :
       std::initializer_list<TNotebookBase*>{new TNotebook(form), new TTabbedNotebook(form)}) {
    notebook->SetParent(form);
    // Starts from a known list of three pages, whatever pages a new notebook comes with.
    notebook->Pages()->Clear();
    for (const char* page : {"One", "Two", "Three"}) notebook->Pages()->Add(page);
    notebook->SetPageIndex(0);
    designer.Modifications = 0;
    std::unique_ptr<TComponentEditor> editor = GetComponentEditor(notebook, &designer);
    ASSERT_EQ(editor->GetVerbCount(), 2);
    EXPECT_EQ(editor->GetVerb(0), "Next Page");
    EXPECT_EQ(editor->GetVerb(1), "Previous Page");
    editor->ExecuteVerb(1);  // wraps to the last
    EXPECT_EQ(notebook->ActivePage(), "Three");
    // The first call wraps from Three at index 2 to One at index 0, and the second moves on to
    // Two.
    editor->ExecuteVerb(0);
    editor->ExecuteVerb(0);
    EXPECT_EQ(notebook->ActivePage(), "Two");
    // One report for each verb run: one step back and two forward. The count starts again at 0 for
    // the second notebook.
    EXPECT_EQ(designer.Modifications, 3);
  }
}

TEST_F(ComponentEditors, TheRootDesignerOfAComponentIsItsFormsDesigner) {
  auto* panel = new TPanel(form);
  auto* label = new TLabel(panel);  // owned through another component
  EXPECT_EQ(FindRootDesigner(panel), &designer);
  EXPECT_EQ(FindRootDesigner(label), &designer);
  EXPECT_EQ(FindRootDesigner(form), &designer);
  // It has no owner, so there is no form to be found above it.
  TComponent loose(nullptr);
  EXPECT_EQ(FindRootDesigner(&loose), nullptr);
}

TEST(SelectionHook, TheReceiverOwnsTheListAndNoReceiverDropsIt) {
  // The lists only refer to these stack objects. They are declared before the lists, so they are
  // destroyed after them.
  TComponent a(nullptr), b(nullptr);
  auto list = std::make_unique<TComponentList>();
  list->Add(&a);
  list->Add(&b);
  DesignerSelectionHook = nullptr;
  ReportDesignerSelection(nullptr, std::move(list));  // dropped, not leaked

  std::unique_ptr<TComponentList> kept;
  int calls = 0;
  DesignerSelectionHook = [&](TCustomForm*, std::unique_ptr<TComponentList> l) {
    ++calls;
    // An empty list is left in the parameter and freed on return, so the second report does not
    // replace the list kept from the first.
    if (l->Count() > 0) kept = std::move(l);
  };
  auto one = std::make_unique<TComponentList>();
  one->Add(&b);
  ReportDesignerSelection(nullptr, std::move(one));
  ReportDesignerSelection(nullptr, std::make_unique<TComponentList>());
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Items(0), &b);
  // The lambda captures local variables by reference, and the global hook must not keep it once
  // they are gone.
  DesignerSelectionHook = nullptr;
}

}  // namespace
}  // namespace brevan::designtest
