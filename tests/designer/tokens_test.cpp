/*
 * Tests how the form designer stands in for non-visual components, such as dialogs and menus, with
 * 28 by 28 token windows. Each test opens a form from text, acts on it through simulated mouse
 * input or calls on the editor, and then checks token bounds, the editor's selection, what the
 * inspector was told or the form written back as text. Token and component are two objects: the
 * editor selects tokens, while the inspector is given the components' names.
 */
#include "designer/tokens.h"

#include "designer/registrations.h"
#include "designertesting.h"
#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/menus.h"

namespace brevan::designertest {
namespace {

class TokensTest : public DesignerTest {
 protected:
  TokensTest() { RegisterDialogClasses(); }
  void Click(int x, int y, uint8_t modifiers = 0) {
    const win::POINT p = At(x, y);
    // Moving the clock on first keeps two clicks in a row from passing for a double click.
    driver.AdvanceTime(1000);
    driver.Click(p.x, p.y, ButtonLeft, modifiers);
    Pump();
  }
  void Drag(win::POINT from, win::POINT to, int steps = 4) {
    const win::POINT a = At(from.x, from.y), b = At(to.x, to.y);
    driver.AdvanceTime(1000);
    driver.MoveTo(a.x, a.y);
    driver.Press();
    Pump();
    // One pass more than steps, with k held at steps, so the end point is sent twice. From x 46 to
    // 62 in 4 steps the pointer goes to 50, 54, 58, 62 and 62 again.
    for (int i = 1; i <= steps + 1; ++i) {
      const int k = std::min(i, steps);
      driver.MoveTo(a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps);
      Pump();
    }
    driver.Release();
    Pump();
  }
  std::string Text() const {
    TMemoryStream binary;
    {
      // The writer has a block of its own, so it is destroyed before the stream's memory is read
      // below.
      TWriter writer(binary);
      writer.WriteRootComponent(form);
    }
    std::string text;
    BinaryToText({reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size())}, text);
    return text;
  }
};

TEST_F(TokensTest, APlacedTokenMovedSavedAndReopenedKeepsItsPlace) {
  Open(FormText(""));
  centre.Picked = TOpenDialog::StaticClass();
  Click(41, 97);  // snapped to (40, 96)
  TComponent* dialog = form->FindComponent("OpenDialog1");
  ASSERT_NE(dialog, nullptr);
  TComponentHolder* token = editor->TokenOf(dialog);
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->BoundsRect(), (win::RECT{40, 96, 68, 124}));
  // The token itself has no name, hence the empty string; the inspector gets the component's name
  // instead.
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{""});
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"OpenDialog1"});
  EXPECT_EQ(token->Hint(), "OpenDialog|A token to represent the OpenDialog non-visual component");
  // Moved by the mouse (pressed between its handles), sized in vain.
  Drag({46, 102}, {62, 110});
  // The drag covers 16 across and 8 down, so (40, 96) becomes (56, 104).
  EXPECT_EQ(token->BoundsRect(), (win::RECT{56, 104, 84, 132}));
  token->SetBounds(56, 104, 100, 100);
  EXPECT_EQ(token->Width(), 28);
  // Left holds the token's top, Top its left.
  const std::string text = Text();
  EXPECT_NE(text.find("  object OpenDialog1: TOpenDialog\r\n    Left = 104\r\n    Top = 56\r\n"), std::string::npos)
      << text;
  editor.reset();
  Pump();
  // Reading swaps the pair back: Left = 104 and Top = 56 put the token at x 56, y 104 again.
  Open(text, "again.txt", 3);
  TComponentHolder* again = editor->TokenOf(form->FindComponent("OpenDialog1"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->BoundsRect(), (win::RECT{56, 104, 84, 132}));
}

TEST_F(TokensTest, AComponentAtTheOriginWritesNoPosition) {
  Open(FormText("  object OpenDialog1: TOpenDialog\n  end\n"));
  EXPECT_EQ(editor->TokenOf(form->FindComponent("OpenDialog1"))->BoundsRect(), (win::RECT{0, 0, 28, 28}));
  EXPECT_EQ(Text().find("Left ="), Text().find("Left = 40"));
}

