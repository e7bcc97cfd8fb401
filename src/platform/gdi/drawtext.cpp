// DrawText: lines, word breaks, alignment, "&" prefixes and measuring.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"

namespace brevan::gdi {

namespace {

// One output line after prefix removal. The index counts bytes in text, not in the source: "&Save
// && E&xit" becomes "Save & Exit" with underline 8, because a later mark replaces an earlier one.
struct Line {
  std::string text;
  int underline = -1;  // index of the character a "&" marked
};

// Removes the "&" prefixes of one line: "&x" marks x, "&&" is a plain "&".
Line StripPrefixes(std::string_view raw, bool prefixes) {
  Line line;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (prefixes && c == '&') {
      // A lone "&" at the end marks nothing and is dropped.
      if (i + 1 >= raw.size()) break;
      ++i;
      if (raw[i] != '&') line.underline = static_cast<int>(line.text.size());
      c = raw[i];
    }
    line.text += c;
  }
  return line;
}

// Splits and measures text for one font and one set of flags. It keeps a reference to the face,
// which must outlive it. Measuring and breaking both go through After, so they agree on where tabs
// lead.
class TextLayout {
 public:
  TextLayout(const FontFace& face, UINT format) : face_(face), format_(format), tabWidth_(face.AveCharWidth() * 8) {}

  // Width of text from the line's start, tabs going to the next stop.
  int Width(std::string_view text) const {
    int x = 0;
    for (unsigned char c : text) x = After(x, c);
    return x;
  }

  // Prefixes are stripped before wrapping, so that the "&" characters add no width. With
  // DT_SINGLELINE line ends vanish without leaving a space, and DT_WORDBREAK has no effect.
  std::vector<Line> Lines(std::string_view text, int maxWidth) const {
    std::vector<Line> lines;
    bool prefixes = !(format_ & DT_NOPREFIX);
    if (format_ & DT_SINGLELINE) {
      std::string flat;
      for (char c : text)
        if (c != '\r' && c != '\n') flat += c;
      lines.push_back(StripPrefixes(flat, prefixes));
      return lines;
    }
    size_t start = 0;
    // The <= lets empty text give one empty line, and "a\n" give two.
    while (start <= text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      Line line = StripPrefixes(raw, prefixes);
      if (format_ & DT_WORDBREAK) Wrap(line, maxWidth, lines);
      else lines.push_back(std::move(line));
      if (end == std::string_view::npos) break;
      start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
  }

 private:
  // Where the next character starts after c, which starts at x.
  int After(int x, unsigned char c) const {
    // A tab always moves on, even from a stop: with stops every 48 pixels, both 48 and 50 lead to
    // 96.
    if (c == '\t' && (format_ & DT_EXPANDTABS) && tabWidth_ > 0) return (x / tabWidth_ + 1) * tabWidth_;
    return x + face_.GlyphFor(c).advance;
  }

  // Where a line that is too wide breaks: the last space up to which it
  // fits, or the first space when even the first word is too wide; npos
  // when it fits or cannot break.
  size_t BreakPoint(const std::string& text, int maxWidth) const {
    int x = 0;
    size_t fitting = std::string::npos, first = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
      unsigned char c = text[i];
      // x is still the width before the space, so the space itself need not fit. A space at index
      // 0 is no break, which keeps the first piece from being empty.
      if (c == ' ' && i > 0) {
        if (first == std::string::npos) first = i;
        if (x <= maxWidth) fitting = i;
      }
      x = After(x, c);
      // With 10-pixel characters and a limit of 50, "abc def" overflows at "e" (60) and breaks at
      // index 3, where the width was 30.
      if (x > maxWidth && (fitting != std::string::npos || first != std::string::npos))
        return fitting != std::string::npos ? fitting : first;
    }
    return x <= maxWidth ? std::string::npos : first;
  }

