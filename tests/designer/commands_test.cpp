/*
 * Drives the form designer's editing commands: copy, cut, paste, delete, stacking, grid alignment,
 * the right-click menu and the double click. A test opens a form from text, selects controls by
 * simulated clicks or direct calls to the editor, runs a command and checks the components, the
 * selection and the changed mark. Components travel over the clipboard as text, so a test can read
 * what a copy wrote or supply text of its own. Errors that a paste reports in message boxes are
 * collected by a handler that answers in place of a user.
 */
#include <cstring>

#include <algorithm>

#include "designertesting.h"
#include "platform/display/keys.h"
#include "platform/design/compedit.h"
#include "platform/rtl/globalmem.h"
#include "platform/rtl/msgbox.h"
#include "platform/user/user.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/notebooks.h"

namespace brevan::designertest {
namespace {

// The tests click by these coordinates. Panel1 covers x 120 to 270 and y 16 to 116, so a click at
// (200, 100) hits it clear of Label1. With the label the form owns four components.
const std::string EditsAndPanel = FormText(
    "  object Edit1: TEdit\n    Left = 16\n    Top = 16\n    Width = 75\n    Height = 25\n  end\n"
    "  object Panel1: TPanel\n    Left = 120\n    Top = 16\n    Width = 150\n    Height = 100\n"
    "    object Label1: TLabel\n      Left = 8\n      Top = 8\n      Width = 40\n      Height = 16\n"
    "      Caption = 'Inside'\n    end\n  end\n"
    "  object Edit2: TEdit\n    Left = 16\n    Top = 120\n    Width = 75\n    Height = 25\n  end\n");

class CommandsTest : public DesignerTest {
 protected:
  void Click(int x, int y, uint8_t modifiers = 0, int button = ButtonLeft) {
    const win::POINT p = At(x, y);
    // Lets a second pass so that two clicks in a row are not taken for a double click.
    driver.AdvanceTime(1000);
    driver.Click(p.x, p.y, button, modifiers);
    Pump();
  }
  static void SetClipboard(const std::string& text) {
    ASSERT_TRUE(win::OpenClipboard(0));
    // CF_TEXT ends at a zero byte, hence the extra byte here and in the copy.
    const win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<win::DWORD>(text.size() + 1));
    std::memcpy(win::GlobalLock(block), text.c_str(), text.size() + 1);
    win::GlobalUnlock(block);
    win::EmptyClipboard();
    // From here the clipboard owns the block, so it is not freed in this function.
    win::SetClipboardData(win::CF_TEXT, block);
    win::CloseClipboard();
  }
  static std::string Clipboard() {
    win::OpenClipboard(0);
    const win::HGLOBAL block = win::GetClipboardData(win::CF_TEXT);
    // The text is copied while the clipboard is open, because the block remains the clipboard's.
    // Without any text there the result is empty.
    std::string text = block ? static_cast<const char*>(win::GlobalLock(block)) : "";
    if (block) win::GlobalUnlock(block);
    win::CloseClipboard();
    return text;
  }
};

TEST_F(CommandsTest, PasteNamesAfterTheFirstFreeNumberOneGridStepAway) {
  Open(EditsAndPanel);
  // Leaves a gap in the numbering, so the first paste must become Edit2 and the next Edit3.
  delete Find("Edit2");
  Click(20, 20);
  editor->CopySelection();
  EXPECT_EQ(Clipboard().substr(0, 21), "object Edit1: TEdit\r\n");
  editor->PasteClipboard();
  TControl* second = Find("Edit2");
  ASSERT_NE(second, nullptr);
  // Edit1 stands at (16, 16), so the copy moves one grid step of 8 to (24, 24) and keeps its size:
  // 24 + 75 = 99 and 24 + 25 = 49. The next paste goes a step further, to 32.
  EXPECT_EQ(second->BoundsRect(), (win::RECT{24, 24, 99, 49}));
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit2"});
  editor->PasteClipboard();
  ASSERT_NE(Find("Edit3"), nullptr);
  EXPECT_EQ(Find("Edit3")->Left(), 32);
  // Two pastes still leave 1: this is a mark that the form changed, not a count.
  EXPECT_EQ(editor->FormChanged, 1);
}

TEST_F(CommandsTest, PasteGoesIntoTheClickedContainerOrOntoTheFormForSeveral) {
  Open(EditsAndPanel);
  Click(20, 20);
  editor->CopySelection();
  Click(200, 100);  // the panel
  editor->PasteClipboard();
  TControl* pasted = Find("Edit3");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Parent(), Find("Panel1"));
  Click(200, 100);
  // The shift click adds the form's own Edit2 to the selected panel. With two controls selected
  // there is no single container, so the paste goes to the form.
  Click(20, 125, ModShift);
  editor->PasteClipboard();
  EXPECT_EQ(Find("Edit4")->Parent(), form);
}

