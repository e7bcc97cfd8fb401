// The editors' boxes driven by the keyboard to OK and to Cancel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "designtesting.h"
#include "platform/design/compedit.h"
#include "platform/design/editordialogs.h"
#include "platform/design/stdpropedits.h"
#include "platform/display/keys.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/systemlists.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/sysutils.h"
#include "platform/graphics/picture.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/maskedit.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/notebooks.h"
#include "platform/widgets/screen.h"

namespace brevan::designtest {
namespace {

// Opens the modal box behind a property or component editor, works it with key presses, then
// checks the component and the designer's modification count. A test gives its steps to WhileModal
// before calling Edit, since the box lives only while Edit runs, and makes its checks after Edit
// returns. Each test has a pass that ends in OK and one that ends in Escape: OK must write the
// result and count one modification, Escape must leave both alone. The count carries over from
// pass to pass, so a later expected number includes the earlier edits.
class EditorBoxes : public DesignTest {
 protected:
  // Clears the handler while app still exists. The steps capture a test's locals by reference, so
  // nothing of them may be left to run once the test body is over.
  ~EditorBoxes() override { app->OnIdle = nullptr; }
  template <class F>
  F* Box() const {
    // Gives null when the active form is of another type. A step therefore tests the pointer
    // first; a wrong box then shows up as a failed comparison after Edit and not as a crash in the
    // step.
    return As<F>(Screen->ActiveForm());
  }
};

// Two passes through one property editor: the first adds a line and accepts, the second types over
// the result and escapes.
TEST_F(EditorBoxes, TheStringListEditorTakesTypedLinesOnOkOnly) {
  auto* memo = new TMemo(form);
  memo->SetName("Memo1");
  memo->SetParent(form);
  memo->Lines()->SetText("first");
  std::unique_ptr<TPropertyEditor> lines = Editor({memo}, "Lines");
  ASSERT_TRUE(dynamic_cast<TStringListProperty*>(lines.get()));
  EXPECT_TRUE(lines->GetAttributes().Contains(paDialog));
  designer.Modifications = 0;

  // Filled from inside the box and compared after Edit, when the box can no longer be asked.
  std::string counted;
  WhileModal({
      [&] {
        // The memo has the focus, its caret at the start.
        driver.PressKey(win::VK_END, ModCtrl);
        driver.PressKey(win::VK_RETURN);  // a new line, not OK
        driver.Type("second");
      },
      [&] {
        // Read in a later step than the typing, so the label has to have followed the memo:
        // "first" and "second" make "2 lines".
        if (auto* box = Box<TStringListEditor>()) counted = box->LineCount->Caption();
        driver.PressKey(win::VK_TAB);  // to OK
        driver.PressKey(win::VK_RETURN);
      },
  });
  lines->Edit();
  EXPECT_EQ(counted, "2 lines");
  // The text read back ends every line with a line break, the last one too, though none was typed
  // after "second".
  EXPECT_EQ(memo->Lines()->Text(), "first\r\nsecond\r\n");
  // Several keys and a new line still make one modification, because the lines are written back
  // once, on OK.
  EXPECT_EQ(designer.Modifications, 1);

  WhileModal({
      [&] { driver.Type("lost"); },
      [&] { driver.PressKey(win::VK_ESCAPE); },
  });
  lines->Edit();
  EXPECT_EQ(memo->Lines()->Text(), "first\r\nsecond\r\n");
  EXPECT_EQ(designer.Modifications, 1);
}

// Reaches the same pages by two routes, the notebook's component editor first and the editor of
// its Pages property after that.
TEST_F(EditorBoxes, TheNotebookPagesEditorRenamesAddsAndDeletesOnOkOnly) {
  auto* notebook = new TNotebook(form);
  notebook->SetName("Notebook1");
  notebook->SetParent(form);
  // A new notebook already holds a page; without this One and Two would not be at indexes 0 and 1.
  notebook->Pages()->Clear();
  notebook->Pages()->Add("One");
  notebook->Pages()->Add("Two");
  // Kept to tell a renamed page from one deleted and made again under the new name: only the
  // former keeps this address.
  TPage* two = notebook->Page(1);
  // Owned by the form but parented to the page, so it can be looked up by name on the form and
  // still has to go when the page goes.
  auto* onTwo = new TLabel(form);
  onTwo->SetName("OnTwo");
  onTwo->SetParent(two);
  designer.Modifications = 0;

  std::unique_ptr<TComponentEditor> editor = GetComponentEditor(notebook, &designer);
  WhileModal({
      [&] { driver.PressKey(win::VK_DOWN); },  // the list has the focus: choose Two
      [&] {
        driver.PressKey(win::VK_TAB);  // its name, selected, in the edit
        driver.Type("Second");
        driver.PressKey('R', ModAlt);
      },
      [&] {
        // The name is selected again on the way back, so the typing replaces it: the new page is
        // called "Third" and not "SecondThird".
        driver.PressKey('N', ModAlt);  // back to the name
        driver.Type("Third");
        driver.PressKey('A', ModAlt);
      },
      [&] {
        driver.PressKey('N', ModAlt);
        driver.PressKey(win::VK_RETURN);  // OK
      },
  });
  editor->Edit();
  ASSERT_EQ(notebook->Pages()->Count(), 3);
  EXPECT_EQ(notebook->Pages()->Get(0), "One");
  EXPECT_EQ(notebook->Pages()->Get(1), "Second");
  EXPECT_EQ(notebook->Pages()->Get(2), "Third");
  // The renamed page is the same page, with its controls.
  EXPECT_EQ(notebook->Page(1), two);
  EXPECT_EQ(onTwo->Parent(), two);
  // The rename and the added page are written back together and count once.
  EXPECT_EQ(designer.Modifications, 1);

  // Deleting in the box and cancelling keeps every page.
  std::unique_ptr<TPropertyEditor> pages = Editor({notebook}, "Pages");
  ASSERT_TRUE(dynamic_cast<TPageListProperty*>(pages.get()));
  WhileModal({
      [&] { driver.PressKey('D', ModAlt); },
      [&] { driver.PressKey(win::VK_ESCAPE); },
  });
  pages->Edit();
  EXPECT_EQ(notebook->Pages()->Count(), 3);
  EXPECT_EQ(notebook->Page(1), two);
  EXPECT_EQ(designer.Modifications, 1);

  // Deleting and OK frees the page and what is on it.
  WhileModal({
      [&] {
        // The list starts on its first entry, so one Down chooses "Second", the page that holds
        // the label.
        driver.PressKey(win::VK_DOWN);
        driver.PressKey('D', ModAlt);
      },
      [&] {
        driver.PressKey('N', ModAlt);
        driver.PressKey(win::VK_RETURN);
      },
  });
  pages->Edit();
  ASSERT_EQ(notebook->Pages()->Count(), 2);
  // "Third" moves up from index 2 to 1 once "Second" is gone.
  EXPECT_EQ(notebook->Pages()->Get(1), "Third");
  // The form owned the label, so finding nothing under its name shows that it was destroyed with
  // its page and not just taken off it. Neither two nor onTwo may be used from here on.
  EXPECT_EQ(form->FindComponent("OnTwo"), nullptr);
}

TEST_F(EditorBoxes, ThePictureEditorLoadsAFileClearsAndKeepsThePictureOnCancel) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("design-pictures-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "square.bmp").string();
  {
    TBitmap bitmap;
    // Width and height differ, so swapping them on the way through the file would be noticed.
    bitmap.SetSize(12, 10);
    bitmap.SaveToFile(file);
  }
  auto* image = new TImage(form);
  image->SetName("Image1");
  image->SetParent(form);
  std::unique_ptr<TPropertyEditor> picture = Editor({image}, "Picture");
  ASSERT_TRUE(dynamic_cast<TPictureProperty*>(picture.get()));
  EXPECT_EQ(picture->GetValue(), "(None)");
  designer.Modifications = 0;

  // Two boxes are open in turn: the first step opens the file box over the picture box, the second
  // answers it, and the third is back in the picture box with the focus still on Load.
  WhileModal({
      [&] { driver.PressKey('L', ModAlt); },  // the file box
      [&] {
        driver.Type(file);
        driver.PressKey(win::VK_RETURN);
      },
      [&] {
        // Load, Clear, then OK.
        driver.PressKey(win::VK_TAB);
        driver.PressKey(win::VK_TAB);
        driver.PressKey(win::VK_RETURN);
      },
  });
  picture->Edit();
  EXPECT_EQ(image->Picture()->Width(), 12);
  EXPECT_EQ(image->Picture()->Height(), 10);
  // The value names the class of the loaded graphic; without a graphic it was "(None)".
  EXPECT_EQ(picture->GetValue(), "(TBitmap)");
  EXPECT_EQ(designer.Modifications, 1);

  // Cleared in the box, then cancelled: the image keeps its picture.
  std::unique_ptr<TComponentEditor> editor = GetComponentEditor(image, &designer);
  // The image's component editor leads to the same box as its Picture property, so the remaining
  // passes go through it.
  ASSERT_TRUE(dynamic_cast<TGraphicEditor*>(editor.get()));
  WhileModal({
      [&] { driver.PressKey('C', ModAlt); },
      [&] { driver.PressKey(win::VK_ESCAPE); },
  });
  editor->Edit();
  EXPECT_EQ(image->Picture()->Width(), 12);
  EXPECT_EQ(designer.Modifications, 1);

  // Cleared and OK.
  WhileModal({
      [&] { driver.PressKey('C', ModAlt); },
      [&] {
        // The mnemonic pressed Clear without taking the focus from Load.
        driver.PressKey(win::VK_TAB);
        driver.PressKey(win::VK_TAB);
        driver.PressKey(win::VK_RETURN);
      },
  });
  editor->Edit();
  // Clearing removes the graphic only; the image still has its picture object, which now holds
  // none.
  EXPECT_EQ(image->Picture()->Graphic(), nullptr);
  // One for the load and one for the clear; the cancelled pass between them added nothing.
  EXPECT_EQ(designer.Modifications, 2);
  std::filesystem::remove_all(dir);
}

// Each of the two boxes is first escaped and then accepted, with a single modification for each
// accepted choice.
TEST_F(EditorBoxes, ColoursAndFontsAreChosenInTheirBoxes) {
  auto* label = new TLabel(form);
  label->SetName("Label1");
  label->SetParent(form);
  label->SetColor(clBlack);
  std::unique_ptr<TPropertyEditor> color = Editor({label}, "Color");
  ASSERT_TRUE(color->GetAttributes().Contains(paDialog));
  designer.Modifications = 0;
  WhileModal({[&] { driver.PressKey(win::VK_ESCAPE); }});
  color->Edit();
  EXPECT_EQ(static_cast<int32_t>(label->Color()), clBlack);
  EXPECT_EQ(designer.Modifications, 0);
  WhileModal({
      [&] {
        driver.PressKey('B', ModAlt);  // the basic colours
        driver.PressKey(win::VK_RIGHT);
      },
      [&] { driver.PressKey(win::VK_RETURN); },
  });
  color->Edit();
  // Only a change away from black is asked for, so the test does not depend on how the box
  // arranges its basic colours.
  EXPECT_NE(static_cast<int32_t>(label->Color()), clBlack);
  EXPECT_EQ(designer.Modifications, 1);

  // Set on the font directly and not through an editor, so the designer's count stays at 1.
  label->Font()->SetName("Courier New");
  std::unique_ptr<TPropertyEditor> font = Editor({label}, "Font");
  ASSERT_TRUE(font->GetAttributes().Contains(paDialog));
  WhileModal({[&] { driver.PressKey(win::VK_ESCAPE); }});
  font->Edit();
  EXPECT_EQ(label->Font()->Name(), "Courier New");
  EXPECT_EQ(designer.Modifications, 1);
  WhileModal({
      [&] {
        driver.PressKey('F', ModAlt);
        driver.PressKey(win::VK_HOME);  // the first face of the list
      },
      [&] { driver.PressKey(win::VK_RETURN); },
  });
  font->Edit();
  // The box lists the installed faces and the one the font named, sorted.
  std::string first = "Courier New";
  // Works out the same first entry without regard to case. Where Arial is installed, for example,
  // it replaces "Courier New"; where no installed face sorts earlier, "Courier New" itself stays
  // the answer.
  for (const std::string& face : FontFamilies())
    if (CompareText(face, first) < 0) first = face;
  EXPECT_EQ(label->Font()->Name(), first);
  EXPECT_EQ(designer.Modifications, 2);
}

// The expected mask is taken from SampleMasks and not written out, so the test follows the table
// if its first entry changes.
TEST_F(EditorBoxes, TheInputMaskEditorTakesASampleOnOkOnly) {
  auto* edit = new TMaskEdit(form);
  edit->SetName("MaskEdit1");
  edit->SetParent(form);
  std::unique_ptr<TPropertyEditor> mask = Editor({edit}, "EditMask");
  ASSERT_TRUE(dynamic_cast<TMaskProperty*>(mask.get()));
  designer.Modifications = 0;
  std::string tried;
  WhileModal({
      [&] {
        driver.PressKey('S', ModAlt);  // the samples
        driver.PressKey(win::VK_DOWN);
        driver.PressKey(win::VK_HOME);  // the first: Phone
      },
      [&] {
        // The trial input has to carry the chosen mask while the box is still open, before OK
        // writes anything to the component.
        if (auto* box = Box<TInputMaskEditor>()) tried = box->TestInput->EditMask();
        driver.PressKey('M', ModAlt);
        driver.PressKey(win::VK_RETURN);  // OK
      },
  });
  mask->Edit();
  EXPECT_EQ(tried, SampleMasks().front().Mask);
  EXPECT_EQ(edit->EditMask(), SampleMasks().front().Mask);
  EXPECT_EQ(designer.Modifications, 1);

  WhileModal({
      [&] { driver.Type("000"); },
      [&] { driver.PressKey(win::VK_ESCAPE); },
  });
  mask->Edit();
  EXPECT_EQ(edit->EditMask(), SampleMasks().front().Mask);
  EXPECT_EQ(designer.Modifications, 1);
}

TEST_F(EditorBoxes, TheFilterEditorEditsRowsOfNamesAndPatterns) {
  auto* dialog = new TOpenDialog(form);
  dialog->SetName("OpenDialog1");
  // Names and patterns alternate between bars, so this is one row: "Forms" with "*.BVX".
  dialog->Filter = "Forms|*.BVX";
  std::unique_ptr<TPropertyEditor> filter = Editor({dialog}, "Filter");
  ASSERT_TRUE(dynamic_cast<TFilterProperty*>(filter.get()));
  designer.Modifications = 0;
  WhileModal({
      [&] {
        driver.PressKey(win::VK_DOWN);  // the empty row below Forms
        driver.Type("All files");
        // Return here ends the typing in the cell and leaves the box open; it presses OK only
        // after Tab has moved the focus there.
        driver.PressKey(win::VK_RETURN);
      },
      [&] {
        driver.PressKey(win::VK_RIGHT);
        driver.Type("*.*");
        driver.PressKey(win::VK_RETURN);
      },
      [&] {
        driver.PressKey(win::VK_TAB);  // to OK
        driver.PressKey(win::VK_RETURN);
      },
  });
  filter->Edit();
  // The new row is appended as another pair, and the grid's empty rows add no bars of their own.
  EXPECT_EQ(dialog->Filter, "Forms|*.BVX|All files|*.*");
  EXPECT_EQ(designer.Modifications, 1);

  WhileModal({
      [&] {
        // The cell has already taken the text when Escape comes, so this shows that accepted cells
        // are dropped too, not just unfinished typing.
        driver.Type("Lost");
        driver.PressKey(win::VK_RETURN);
      },
      [&] { driver.PressKey(win::VK_ESCAPE); },
  });
  filter->Edit();
  EXPECT_EQ(dialog->Filter, "Forms|*.BVX|All files|*.*");
  EXPECT_EQ(designer.Modifications, 1);
}

}  // namespace
}  // namespace brevan::designtest
