// The "EDIT" class's input: keys, typed characters, the mouse and the
// clipboard.
#include <algorithm>
#include <cstring>

#include "platform/display/keys.h"
#include "platform/rtl/globalmem.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/edit_state.h"
#include "platform/user/pointparam.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Turns key presses, typed characters, mouse events and timer ticks into selection moves and text
// changes on one shared EditState. A handler works out a text position, from the text's own
// stepping functions or from a client point, and hands it to SetEditSelection; changes to the text
// go through ReplaceEditSelection or UndoEdit. A mouse drag spans several calls: button down sets
// selecting, lastMouse and the capture, moves and timer ticks extend the selection through DragTo,
// and button up ends it. The clipboard functions serve both the key and the character handler.
constexpr WPARAM DragScrollTimer = 1;
constexpr UINT DragScrollMs = 100;

bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

// Moves the caret; Shift keeps the anchor where it is.
void MoveCaret(EditState& st, int pos, bool keepGoal = false) {
  // Saved before the call and written after it, so goalX ends as decided here whatever
  // SetEditSelection does to it.
  const int goal = st.goalX;
  SetEditSelection(st, KeyHeld(VK_SHIFT) ? st.anchor : pos, pos);
  st.goalX = keepGoal ? goal : -1;
}

// Up and down keep aiming at the column where vertical moves began.
void MoveLines(EditState& st, int lines) {
  // The goal is kept in text pixels, free of scrolling: client x 40 with xOffset 100 gives 140,
  // and once the view stands at xOffset 60 the target is client x 80.
  if (st.goalX < 0) st.goalX = EditPositionOf(st, st.caret).x + st.xOffset;
  const int line = std::clamp(st.text.LineFromChar(st.caret) + lines, 0, st.text.LineCount() - 1);
  const POINT target{st.goalX - st.xOffset, st.formatRect.top + (line - st.topLine) * st.lineHeight};
  MoveCaret(st, EditPositionAt(st, target), true);
}

// An x far beyond the line makes CharAtX answer the line's end, or one position before it on a
// wrapped line, so End keeps the caret on its own line.
int LineEndForCaret(const EditState& st, int line) { return st.text.CharAtX(line, 1 << 30); }

void DeleteRange(EditState& st, int from, int to) {
  if (from == to) return;
  if (st.Style() & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  // ReplaceEditSelection works on the selection, so the range has to become the selection first.
  st.anchor = from;
  st.caret = to;
  ReplaceEditSelection(st, "", true, true);
}

void DragTo(EditState& st, POINT p) {
  const int pos = EditPositionAt(st, p);
  if (!st.byWords) {
    SetEditSelection(st, st.anchor, pos);
    return;
  }
  // The double-clicked word stays selected whichever way the drag goes. If it is 4..7, reaching
  // the word 0..3 selects from 7 back to 0, and reaching 8..12 selects from 4 to 12.
  int from = 0, to = 0;
  st.text.WordAt(pos, &from, &to);
  if (from < st.wordFrom)
    SetEditSelection(st, st.wordTo, from);
  else
    SetEditSelection(st, st.wordFrom, std::max(to, st.wordTo));
}

bool Outside(const RECT& r, POINT p) { return p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom; }

void StopSelecting(EditState& st) {
  // Cleared before the capture goes, so whatever the release sets off finds the drag already over.
  st.selecting = false;
  KillTimer(st.hwnd, DragScrollTimer);
  if (GetCapture() == st.hwnd) ReleaseCapture();
}

}  // namespace

LRESULT EditKeyDown(EditState& st, WPARAM key, LPARAM data) {
  const bool control = KeyHeld(VK_CONTROL);
  const bool shift = KeyHeld(VK_SHIFT);
  const bool multiline = st.Multiline();
  const EditText& text = st.text;
  const bool selected = st.SelStart() != st.SelEnd();
  const int line = text.LineFromChar(st.caret);
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
      const bool left = key == VK_LEFT;
      // A plain arrow key only collapses a selection to its edge: with 3..8 selected, Left goes to
      // 3 and Right to 8.
      if (selected && !shift && !control)
        MoveCaret(st, left ? st.SelStart() : st.SelEnd());
      else if (control)
        MoveCaret(st, left ? text.WordLeft(st.caret) : text.WordRight(st.caret));
      else
        MoveCaret(st, left ? text.Prev(st.caret) : text.Next(st.caret));
      return 0;
    }
    case VK_UP:
    case VK_DOWN:
      if (!multiline) return EditKeyDown(st, key == VK_UP ? VK_LEFT : VK_RIGHT, data);
      MoveLines(st, key == VK_UP ? -1 : 1);
      return 0;
    case VK_PRIOR:
    case VK_NEXT: {
      if (!multiline) return 0;
      const int page = VisibleLines(st) * (key == VK_PRIOR ? -1 : 1);
      ScrollEditTo(st, st.topLine + page, st.xOffset);
      MoveLines(st, page);
      return 0;
    }
    case VK_HOME:
      MoveCaret(st, control || !multiline ? 0 : text.LineStart(line));
      return 0;
    case VK_END:
      MoveCaret(st, control || !multiline ? text.Length() : LineEndForCaret(st, line));
      return 0;
    case VK_DELETE:
      if (shift)
        EditCut(st);
      else if (selected)
        EditClear(st);
      else
        DeleteRange(st, st.caret, text.Next(st.caret));
      return 0;
    case VK_INSERT:
      if (control)
        EditCopy(st);
      else if (shift)
        EditPaste(st);
      return 0;
    default:
      return DefWindowProc(st.hwnd, WM_KEYDOWN, key, data);
  }
}