TEST_F(CommandsTest, APasteAfterTheClickedNotebookWentLandsOnTheForm) {
  Open(FormText("  object Edit1: TEdit\n    Left = 8\n    Top = 190\n    Width = 75\n    Height = 25\n  end\n"
                "  object TabbedNotebook1: TTabbedNotebook\n    Left = 16\n    Top = 16\n    Width = 270\n"
                "    Height = 160\n    object TTabPage\n      Caption = 'One'\n    end\n  end\n"));
  Click(20, 200);
  editor->CopySelection();
  // A press on the page makes the page, which the notebook owns, the
  // container a paste goes into; then the notebook goes.
  Click(150, 120);
  // The page is the container but the notebook is what gets selected, so deleting the selection
  // destroys the remembered container too. The paste that follows must not use it any more.
  ASSERT_EQ(Names(editor->Selection()), std::vector<std::string>{"TabbedNotebook1"});
  editor->DeleteSelection();
  editor->PasteClipboard();
  TControl* pasted = Find("Edit2");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Parent(), form);
}

TEST_F(CommandsTest, PasteReadsEditedTextWithLineFeedsAndRefusesForms) {
  Open(EditsAndPanel);
  // A reference to a component that is not on the form comes out nil.
  SetClipboard("object Edit7: TEdit\n  PopupMenu = NoSuchMenu\nend\n");
  editor->PasteClipboard();
  // The 7 in the text is not kept; the component takes the first free number on the form.
  ASSERT_NE(Find("Edit3"), nullptr);
  EXPECT_EQ(Find("Edit3")->PopupMenu(), nullptr);
  delete Find("Edit3");
  SetClipboard("object Edit9: TEdit\n  Left = 200\n  Top = 150\n  Width = 50\n  Text = 'typed'\nend\n  \n");
  editor->PasteClipboard();
  TControl* pasted = Find("Edit3");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Text(), "typed");
  // No other control stands at this position, so it is kept as written. The blank line after the
  // final end does no harm.
  EXPECT_EQ(pasted->Left(), 200);
  SetClipboard("object Form2: TForm\nend\n");
  EXPECT_THROW(editor->PasteClipboard(), Exception);
  // The four components of the opened form and the one Edit3 still on it; the refused form added
  // nothing.
  EXPECT_EQ(form->ComponentCount(), 5);
}

// Text from another program arrives as UTF-8: what the form text can hold is
// pasted, anything else refuses the paste and names where it stands.
TEST_F(CommandsTest, DesktopTextWithACharacterTheFormCannotHoldIsRefused) {
  struct Case {
    const char* what;
    std::string caption;   // UTF-8, as the text editor holds it
    std::string pasted;    // the caption pasted, empty when refused
    std::string message;   // part of the refusal
  };
  // The form stores one byte per character. The euro sign U+20AC becomes byte 80, so the control
  // character U+0080 cannot have that byte and is refused. The bytes C5 82 decode to 5 * 64 + 2 =
  // 322, which is U+0142. Some literals are split so that the digit 5 is not read as part of the
  // hex escape before it.
  const Case cases[] = {
      {"plain", "OK", "OK", ""},
      {"accented and euro", "Caf\xC3\xA9 \xE2\x82\xAC" "5", "Caf\xE9 \x80" "5", ""},
      {"no byte for it", "Z\xC5\x82oty",  "",
       "holds the character U+0142, which a form cannot store (line 2: Caption = 'Z?oty')"},
      {"outside the plane", "Smile \xF0\x9F\x98\x80", "", "U+1F600"},
      {"C1 control", "a\xC2\x80", "", "U+0080"},
      {"not UTF-8", "bad \xFF byte", "", "not UTF-8 (byte $FF on line 2: Caption = 'bad ? byte')"},
      {"cut short", "end \xC3", "", "byte $C3"},
  };
  Open(EditsAndPanel);
  Click(20, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int count = form->ComponentCount();
    // Reset for each case, as an earlier accepted paste leaves it set.
    editor->FormChanged = 0;
    driver.Display().SetExternalClipboardText("object Button1: TButton\n  Caption = '" + c.caption + "'\nend\n");
    if (c.pasted.empty()) {
      try {
        editor->PasteClipboard();
        ADD_FAILURE() << "pasted";
      } catch (const Exception& e) {
        EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
      }
      EXPECT_EQ(form->ComponentCount(), count);
      EXPECT_EQ(editor->FormChanged, 0);
      // The selection made by the click before the case must survive a refusal as well.
      EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit1"});
    } else {
      editor->PasteClipboard();
      ASSERT_EQ(form->ComponentCount(), count + 1);
      // A new component is appended, so the old count is its index.
      TControl* button = As<TControl>(form->Components(count));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->Caption(), c.pasted);
      // Removes the pasted button and selects Edit1 again, so that the next case starts from the
      // same component count and selection.
      delete button;
      Click(20, 20);
    }
  }
}

