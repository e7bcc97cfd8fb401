// The inspector behind a real form editor: a click on a control shows its
// rows, and the form going out of view empties the inspector.
#include <gtest/gtest.h>

#include "designer/registrations.h"
#include "designertesting.h"
#include "inspector/inspector.h"
#include "inspector/loader.h"
#include "inspector/peedit2.h"
#include "platform/display/keys.h"
#include "platform/widgets/extctrls.h"
#include "support/golden.h"
#include "support/tempdir.h"
#include "threads/scheduler.h"
#include "threads/threadstacks.h"

#include <filesystem>
#include <fstream>

namespace brevan::designertest {
namespace {

// The host the inspector under test talks to. Settings come from a real file in a temporary
// directory, and SetCurrentForm records the form it is given, so a test can compare it. Since
// members are destroyed in reverse order, the settings object goes before the directory its file
// lies in.
class TSettingsHost : public TInspectorHost {
 public:
  // Gives the tests two tabs to switch between: Look with the Align and Color rows, and All.
  TSettingsHost() { Use("[TComponent]\n_All=All\n[TControl]\nAlign=Look\nColor=Look\n"); }
  // Replaces the whole map, not single entries. The unnamed stream closes at the end of its
  // statement, so the text is on disk before the TIniFile is made from the path.
  void Use(const std::string& text) {
    const std::string path = dir.Path("Property.map");
    std::ofstream(path) << text;
    settings = std::make_unique<TIniFile>(path);
  }
  void SetCurrentForm(TForm* Form) override { Current = Form; }
  // The object stays the host's. A later call of Use deletes it, so a pointer obtained earlier
  // must not be used after that.
  const TIniFile* SettingsFile() const override { return settings.get(); }
  TForm* Current = nullptr;
  testing::ScopedTempDir dir;
  std::unique_ptr<TIniFile> settings;
};

class InspectorWithDesigner : public DesignerTest {
 protected:
  InspectorWithDesigner() {
    // The rows use the editors the program registers at start-up.
    static const bool registered = (RegisterDesignerPropertyEditors(), true);
    (void)registered;
    StartThreadLibrary();
    SetRootStackTop(RootStackBottom() - 17000 * StackScale);
    Inspector = nullptr;
    real = new TInspector(app, &host);
    // Read before SetBounds overwrites it, as the picture test needs the size the inspector is
    // made with.
    designed = real->BoundsRect();
    // Beside the form, tall enough for the rows the tests use.
    real->SetBounds(400, 0, 200, 480);
    real->Show();
  }
  // The editor goes first, while the inspector and the host still exist, because its end makes the
  // inspector let go of the form.
  ~InspectorWithDesigner() override {
    editor.reset();
    delete real;
  }
  // Brings the inspector to rest. The first Pump handles the input, which may set the loader
  // going; Yield gives the loader its turns until Running clears; the second Pump handles the
  // messages left by then. Rows looked at before this may be incomplete.
  void Settle() {
    Pump();
    while (TheLoader->Running) Yield();
    Pump();
  }
  // Clicks at a point of the form and waits for the rows. The clock moves on first, so that two
  // calls in a row count as two single clicks and not as a double click.
  void ClickAt(int x, int y, uint8_t modifiers = 0) {
    const win::POINT p = At(x, y);
    driver.AdvanceTime(1000);
    driver.Click(p.x, p.y, ButtonLeft, modifiers);
    Settle();
  }
  // Finds a row by its property's name among the components the inspector owns, or returns null if
  // there is none. The tests call this again after each edit or tab change instead of keeping the
  // pointer, since the rows may have been rebuilt.
  TVpe* Cell(const std::string& property) const {
    for (int i = 0; i < real->ComponentCount(); ++i)
      if (auto* cell = dynamic_cast<TVpe*>(real->Components(i)); cell && cell->PropertyEditor()->GetName() == property)
        return cell;
    return nullptr;
  }
  // The row's drop-down, as the user sees it.
  TComboBox* Combo(const std::string& property) const {
    TVpe* cell = Cell(property);
    // Null stands for a missing row and for a row without a visual editor; the cast below adds
    // rows whose editor is not a list. The tests therefore assert the result before using it.
    if (!cell || !cell->VisualEditor()) return nullptr;
    auto* list = dynamic_cast<TVisualListPropertyEditor*>(cell->VisualEditor()->InnerEditor());
    return list ? list->ComboBox() : nullptr;
  }
  // Picks a tab with the mouse, as the user does.
  void ClickTab(const std::string& tab) {
    // A missing tab gives -1 and stops here, before a click above the list. A failed ASSERT leaves
    // this helper but not the test that called it.
    const int index = real->NewTabs->Tabs()->IndexOf(tab);
    ASSERT_GE(index, 0);
    driver.AdvanceTime(1000);
    // The point lies 8 pixels into the item: with items 16 high, index 1 gives y = 24, inside the
    // second item. This counts on the list not being scrolled.
    driver.ClickClient(real->NewTabs->Handle(), 20, index * real->NewTabs->ItemHeight() + 8);
    Settle();
    ASSERT_EQ(real->CurrentTabName, tab);
  }
  // Clicks into a row's drop-down, types over its text and ends with Enter
  // unless told not to.
  void TypeInto(const std::string& property, const std::string& text, bool enter = true) {
    TComboBox* combo = Combo(property);
    ASSERT_TRUE(combo);
    const win::POINT p = testing::Driver::ScreenPoint(combo->Handle(), 10, combo->Height() / 2);
    driver.AdvanceTime(1000);
    driver.Click(p.x, p.y);
    // Home and then Shift+End select the whole text, so the first typed character replaces it;
    // otherwise the new text would be mixed with the old.
    driver.PressKey(win::VK_HOME);
    driver.PressKey(win::VK_END, ModShift);
    driver.Type(text);
    if (enter) driver.PressKey(win::VK_RETURN);
    Settle();
  }

