// The "EDIT" control class: its messages and how its text changes.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/display/keys.h"
#include "platform/syscontrols/classes.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/edit_state.h"
#include "platform/user/textbuffer.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// The classic limit of an edit's text until EM_LIMITTEXT says otherwise.
constexpr int DefaultLimit = 30000;

// Maps Windows-1252 letters without consulting the locale. Most accented letters lie 32 apart, so
// 0xE9 becomes 0xC9; 0xF7 is the division sign and is left out. The letters at 0x9A, 0x9C and 0x9E
// lie 16 apart, and 0xFF pairs with 0x9F.
unsigned char Upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
  if (c == 0xFF) return 0x9F;
  return c;
}

// The reverse of Upper1252, leaving out the multiplication sign at 0xD7. 0xDF has no capital in
// this code page, and both functions return it unchanged.
unsigned char Lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

// What the control's styles make of text put into it. Only what is
// inserted into one line stops at a line break: the program's whole text is
// kept as given, so that reading it back loses nothing.
std::string Accepted(const EditState& st, std::string_view text, bool inserted) {
  std::string out(text);
  // "ab\r\ncd" inserted into a single-line edit becomes "ab". Without a break the search gives
  // npos and the minimum keeps the full size.
  if (inserted && !st.Multiline()) out.resize(std::min(out.size(), out.find_first_of("\r\n")));
  const DWORD style = st.Style();
  if (style & ES_UPPERCASE)
    for (char& c : out) c = static_cast<char>(Upper1252(static_cast<unsigned char>(c)));
  else if (style & ES_LOWERCASE)
    for (char& c : out) c = static_cast<char>(Lower1252(static_cast<unsigned char>(c)));
  return out;
}

// Tells the parent; false when the control did not live through it.
bool Notify(EditState& st, WORD code) {
  // The handle is copied first because the parent may destroy the window during the notification,
  // which frees st. After false no caller may touch st again. Comparing the pointer as well
  // catches a window that no longer has this same state.
  const HWND hwnd = st.hwnd;
  NotifyParent(hwnd, code);
  return IsWindow(hwnd) && EditStateOf(hwnd) == &st;
}

// Without automatic scrolling what the user puts in must stay inside what
// shows; the change is tried and taken back.
bool FitsTheWindow(EditState& st, int from, int to, const std::string& insert) {
  const DWORD style = st.Style();
  if (st.Multiline() ? (style & ES_AUTOVSCROLL) : (style & ES_AUTOHSCROLL)) return true;
  // Slice gives a view into the text, so the old characters need a copy of their own before
  // Replace changes the buffer.
  const std::string removed(st.text.Slice(from, to));
  st.text.Replace(from, to, insert);
  const bool fits =
      st.Multiline() ? st.text.LineCount() <= VisibleLines(st) : st.text.LineWidth(0) < st.formatRect.Width();
  // The trial text now occupies insert.size() characters: five characters tried over [4, 7) are
  // taken back from [4, 9).
  st.text.Replace(from, from + static_cast<int>(insert.size()), removed);
  return fits;
}

// The common end of every change of the text: the lines it touched are
// repainted (down to the bottom when lines moved, lastLine -1), the caret
// follows, and the parent hears EN_UPDATE before the new text shows and
// EN_CHANGE after.
bool FinishChange(EditState& st, int firstLine, int lastLine) {
  // Scrolling comes first so that the scroll bars and the caret are set for the final position.
  // Each Notify may end the control, hence the early return between the two notifications.
  const bool scrolled = ScrollCaretIntoView(st);
  UpdateEditScrollBars(st);
  if (!Notify(st, EN_UPDATE)) return false;
  if (!scrolled) InvalidateEditLines(st, firstLine, lastLine);
  PlaceCaret(st);
  return Notify(st, EN_CHANGE);
}

