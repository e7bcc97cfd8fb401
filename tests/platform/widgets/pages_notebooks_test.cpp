// The notebooks and the tab set: streaming as the real files hold them,
// pages as a string list, turning pages by mouse at run time and while
// designing, and what hidden pages give up.
#include <gtest/gtest.h>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/notebooks.h"
#include "platform/widgets/standardclasses.h"
#include "platform/widgets/tabs.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

class Pages : public WidgetsTest {
 protected:
  Pages() { RegisterStandardClasses(); }
};

// As the oldest files hold them: unnamed pages with their place and caption,
// a notebook inside a page, a tab set choosing the page.
const char* const NotebookForm =
    "object Props: TForm\n"
    "  Left = 100\n"
    "  Top = 80\n"
    "  AutoScroll = False\n"
    "  Caption = 'Properties'\n"
    "  ClientHeight = 240\n"
    "  ClientWidth = 320\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "  object Tabs: TTabSet\n"
    "    Left = 0\n"
    "    Top = 219\n"
    "    Width = 320\n"
    "    Height = 21\n"
    "    Align = alBottom\n"
    "    Tabs.Strings = (\n"
    "      'General'\n"
    "      'Notes')\n"
    "    TabIndex = 0\n"
    "    OnChange = TabsChange\n"
    "  end\n"
    "  object Notebook: TNotebook\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 320\n"
    "    Height = 219\n"
    "    Align = alClient\n"
    "    Font.Color = clWindowText\n"
    "    Font.Height = -11\n"
    "    Font.Name = 'MS Sans Serif'\n"
    "    Font.Style = []\n"
    "    ParentFont = False\n"
    "    TabOrder = 0\n"
    "    TabStop = True\n"
    "    object TPage\n"
    "      Left = 0\n"
    "      Top = 0\n"
    "      Caption = 'General'\n"
    "      object Panel1: TTestPanel\n"
    "        Left = 12\n"
    "        Top = 11\n"
    "        Width = 100\n"
    "        Height = 50\n"
    "        TabOrder = 0\n"
    "      end\n"
    "    end\n"
    "    object TPage\n"
    "      Left = 0\n"
    "      Top = 0\n"
    "      Caption = 'Notes'\n"
    "      object Inner: TNotebook\n"
    "        Left = 8\n"
    "        Top = 66\n"
    "        Width = 200\n"
    "        Height = 100\n"
    "        TabOrder = 0\n"
    "        object TPage\n"
    "          Left = 0\n"
    "          Top = 0\n"
    "          Caption = 'One'\n"
    "        end\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "  object Tabbed: TTabbedNotebook\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 200\n"
    "    Height = 150\n"
    "    PageIndex = 1\n"
    "    TabFont.Color = clBtnText\n"
    "    TabFont.Height = -11\n"
    "    TabFont.Name = 'MS Sans Serif'\n"
    "    TabFont.Style = []\n"
    "    TabOrder = 1\n"
    "    object TTabPage\n"
    "      Left = 4\n"
    "      Top = 24\n"
    "      Caption = 'Licence'\n"
    "    end\n"
    "    object TTabPage\n"
    "      Left = 4\n"
    "      Top = 24\n"
    "      Caption = 'About'\n"
    "      object Panel2: TTestPanel\n"
    "        Left = 10\n"
    "        Top = 10\n"
    "        Width = 60\n"
    "        Height = 30\n"
    "        TabOrder = 0\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST_F(Pages, NotebooksReadIntoLiveObjectsAndWriteBackTheSameBytes) {
  const std::string binary = Binary(NotebookForm);
  TForm* form = ReadBinary(binary);
  auto* notebook = As<TNotebook>(form->FindComponent("Notebook"));
  auto* tabbed = As<TTabbedNotebook>(form->FindComponent("Tabbed"));
  auto* tabs = As<TTabSet>(form->FindComponent("Tabs"));
  ASSERT_TRUE(notebook && tabbed && tabs);

  // The pages read replace the notebook's own "Default" page, belong to the
  // notebook, and fill it; controls on them belong to the form.
  ASSERT_EQ(notebook->PageCount(), 2);
  EXPECT_EQ(notebook->Pages()->Get(0), "General");
  EXPECT_EQ(notebook->Pages()->GetObject(1), notebook->Page(1));
  EXPECT_EQ(notebook->Page(0)->Owner(), notebook);
  EXPECT_EQ(form->FindComponent("Panel1")->Owner(), form);
  EXPECT_EQ(As<TControl>(form->FindComponent("Panel1"))->Parent(), notebook->Page(0));
  EXPECT_EQ(notebook->Page(0)->Width(), notebook->ClientWidth());
  EXPECT_TRUE(notebook->Page(0)->Visible());
  EXPECT_FALSE(notebook->Page(1)->Visible());
  EXPECT_EQ(tabs->Tabs()->Count(), 2);
  EXPECT_EQ(tabs->TabIndex(), 0);
  EXPECT_EQ(tabs->Align(), alBottom);

  // The stored page index is shown once the pages are read.
  ASSERT_EQ(tabbed->PageCount(), 2);
  EXPECT_EQ(tabbed->PageIndex(), 1);
  EXPECT_EQ(tabbed->ActivePage(), "About");
  EXPECT_TRUE(tabbed->Page(1)->Visible());
  EXPECT_FALSE(tabbed->Page(0)->Visible());
  EXPECT_TRUE(Is<TTabPage>(tabbed->Page(0)));

  EXPECT_EQ(WriteBinary(form), binary);
  delete form;
}

