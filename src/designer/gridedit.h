#pragma once
// The grid settings dialog: one for the whole program, loaded from a form
// editor's grid record and read back into it on OK.
#include "designer/formeditor.h"
#include "platform/widgets/bitbtn.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/colorgrid.h"
#include "platform/widgets/spinedit.h"

namespace brevan {

class TGridEditor : public TForm {
  BREVAN_CLASS(TGridEditor, TForm)
  explicit TGridEditor(TComponent* AOwner);

  // Shows the editor's grid; on OK it becomes the editor's and the form is
  // repainted. Answers whether OK closed it.
  bool Edit(TFormEditor2& Editor);
  void BitBtn1Click(TObject* Sender);

  TCheckBox* VisibleGrid = nullptr;
  TCheckBox* SnapToGrid = nullptr;
  TSpinEdit* XSpacing = nullptr;
  TSpinEdit* YSpacing = nullptr;
  TColorGrid* GridColor = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TGridSettings Settings;
};

// The program's grid settings dialog, made on first use when the start-up
// has not made it.
extern TGridEditor* GridEditor;
TGridEditor* TheGridEditor();

}  // namespace brevan
