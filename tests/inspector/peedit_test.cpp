// The value cell and its visual editors over live components of a designed
// form: which kind a property gets, how picked, typed and left rows apply.
#include <gtest/gtest.h>

#include "designtesting.h"
#include "inspector/niceenum.h"
#include "inspector/peedit2.h"
#include "platform/design/stdpropedits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/extctrls.h"
#include "platform/display/keys.h"

namespace brevan::designtest {
namespace {

// Puts value cells on a plain form of their own, while the components they edit live on the
// designed form. The cells thus work without an inspector or its loader.
class ValueCells : public DesignTest {
 protected:
  ValueCells() {
    label = Make<TLabel>("Label1");
    label2 = Make<TLabel>("Label2");
    host = new TForm(app);
    host->SetBounds(380, 30, 200, 300);
    host->Show();
    // Building the fixture may have counted as changes; tests that check the count start from
    // zero.
    designer.Modifications = 0;
  }
  template <class C>
  C* Make(const std::string& name) {
    auto* c = new C(form);
    c->SetName(name);
    c->SetParent(form);
    return c;
  }
  // A row's cell on the (undesigned) inspector-like form, activated.
  TVpe* Cell(std::initializer_list<TComponent*> components, const std::string& path) {
    auto* cell = new TVpe(host);
    cell->SetParent(host);
    // Rows are 26 apart and 24 high, leaving a gap of 2: the first cell is at 10, the second at
    // 36.
    cell->SetBounds(70, 10 + 26 * rows++, 121, 24);
    cell->SetPropertyEditor(Editor(components, path));
    return cell;
  }
  // Null when the property's editor is not a list, so tests assert the result before using it.
  static TComboBox* Combo(TVpe* cell) {
    auto* list = dynamic_cast<TVisualListPropertyEditor*>(cell->VisualEditor()->InnerEditor());
    return list ? list->ComboBox() : nullptr;
  }
  // The visual editors are children of the form and not of the cell, so one left behind by its
  // cell shows up in this count.
  int VisualEditors() const {
    int n = 0;
    for (int i = 0; i < host->ControlCount(); ++i) n += dynamic_cast<TVisualPropertyEditor*>(host->Controls(i)) != nullptr;
    return n;
  }