LRESULT EditChar(EditState& st, WPARAM ch) {
  switch (ch) {
    case 0x03:
      EditCopy(st);
      return 0;  // Ctrl+C
    case 0x16:
      EditPaste(st);
      return 0;  // Ctrl+V
    case 0x18:
      EditCut(st);
      return 0;  // Ctrl+X
    case 0x1A:   // Ctrl+Z
      if (st.Style() & ES_READONLY)
        MessageBeep(0);
      else
        UndoEdit(st);
      return 0;
    case 0x08:
      if (st.SelStart() != st.SelEnd())
        EditClear(st);
      else
        DeleteRange(st, st.text.Prev(st.caret), st.caret);
      return 0;
    case '\r':
      // A single-line edit has no use for Enter and says so.
      if (st.Multiline())
        ReplaceEditSelection(st, "\r\n", true, true);
      else
        MessageBeep(0);
      return 0;
    case '\t':
      if (st.Multiline()) ReplaceEditSelection(st, "\t", true, true);
      return 0;
    default:
      break;
  }
  // Control codes not handled above are dropped, and so are values the one-byte cast below would
  // cut short.
  if (ch < 0x20 || ch > 0xFF) return 0;
  const char c = static_cast<char>(ch);
  ReplaceEditSelection(st, std::string_view(&c, 1), true, true);
  return 0;
}

LRESULT EditMouse(EditState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = st.hwnd;
  const POINT p = UnpackPoint(lParam);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!st.focused) {
        SetFocus(hwnd);
        // The parent may have done anything when told of the focus.
        if (!IsWindow(hwnd) || EditStateOf(hwnd) != &st || GetFocus() != hwnd) return 0;
      }
      // Looked up after the focus change, since the parent's reaction to it may have altered the
      // text or the scrolling.
      const int pos = EditPositionAt(st, p);
      st.selecting = true;
      st.lastMouse = p;
      SetCapture(hwnd);
      if (msg == WM_LBUTTONDBLCLK) {
        st.byWords = true;
        st.text.WordAt(pos, &st.wordFrom, &st.wordTo);
        SetEditSelection(st, st.wordFrom, st.wordTo);
      } else {
        st.byWords = false;
        SetEditSelection(st, (wParam & MK_SHIFT) ? st.anchor : pos, pos);
      }
      // A click ends a run of vertical moves; the next Up or Down takes its goal from the new
      // caret.
      st.goalX = -1;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (!st.selecting) return 0;
      st.lastMouse = p;
      DragTo(st, p);
      // Held outside, the text goes on scrolling under the pointer.
      if (Outside(st.formatRect, p))
        SetTimer(hwnd, DragScrollTimer, DragScrollMs, nullptr);
      else
        KillTimer(hwnd, DragScrollTimer);
      return 0;
    case WM_LBUTTONUP:
      if (st.selecting) StopSelecting(st);
      return 0;
    default:
      return 0;
  }
}

void EditTimer(EditState& st) {
  if (!st.selecting || !Outside(st.formatRect, st.lastMouse)) {
    KillTimer(st.hwnd, DragScrollTimer);
    return;
  }
  // The pointer rests, but the view does not: a point just below the text maps to the line after
  // the last visible one, SetEditSelection scrolls that line into view, and the next tick finds
  // the one after it.
  DragTo(st, st.lastMouse);
}

void EditCopy(EditState& st) {
  // A password is not given away.
  if (st.passwordChar || st.SelStart() == st.SelEnd()) return;
  const std::string_view text = st.text.Slice(st.SelStart(), st.SelEnd());
  if (!OpenClipboard(st.hwnd)) return;
  EmptyClipboard();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  if (char* p = block ? static_cast<char*>(GlobalLock(block)) : nullptr) {
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = 0;
    GlobalUnlock(block);
    // The block belongs to the clipboard once it is accepted, so it is unlocked first and not
    // touched again.
    SetClipboardData(CF_TEXT, block);
  }
  CloseClipboard();
}

void EditCut(EditState& st) {
  if (st.passwordChar || st.SelStart() == st.SelEnd()) return;
  if (st.Style() & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  EditCopy(st);
  EditClear(st);
}

void EditPaste(EditState& st) {
  if (!OpenClipboard(st.hwnd)) return;
  std::string text;
  const HGLOBAL block = GetClipboardData(CF_TEXT);
  if (const char* p = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
    // The block's size bounds the search, in case the data has no terminating zero.
    text.assign(p, strnlen(p, GlobalSize(block)));
    GlobalUnlock(block);
  }
  // Closed before the text is replaced, because replacing tells the parent, which may want the
  // clipboard itself.
  CloseClipboard();
  if (!text.empty()) ReplaceEditSelection(st, text, true, true);
}

void EditClear(EditState& st) {
  if (st.SelStart() != st.SelEnd()) ReplaceEditSelection(st, "", true, true);
}

}  // namespace brevan::win
