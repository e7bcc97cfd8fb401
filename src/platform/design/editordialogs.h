#pragma once
// The property editors' boxes, each a modal window of its own stored layout:
// the string-list editor, the picture editor, the notebook pages editor,
// the input-mask editor and the filter editor. Each answers true
// when the user closed it with OK, having changed what it was given, and
// false (nothing changed) on Cancel.
#include <string>
#include <vector>

#include "platform/rtl/lists.h"
#include "platform/graphics/picture.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/form.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/maskedit.h"

namespace brevan {

// The lines of a string list in a memo, with their count beside.
class TStringListEditor : public TForm {
  BREVAN_CLASS(TStringListEditor, TForm)
  explicit TStringListEditor(TComponent* AOwner);

  TMemo* Memo = nullptr;
  TLabel* LineCount = nullptr;
  // Shows how many lines the memo holds.
  void MemoChange(TObject* Sender);
};

// Shows the lines; on OK they replace the list's. Caption names what is edited.
bool EditStringList(TStrings& Strings, const std::string& Caption);

// A picture loaded from a bitmap or icon file, or cleared, with a preview.
class TPictureEditor : public TForm {
  BREVAN_CLASS(TPictureEditor, TForm)
  explicit TPictureEditor(TComponent* AOwner);

  TImage* Image = nullptr;
  // The file box Load shows; a field so that its choices can be set up.
  TOpenDialog* OpenDialog = nullptr;

 private:
  void LoadButtonClick(TObject* Sender);
  void ClearButtonClick(TObject* Sender);
};

// Shows the picture; on OK the picture becomes what the box shows.
bool EditPicture(TPicture& Picture, const std::string& Caption);

// A notebook's pages: added, renamed and deleted by name.
class TNotebookPagesEditor : public TForm {
  BREVAN_CLASS(TNotebookPagesEditor, TForm)
  explicit TNotebookPagesEditor(TComponent* AOwner);

  TListBox* PageList = nullptr;
  TEdit* PageName = nullptr;
  // Chooses a line (kept in range) and puts its name in the edit.
  void Choose(int index);

 private:
  // Add puts the typed name after the chosen line, Rename gives it to the
  // chosen line, Delete takes the chosen line out.
  void PageListClick(TObject* Sender);
  void AddButtonClick(TObject* Sender);
  void RenameButtonClick(TObject* Sender);
  void DeleteButtonClick(TObject* Sender);
};

// Edits the page names in order; on OK the pages become them, pages that
// keep their place keeping their controls.
bool EditNotebookPages(TStrings& Pages, const std::string& Caption);

// An edit mask typed or chosen among samples, tried out as it is typed.
class TInputMaskEditor : public TForm {
  BREVAN_CLASS(TInputMaskEditor, TForm)
  explicit TInputMaskEditor(TComponent* AOwner);

  TEdit* InputMask = nullptr;
  TMaskEdit* TestInput = nullptr;
  TListBox* SampleList = nullptr;

 private:
  void InputMaskChange(TObject* Sender);
  void SampleListClick(TObject* Sender);
};

// The samples offered: a name, the mask, and what a filled-in field shows.
struct TSampleMask {
  const char* Name;
  const char* Mask;
  const char* Example;
};
const std::vector<TSampleMask>& SampleMasks();

bool EditInputMask(std::string& Mask, const std::string& Caption);

// A file box's filter as rows of a name and its patterns.
class TFilterEditor : public TForm {
  BREVAN_CLASS(TFilterEditor, TForm)
  explicit TFilterEditor(TComponent* AOwner);

  TStringGrid* Grid = nullptr;
  // "Forms|*.BVX|All|*.*" into rows, and the rows back (empty ones left out).
  void SetFilter(const std::string& Filter);
  std::string GetFilter() const;
};

bool EditFilter(std::string& Filter, const std::string& Caption);

}  // namespace brevan