  TSettingsHost host;
  TInspector* real;
  win::RECT designed;
};

TEST_F(InspectorWithDesigner, ClickedControlShowsItsRows) {
  Open(FormText("  object Edit1: TEdit\n    Left = 16\n    Top = 16\n    Width = 75\n"
                "    Height = 25\n  end\n"));
  Settle();
  // Edit1 covers 16 to 91 across and 16 to 41 down, so (30, 25) falls inside it.
  win::POINT p = At(30, 25);
  driver.Click(p.x, p.y);
  Settle();
  EXPECT_EQ(real->CurrentForm(), form);
  EXPECT_EQ(host.Current, form);
  EXPECT_EQ(real->LCurrentForm->Caption(), "NoName1");
  // The component's name, then its class name without the leading T: TEdit gives Edit.
  EXPECT_EQ(real->LCurrentControl->Caption(), "Edit1 Edit");
  bool named = false;
  for (int i = 0; i < real->ComponentCount(); ++i)
    if (auto* cell = dynamic_cast<TVpe*>(real->Components(i)); cell && cell->PropertyEditor()->GetName() == "Name")
      named = cell->Caption() == "Edit1";
  EXPECT_TRUE(named);
  editor.reset();
  Settle();
  EXPECT_EQ(real->CurrentForm(), nullptr);
  EXPECT_EQ(real->LCurrentForm->Caption(), "");
}


// Panel1 covers 16 to 116 across and Panel2 160 to 260, so clicks at (30, 30) and (170, 30) hit
// one each. Only Panel1 sets a colour, which makes the two differ in the test of a shared
// selection.
const std::string TwoPanels = FormText(
    "  object Panel1: TPanel\n    Left = 16\n    Top = 16\n    Width = 100\n    Height = 60\n"
    "    Color = clBlack\n  end\n"
    "  object Panel2: TPanel\n    Left = 160\n    Top = 16\n    Width = 100\n    Height = 60\n  end\n");

TEST_F(InspectorWithDesigner, ColourRowShowsAndTakesTheNiceName) {
  Open(TwoPanels);
  ClickAt(30, 30);
  ClickTab("Look");
  auto* panel = As<TPanel>(Find("Panel1"));
  ASSERT_TRUE(Combo("Color"));
  EXPECT_EQ(Cell("Color")->Caption(), "Black");
  EXPECT_EQ(Combo("Color")->Text(), "Black");
  EXPECT_NE(Combo("Color")->Items()->IndexOf("Black"), -1);
  EXPECT_EQ(Combo("Color")->Items()->IndexOf("clBlack"), -1);
  struct Case {
    std::string typed;
    TColor colour;
    std::string shown;
  };
  // Each case starts from the colour the one before left. The prefix may be typed but is not
  // shown, case does not matter, and a value without a name stays a hexadecimal number.
  const Case cases[] = {
      {"White", clWhite, "White"},
      {"clRed", clRed, "Red"},
      {"navy", clNavy, "Navy"},
      {"$00123456", TColor(0x123456), "$00123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeInto("Color", c.typed);
    EXPECT_EQ(panel->Color(), c.colour);
    ASSERT_TRUE(Combo("Color"));
    EXPECT_EQ(Combo("Color")->Text(), c.shown);
  }
  // Four edits leave this at 1, so it marks that the form changed and does not count the changes.
  EXPECT_EQ(editor->FormChanged, 1);
}

TEST_F(InspectorWithDesigner, ColourPickedFromTheListAppliesAtOnce) {
  Open(TwoPanels);
  ClickAt(170, 30);
  ClickTab("Look");
  auto* panel = As<TPanel>(Find("Panel2"));
  TComboBox* combo = Combo("Color");
  ASSERT_TRUE(combo);
  // Setting the index from code does not raise the change event, so the handler is called by hand,
  // as a pick by the user would. No Enter follows: the pick alone must apply the value.
  combo->SetItemIndex(combo->Items()->IndexOf("Black"));
  combo->OnChange(combo);
  Settle();
  EXPECT_EQ(panel->Color(), clBlack);
  EXPECT_EQ(Combo("Color")->Text(), "Black");
}

TEST_F(InspectorWithDesigner, TypedShortAlignmentNameSelectsTheValue) {
  Open(TwoPanels);
  ClickAt(170, 30);
  ClickTab("Look");
  auto* panel = As<TPanel>(Find("Panel2"));
  ASSERT_TRUE(Combo("Align"));
  EXPECT_EQ(Combo("Align")->Text(), "None");
  // The name matches without its prefix and in lower case; further down the full name alTop is
  // taken as well.
  TypeInto("Align", "client");
  EXPECT_EQ(panel->Align(), alClient);
  ASSERT_TRUE(Combo("Align"));
  EXPECT_EQ(Combo("Align")->Text(), "Client");
  TypeInto("Align", "alTop");
  EXPECT_EQ(panel->Align(), alTop);
}

TEST_F(InspectorWithDesigner, SwitchingTabsAppliesTheTextTypedInARow) {
  Open(TwoPanels);
  ClickAt(170, 30);
  ClickTab("Look");
  TypeInto("Align", "client", false);
  auto* panel = As<TPanel>(Find("Panel2"));
  // Without Enter the text is still only in the row. This check comes before the tab click, to
  // show that the click is what applies it.
  EXPECT_EQ(panel->Align(), alNone);
  ClickTab("All");
  EXPECT_EQ(panel->Align(), alClient);
  ClickTab("Look");
  ASSERT_TRUE(Combo("Align"));
  EXPECT_EQ(Combo("Align")->Text(), "Client");
}

TEST_F(InspectorWithDesigner, TwoClicksOnARowsNameLeaveOneEditor) {
  Open(TwoPanels);
  ClickAt(30, 30);
  ClickTab("Look");
  TLabel* name = nullptr;
  for (int i = 0; i < real->ComponentCount() && !name; ++i)
    if (auto* label = dynamic_cast<TLabel*>(real->Components(i)); label && label->Tag && label->Caption() == "Color")
      name = label;
  ASSERT_TRUE(name);
  for (int click = 0; click < 2; ++click) {
    driver.AdvanceTime(1000);
    // The click goes to the parent's window at the label's place in it, since a label has no
    // window of its own.
    driver.ClickClient(name->Parent()->Handle(), name->Left() + 5, name->Top() + name->Height() / 2);
    Settle();
  }
  int editors = 0;
  // Counts the editors the row owns. The second click must find the existing one and not add
  // another.
  for (int i = 0; i < Cell("Color")->ComponentCount(); ++i)
    editors += dynamic_cast<TVisualPropertyEditor*>(Cell("Color")->Components(i)) != nullptr;
  EXPECT_EQ(editors, 1);
  ASSERT_TRUE(Combo("Color"));
  EXPECT_EQ(Combo("Color")->Text(), "Black");
}

TEST_F(InspectorWithDesigner, DifferingValuesShowNothingAndTakeOneForAll) {
  Open(TwoPanels);
  ClickAt(30, 30);
  // Shift adds Panel2 to the selection instead of replacing Panel1, so each row now stands for
  // both panels.
  ClickAt(170, 30, ModShift);
  ClickTab("Look");
  ASSERT_EQ(editor->Selection().size(), 2u);
  ASSERT_TRUE(Cell("Color"));
  EXPECT_EQ(Cell("Color")->Caption(), "");
  ASSERT_TRUE(Combo("Color"));
  EXPECT_EQ(Combo("Color")->Text(), "");
  EXPECT_EQ(Combo("Align")->Text(), "None");  // the same on both
  TypeInto("Color", "Red");
  EXPECT_EQ(As<TPanel>(Find("Panel1"))->Color(), clRed);
  EXPECT_EQ(As<TPanel>(Find("Panel2"))->Color(), clRed);
  ASSERT_TRUE(Combo("Color"));
  EXPECT_EQ(Combo("Color")->Text(), "Red");
  EXPECT_EQ(Cell("Color")->Caption(), "Red");
}

// Tabs of the test's own, so that the picture does not change with the
// shipped settings; the first tab holds rows of every kind of editor.
TEST_F(InspectorWithDesigner, LooksAsItDid) {
  // Must come before the form is opened and the button clicked, so that the rows are laid out from
  // this map.
  host.Use("[TComponent]\nCaption=Text,The words shown on it\nName=Text\nFont=Text\nCursor=Text\n"
           "ModalResult=Text\nDefault=Text\nEnabled=Text\n_All=Behaviour\n"
           "[TControl]\nLeft=Layout\nTop=Layout\nWidth=Layout\nHeight=Layout\n");
  // Undoes the fixture's 200 by 480, so that the picture has the inspector's own size.
  real->SetBounds(440, 40, designed.Width(), designed.Height());
  Open(FormText("  object Button1: TButton\n    Left = 16\n    Top = 16\n    Width = 75\n    Height = 25\n"
                "    Caption = 'OK'\n    Default = True\n    ModalResult = 1\n  end\n"));
  ClickAt(30, 25);
  ASSERT_EQ(real->LCurrentControl->Caption(), "Button1 Button");
  ASSERT_EQ(real->NewTabs->ItemIndex(), 0);
  // Lets outstanding work such as painting finish, or the snapshot could catch a half-drawn
  // window.
  driver.RunUntilIdle();
  const std::string shot = std::string(BREVAN_BINARY_DIR) + "/tests/inspector.png";
  ASSERT_TRUE(driver.SnapshotWindow(real->Handle(), shot));
  Surface picture;
  std::string error;
  ASSERT_TRUE(LoadPng(shot, picture, &error)) << error;
  // The picture is in memory by now. If loading fails, the ASSERT above returns first and the file
  // stays for inspection.
  std::filesystem::remove(shot);
  testing::ExpectGolden(picture, "inspector");
}

}  // namespace
}  // namespace brevan::designertest