// Replaces [from, to) and puts the selection at [anchor, caret) after it.
bool Change(EditState& st, int from, int to, std::string_view insert, int anchor, int caret) {
  const int linesBefore = st.text.LineCount();
  const EditText::Relaid relaid = st.text.Replace(from, to, insert);
  st.anchor = anchor;
  st.caret = caret;
  st.goalX = -1;
  st.modified = true;
  // This only widens maxLineWidth. Deleting the widest line does not shrink it; SetText measures
  // all lines anew.
  if (st.Style() & WS_HSCROLL)
    for (int line = relaid.first; line <= relaid.last; ++line)
      st.maxLineWidth = std::max(st.maxLineWidth, st.text.LineWidth(line));
  // Lines that moved up or down need painting down to the bottom.
  return FinishChange(st, relaid.first, st.text.LineCount() != linesBefore ? -1 : relaid.last);
}

// Replaces the whole text from the program: selection, scroll position, undo and the modified flag
// start afresh, and a null pointer counts as empty text. st.limit is not applied, so the text may
// end up longer than the limit.
LRESULT SetText(EditState& st, const char* text) {
  st.text.Assign(Accepted(st, text ? std::string_view(text) : std::string_view(), false));
  st.anchor = st.caret = 0;
  st.xOffset = 0;
  st.topLine = 0;
  st.goalX = -1;
  st.undo = EditUndo{};
  st.maxLineWidth = WidestLine(st);
  st.modified = false;
  InvalidateEditText(st);
  // The parent may destroy the control in here, so st is not used afterwards.
  FinishChange(st, 0, -1);
  return TRUE;
}

LRESULT GetLine(const EditState& st, WPARAM line, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || line >= static_cast<WPARAM>(st.text.LineCount())) return 0;
  // The buffer's size is in its first word; the line is not terminated.
  WORD size = 0;
  // The size must be read before the text overwrites it, and memcpy does so without requiring an
  // aligned buffer. A size of 10 with a line of 25 characters copies and returns 10.
  std::memcpy(&size, out, sizeof size);
  const int l = static_cast<int>(line);
  const std::string_view text = st.text.Slice(st.text.LineStart(l), st.text.LineEnd(l));
  const size_t n = std::min<size_t>(size, text.size());
  std::memcpy(out, text.data(), n);
  return static_cast<LRESULT>(n);
}

LRESULT Scroll(EditState& st, WORD code, bool vertical) {
  // The parent hears of the scroll before it happens; if that ends the control, there is nothing
  // left to scroll.
  if (!Notify(st, vertical ? EN_VSCROLL : EN_HSCROLL)) return 0;
  const int line = vertical ? 1 : st.aveCharWidth;
  // A horizontal page keeps one average character of overlap, and is at least one pixel in a very
  // narrow control.
  const int page = vertical ? VisibleLines(st) : std::max<int>(st.formatRect.Width() - st.aveCharWidth, 1);
  const int now = vertical ? st.topLine : st.xOffset;
  int target = now;
  SCROLLINFO si;
  si.fMask = SIF_TRACKPOS | SIF_RANGE;
  switch (code) {
    case SB_LINEUP:
      target -= line;
      break;
    case SB_LINEDOWN:
      target += line;
      break;
    case SB_PAGEUP:
      target -= page;
      break;
    case SB_PAGEDOWN:
      target += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The thumb position comes from the scroll bar itself, not from the message, whose high word
      // holds only 16 bits. If the query fails, target stays where it was.
      if (GetScrollInfo(st.hwnd, vertical ? SB_VERT : SB_HORZ, &si)) target = si.nTrackPos;
      break;
    case SB_TOP:
      target = 0;
      break;
    case SB_BOTTOM:
      target = vertical ? st.text.LineCount() - VisibleLines(st) : st.maxLineWidth;
      break;
    default:
      return 0;
  }
  if (vertical)
    ScrollEditTo(st, target, st.xOffset);
  else
    ScrollEditTo(st, st.topLine, target);
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(vertical ? st.topLine - now : 0), TRUE));
}