// The texts of the message boxes shown while it lives, each answered OK.
struct BoxesShown {
  // The handler captures this object's address, so the object must stay in place while it is
  // installed. Texts is declared before previous and is therefore already constructed when the
  // initialiser of previous installs the handler.
  BoxesShown()
      : previous(SetPlatformMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
          Texts.push_back(text);
          return win::IDOK;
        })) {}
  ~BoxesShown() { SetPlatformMessageBoxHandler(previous); }
  std::vector<std::string> Texts;
  MessageBoxHandler previous;
};

TEST_F(CommandsTest, ACopiedTabbedNotebookPastesWithItsPages) {
  BoxesShown boxes;
  std::vector<std::string>& shown = boxes.Texts;
  Open(FormText("  object TabbedNotebook1: TTabbedNotebook\n    Left = 16\n    Top = 16\n    Width = 200\n"
                "    Height = 150\n    object TTabPage\n      Caption = 'One'\n"
                "      object Label1: TLabel\n        Caption = 'On one'\n      end\n    end\n"
                "    object TTabPage\n      Caption = 'Two'\n    end\n  end\n"));
  editor->SelectOnly(Find("TabbedNotebook1"));
  editor->CopySelection();
  editor->PasteClipboard();
  // An empty list means that the pages, written without a name in the form text, were read back
  // without an error box.
  EXPECT_EQ(shown, std::vector<std::string>{});
  auto* pasted = static_cast<TTabbedNotebook*>(Find("TabbedNotebook2"));
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Pages()->Count(), 2);
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"TabbedNotebook2"});
  ASSERT_NE(Find("Label2"), nullptr);
  // The label was renamed and sits on the first page of the copy, not on the original notebook.
  EXPECT_EQ(Find("Label2")->Parent(), pasted->Page(0));
}

TEST_F(CommandsTest, ComponentsReadBeforeAClassNotRegisteredStayPasted) {
  BoxesShown boxes;
  std::vector<std::string>& shown = boxes.Texts;
  Open(EditsAndPanel);
  SetClipboard("object Timer1: TTimer\nend\nobject Gauge1: TNoSuchGauge\nend\nobject Timer2: TTimer\nend\n");
  editor->PasteClipboard();
  // The unknown class ends the reading: Timer1 before it stays, and Timer2 after it is never
  // created. FindComponent is used below because a timer is not a TControl, which is what Find
  // returns.
  EXPECT_EQ(shown, std::vector<std::string>{"Class TNoSuchGauge not found."});
  EXPECT_NE(form->FindComponent("Timer1"), nullptr);
  EXPECT_EQ(form->FindComponent("Timer2"), nullptr);
  EXPECT_EQ(editor->Selection().size(), 1u);
}

TEST_F(CommandsTest, ComponentsReadBeforeABadOneStayPastedAndSelected) {
  BoxesShown boxes;
  std::vector<std::string>& shown = boxes.Texts;
  Open(EditsAndPanel);
  SetClipboard("object Edit1: TEdit\n  Left = 16\n  Top = 16\n  Width = 75\n  Height = 25\nend\n"
               "object Timer1: TTimer\nend\n"
               "object Panel2: TPanel\n  object Edit2: TEdit\n  end\n"
               "  object Edit3: TEdit\n    NoSuchProperty = 1\n  end\nend\n");
  // The form already has Edit1 and Edit2, so the pasted Edit1 becomes Edit3. Inside the panel, the
  // text's Edit2 would then be the next free one, Edit4, before the unknown property stops the
  // reading.
  editor->PasteClipboard();
  EXPECT_EQ(shown, std::vector<std::string>{"Property NoSuchProperty does not exist."});
  std::vector<std::string> selected;
  // The selection holds controls, so ComponentOf is needed to get from the item that represents
  // the timer to the timer itself.
  for (TControl* item : editor->Selection()) selected.push_back(editor->ComponentOf(item)->Name());
  EXPECT_EQ(selected, (std::vector<std::string>{"Edit3", "Timer1"}));
  TControl* edit = Find("Edit3");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->BoundsRect(), (win::RECT{24, 24, 99, 49}));
  // A paste that breaks off must still finish loading the components it keeps.
  EXPECT_FALSE(edit->ComponentState().Contains(csLoading));
  EXPECT_FALSE(form->FindComponent("Timer1")->ComponentState().Contains(csLoading));
  // The panel that failed took the edit box read inside it along.
  EXPECT_EQ(Find("Panel2"), nullptr);
  EXPECT_EQ(Find("Edit4"), nullptr);
}