TEST_F(Pages, APlacedNotebookHasOnePageAndItsOwnSize) {
  auto* form = MakeForm();
  auto* notebook = new TNotebook(form);
  auto* tabbed = new TTabbedNotebook(form);
  auto* tabs = new TTabSet(form);
  EXPECT_EQ(notebook->Width(), 150);
  EXPECT_EQ(notebook->Height(), 150);
  EXPECT_EQ(tabbed->Width(), 300);
  EXPECT_EQ(tabbed->Height(), 250);
  EXPECT_EQ(tabs->Width(), 185);
  EXPECT_EQ(tabs->Height(), 21);
  EXPECT_EQ(notebook->ActivePage(), "Default");
  EXPECT_EQ(tabbed->ActivePage(), "Default");
  // Only the pages accept controls; the part taking tab clicks takes the
  // designer's right clicks.
  EXPECT_TRUE(notebook->Page(0)->ControlStyle.Contains(csAcceptsControls));
  EXPECT_FALSE(notebook->ControlStyle.Contains(csAcceptsControls));
  EXPECT_FALSE(tabbed->ControlStyle.Contains(csAcceptsControls));
  EXPECT_TRUE(tabbed->ControlStyle.Contains(csDesignInteractive));
  // Nothing of a fresh tabbed notebook but its tab font is written.
  tabbed->SetName("Tabbed1");
  tabbed->SetParent(form);
  form->SetName("Form1");
  std::string text;
  const std::string binary = WriteBinary(form);
  BinaryToText(binary, text);
  EXPECT_NE(text.find("TabFont.Name = 'MS Sans Serif'"), std::string::npos) << text;
  EXPECT_NE(text.find("object TTabPage\r\n      Left = 4\r\n      Top = 24\r\n      Caption = 'Default'"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("PageIndex"), std::string::npos);
}

TEST_F(Pages, ThePagesListMakesAndFreesPagesAndShowsOneAtATime) {
  auto* form = MakeForm();
  auto* notebook = new TNotebook(form);
  notebook->SetParent(form);
  TStrings* pages = notebook->Pages();
  pages->Add("Second");
  pages->Insert(0, "First");
  ASSERT_EQ(pages->Count(), 3);
  EXPECT_EQ(pages->Get(0), "First");
  // Inserting before the page shown keeps the same page shown.
  EXPECT_EQ(notebook->ActivePage(), "Default");
  EXPECT_EQ(notebook->PageIndex(), 1);

  auto* panel = new TTestPanel(form);
  panel->SetParent(notebook->Page(2));
  Pump();
  notebook->SetActivePage("second");  // captions match without regard to case
  Pump();
  EXPECT_EQ(notebook->PageIndex(), 2);
  EXPECT_TRUE(panel->HandleAllocated());
  EXPECT_FALSE(notebook->Page(1)->HandleAllocated());

  // A page put out of sight gives its windows up and gets them back.
  int changes = 0;
  notebook->OnPageChanged = [&](TObject*) { ++changes; };
  notebook->SetPageIndex(0);
  Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(notebook->Page(2)->HandleAllocated());
  EXPECT_FALSE(panel->HandleAllocated());
  notebook->SetPageIndex(7);  // out of range: nothing happens
  EXPECT_EQ(notebook->PageIndex(), 0);
  notebook->SetPageIndex(2);
  Pump();
  EXPECT_TRUE(panel->HandleAllocated());
  EXPECT_TRUE(win::IsWindowVisible(panel->Handle()));

  // Deleting the page shown frees its controls and shows a neighbour.
  TLifeGuard guard = panel->Guard();
  pages->Delete(2);
  EXPECT_TRUE(guard.Gone());
  EXPECT_EQ(pages->Count(), 2);
  EXPECT_EQ(notebook->PageIndex(), 1);
  EXPECT_TRUE(notebook->Page(1)->Visible());
  pages->Clear();
  EXPECT_EQ(notebook->PageCount(), 0);
  EXPECT_EQ(notebook->ActivePage(), "");
  EXPECT_THROW(pages->Get(0), EListError);
}

TEST_F(Pages, TabsOfATabbedNotebookTurnPagesAtRunTime) {
  auto* form = MakeForm(320, 240);
  auto* tabbed = new TTabbedNotebook(form);
  tabbed->SetParent(form);
  tabbed->Pages()->Add("Second");
  tabbed->Pages()->Add("Third");
  Pump();
  std::vector<int> asked;
  bool allow = true;
  tabbed->OnChange = [&](TObject*, int newTab, bool& allowChange) {
    asked.push_back(newTab);
    allowChange = allow;
  };
  int clicks = 0;
  tabbed->OnClick = [&](TObject*) { ++clicks; };

  const win::RECT third = tabbed->TabRect(2);
  driver.ClickClient(tabbed->Handle(), (third.left + third.right) / 2, (third.top + third.bottom) / 2);
  Pump();
  EXPECT_EQ(tabbed->PageIndex(), 2);
  EXPECT_EQ(asked, std::vector<int>{2});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(win::IsWindowVisible(tabbed->Page(2)->Handle()));
  EXPECT_FALSE(tabbed->Page(0)->HandleAllocated());

  allow = false;
  const win::RECT first = tabbed->TabRect(0);
  driver.AdvanceTime(1000);
  driver.ClickClient(tabbed->Handle(), (first.left + first.right) / 2, (first.top + first.bottom) / 2);
  Pump();
  EXPECT_EQ(tabbed->PageIndex(), 2);
  EXPECT_EQ(asked, (std::vector<int>{2, 0}));

  // More pages than fit in a row take more rows, and the pages move down.
  const int top = tabbed->Page(0)->Top();
  tabbed->SetTabsPerRow(2);
  EXPECT_GT(tabbed->Page(0)->Top(), top);
  // The selected tab's row is the one next to the page.
  EXPECT_GT(tabbed->TabRect(2).top, tabbed->TabRect(0).top);
}

TEST_F(Pages, ADesignedTabbedNotebookTurnsPagesByTheRewrittenRightClick) {
  auto* form = MakeForm(320, 240);
  TRecordingDesigner designer;
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  auto* tabbed = new TTabbedNotebook(form);
  tabbed->SetParent(form);
  tabbed->Pages()->Add("Second");
  Pump();
  // As the form designer does: left clicks are its gestures, right clicks on
  // an interactive control become left clicks for the control.
  designer.Hook = [](TControl* sender, TMessage& m) {
    if (sender->ControlStyle.Contains(csDesignInteractive)) {
      if (m.Msg == win::WM_RBUTTONDOWN) m.Msg = win::WM_LBUTTONDOWN;
      else if (m.Msg == win::WM_RBUTTONUP) m.Msg = win::WM_LBUTTONUP;
      else return m.Msg == win::WM_LBUTTONDOWN || m.Msg == win::WM_LBUTTONUP;
      return false;
    }
    return m.Msg == win::WM_LBUTTONDOWN || m.Msg == win::WM_LBUTTONUP;
  };
  const win::RECT second = tabbed->TabRect(1);
  const int x = (second.left + second.right) / 2, y = (second.top + second.bottom) / 2;
  driver.ClickClient(tabbed->Handle(), x, y);
  Pump();
  EXPECT_EQ(tabbed->PageIndex(), 0);  // the designer's own gesture
  driver.AdvanceTime(1000);
  driver.ClickClient(tabbed->Handle(), x, y, ButtonRight);
  Pump();
  EXPECT_EQ(tabbed->PageIndex(), 1);
  // The hidden page stays hidden while designing.
  EXPECT_FALSE(tabbed->Page(0)->DesignVisible());
  EXPECT_TRUE(tabbed->Page(1)->DesignVisible());
  form->SetDesigner(nullptr);
}

TEST_F(Pages, TheArrowsTurnTheFocusedTabbedNotebooksPages) {
  auto* form = MakeForm(320, 240);
  auto* tabbed = new TTabbedNotebook(form);
  tabbed->SetParent(form);
  tabbed->Pages()->Add("Second");
  tabbed->Pages()->Add("Third");
  Pump();
  tabbed->SetFocus();
  Pump();
  driver.PressKey(win::VK_RIGHT);
  Pump();
  EXPECT_EQ(tabbed->PageIndex(), 1);
  driver.PressKey(win::VK_LEFT);
  driver.PressKey(win::VK_LEFT);
  Pump();
  EXPECT_EQ(tabbed->PageIndex(), 2);  // round from the first to the last
  tabbed->OnChange = [](TObject*, int, bool& allow) { allow = false; };
  driver.PressKey(win::VK_RIGHT);
  Pump();
  EXPECT_EQ(tabbed->PageIndex(), 2);
}

TEST_F(Pages, ADesignedPageIsTheSenderOfTheClicksOnIt) {
  auto* form = MakeForm(320, 240);
  TRecordingDesigner designer;
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  auto* notebook = new TNotebook(form);
  notebook->SetParent(form);
  notebook->SetBounds(10, 10, 200, 150);
  Pump();
  designer.Hook = [](TControl*, TMessage& m) { return m.Msg == win::WM_LBUTTONDOWN || m.Msg == win::WM_LBUTTONUP; };
  TPage* page = notebook->Page(0);
  EXPECT_TRUE(page->ComponentState().Contains(csDesigning));
  driver.ClickClient(page->Handle(), 20, 20);
  Pump();
  EXPECT_TRUE(designer.Saw(page, win::WM_LBUTTONDOWN));
  form->SetDesigner(nullptr);
}

TEST_F(Pages, ATabSetAsksBeforeItChangesAndClicksAfter) {
  auto* form = MakeForm(300, 100);
  auto* tabs = new TTabSet(form);
  tabs->SetParent(form);
  tabs->SetBounds(0, 50, 300, 21);
  for (const char* caption : {"One", "Two", "Three"}) tabs->Tabs()->Add(caption);
  Pump();
  std::vector<std::string> events;
  bool allow = true;
  tabs->OnChange = [&](TObject*, int newTab, bool& allowChange) {
    events.push_back("change " + std::to_string(newTab));
    allowChange = allow;
  };
  tabs->OnClick = [&](TObject*) { events.push_back("click " + std::to_string(tabs->TabIndex())); };

  const win::RECT two = tabs->ItemRect(1);
  EXPECT_EQ(tabs->ItemAtPos({(two.left + two.right) / 2, 10}), 1);
  driver.ClickClient(tabs->Handle(), (two.left + two.right) / 2, 10);
  Pump();
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"change 1", "click 1"}));

  events.clear();
  allow = false;
  tabs->SetTabIndex(2);
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"change 2"}));
  EXPECT_THROW(tabs->SetTabIndex(3), EListError);

  // Taking the selected tab away leaves the index in range.
  tabs->Tabs()->Delete(2);
  tabs->Tabs()->Delete(1);
  EXPECT_EQ(tabs->TabIndex(), 0);
  tabs->Tabs()->Clear();
  EXPECT_EQ(tabs->TabIndex(), -1);
}

