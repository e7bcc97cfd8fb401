// Editing a grid's cells in place: the edit box over the current cell.
#include "platform/widgets/grids.h"

#include "platform/classes/publisher.h"
#include "platform/display/keys.h"
#include "platform/syscontrols/controls.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TInplaceEdit)

bool TCustomGrid::CanEditShow() const {
  return options_.Contains(goEditing) && !options_.Contains(goRowSelect) &&
         !ComponentState().Contains(csDesigning);
}

std::string TCustomGrid::GetEditText(int ACol, int ARow) {
  std::string value;
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TCustomGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

void TCustomGrid::ShowEditor() {
  if (!CanEditShow() || EditorMode() || !HandleAllocated()) return;
  const win::RECT cell = CellRect(col_, row_);
  if (cell.IsEmpty()) return;
  if (!editor_) {
    editor_ = new TInplaceEdit(this);
    editor_->SetVisible(false);
    editor_->SetParent(this);
  }
  editor_->SetText(GetEditText(col_, row_));
  editor_->SetBoundsRect(cell);
  editor_->Show();
  editor_->SetFocus();
  editor_->Perform(win::EM_SETSEL, 0, -1);
}

void TCustomGrid::HideEditor(bool Keep) {
  if (!EditorMode()) return;
  const std::string text = editor_->Text();
  TLifeGuard guard = Guard();
  // Hidden first, so that a handler moving the focus does not end it twice.
  const bool hadFocus = editor_->Focused();
  editor_->Hide();
  if (hadFocus && CanFocus()) SetFocus();
  if (guard.Gone()) return;
  if (Keep) SetEditText(col_, row_, text);
  if (!guard.Gone()) InvalidateCell(col_, row_);
}

TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : TWinControl(grid), grid_(grid) {
  SetTabStop(false);
  SetParentColor(false);
  SetColor(clWindow);
}

void TInplaceEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, win::EditClassName);
  Params.Style |= win::ES_AUTOHSCROLL;
}

void TInplaceEdit::Dispatch(TMessage& Message) {
  TWinControl::Dispatch(Message);
  if (Message.Msg == win::WM_GETDLGCODE) Message.Result |= win::DLGC_WANTARROWS | win::DLGC_WANTALLKEYS;
}

void TInplaceEdit::KeyDown(win::WORD& Key, TShiftState Shift) {
  TLifeGuard guard = Guard();
  TWinControl::KeyDown(Key, Shift);
  if (guard.Gone()) return;
  switch (Key) {
    case win::VK_RETURN:
    case win::VK_ESCAPE:
      grid_->HideEditor(Key == win::VK_RETURN);
      Key = 0;
      break;
    case win::VK_UP:
    case win::VK_DOWN:
    case win::VK_PRIOR:
    case win::VK_NEXT:
      // Moving up or down keeps the text and edits the next cell.
      grid_->MoveByKey(Key, Shift);
      Key = 0;
      break;
    default: break;
  }
}

void TInplaceEdit::DoExit() {
  TWinControl::DoExit();
  // The focus went elsewhere: the text typed so far is kept.
  grid_->HideEditor(true);
}

}  // namespace brevan