  TLabel* label;
  TLabel* label2;
  TForm* host;
  int rows = 0;
};

TEST_F(ValueCells, ShortNamesOfValues) {
  auto align = Editor({label}, "Align");
  auto color = Editor({label}, "Color");
  auto caption = Editor({label}, "Caption");
  // nice is the value without its lower-case prefix; shown is what the user reads. They differ
  // where the rest does not start with a letter: "mb_Ok" gives "_Ok" and "Ok", while "bs3D" gives
  // "3D" but is shown whole. "abC", with one letter after the prefix, stays as it is, and so does
  // the text of a property that is no enumeration, such as Caption.
  struct Case { const TPropertyEditor* editor; std::string text, nice, shown; };
  const Case cases[] = {
      {align.get(), "alClient", "Client", "Client"},
      {color.get(), "clBlack", "Black", "Black"},
      {align.get(), "Normal", "Normal", "Normal"},
      {align.get(), "abC", "abC", "abC"},
      {align.get(), "mb_Ok", "_Ok", "Ok"},
      {align.get(), "bs3D", "3D", "bs3D"},
      {caption.get(), "alClient", "alClient", "alClient"},
      {align.get(), "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NiceValueName(c.editor, c.text), c.nice) << c.text;
    EXPECT_EQ(ShownEnumName(c.editor, c.text), c.shown) << c.text;
  }
}

TEST_F(ValueCells, KindFollowsAttributes) {
  TVpe* caption = Cell({label}, "Caption");
  TVpe* align = Cell({label}, "Align");
  TVpe* font = Cell({label}, "Font");
  // The kinds are 0 for plain text, 1 for a list and 2 for a button that opens a dialog.
  EXPECT_EQ(caption->VisualEditor()->Kind(), 0);
  EXPECT_EQ(align->VisualEditor()->Kind(), 1);
  EXPECT_EQ(font->VisualEditor()->Kind(), 2);
  EXPECT_EQ(font->VisualEditor()->GetEditText(), "Edit Font");
  EXPECT_EQ(align->Caption(), "None");
}

TEST_F(ValueCells, DialogButtonOpensTheDialogAndReportsAChange) {
  TVpe* cell = Cell({label}, "Font");
  auto* button = dynamic_cast<TButton*>(cell->VisualEditor()->InnerEditor()->InnerControl());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->Caption(), "Edit Font");
  designer.Modifications = 0;
  // Set up before the click, because Click does not return until the dialog has closed. Escape
  // closes it, and one change is still reported.
  WhileModal({[&] { driver.PressKey(win::VK_ESCAPE); }});
  button->Click();
  EXPECT_EQ(designer.Modifications, 1);
}

TEST_F(ValueCells, PickedColourAppliesAtOnce) {
  TVpe* cell = Cell({label}, "Color");
  TComboBox* combo = Combo(cell);
  ASSERT_TRUE(combo);
  Pump();
  const int black = combo->Items()->IndexOf("Black");
  ASSERT_GE(black, 0);
  combo->SetItemIndex(black);
  // No key came before this change, so it counts as picked from the list and is applied at once.
  // TypedShownNameAppliesOnEnter shows the other case.
  combo->OnChange(combo);
  EXPECT_EQ(static_cast<int32_t>(label->Color()), clBlack);
  EXPECT_GT(designer.Modifications, 0);
  Pump();
  EXPECT_EQ(combo->Text(), "Black");
  cell->RefreshValue();
  EXPECT_EQ(cell->Caption(), "Black");
}

TEST_F(ValueCells, TypedShownNameAppliesOnEnter) {
  TVpe* cell = Cell({label}, "Align");
  TComboBox* combo = Combo(cell);
  ASSERT_TRUE(combo);
  char key = 'c';
  // The key press marks the change that follows as typing, which waits for Enter instead of being
  // applied letter by letter.
  combo->OnKeyPress(combo, key);
  combo->SetText("client");
  combo->OnChange(combo);
  EXPECT_NE(label->Align(), alClient);
  key = '\r';
  combo->OnKeyPress(combo, key);
  // A key set to 0 is used up, so the combo box does not handle Enter as well. The lower-case
  // "client" was accepted as the shown name of alClient.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(label->Align(), alClient);
  EXPECT_FALSE(cell->VisualEditor()->GetModified());
}

TEST_F(ValueCells, RefusedTextShowsTheValueAgainAndRaises) {
  TVpe* cell = Cell({label}, "Left");
  TVisualPropertyEditor* editor = cell->VisualEditor();
  const std::string before = editor->GetEditText();
  editor->SetEditText("not a number");
  editor->SetModified(true);
  // The error reaches the caller, but the editor has already gone back to the old value and is no
  // longer modified, so leaving the row does not raise it again.
  EXPECT_THROW(editor->CommitIfModified(editor), Exception);
  EXPECT_EQ(editor->GetEditText(), before);
  EXPECT_FALSE(editor->GetModified());
}

TEST_F(ValueCells, LeavingAnEditedRowAppliesIt) {
  TVpe* cell = Cell({label}, "Tag");
  TVisualPropertyEditor* editor = cell->VisualEditor();
  editor->SetEditText("42");
  char key = '2';
  // The key press notes the edit without applying it: Tag is still 0 until the row is left.
  editor->InnerEditor()->EditKeyPress(editor, key);
  EXPECT_EQ(label->Tag, 0);
  editor->EditorExit(editor);
  EXPECT_EQ(label->Tag, 42);
}

TEST_F(ValueCells, ModificationReplacesPendingText) {
  TVpe* cell = Cell({label}, "Caption");
  TVisualPropertyEditor* editor = cell->VisualEditor();
  editor->SetEditText("Typed");
  editor->SetModified(true);
  // The component changes behind the editor's back while text is pending. The refresh lets the
  // component's value win and forgets the typed text.
  label->SetCaption("Changed");
  cell->RefreshValue();
  EXPECT_EQ(editor->GetEditText(), "Changed");
  EXPECT_FALSE(editor->GetModified());
}

TEST_F(ValueCells, DifferingValuesShowNoText) {
  label->SetCaption("One");
  label2->SetCaption("Two");
  TVpe* cell = Cell({label, label2}, "Caption");
  EXPECT_EQ(cell->Caption(), "");
  EXPECT_EQ(cell->VisualEditor()->GetEditText(), "");
  // Empty text here stands for differing values. If the refresh took it for an edit, it would wipe
  // both captions.
  cell->RefreshValue();
  EXPECT_EQ(cell->VisualEditor()->GetEditText(), "");
  // The empty text shown is not applied to them.
  EXPECT_EQ(label->Caption(), "One");
  EXPECT_EQ(label2->Caption(), "Two");
  EXPECT_EQ(designer.Modifications, 0);
}

TEST_F(ValueCells, ActivatingTwiceLeavesOneEditor) {
  TVpe* cell = Cell({label}, "Caption");
  // The cell already has its editor from Cell, so these calls must reuse or replace it rather than
  // add more.
  cell->Activate();
  cell->Activate();
  EXPECT_EQ(VisualEditors(), 1);
  delete cell;
  EXPECT_EQ(VisualEditors(), 0);
}

TEST_F(ValueCells, CellFreedWithPendingEditAppliesIt) {
  TVpe* cell = Cell({label}, "Caption");
  cell->VisualEditor()->SetEditText("Kept");
  cell->VisualEditor()->SetModified(true);
  // Freeing the cell ends the edit as leaving the row would: the pending text is applied, since
  // the label still exists.
  delete cell;
  EXPECT_EQ(label->Caption(), "Kept");
}

TEST_F(ValueCells, ListPendingTextGoesWithTheWindow) {
  TVpe* cell = Cell({label}, "Align");
  TComboBox* combo = Combo(cell);
  ASSERT_TRUE(combo);
  cell->VisualEditor()->RevertText();
  cell->VisualEditor()->InnerEditor()->SetEditText("");
  // The window goes before the messages are pumped, so anything still posted for the list finds no
  // window. The second Pump does the same once the cell is gone.
  host->DestroyHandle();
  Pump();
  delete cell;
  Pump();
  EXPECT_EQ(VisualEditors(), 0);
}

// A value list that can only be chosen through its dialog.
class TLockedListProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override { return {paValueList, paReadOnly}; }
  void GetValues(const TGetStrProc& Proc) const override { Proc("One"); Proc("Two"); }
  void Edit() override { ++Edits; }
  // Static because the cell takes over the property editor, leaving the test no object to ask. It
  // keeps its value between tests and must be reset before use.
  static inline int Edits = 0;
};

TEST_F(ValueCells, ReadOnlyListBeepsAndEnterOpensTheDialog) {
  auto caption = Editor({label}, "Caption");
  auto* cell = new TVpe(host);
  // The cell is built by hand, as Editor would supply the usual editor for Caption. The caption
  // editor lends its property information to the locked one.
  cell->SetParent(host);
  cell->SetPropertyEditor(std::make_unique<TLockedListProperty>(
      &designer, std::vector<TPropertyEditor::TInstProp>{{label, caption->GetPropInfo()}}));
  TComboBox* combo = Combo(cell);
  ASSERT_TRUE(combo);
  TLockedListProperty::Edits = 0;
  // The count runs on for the whole display, so the difference is compared.
  const int beeps = driver.Display().BeepCount();
  char key = 'x';
  combo->OnKeyPress(combo, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(driver.Display().BeepCount(), beeps + 1);
  // On a list that takes no typing, Enter has no text to apply and calls Edit instead.
  key = '\r';
  combo->OnKeyPress(combo, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(TLockedListProperty::Edits, 1);
  EXPECT_FALSE(cell->VisualEditor()->GetModified());
}

TEST_F(ValueCells, NiceEnumTakesShownNamesAndIdentifiers) {
  auto align = Editor({label}, "Align");
  TNiceEnumProperty nice(&designer, {{label, align->GetPropInfo()}});
  EXPECT_EQ(nice.GetValue(), "None");
  nice.SetValue("Client");
  EXPECT_EQ(label->Align(), alClient);
  nice.SetValue("alLeft");
  EXPECT_EQ(label->Align(), alLeft);
  EXPECT_THROW(nice.SetValue("Sideways"), EPropertyError);
  std::vector<std::string> outer, inner;
  nice.GetValues([&](const std::string& v) {
    outer.push_back(v);
    // Lists the values again from inside the first call's callback. Equal counts show that the
    // inner run neither cuts the outer one short nor is cut short itself.
    if (outer.size() == 1) nice.GetValues([&](const std::string& w) { inner.push_back(w); });
  });
  // GetValues hands out identifiers, whereas GetValue above returns the shown name.
  EXPECT_EQ(outer.front(), "alNone");
  EXPECT_EQ(outer.size(), inner.size());
}

}  // namespace
}  // namespace brevan::designtest