TEST_F(Pages, TabsThatDoNotFitAreReachedByTheScroller) {
  auto* form = MakeForm(200, 100);
  auto* tabs = new TTabSet(form);
  tabs->SetParent(form);
  tabs->SetBounds(0, 0, 200, 21);
  for (int i = 0; i < 12; ++i) tabs->Tabs()->Add("Tab " + std::to_string(i));
  Pump();
  const int shown = tabs->VisibleTabs();
  ASSERT_LT(shown, 12);
  // Selecting a tab out of sight brings it into the row.
  tabs->SetTabIndex(11);
  EXPECT_GT(tabs->FirstIndex(), 0);
  EXPECT_GE(tabs->FirstIndex() + tabs->VisibleTabs(), 12);
  // The scroller's left half moves the row back by one tab.
  const int first = tabs->FirstIndex();
  driver.ClickClient(tabs->Handle(), 200 - tabs->EndMargin() - TTabSet::ScrollerWidth + 3, 8);
  Pump();
  EXPECT_EQ(tabs->FirstIndex(), first - 1);
  EXPECT_EQ(tabs->TabIndex(), 11);
}

TEST_F(Pages, TheSelectedTabIsDrawnInItsColourAndTheOthersInTheirs) {
  auto* form = MakeForm(300, 100);
  auto* tabs = new TTabSet(form);
  tabs->SetParent(form);
  tabs->SetBounds(0, 0, 300, 21);
  tabs->SetDitherBackground(false);
  tabs->SetSelectedColor(clRed);
  tabs->SetUnselectedColor(clLime);
  tabs->SetBackgroundColor(clBlue);
  for (const char* caption : {"One", "Two"}) tabs->Tabs()->Add(caption);
  tabs->SetTabIndex(0);
  Pump();
  const win::RECT one = tabs->ItemRect(0), two = tabs->ItemRect(1);
  const win::POINT origin = testing::Driver::ScreenPoint(tabs->Handle(), 0, 0);
  auto at = [&](int x, int y) { return driver.PixelAt(origin.x + x, origin.y + y) & 0xFFFFFF; };
  EXPECT_EQ(at(one.left + TTabSet::EdgeWidth + 1, 3), 0xFF0000u);
  EXPECT_EQ(at(two.right - TTabSet::EdgeWidth - 2, 3), 0x00FF00u);
  EXPECT_EQ(at(290, 15), 0x0000FFu);
  // The page edge runs along the top, open over the selected tab.
  EXPECT_EQ(at(290, 0), 0x000000u);
  EXPECT_EQ(at((one.left + one.right) / 2, 0), 0xFF0000u);
}

}  // namespace
}  // namespace brevan::widgetstest
