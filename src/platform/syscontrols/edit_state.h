#pragma once
// Inside the "EDIT" class: the state of one edit control and the parts of
// the class that share it (the view in edit_view.cpp, input in
// edit_input.cpp, changes and messages in edit.cpp).
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/wintypes.h"
#include "platform/syscontrols/edit_text.h"

namespace brevan::win {

// What one EM_UNDO puts back: the text that was removed at pos, in place of
// the insertedLength characters put there.
struct EditUndo {
  bool valid = false;
  bool typing = false;  // typed characters that the next one may join
  int pos = 0;
  int insertedLength = 0;
  std::string removed;
};

struct EditState {
  HWND hwnd = 0;
  bool bordered = false;  // drawn by the control itself, in either look
  EditText text;
  int anchor = 0;   // the fixed end of the selection
  int caret = 0;    // the end that moves, where the caret is
  int xOffset = 0;  // pixels scrolled off on the left
  int topLine = 0;
  int goalX = -1;  // where vertical moves aim, kept across them
  int limit = 0;
  bool modified = false;
  bool focused = false;
  bool selecting = false;  // the mouse button is down selecting
  bool byWords = false;    // ... after a double click
  int wordFrom = 0, wordTo = 0;
  POINT lastMouse;
  char passwordChar = 0;
  int lineHeight = 0;
  int aveCharWidth = 0;
  int maxLineWidth = 0;       // widest line seen, for the horizontal scroll bar
  std::vector<int> tabStops;  // in dialog units, as EM_SETTABSTOPS gave them
  bool customRect = false;
  RECT formatRect;  // where text goes, in client coordinates
  EditUndo undo;

  DWORD Style() const;
  bool Multiline() const;
  int SelStart() const { return anchor < caret ? anchor : caret; }
  int SelEnd() const { return anchor < caret ? caret : anchor; }
};

EditState* EditStateOf(HWND hwnd);

// The view (edit_view.cpp).
// Font metrics, format rectangle and line layout, after a font, size or
// style change.
void LayOutEdit(EditState& st);
RECT DefaultFormatRect(const EditState& st);
int VisibleLines(const EditState& st);
// The widest line, measured only for a horizontal scroll bar.
int WidestLine(const EditState& st);
// Client position of a text position (the top-left corner of its cell).
POINT EditPositionOf(const EditState& st, int pos);
int EditPositionAt(const EditState& st, POINT client);
// Scrolls so that the caret can be seen; answers whether it scrolled.
bool ScrollCaretIntoView(EditState& st);
void PlaceCaret(EditState& st);
// Scrolling by lines and by pixels, as the scroll bars and EM_LINESCROLL ask.
void ScrollEditTo(EditState& st, int topLine, int xOffset);
void UpdateEditScrollBars(EditState& st);
void InvalidateEditLines(EditState& st, int firstLine, int lastLine);
void InvalidateEditText(EditState& st);
void PaintEdit(EditState& st);

// Changes (edit.cpp).
// Moves the selection; the caret ends at caret and is scrolled into view.
void SetEditSelection(EditState& st, int anchor, int caret);
// The text the user or the program puts in place of the selection, cut to
// the limit. Answers false when the control went away while its parent was
// told.
bool ReplaceEditSelection(EditState& st, std::string_view text, bool byUser, bool canUndo);
bool UndoEdit(EditState& st);

// Input (edit_input.cpp).
LRESULT EditKeyDown(EditState& st, WPARAM key, LPARAM data);
LRESULT EditChar(EditState& st, WPARAM ch);
LRESULT EditMouse(EditState& st, UINT msg, WPARAM wParam, LPARAM lParam);
void EditTimer(EditState& st);
void EditCopy(EditState& st);
void EditCut(EditState& st);
void EditPaste(EditState& st);
void EditClear(EditState& st);

}  // namespace brevan::win
