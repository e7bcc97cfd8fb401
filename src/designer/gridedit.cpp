/*
 * Keeps one modal dialog that edits the grid record of whichever form editor calls it. Edit copies
 * the record into Settings and fills the controls, the button handler writes the controls back
 * into Settings, and Edit copies that to the editor once the dialog closes with mrOk. Any other
 * result leaves the editor's record as it was.
 */
#include "designer/gridedit.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/publisher.h"
#include "platform/widgets/application.h"

namespace brevan {

TGridEditor* GridEditor = nullptr;

BREVAN_ABSTRACT_PUBLISHED(TGridEditor) {
  p.Property<&TGridEditor::VisibleGrid>("VisibleGrid").Stored(false);
  p.Property<&TGridEditor::SnapToGrid>("SnapToGrid").Stored(false);
  p.Property<&TGridEditor::XSpacing>("XSpacing").Stored(false);
  p.Property<&TGridEditor::YSpacing>("YSpacing").Stored(false);
  p.Property<&TGridEditor::GridColor>("GridColor").Stored(false);
  p.Property<&TGridEditor::BitBtn1>("BitBtn1").Stored(false);
  p.Method<&TGridEditor::BitBtn1Click>("BitBtn1Click");
}

TGridEditor::TGridEditor(TComponent* AOwner) : TForm(AOwner) { ReadLayout(); }

TGridEditor* TheGridEditor() {
  if (!GridEditor) GridEditor = new TGridEditor(Application);
  return GridEditor;
}

bool TGridEditor::Edit(TFormEditor2& Editor) {
  // The raw copy requires TGridSettings to stay trivially copyable, so it cannot gain a string or
  // other owning field.
  std::memcpy(&Settings, &Editor.GridSettings, sizeof Settings);
  SnapToGrid->SetChecked(Settings.Snap);
  XSpacing->SetValue(Settings.XSpacing);
  YSpacing->SetValue(Settings.YSpacing);
  VisibleGrid->SetChecked(Settings.Visible);
  // The first cell of the grid's colour; the last when none is.
  for (int i = 0; i < 16; ++i) {
    GridColor->SetForegroundIndex(i);
    if (GridColor->ForegroundColor() == Settings.Colour) break;
  }
  if (ShowModal() != mrOk) return false;
  std::memcpy(&Editor.GridSettings, &Settings, sizeof Settings);
  if (TCustomForm* form = Editor.Form()) {
    form->Invalidate();
    form->Update();
  }
  return true;
}

void TGridEditor::BitBtn1Click(TObject*) {
  Settings.Colour = GridColor->ForegroundColor();
  Settings.Snap = SnapToGrid->Checked();
  Settings.Visible = VisibleGrid->Checked();
  // An emptied field must never give a spacing that painting and snapping
  // cannot step by.
  Settings.XSpacing = static_cast<int16_t>(std::clamp(XSpacing->Value(), 2, 50));
  // An entry of 0 becomes 2 and 200 becomes 50, so the narrowing cast cannot overflow.
  Settings.YSpacing = static_cast<int16_t>(std::clamp(YSpacing->Value(), 2, 50));
}

}  // namespace brevan
