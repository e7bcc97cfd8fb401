// The "EDIT" class's view: where the text lies, scrolling, the caret and
// painting.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/edit_state.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Classic tab stops: every 32 dialog units, a dialog unit being a quarter
// of the average character width.
constexpr int DefaultTabDialogUnits = 32;

// Multiplying first keeps the fraction until the end: 32 units at an average width of 7 give 224 /
// 4 = 56 pixels.
int DialogUnitsToPixels(const EditState& st, int units) { return units * st.aveCharWidth / 4; }

// Either horizontal scrolling style turns wrapping off. Layout and scrolling both ask here, since
// a wrapped text keeps xOffset at 0.
bool Wraps(const EditState& st) { return st.Multiline() && !(st.Style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }

int FormatWidth(const EditState& st) { return std::max<int>(st.formatRect.Width(), 1); }

// Where the line's first character is drawn: aligned inside the format
// rectangle when it fits, scrolled otherwise.
int LineOrigin(const EditState& st, int line) {
  const DWORD align = st.Style() & (ES_CENTER | ES_RIGHT);
  int shift = 0;
  if (align) {
    // One pixel is held back so that the caret still fits after the last character of a
    // right-aligned line. With a width of 100 and a line of 39, room is 60: the shift is 60 for
    // right and 30 for centre.
    const int room = FormatWidth(st) - 1 - st.text.LineWidth(line);
    if (room > 0) shift = (align & ES_RIGHT) ? room : room / 2;
  }
  return st.formatRect.left - st.xOffset + shift;
}

int LineTop(const EditState& st, int line) { return st.formatRect.top + (line - st.topLine) * st.lineHeight; }

bool ShowsSelection(const EditState& st) {
  return st.SelStart() != st.SelEnd() && (st.focused || (st.Style() & ES_NOHIDESEL));
}

// Draws [from, to) of a line whose first character is at x0; only the
// characters inside [clipLeft, clipRight) are given to the font.
void DrawRun(const EditState& st, HDC dc, int line, int from, int to, int x0, int y, int clipLeft, int clipRight) {
  const EditText& text = st.text;
  int x = text.XOf(line, from);
  // The pending piece starts at character pieceStart and pixel pieceX, while x runs along as its
  // right edge; flush relies on the three being in step.
  int pieceStart = from, pieceX = x;
  std::string masked;
  auto flush = [&](int end) {
    if (end > pieceStart && x0 + pieceX < clipRight && x0 + x > clipLeft) {
      std::string_view piece = text.Slice(pieceStart, end);
      if (st.passwordChar) {
        // One mask character stands for each real one. LayOutEdit gives every character the mask's
        // width, so positions computed from the real text still match what is drawn.
        masked.assign(piece.size(), st.passwordChar);
        piece = masked;
      }
      gdi::TextOut(dc, x0 + pieceX, y, piece);
    }
  };
  for (int i = from; i < to; ++i) {
    const unsigned char c = text.At(i);
    if (c == '\t' && st.Multiline()) {
      // Must come before x jumps to the tab stop, because flush takes x as the piece's right edge.
      flush(i);
      x = text.NextTabStop(x);
      pieceStart = i + 1;
      pieceX = x;
      continue;
    }
    // Long pieces are cut so that a huge line costs only what shows of it.
    if (i - pieceStart >= 256) {
      flush(i);
      pieceStart = i;
      pieceX = x;
      // What follows lies to the right of the clip, so the rest of the line need not be measured.
      if (x0 + x >= clipRight) return;
    }
    x += text.CharWidth(c);
  }
  flush(to);
}

}  // namespace

// Read from the window at each call, so the state holds no copy that could fall behind a style
// change.
DWORD EditState::Style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool EditState::Multiline() const { return Style() & ES_MULTILINE; }

