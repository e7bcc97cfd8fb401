#pragma once
// The property editors' boxes, each a modal window of its own stored layout:
// the string-list editor and the notebook pages editor. Each answers true
// when the user closed it with OK, having changed what it was given, and
// false (nothing changed) on Cancel.
#include <string>

#include "platform/rtl/lists.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/form.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"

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

}  // namespace brevan