TEST_F(CommandsTest, APastedControlThatWouldStickOutIsMovedBackInside) {
  Open(EditsAndPanel);
  SetClipboard("object Edit1: TEdit\n  Left = 140\n  Top = 90\n  Width = 75\n  Height = 25\nend\n");
  Click(200, 100);
  editor->PasteClipboard();
  TControl* pasted = Find("Edit3");
  // The clicked panel is 150 by 100. At (140, 90) the control would reach 215 and 115, so both
  // coordinates are pulled back until its right and bottom edges meet the panel's.
  EXPECT_EQ(pasted->Left(), 150 - 75);
  EXPECT_EQ(pasted->Top(), 100 - 25);
}

TEST_F(CommandsTest, DeletingAContainerWithItsSelectedChild) {
  Open(EditsAndPanel);
  // Label1 is a child of Panel1 and is destroyed along with it, so the deletion has to cope with a
  // selected control that disappears while another is being deleted.
  editor->SelectOnly(Find("Label1"));
  editor->AddToSelection(Find("Panel1"));
  editor->AddToSelection(Find("Edit1"));
  editor->DeleteSelection();
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_NE(Find("Edit2"), nullptr);
  EXPECT_TRUE(editor->Selection().empty());
  // With nothing selected, the inspector is given the form itself.
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"Form1"});
}

TEST_F(CommandsTest, CutCopiesThenDeletes) {
  Open(EditsAndPanel);
  Click(20, 20);
  editor->CutSelection();
  EXPECT_EQ(Find("Edit1"), nullptr);
  editor->PasteClipboard();
  // The cut freed the name, so the pasted control is Edit1 again.
  EXPECT_NE(Find("Edit1"), nullptr);
}

TEST_F(CommandsTest, BringToFrontAndSendToBackKeepSelectionOrder) {
  Open(EditsAndPanel);
  TWinControl* e1 = static_cast<TWinControl*>(Find("Edit1"));
  TWinControl* e2 = static_cast<TWinControl*>(Find("Edit2"));
  TWinControl* p1 = static_cast<TWinControl*>(Find("Panel1"));
  const auto order = [&] {
    // Front to back, as the window system stacks them.
    std::vector<std::string> names;
    // Walks the form's child windows from the topmost down and passes over those that are not one
    // of the three controls.
    for (win::HWND h = win::GetWindow(form->Handle(), win::GW_CHILD); h; h = win::GetWindow(h, win::GW_HWNDNEXT))
      for (TWinControl* c : {e1, e2, p1})
        if (c->Handle() == h) names.push_back(c->Name());
    return names;
  };
  editor->SelectOnly(e2);
  editor->AddToSelection(p1);
  editor->AddToSelection(e1);
  editor->BringSelectionToFront();
  // The control selected first ends up frontmost; sending to the back mirrors this, and the one
  // selected first ends up hindmost.
  EXPECT_EQ(order(), (std::vector<std::string>{"Edit2", "Panel1", "Edit1"}));
  editor->SendSelectionToBack();
  EXPECT_EQ(order(), (std::vector<std::string>{"Edit1", "Panel1", "Edit2"}));
  EXPECT_EQ(editor->FormChanged, 1);
  // The handles stay above every control.
  editor->SelectOnly(e1);
  editor->BringSelectionToFront();
  // The topmost child must be some window other than Edit1, even directly after Edit1 was brought
  // to the front.
  EXPECT_EQ(win::GetWindow(form->Handle(), win::GW_CHILD) != e1->Handle(), true);
}