RECT DefaultFormatRect(const EditState& st) {
  RECT r;
  GetClientRect(st.hwnd, &r);
  if (st.bordered) {
    const int b = ControlBorderWidth(Has3DLook(st.hwnd));
    r = RECT{r.left + b, r.top + b, r.right - b, r.bottom - b};
  }
  // A pixel of room on either side keeps the caret off the border.
  r.left += 1;
  r.right -= 1;
  if (st.bordered) r.top += 1;
  // A client area smaller than its borders gives an empty rectangle, not one with negative size.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

void LayOutEdit(EditState& st) {
  // A memory DC is enough to measure the font; nothing is drawn here.
  const HDC dc = gdi::CreateCompatibleDC(0);
  gdi::SelectObject(dc, ControlFont(st.hwnd));
  gdi::TEXTMETRIC tm;
  gdi::GetTextMetrics(dc, &tm);
  EditText::Widths widths{};
  gdi::GetCharWidth(dc, 0, 255, widths.data());
  gdi::DeleteDC(dc);
  st.lineHeight = std::max<int>(tm.tmHeight, 1);
  st.aveCharWidth = std::max<int>(tm.tmAveCharWidth, 1);
  if (st.passwordChar) widths.fill(widths[static_cast<unsigned char>(st.passwordChar)]);
  // The rectangle must be settled before Configure below, which takes the wrap width from it. A
  // custom rectangle is left as it was set.
  if (!st.customRect) st.formatRect = DefaultFormatRect(st);

  std::vector<int> stops;
  int tabWidth = DialogUnitsToPixels(st, DefaultTabDialogUnits);
  // One given value is a repeating distance. Several are single stops, after which the default
  // distance goes on.
  if (st.tabStops.size() == 1) tabWidth = DialogUnitsToPixels(st, st.tabStops[0]);
  if (st.tabStops.size() > 1)
    for (int units : st.tabStops) stops.push_back(DialogUnitsToPixels(st, units));
  // Wrapping one pixel early leaves room for the caret behind a full line.
  st.text.Configure(st.Multiline(), Wraps(st) ? FormatWidth(st) - 1 : 0, widths, tabWidth, std::move(stops));
  st.maxLineWidth = WidestLine(st);
  // The new layout may have fewer lines than the old top line's number.
  st.topLine = std::clamp(st.topLine, 0, st.text.LineCount() - 1);
  if (Wraps(st)) st.xOffset = 0;
  ScrollCaretIntoView(st);
  UpdateEditScrollBars(st);
  InvalidateRect(st.hwnd, nullptr, TRUE);
  // Needed even when nothing scrolled: a new font or rectangle moves the caret's pixel position
  // while the offsets stay the same.
  PlaceCaret(st);
}

int WidestLine(const EditState& st) {
  if (!(st.Style() & WS_HSCROLL)) return 0;
  int widest = 0;
  for (int line = 0; line < st.text.LineCount(); ++line) widest = std::max(widest, st.text.LineWidth(line));
  return widest;
}

// Counts whole lines, so 50 pixels at a height of 16 make 3. The minimum of 1 keeps paging from
// standing still in a very low control.
int VisibleLines(const EditState& st) { return std::max<int>(st.formatRect.Height() / st.lineHeight, 1); }

POINT EditPositionOf(const EditState& st, int pos) {
  const int line = st.text.LineFromChar(pos);
  return POINT{LineOrigin(st, line) + st.text.XOf(line, pos), LineTop(st, line)};
}

int EditPositionAt(const EditState& st, POINT client) {
  int line = 0;
  if (st.Multiline()) {
    const int dy = client.y - st.formatRect.top;
    // Division truncates toward zero, which would put a point just above the text on the top line.
    // Rounding down instead, with a line height of 16, dy = -1 gives row -1 and dy = -17 gives row
    // -2.
    const int rows = dy < 0 ? (dy - st.lineHeight + 1) / st.lineHeight : dy / st.lineHeight;
    // Limited to lines that exist, not to visible ones; dragging outside the control depends on
    // reaching lines beyond the view.
    line = std::clamp(st.topLine + rows, 0, st.text.LineCount() - 1);
  }
  return st.text.CharAtX(line, client.x - LineOrigin(st, line));
}

bool ScrollCaretIntoView(EditState& st) {
  int top = st.topLine;
  int x = st.xOffset;
  const int line = st.text.LineFromChar(st.caret);
  if (st.Multiline()) {
    const int visible = VisibleLines(st);
    if (line < top) top = line;
    // Scrolls just far enough to make the caret's line the last whole one shown.
    if (line >= top + visible) top = line - visible + 1;
  }
  if (!Wraps(st)) {
    // Classic edits jump a quarter of their width rather than creep.
    const int width = FormatWidth(st);
    const int jump = width / 4;
    // LineOrigin has xOffset taken off, so it is added back to get a position in the text that
    // scrolling does not change.
    const int caretX = LineOrigin(st, line) + st.xOffset - st.formatRect.left + st.text.XOf(line, st.caret);
    if (caretX < x) x = std::max(0, caretX - jump);
    // With a width of 200, a jump of 50 and no scrolling yet, a caret at 230 gives x = 81, which
    // shows it at 149 with about a quarter of the width free on its right.
    if (caretX >= x + width) x = caretX - width + 1 + jump;
  }
  if (top == st.topLine && x == st.xOffset) return false;
  ScrollEditTo(st, top, x);
  return true;
}

void PlaceCaret(EditState& st) {
  if (!st.focused) return;
  POINT p = EditPositionOf(st, st.caret);
  const int line = st.text.LineFromChar(st.caret);
  // Out of view, the caret is parked above and left of the client area instead of being hidden,
  // which leaves its show count alone. A line cut by the bottom edge still shows it.
  if (line < st.topLine || p.y >= st.formatRect.bottom) p = POINT{-st.lineHeight * 4, -st.lineHeight * 4};
  SetCaretPos(p.x, p.y);
}

void ScrollEditTo(EditState& st, int topLine, int xOffset) {
  topLine = std::clamp(topLine, 0, st.text.LineCount() - 1);
  xOffset = Wraps(st) ? 0 : std::max(0, xOffset);
  if (topLine == st.topLine && xOffset == st.xOffset) return;
  // Both offsets are stored before the calls below, which work from the state.
  st.topLine = topLine;
  st.xOffset = xOffset;
  InvalidateEditText(st);
  UpdateEditScrollBars(st);
  PlaceCaret(st);
}

// The bars stay while the text fits, as classic edits keep them.
void UpdateEditScrollBars(EditState& st) {
  const DWORD style = st.Style();
  if (style & WS_VSCROLL) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    // The range counts lines and the page is part of it: with 100 lines and a page of 10, the
    // thumb stops at 99 - 10 + 1 = 90, where the last page begins.
    si.nMax = st.text.LineCount() - 1;
    si.nPage = static_cast<UINT>(VisibleLines(st));
    si.nPos = st.topLine;
    SCROLLINFO now;
    now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(st.hwnd, SB_VERT, &now);
    // Setting unchanged values is skipped, which spares the bar a needless redraw while typing.
    if (now.nMin != si.nMin || now.nMax != si.nMax || now.nPage != si.nPage || now.nPos != si.nPos)
      SetScrollInfo(st.hwnd, SB_VERT, &si, TRUE);
  }
  if (style & WS_HSCROLL) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    // The range reaches at least to the right edge of the current view, so the present xOffset
    // remains a valid thumb position even when the text is narrower.
    si.nMax = std::max(st.maxLineWidth, st.xOffset + FormatWidth(st) - 1);
    si.nPage = static_cast<UINT>(FormatWidth(st));
    si.nPos = st.xOffset;
    SCROLLINFO now;
    now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(st.hwnd, SB_HORZ, &now);
    if (now.nMin != si.nMin || now.nMax != si.nMax || now.nPage != si.nPage || now.nPos != si.nPos)
      SetScrollInfo(st.hwnd, SB_HORZ, &si, TRUE);
  }
}

