// The menu designer driven by the keyboard and the mouse: items made from
// typed captions, inserted, deleted, nested; every change reported.
#include <gtest/gtest.h>

#include <algorithm>

#include "designtesting.h"
#include "platform/design/compedit.h"
#include "platform/design/menudesigner.h"
#include "platform/design/stdpropedits.h"
#include "platform/display/keys.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/screen.h"

namespace brevan::designtest {
namespace {

class MenuDesigner : public DesignTest {
 protected:
  MenuDesigner() {
    menu = new TMainMenu(form);
    menu->SetName("MainMenu1");
    auto* taken = new TLabel(form);
    taken->SetName("Open1");  // so the first free number of Open is 2
    DesignerSelectionHook = [this](TCustomForm* window, std::unique_ptr<TComponentList> list) {
      reporter = window;
      std::vector<TComponent*> items;
      for (int i = 0; i < list->Count(); ++i) items.push_back(list->Items(i));
      reports.push_back(items);
    };
    designer.Modifications = 0;
  }
  ~MenuDesigner() override { DesignerSelectionHook = nullptr; }

  TMenuDesigner* Open() {
    std::unique_ptr<TPropertyEditor> items = Editor({menu}, "Items");
    EXPECT_TRUE(dynamic_cast<TMenuItemProperty*>(items.get()));
    EXPECT_TRUE(items->GetAttributes().Contains(paDialog));
    items->Edit();
    Pump();
    TMenuDesigner* window = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* d = As<TMenuDesigner>(Screen->Forms(i))) window = d;
    return window;
  }
  void Enter(const std::string& caption) {
    driver.Type(caption);
    driver.PressKey(win::VK_RETURN);
    Pump();
  }
  void Key(int vk) {
    driver.PressKey(vk);
    Pump();
  }
  TComponent* LastReported() const {
    return reports.empty() || reports.back().empty() ? nullptr : reports.back().front();
  }
  bool EverReportedAfter(size_t from, TComponent* c) const {
    for (size_t i = from; i < reports.size(); ++i)
      if (std::find(reports[i].begin(), reports[i].end(), c) != reports[i].end()) return true;
    return false;
  }

  TMainMenu* menu;
  TCustomForm* reporter = nullptr;
  std::vector<std::vector<TComponent*>> reports;
};

TEST_F(MenuDesigner, TypedCaptionsMakeNamedItemsOwnedByTheForm) {
  TMenuDesigner* window = Open();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Menu(), menu);
  Enter("&File");
  TMenuItem* root = menu->Items();
  ASSERT_EQ(root->Count(), 1);
  TMenuItem* file = root->Items(0);
  EXPECT_EQ(file->Name(), "File1");
  EXPECT_EQ(file->Caption(), "&File");
  EXPECT_EQ(file->Owner(), form);
  EXPECT_TRUE(file->ComponentState().Contains(csDesigning));
  EXPECT_EQ(designer.Modifications, 1);
  EXPECT_EQ(reporter, window);

  // Enter on the bar goes down into the item's column.
  Enter("&Open");
  Enter("-");
  Enter("E&xit");
  ASSERT_EQ(file->Count(), 3);
  EXPECT_EQ(file->Items(0)->Name(), "Open2");
  EXPECT_TRUE(file->Items(1)->IsLine());
  EXPECT_EQ(file->Items(1)->Name(), "N1");
  EXPECT_EQ(file->Items(2)->Name(), "Exit1");
  EXPECT_EQ(designer.Modifications, 4);
  // The empty place after Exit is chosen: nothing is reported.
  EXPECT_EQ(LastReported(), nullptr);

  Key(win::VK_UP);
  EXPECT_EQ(LastReported(), file->Items(2));
  Key(win::VK_INSERT);  // a place before Exit
  Enter("&Save");
  ASSERT_EQ(file->Count(), 4);
  EXPECT_EQ(file->Items(2)->Caption(), "&Save");
  EXPECT_EQ(file->Items(3)->Caption(), "E&xit");

  // A sub-menu: Right on Open, then type.
  EXPECT_EQ(LastReported(), file->Items(3));
  for (int i = 0; i < 3; ++i) Key(win::VK_UP);
  EXPECT_EQ(LastReported(), file->Items(0));
  Key(win::VK_RIGHT);
  Enter("Recent");
  ASSERT_EQ(file->Items(0)->Count(), 1);
  EXPECT_EQ(file->Items(0)->Items(0)->Name(), "Recent1");