TEST_F(CommandsTest, AlignToGridRoundsAndKeepsAtLeastOneStep) {
  Open(FormText("  object Edit1: TEdit\n    Left = 13\n    Top = 11\n    Width = 3\n    Height = 21\n  end\n"));
  editor->SelectOnly(Find("Edit1"));
  editor->AlignSelectionToGrid();
  // With a grid of 8, 13 rounds up to 16, 11 down to 8 and the height 21 up to 24. The width 3
  // would round to 0, so it is held at one step of 8.
  EXPECT_EQ(Find("Edit1")->BoundsRect(), (win::RECT{16, 8, 16 + 8, 8 + 24}));
  EXPECT_EQ(editor->FormChanged, 1);
}

TEST_F(CommandsTest, TheRightClickMenuWithAndWithoutVerbs) {
  // The registered editors supply the notebook's page commands, which come first in its menu with
  // a separator after them. The edit box has no such commands and its menu starts without a
  // separator.
  RegisterLibraryComponentEditors();
  Open(FormText("  object Notebook1: TNotebook\n    Left = 16\n    Top = 16\n    Width = 150\n"
                "    Height = 100\n  end\n"
                "  object Edit1: TEdit\n    Left = 200\n    Top = 16\n    Width = 75\n    Height = 25\n  end\n"));
  const auto captions = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < editor->SelectionPopup->Items()->Count(); ++i)
      names.push_back(editor->SelectionPopup->Items()->Items(i)->Caption());
    return names;
  };
  Click(210, 20);
  driver.PressKey(win::VK_ESCAPE);
  Click(210, 20, 0, ButtonRight);
  EXPECT_EQ(captions(), (std::vector<std::string>{"Align To &Grid", "Bring to &Front", "Send To &Back", "-",
                                                  "Grid &Spacing"}));
  Click(20, 20);
  driver.PressKey(win::VK_ESCAPE);
  Click(20, 20, 0, ButtonRight);
  EXPECT_EQ(captions(), (std::vector<std::string>{"Next Page", "Previous Page", "-", "Align To &Grid",
                                                  "Bring to &Front", "Send To &Back", "-", "Grid &Spacing"}));
}

TEST_F(CommandsTest, ARightClickOnAnInteractiveControlTurnsItsPageAndCounts) {
  Open(FormText("  object TabbedNotebook1: TTabbedNotebook\n    Left = 16\n    Top = 16\n    Width = 300\n"
                "    Height = 180\n    object TTabPage\n      Caption = 'One'\n    end\n"
                "    object TTabPage\n      Caption = 'Two'\n    end\n  end\n"));
  auto* notebook = static_cast<TTabbedNotebook*>(Find("TabbedNotebook1"));
  const win::RECT tab = notebook->TabRect(1);
  const win::POINT p = notebook->ClientToScreen({(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
  inspector.Log.clear();
  driver.AdvanceTime(1000);
  // The point is already in screen coordinates, so the driver is called directly instead of the
  // fixture's Click, which converts from the form's client area.
  driver.Click(p.x, p.y, ButtonRight);
  Pump();
  EXPECT_EQ(notebook->PageIndex(), 1);
  EXPECT_EQ(editor->SelectionPopup, nullptr);  // no menu: the click was the control's
  EXPECT_EQ(editor->FormChanged, 1);
  EXPECT_NE(std::find(inspector.Log.begin(), inspector.Log.end(), "modified"), inspector.Log.end());
}

// Counts the edits asked of it.
struct CountingEditor : TComponentEditor {
  using TComponentEditor::TComponentEditor;
  void Edit() override { ++Edits; }
  // Static because the designer creates the editor through the registered factory and the test
  // never holds the instance. It outlives a test, so it is reset before use.
  static inline int Edits = 0;
};

TEST_F(CommandsTest, ADoubleClickOpensTheComponentEditorOnRelease) {
  RegisterComponentEditor(TShape::StaticClass(), &MakeComponentEditor<CountingEditor>);
  Open(FormText("  object Shape1: TShape\n    Left = 16\n    Top = 16\n    Width = 65\n"
                "    Height = 65\n  end\n"));
  CountingEditor::Edits = 0;
  const win::POINT p = At(40, 40);
  driver.AdvanceTime(1000);
  driver.Click(p.x, p.y);
  // No time passes after the click, so this press makes it a double click. The press only marks
  // the edit as pending; the component editor runs once the button is released.
  driver.Press();
  Pump();
  EXPECT_EQ(editor->MouseState, msEditPending);
  EXPECT_EQ(CountingEditor::Edits, 0);
  driver.Release();
  Pump();
  EXPECT_EQ(CountingEditor::Edits, 1);
  EXPECT_EQ(editor->MouseState, msIdle);
}

}  // namespace
}  // namespace brevan::designertest