void InvalidateEditLines(EditState& st, int firstLine, int lastLine) {
  RECT client;
  GetClientRect(st.hwnd, &client);
  RECT r{client.left, st.formatRect.top, client.right, st.formatRect.bottom};
  if (st.Multiline()) {
    // Lines above the view are left out. A negative lastLine, as InvalidateEditText passes, means
    // down to the bottom, which also covers the space left by removed lines.
    r.top = std::max<int>(r.top, LineTop(st, std::max(firstLine, st.topLine)));
    if (lastLine >= 0) r.bottom = std::min<int>(r.bottom, LineTop(st, lastLine + 1));
  }
  // No background erase is asked for, as PaintEdit fills the whole update area itself.
  if (!r.IsEmpty()) InvalidateRect(st.hwnd, &r, FALSE);
}

void InvalidateEditText(EditState& st) { InvalidateEditLines(st, 0, -1); }

void PaintEdit(EditState& st) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(st.hwnd, &ps);
  const HBRUSH brush = ControlColors(st.hwnd, dc, CTLCOLOR_EDIT);
  gdi::FillRect(dc, &ps.rcPaint, brush);
  RECT client;
  GetClientRect(st.hwnd, &client);
  if (st.bordered) DrawControlBorder(dc, client, Has3DLook(st.hwnd));
  gdi::SelectObject(dc, ControlFont(st.hwnd));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  const bool enabled = IsWindowEnabled(st.hwnd);
  // Read before the loop, which changes the DC's text colour for selected text.
  const COLORREF textColor = enabled ? gdi::GetTextColor(dc) : gdi::GetSysColor(gdi::COLOR_GRAYTEXT);
  const RECT& fr = st.formatRect;
  RECT clip{std::max(fr.left, ps.rcPaint.left), std::max(fr.top, ps.rcPaint.top), std::min(fr.right, ps.rcPaint.right),
            std::min(fr.bottom, ps.rcPaint.bottom)};
  if (!clip.IsEmpty()) {
    gdi::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    const int first = st.topLine + (clip.top - fr.top) / st.lineHeight;
    // The clip's bottom is exclusive, hence the - 1: with a line height of 16, a clip from 16 to
    // 48 below the top covers rows 1 and 2, not 3.
    const int last = std::min(st.text.LineCount() - 1, st.topLine + (clip.bottom - 1 - fr.top) / st.lineHeight);
    const bool selection = ShowsSelection(st) && enabled;
    for (int line = first; line <= last; ++line) {
      const int from = st.text.LineStart(line), to = st.text.LineEnd(line);
      const int x0 = LineOrigin(st, line), y = LineTop(st, line);
      const int a = selection ? std::clamp(st.SelStart(), from, to) : to;
      const int b = selection ? std::clamp(st.SelEnd(), from, to) : to;
      gdi::SetTextColor(dc, textColor);
      DrawRun(st, dc, line, from, a, x0, y, clip.left, clip.right);
      DrawRun(st, dc, line, b, to, x0, y, clip.left, clip.right);
      if (a < b) {
        const RECT band{x0 + st.text.XOf(line, a), y, x0 + st.text.XOf(line, b), y + st.lineHeight};
        // The band has to be filled before its text is drawn, or it would cover it.
        gdi::FillRect(dc, &band, gdi::GetSysColorBrush(gdi::COLOR_HIGHLIGHT));
        gdi::SetTextColor(dc, gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT));
        DrawRun(st, dc, line, a, b, x0, y, clip.left, clip.right);
      }
    }
  }
  EndPaint(st.hwnd, &ps);
}

}  // namespace brevan::win