  // Typing over an item recaptions it.
  Key(win::VK_UP);
  Enter("Recent &files");
  EXPECT_EQ(file->Items(0)->Items(0)->Caption(), "Recent &files");
  EXPECT_EQ(file->Items(0)->Count(), 1);
}

TEST_F(MenuDesigner, DeletingAnItemDropsItFromTheReportsBeforeItGoes) {
  TMenuDesigner* window = Open();
  ASSERT_TRUE(window);
  Enter("&Edit");
  Enter("Cu&t");
  Enter("&Copy");
  TMenuItem* edit = menu->Items()->Items(0);
  TComponent* copy = edit->Items(1);
  Key(win::VK_UP);
  ASSERT_EQ(LastReported(), copy);
  const int before = designer.Modifications;
  const size_t reportsBefore = reports.size();
  Key(win::VK_DELETE);
  EXPECT_EQ(edit->Count(), 1);
  EXPECT_EQ(form->FindComponent("Copy1"), nullptr);
  EXPECT_EQ(designer.Modifications, before + 1);
  // The first report after the key holds nothing; none holds the gone item.
  ASSERT_GT(reports.size(), reportsBefore);
  EXPECT_TRUE(reports[reportsBefore].empty());
  EXPECT_FALSE(EverReportedAfter(reportsBefore, copy));

  // Escape with nothing typed closes the window, which reports an empty selection.
  Enter("Paste");
  EXPECT_EQ(edit->Count(), 2);
  driver.Type("Half");
  Key(win::VK_ESCAPE);  // drops the typing
  EXPECT_EQ(edit->Count(), 2);
  Key(win::VK_ESCAPE);
  Pump();
  for (int i = 0; i < Screen->FormCount(); ++i) EXPECT_FALSE(Is<TMenuDesigner>(Screen->Forms(i)));
  EXPECT_TRUE(reports.back().empty());
  EXPECT_EQ(menu->Items()->Count(), 1);
}

TEST_F(MenuDesigner, ClicksChooseItemsAndEmptyPlaces) {
  TMenuDesigner* window = Open();
  ASSERT_TRUE(window);
  Enter("&File");
  Enter("&New");
  Key(win::VK_UP);
  Key(win::VK_UP);  // back on the bar
  Key(win::VK_RIGHT);
  Enter("&Help");
  TMenuItem* file = menu->Items()->Items(0);
  TMenuItem* help = menu->Items()->Items(1);
  const win::HWND view = window->View->Handle();

  driver.ClickClient(view, 8, 10);  // File on the bar
  Pump();
  EXPECT_EQ(LastReported(), file);
  driver.AdvanceTime(1000);
  driver.ClickClient(view, 20, 20 + 9);  // New, in File's column
  Pump();
  EXPECT_EQ(LastReported(), file->Items(0));
  EXPECT_EQ(window->View->Level(), 1);
  // The empty place below New takes a typed caption.
  driver.AdvanceTime(1000);
  driver.ClickClient(view, 20, 20 + 18 + 9);
  Pump();
  EXPECT_EQ(LastReported(), nullptr);
  Enter("&Open");
  EXPECT_EQ(file->Count(), 2);
  EXPECT_EQ(file->Items(1)->Caption(), "&Open");
  EXPECT_EQ(help->Count(), 0);
}

TEST_F(MenuDesigner, TheMenuEditorOpensOneDesignerPerMenu) {
  std::unique_ptr<TComponentEditor> editor = GetComponentEditor(menu, &designer);
  ASSERT_TRUE(dynamic_cast<TMenuEditor*>(editor.get()));
  EXPECT_EQ(editor->GetVerb(0), "Menu Designer...");
  editor->Edit();
  editor->Edit();
  Pump();
  int open = 0;
  for (int i = 0; i < Screen->FormCount(); ++i) open += Is<TMenuDesigner>(Screen->Forms(i));
  EXPECT_EQ(open, 1);
  // The designed menu going first leaves a window that does nothing.
  TMenuDesigner* window = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* d = As<TMenuDesigner>(Screen->Forms(i))) window = d;
  ASSERT_TRUE(window);
  delete menu;
  EXPECT_FALSE(window->MenuAlive());
  driver.Type("X");
  Key(win::VK_RETURN);
  window->Repaint();
  Pump();
  EXPECT_EQ(window->View->Selected(), nullptr);
}

}  // namespace
}  // namespace brevan::designtest