TEST_F(TokensTest, DeletingATokenFreesItsComponentAndAMenuGoesWithItsItems) {
  Open(FormText("  object MainMenu1: TMainMenu\n    Left = 50\n    Top = 60\n"
                "    object File1: TMenuItem\n      Caption = 'File'\n"
                "      object Open1: TMenuItem\n        Caption = 'Open'\n      end\n    end\n  end\n"
                "  object OpenDialog1: TOpenDialog\n    Left = 50\n    Top = 100\n  end\n"));
  // Every non-visual component read gets a token, the menu items too.
  TComponentHolder* menu = editor->TokenOf(form->FindComponent("MainMenu1"));
  TComponentHolder* item = editor->TokenOf(form->FindComponent("Open1"));
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(menu->Left(), 60);
  EXPECT_EQ(menu->Top(), 50);
  editor->SelectOnly(item);
  editor->AddToSelection(menu);
  // Open1 lies inside MainMenu1, so only one of the two selected tokens counts as top, though the
  // inspector hears of both.
  EXPECT_EQ(editor->TopSelection().size(), 1u);
  EXPECT_EQ(inspector.Last, (std::vector<std::string>{"Open1", "MainMenu1"}));
  editor->DeleteSelection();
  EXPECT_EQ(form->FindComponent("MainMenu1"), nullptr);
  EXPECT_EQ(form->FindComponent("Open1"), nullptr);
  EXPECT_NE(form->FindComponent("OpenDialog1"), nullptr);
  // Four tokens existed after opening. File1 was never selected, yet its token must go with the
  // menu too, leaving just the dialog's.
  int tokens = 0;
  for (int i = 0; i < editor->HandleOwner->ComponentCount(); ++i)
    tokens += Is<TComponentHolder>(editor->HandleOwner->Components(i));
  EXPECT_EQ(tokens, 1);
}

TEST_F(TokensTest, ABandTakesTokensAndTokensStayAboveControls) {
  Open(FormText("  object Panel1: TPanel\n    Left = 8\n    Top = 8\n    Width = 200\n    Height = 150\n  end\n"
                "  object OpenDialog1: TOpenDialog\n    Left = 150\n    Top = 250\n  end\n"));
  TComponentHolder* token = editor->TokenOf(form->FindComponent("OpenDialog1"));
  EXPECT_EQ(win::WindowFromPoint(At(260, 160)), token->Handle());
  // The token covers (250, 150) to (278, 178). The band starts on bare form, right of the panel's
  // edge at 208, and ends at y 170, so touching a token is enough to take it.
  Drag({240, 140}, {290, 170});
  EXPECT_EQ(editor->Selection(), std::vector<TControl*>{token});
  // A click on the token selects the token, not the form.
  Click(5, 200);
  EXPECT_TRUE(editor->Selection().empty());
  Click(256, 156);
  EXPECT_EQ(editor->Selection(), std::vector<TControl*>{token});
}

TEST_F(TokensTest, PastedComponentsTakeTheirOwnTokens) {
  Open(FormText("  object OpenDialog1: TOpenDialog\n    Left = 40\n    Top = 40\n  end\n"));
  editor->SelectOnly(editor->TokenOf(form->FindComponent("OpenDialog1")));
  editor->CopySelection();
  editor->PasteClipboard();
  TComponent* pasted = form->FindComponent("OpenDialog2");
  ASSERT_NE(pasted, nullptr);
  TComponentHolder* token = editor->TokenOf(pasted);
  ASSERT_NE(token, nullptr);
  // The copy lands 8 further on both ways, from (40, 40) to (48, 48), and it replaces the original
  // as the selection.
  EXPECT_EQ(token->BoundsRect(), (win::RECT{48, 48, 76, 76}));
  EXPECT_EQ(editor->Selection(), std::vector<TControl*>{token});
}

TEST_F(TokensTest, TheMenuDesignersSelectionIsShownAndGivenBack) {
  InstallMenuSelectionHook();
  Open(FormText("  object MainMenu1: TMainMenu\n    object File1: TMenuItem\n      Caption = 'File'\n"
                "    end\n  end\n"));
  auto list = std::make_unique<TComponentList>();
  list->Add(form->FindComponent("File1"));
  ReportDesignerSelection(nullptr, std::move(list));
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"File1"});
  EXPECT_EQ(inspector.Current, editor.get());
  // An empty list gives the inspector back to the editor's own selection, which is the form as no
  // token is selected.
  ReportDesignerSelection(nullptr, std::make_unique<TComponentList>());
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"Form1"});
  // The hook is not part of the fixture, so it is cleared by hand to keep it out of later tests.
  DesignerSelectionHook = nullptr;
}

}  // namespace
}  // namespace brevan::designertest
