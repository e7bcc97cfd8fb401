#include "designer/gridedit.h"

#include "designertesting.h"
#include "platform/display/keys.h"

namespace brevan::designertest {
namespace {

TEST_F(DesignerTest, TheGridDialogChangesThisFormsGridOnOKOnly) {
  Open(FormText(""));
  TGridEditor* dialog = TheGridEditor();
  editor->GridSettings.Colour = 0x123456;  // no cell of the grid
  int shown = 0;
  dialog->OnShow = [&](TObject*) {
    ++shown;
    EXPECT_EQ(dialog->GridColor->ForegroundIndex(), 15);
    EXPECT_EQ(dialog->XSpacing->Value(), 8);
    dialog->XSpacing->SetValue(20);
    dialog->YSpacing->SetText("");  // emptied: never a spacing of 0
    dialog->SnapToGrid->SetChecked(false);
  };
  driver.PressKey(win::VK_RETURN);  // the OK button is the default one
  EXPECT_TRUE(dialog->Edit(*editor));
  // Copied out: the record is packed, its fields not aligned.
  TGridSettings got = editor->GridSettings;
  EXPECT_EQ(int{got.XSpacing}, 20);
  EXPECT_EQ(int{got.YSpacing}, 2);
  EXPECT_EQ(int{got.Snap}, 0);
  EXPECT_EQ(int32_t{got.Colour}, TColorGrid::PaletteColor(15));
  editor->GridSettings.XSpacing = 8;
  driver.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(dialog->Edit(*editor));
  got = editor->GridSettings;
  EXPECT_EQ(int{got.XSpacing}, 8);
  dialog->OnShow = nullptr;
  Pump();
  // The form's dots follow its own grid.
  editor->GridSettings = TGridSettings{};
  editor->GridSettings.XSpacing = 20;
  editor->GridSettings.YSpacing = 10;
  form->Invalidate();
  Pump();
  const auto dot = [&](int x, int y) {
    const win::POINT s = At(x, y);
    return (driver.PixelAt(s.x, s.y) & 0xFFFFFF) == 0;
  };
  EXPECT_TRUE(dot(20, 10));
  EXPECT_FALSE(dot(8, 8));
  EXPECT_TRUE(dot(40, 30));
}

}  // namespace
}  // namespace brevan::designertest