LRESULT GetSel(const EditState& st, WPARAM startOut, LPARAM endOut) {
  if (auto* p = reinterpret_cast<DWORD*>(startOut)) *p = static_cast<DWORD>(st.SelStart());
  if (auto* p = reinterpret_cast<DWORD*>(endOut)) *p = static_cast<DWORD>(st.SelEnd());
  // Positions above 65535 do not fit the two words of the answer. The caller then has to use the
  // DWORDs written above, either of which may be left out with a null pointer.
  if (st.SelEnd() > 0xFFFF) return -1;
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(st.SelStart()), static_cast<WORD>(st.SelEnd())));
}

// start -1 takes the selection away; end -1 is the end of the text.
LRESULT SetSel(EditState& st, WPARAM start, LPARAM end) {
  const int length = st.text.Length();
  if (static_cast<LPARAM>(start) == -1) {
    SetEditSelection(st, st.caret, st.caret);
    return TRUE;
  }
  // start becomes the anchor and end the caret, and they are not sorted: (7, 3) selects the same
  // text as (3, 7) but leaves the caret at 3. In a text of 10 characters, (0, -1) selects 0 to 10.
  const int a = static_cast<int>(std::clamp<LPARAM>(static_cast<LPARAM>(start), 0, length));
  const int b = end < 0 ? length : static_cast<int>(std::min<LPARAM>(end, length));
  SetEditSelection(st, a, b);
  return TRUE;
}