  // Breaks at spaces so that each piece fits; a word wider than the
  // rectangle stays whole on its own line.
  void Wrap(Line line, int maxWidth, std::vector<Line>& out) const {
    for (;;) {
      size_t cut = BreakPoint(line.text, maxWidth);
      if (cut == std::string::npos) break;
      // Spaces from the cut onwards are dropped, so the next piece starts with a word. The rest
      // gets shorter on each pass, which ends the loop.
      size_t next = line.text.find_first_not_of(' ', cut);
      if (next == std::string::npos) next = line.text.size();
      // The mark goes to the piece that holds its character: in "Open file" with underline 5, cut
      // 4 and next 5, the tail gets underline 0. A mark on a dropped space is lost.
      Line head{line.text.substr(0, cut), line.underline < static_cast<int>(cut) ? line.underline : -1};
      Line tail{line.text.substr(next), line.underline >= static_cast<int>(next) ? line.underline - static_cast<int>(next) : -1};
      out.push_back(std::move(head));
      line = std::move(tail);
    }
    out.push_back(std::move(line));
  }

  const FontFace& face_;
  UINT format_;
  int tabWidth_;
};

}  // namespace

int DrawText(HDC handle, std::string_view text, RECT* given, UINT format) {
  DCObject* dc = FindDC(handle);
  if (!dc || !given) return 0;
  // Layout works on a clamped copy; the caller's rectangle is written only for DT_CALCRECT.
  RECT bounds = Clamped(*given);
  RECT* rect = &bounds;
  const FontFace& face = SelectedFace(*dc);
  TextLayout layout(face, format);
  std::vector<Line> lines = layout.Lines(text, rect->Width());
  int lineHeight = face.Height() + ((format & DT_EXTERNALLEADING) ? face.ExternalLeading() : 0);
  int total = lineHeight * static_cast<int>(lines.size());

  // Measuring comes before the surface check, so it also works on a DC without one. Wrapping has
  // already used the incoming width; left and top stay put.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, layout.Width(line.text));
    given->right = rect->left + widest + face.Overhang();
    given->bottom = rect->top + total;
    return total;
  }
  if (!dc->surface) return 0;

  int y = rect->top;
  // Vertical alignment applies to single lines only. A 13-pixel line centred in 20 pixels starts 3
  // below the top; a line taller than the rectangle starts above it.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->Height() - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
  }
  int drawnTop = y;
  UINT options = (format & DT_NOCLIP) ? 0u : UINT{ETO_CLIPPED};
  for (const Line& line : lines) {
    int width = layout.Width(line.text);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rect->Width() - width) / 2;
    else if (format & DT_RIGHT) x = rect->right - width;
    // Tab-separated pieces are drawn at their stops.
    size_t start = 0;
    while (start <= line.text.size()) {
      size_t tab = (format & DT_EXPANDTABS) ? line.text.find('\t', start) : std::string::npos;
      size_t end = tab == std::string::npos ? line.text.size() : tab;
      std::string_view piece = std::string_view(line.text).substr(start, end - start);
      // Measured from the start of the line, including the tab just passed, so stops move along
      // with a centred or right-aligned line.
      int pieceX = x + layout.Width(std::string_view(line.text).substr(0, start));
      ExtTextOut(handle, pieceX, y, options, rect, piece.data(), static_cast<int>(piece.size()));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (line.underline >= 0) {
      std::string_view before = std::string_view(line.text).substr(0, line.underline);
      int ux = x + layout.Width(before);
      int uw = face.GlyphFor(static_cast<unsigned char>(line.text[line.underline])).advance;
      RECT bar{ux, y + face.Ascent() + face.UnderlineOffset(), ux + uw, y + face.Ascent() + face.UnderlineOffset() + 1};
      // ETO_CLIPPED covers only the text call, so the bar has to be cut to the rectangle
      // separately.
      if (!(format & DT_NOCLIP)) bar = IntersectRects(bar, *rect);
      if (!bar.IsEmpty()) {
        HBRUSH ink = CreateSolidBrush(dc->state.textColor);
        FillRect(handle, &bar, ink);
        DeleteObject(ink);
      }
    }
    y += lineHeight;
  }
  // For a centred or bottom line the result reaches from the rectangle's top to the line's bottom:
  // 3 + 13 = 16 in the example above, not 13.
  return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? drawnTop - rect->top + lineHeight : total;
}

// A negative length means the text ends at its null character; length 0 is empty text, which still
// counts as one line.
int DrawText(HDC handle, const char* text, int length, RECT* rect, UINT format) {
  if (!text) return 0;
  return DrawText(handle, length < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(length)), rect,
                  format);
}

}  // namespace brevan::gdi