LRESULT GetDlgCode(const EditState& st, LPARAM lParam) {
  // Asking for characters and arrows keeps the dialog manager from using them as mnemonics and
  // group moves. Tab is not asked for, so it still moves the focus, and DLGC_HASSETSEL makes
  // FocusControl select the text.
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // Enter reaches a multi-line edit that wants it instead of the default button.
  if (msg && st.Multiline() && (st.Style() & ES_WANTRETURN) && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    code |= DLGC_WANTMESSAGE;
  return code;
}

LRESULT Create(HWND hwnd, const CREATESTRUCT* cs) {
  auto* st = new EditState;
  st->hwnd = hwnd;
  st->limit = DefaultLimit;
  // Stored before the calls below, since messages that reach EditProc during creation look the
  // state up here. The window owns it from now on, and WM_NCDESTROY deletes it.
  SetWindowLongPtr(hwnd, ControlStateOffset, reinterpret_cast<LPARAM>(st));
  // The control draws its own border, sunken in the 3D look.
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // WS_BORDER is taken off so that the system draws no second border; bordered remembers it.
  // SWP_FRAMECHANGED makes the window recompute its frame without the style.
  if (style & WS_BORDER) {
    st->bordered = true;
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~WS_BORDER));
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  if ((style & ES_PASSWORD) && !(style & ES_MULTILINE)) st->passwordChar = '*';
  LayOutEdit(*st);
  // Goes straight to the buffer instead of through SetText, so FinishChange does not notify the
  // parent of a change during creation.
  st->text.Assign(Accepted(*st, cs && cs->lpszName ? cs->lpszName : "", false));
  st->maxLineWidth = WidestLine(*st);
  UpdateEditScrollBars(*st);
  return 0;
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditState* st = EditStateOf(hwnd);
  if (msg == WM_CREATE && st == nullptr) {
    Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    return 0;
  }
  // Messages that arrive before WM_CREATE or after WM_NCDESTROY find no state and get the default
  // handling.
  if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      // The slot is cleared before the delete, so anything arriving later finds null rather than
      // freed memory, and a Notify still under way returns false.
      SetWindowLongPtr(hwnd, ControlStateOffset, 0);
      delete st;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      PaintEdit(*st);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting fills the background
    case WM_SIZE:
      // A rectangle set by EM_SETRECT stays as the program gave it when the window changes size.
      if (!st->customRect) LayOutEdit(*st);
      return 0;
    case WM_SETFONT:
      SetControlFont(hwnd, static_cast<HFONT>(wParam));
      LayOutEdit(*st);
      if (st->focused) {
        // The caret is as tall as a line, so a new font needs a new caret.
        CreateCaret(hwnd, 0, 1, st->lineHeight);
        PlaceCaret(*st);
        ShowCaret(hwnd);
      }
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(static_cast<HFONT>(GetWindowLong(hwnd, ControlFontOffset)));
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      st->focused = true;
      CreateCaret(hwnd, 0, 1, st->lineHeight);
      PlaceCaret(*st);
      ShowCaret(hwnd);
      if (st->SelStart() != st->SelEnd()) InvalidateEditText(*st);
      Notify(*st, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus in the middle of a drag ends it as if the button had been released.
      if (st->selecting) EditMouse(*st, WM_LBUTTONUP, 0, 0);
      st->focused = false;
      DestroyCaret();
      // The highlight disappears with the focus unless ES_NOHIDESEL keeps it, so only then is
      // there something to repaint.
      if (st->SelStart() != st->SelEnd() && !(st->Style() & ES_NOHIDESEL)) InvalidateEditText(*st);
      Notify(*st, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return GetDlgCode(*st, lParam);
    case WM_SETTEXT:
      return SetText(*st, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
      return static_cast<LRESULT>(CopyToBuffer(st->text.Text(), reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
      return st->text.Length();
    case WM_KEYDOWN:
      return EditKeyDown(*st, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Alt+Backspace is the classic undo key.
      if (wParam == VK_BACK && (lParam & (1 << 29))) {
        // The read-only test applies to the key only: EM_UNDO calls UndoEdit without it.
        if (st->Style() & ES_READONLY)
          MessageBeep(0);
        else
          UndoEdit(*st);
        return 0;
      }
      break;
    case WM_SYSCHAR:
      // Swallows the character that follows the Alt+Backspace key press, instead of passing it to
      // DefWindowProc.
      if (wParam == VK_BACK) return 0;
      break;
    case WM_CHAR:
      return EditChar(*st, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return EditMouse(*st, msg, wParam, lParam);
    case WM_CANCELMODE:
      if (st->selecting) EditMouse(*st, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_TIMER:
      EditTimer(*st);
      return 0;
    case WM_VSCROLL:
      return Scroll(*st, LOWORD(wParam), true);
    case WM_HSCROLL:
      return Scroll(*st, LOWORD(wParam), false);
    case WM_MOUSEWHEEL:
      if (!st->Multiline()) return 0;
      // The cast to short keeps the sign of the wheel's turn. One notch forward (120) moves up
      // three lines and -240 moves down six; a turn of less than 120 divides to 0 and does
      // nothing.
      ScrollEditTo(*st, st->topLine - static_cast<short>(HIWORD(wParam)) / 120 * 3, st->xOffset);
      return 0;
    case WM_CUT:
      EditCut(*st);
      return 0;
    case WM_COPY:
      EditCopy(*st);
      return 0;
    case WM_PASTE:
      EditPaste(*st);
      return 0;
    case WM_CLEAR:
      EditClear(*st);
      return 0;

    case EM_GETSEL:
      return GetSel(*st, wParam, lParam);
    case EM_SETSEL:
      return SetSel(*st, wParam, lParam);
    case EM_REPLACESEL:
      // A program's replacement is not a user's: read-only and the fit test do not apply, but the
      // text limit does. wParam says whether it can be undone.
      ReplaceEditSelection(*st, lParam ? reinterpret_cast<const char*>(lParam) : "", false, wParam != 0);
      return 0;
    case EM_LIMITTEXT:
      st->limit = wParam == 0 ? INT_MAX : static_cast<int>(std::min<WPARAM>(wParam, INT_MAX));
      return 0;
    case EM_GETMODIFY:
      return st->modified;
    case EM_SETMODIFY:
      st->modified = wParam != 0;
      return 0;
    case EM_CANUNDO:
      return st->undo.valid;
    case EM_UNDO:
      return UndoEdit(*st);
    case EM_EMPTYUNDOBUFFER:
      st->undo = EditUndo{};
      return 0;
    case EM_GETLINECOUNT:
      return st->text.LineCount();
    case EM_LINEINDEX: {
      const LPARAM line =
          static_cast<LPARAM>(wParam) == -1 ? st->text.LineFromChar(st->caret) : static_cast<LPARAM>(wParam);
      return line >= 0 && line < st->text.LineCount() ? st->text.LineStart(static_cast<int>(line)) : -1;
    }
    case EM_LINEFROMCHAR:
      return st->text.LineFromChar(
          static_cast<LPARAM>(wParam) == -1 ? st->SelStart() : static_cast<int>(std::min<WPARAM>(wParam, INT_MAX)));
    case EM_LINELENGTH: {
      if (static_cast<LPARAM>(wParam) == -1) {
        // The characters of the selection's lines that are not selected.
        const int first = st->text.LineFromChar(st->SelStart()), last = st->text.LineFromChar(st->SelEnd());
        // With "hello world" and characters 2 to 5 selected, this is 2 before plus 6 after, so 8.
        // Over several lines it counts the head of the first line and the tail of the last.
        return (st->SelStart() - st->text.LineStart(first)) + (st->text.LineEnd(last) - st->SelEnd());
      }
      const int line = st->text.LineFromChar(static_cast<int>(std::min<WPARAM>(wParam, INT_MAX)));
      return st->text.LineEnd(line) - st->text.LineStart(line);
    }
    case EM_GETLINE:
      return GetLine(*st, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
      return st->topLine;
    case EM_GETTHUMB:
      return st->topLine;
    case EM_SCROLL:
      return Scroll(*st, static_cast<WORD>(wParam), true);
    case EM_LINESCROLL: {
      // Far-out counts only go as far as the text does.
      const auto by = [](long long now, long long step) {
        // The sum is made in long long so that a huge step cannot overflow, then limited to 0 and
        // INT_MAX. Horizontal steps are counted in characters and turned into pixels by
        // aveCharWidth.
        return static_cast<int>(std::clamp(now + step, 0LL, static_cast<long long>(INT_MAX)));
      };
      ScrollEditTo(*st, by(st->topLine, static_cast<int>(lParam)),
                   by(st->xOffset, static_cast<long long>(static_cast<int>(wParam)) * st->aveCharWidth));
      return TRUE;
    }
    case EM_SCROLLCARET:
      ScrollCaretIntoView(*st);
      return TRUE;
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = st->formatRect;
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // A null rectangle hands the layout back to the control, and WM_SIZE then lays it out again.
      if (const auto* r = reinterpret_cast<const RECT*>(lParam)) {
        st->customRect = true;
        st->formatRect = *r;
      } else {
        st->customRect = false;
      }
      LayOutEdit(*st);
      return 0;
    case EM_SETTABSTOPS: {
      const int* stops = reinterpret_cast<const int*>(lParam);
      // At most 256 stops are taken whatever count is given, and a null pointer clears them.
      st->tabStops.assign(stops ? stops : nullptr, stops ? stops + std::min<WPARAM>(wParam, 256) : nullptr);
      LayOutEdit(*st);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      if (st->Multiline()) return 0;
      st->passwordChar = static_cast<char>(wParam);
      LayOutEdit(*st);
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<unsigned char>(st->passwordChar);
    case EM_SETREADONLY: {
      const DWORD style = st->Style();
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      return TRUE;
    }
    case EM_FMTLINES:
      return wParam != 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

EditState* EditStateOf(HWND hwnd) { return reinterpret_cast<EditState*>(GetWindowLongPtr(hwnd, ControlStateOffset)); }

void SetEditSelection(EditState& st, int anchor, int caret) {
  const int length = st.text.Length();
  anchor = std::clamp(anchor, 0, length);
  caret = std::clamp(caret, 0, length);
  // Never between the two halves of a line break.
  auto whole = [&](int pos) {
    // In a multi-line "a\r\nb", position 2 lies between the halves and becomes 1. A single-line
    // edit may hold break characters as ordinary text, so its positions stay.
    return pos > 0 && pos < length && st.text.At(pos) == '\n' && st.text.At(pos - 1) == '\r' && st.Multiline() ? pos - 1
                                                                                                               : pos;
  };
  anchor = whole(anchor);
  caret = whole(caret);
  // The old range has to be read before the assignments below, or there would be nothing to
  // compare the new highlight with.
  const int oldFrom = st.SelStart(), oldTo = st.SelEnd();
  st.anchor = anchor;
  st.caret = caret;
  if (!ScrollCaretIntoView(st) && (oldFrom != oldTo || anchor != caret)) {
    // Only the lines whose highlight changed.
    const int from = std::min(oldFrom, st.SelStart()), to = std::max(oldTo, st.SelEnd());
    if (oldFrom != st.SelStart() || oldTo != st.SelEnd())
      InvalidateEditLines(st, st.text.LineFromChar(from), st.text.LineFromChar(to));
  }
  PlaceCaret(st);
}

bool ReplaceEditSelection(EditState& st, std::string_view text, bool byUser, bool canUndo) {
  // The result tells only whether the control is still alive, so a refused change also returns
  // true.
  if (byUser && (st.Style() & ES_READONLY)) {
    MessageBeep(0);
    return true;
  }
  std::string insert = Accepted(st, text, true);
  const int from = st.SelStart(), to = st.SelEnd();
  // The selection's characters make room for new ones: limit 10, length 8 and 3 selected leaves 10
  // - (8 - 3) = 5. The maximum with 0 covers a text that already exceeds the limit.
  const int room = std::max(0, st.limit - (st.text.Length() - (to - from)));
  const bool cut = static_cast<int>(insert.size()) > room;
  if (cut) {
    insert.resize(static_cast<size_t>(room));
    if (!Notify(st, EN_MAXTEXT)) return false;
    // With a selection the work goes on even when nothing can be inserted, and the selection is
    // deleted.
    if (insert.empty() && from == to) return true;
  }
  if (byUser && !FitsTheWindow(st, from, to, insert)) return Notify(st, EN_MAXTEXT);
  const std::string removed(st.text.Slice(from, to));
  const int end = from + static_cast<int>(insert.size());
  // A character typed at 4 records position 4 and length 1; the next one arrives at 5 = 4 + 1 and
  // only raises the length to 2, so one undo removes both. Typing anywhere else starts a new
  // record.
  if (!canUndo) {
    st.undo = EditUndo{};
  } else if (byUser && removed.empty() && insert.size() == 1 && st.undo.valid && st.undo.typing &&
             from == st.undo.pos + st.undo.insertedLength) {
    // Characters typed one after another are undone together.
    st.undo.insertedLength += 1;
  } else {
    // The typing flag is set only for one character put in by the user with nothing selected. Any
    // other change clears it, so later typing does not join that change.
    st.undo =
        EditUndo{true, byUser && removed.empty() && insert.size() == 1, from, static_cast<int>(insert.size()), removed};
  }
  return Change(st, from, to, insert, end, end);
}

bool UndoEdit(EditState& st) {
  if (!st.undo.valid) return false;
  const int from = st.undo.pos, to = from + st.undo.insertedLength;
  // Copied because the next assignment overwrites st.undo, which holds this string.
  const std::string restored = st.undo.removed;
  // Undoing again puts back what this undo takes away.
  st.undo = EditUndo{true, false, from, static_cast<int>(restored.size()), std::string(st.text.Slice(from, to))};
  // If "abc" at 2 was replaced by "X", this puts "abc" back over [2, 3) and leaves it selected,
  // while the new record holds "X" for the way back. Going through Change directly skips the
  // limit, the fit test and the case styles.
  Change(st, from, to, restored, from, from + static_cast<int>(restored.size()));
  return true;
}

void RegisterEditClass() { RegisterControlClass(EditClassName, EditProc, IDC_IBEAM); }

}  // namespace brevan::win
