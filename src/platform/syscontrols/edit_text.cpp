// The text of an edit control and the index of its lines.
#include "platform/syscontrols/edit_text.h"

#include <algorithm>
#include <cstring>

namespace brevan {

namespace {

// Keeps a byte string and, beside it, starts_, the ascending first positions of its lines, on
// which the line, pixel and hit-test functions rely. NextLineStart holds the breaking rules:
// LayOutAll runs it over the whole text after Configure, while Replace runs it from the first
// affected line until the old index fits again. Pixel results depend on the widths and tab stops
// given to Configure. Blanks are spaces and tabs, breaks are CR and LF, and everything else,
// punctuation included, counts as part of a word.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsBreak(unsigned char c) { return c == '\r' || c == '\n'; }
bool IsWordChar(unsigned char c) { return !IsBlank(c) && !IsBreak(c); }

}  // namespace

// Even an empty text has one line, starting at 0.
EditText::EditText() : starts_{0} {}

void EditText::Configure(bool multiline, int wrapWidth, const Widths& widths, int tabWidth, std::vector<int> tabStops) {
  multiline_ = multiline;
  wrapWidth_ = multiline ? std::max(wrapWidth, 0) : 0;
  widths_ = widths;
  // NextTabStop divides by this, so it must not be 0.
  tabWidth_ = std::max(tabWidth, 1);
  tabStops_ = std::move(tabStops);
  std::sort(tabStops_.begin(), tabStops_.end());
  LayOutAll();
}

std::string_view EditText::Slice(int from, int to) const {
  from = std::clamp(from, 0, Length());
  to = std::clamp(to, from, Length());
  return std::string_view(text_).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

int EditText::NextTabStop(int x) const {
  for (int stop : tabStops_)
    if (stop > x) return stop;
  const int base = tabStops_.empty() ? 0 : tabStops_.back();
  // The result lies beyond x, even when x is on a stop. With stops 40 and 100 and a tabWidth of
  // 32, x = 100 gives 132 and x = 140 gives 164.
  return base + ((x - base) / tabWidth_ + 1) * tabWidth_;
}

int EditText::NextLineStart(int pos) const {
  if (!multiline_) return -1;
  const int length = Length();
  if (wrapWidth_ <= 0) {
    const void* feed = std::memchr(text_.data() + pos, '\n', static_cast<size_t>(length - pos));
    return feed ? static_cast<int>(static_cast<const char*>(feed) - text_.data()) + 1 : -1;
  }
  int x = 0;
  int afterBlank = -1;  // where the line may break: after the last blank seen
  for (int i = pos; i < length; ++i) {
    const unsigned char c = At(i);
    if (c == '\n') return i + 1;
    if (c == '\r' && i + 1 < length && At(i + 1) == '\n') return i + 2;
    if (IsBlank(c)) {
      // Blanks hang past the edge rather than start a line.
      x = c == '\t' ? NextTabStop(x) : x + widths_[c];
      afterBlank = i + 1;
      continue;
    }
    x += widths_[c];
    // With 10-pixel characters and a wrap width of 50, "one two" overflows at the "w" and breaks
    // after the blank, at 4. A word without a blank before it breaks at i. The test i > pos leaves
    // at least one character on a line, so LayOutAll's loop moves forward even when the width is
    // tiny.
    if (x > wrapWidth_ && i > pos) return afterBlank > pos ? afterBlank : i;
  }
  return -1;
}

void EditText::LayOutAll() {
  starts_.assign(1, 0);
  for (int next = NextLineStart(0); next >= 0; next = NextLineStart(next)) starts_.push_back(next);
}

int EditText::LineFromChar(int pos) const {
  pos = std::clamp(pos, 0, Length());
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return static_cast<int>(it - starts_.begin()) - 1;
}

bool EditText::EndsWithBreak(int line) const {
  if (line + 1 >= LineCount()) return false;
  return At(LineStart(line + 1) - 1) == '\n';
}

int EditText::LineEnd(int line) const {
  if (line + 1 >= LineCount()) return Length();
  int end = LineStart(line + 1);
  if (At(end - 1) != '\n') return end;
  --end;
  // The bound keeps a line holding a lone "\n" from looking at the character before its own start.
  if (end > LineStart(line) && At(end - 1) == '\r') --end;
  return end;
}

int EditText::XOf(int line, int pos) const {
  const int start = LineStart(line);
  // Positions inside the line break measure like the line's end.
  pos = std::clamp(pos, start, std::max(start, LineEnd(line)));
  int x = 0;
  for (int i = start; i < pos; ++i) {
    const unsigned char c = At(i);
    x = (c == '\t' && multiline_) ? NextTabStop(x) : x + widths_[c];
  }
  return x;
}

int EditText::CharAtX(int line, int x) const {
  const int start = LineStart(line);
  int end = LineEnd(line);
  // A wrapped line's last position is the next line's first.
  if (line + 1 < LineCount() && end == LineStart(line + 1) && end > start) --end;
  int left = 0;
  for (int i = start; i < end; ++i) {
    const unsigned char c = At(i);
    const int right = (c == '\t' && multiline_) ? NextTabStop(left) : left + widths_[c];
    // The split is at the character's middle, rounded up: for one spanning 10 to 17, x up to 13
    // answers its left side and 14 goes on to the next.
    if (x < (left + right + 1) / 2) return i;
    left = right;
  }
  return end;
}

int EditText::FirstLineToLayOut(int from) const {
  int line = LineFromChar(from);
  if (wrapWidth_ <= 0) return line;
  // A line's start moves when the first word after it changes: go back
  // while the changed text begins inside the first word of a wrapped line.
  while (line > 0 && !EndsWithBreak(line - 1)) {
    // A blank between the line's start and the change means the first word is untouched, so this
    // line cannot move up. Without one, shortening the word might let it fit on the line above.
    bool blankBefore = false;
    for (int i = LineStart(line); i < from && !blankBefore; ++i) blankBefore = IsBlank(At(i));
    if (blankBefore) break;
    --line;
  }
  return line;
}

EditText::Relaid EditText::Replace(int from, int to, std::string_view text) {
  from = std::clamp(from, 0, Length());
  to = std::clamp(to, 0, Length());
  if (to < from) std::swap(from, to);
  // Both line numbers refer to the old text, so they are taken before it changes.
  const int first = FirstLineToLayOut(from);
  const int lastOld = LineFromChar(to);
  text_.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
  if (!multiline_) return Relaid{};

  const int delta = static_cast<int>(text.size()) - (to - from);
  const int changedEnd = from + static_cast<int>(text.size());
  // Old starts past the change move with their text. Those inside the replaced range are now
  // stale, but the erase below removes them.
  for (size_t i = static_cast<size_t>(lastOld) + 1; i < starts_.size(); ++i) starts_[i] += delta;

  // Lay out from the first touched line until a new line start meets an
  // old one past the change: from there on nothing moved.
  std::vector<int> fresh;
  size_t tail = static_cast<size_t>(lastOld) + 1;
  size_t resume = starts_.size();
  for (int next = NextLineStart(starts_[static_cast<size_t>(first)]); next >= 0; next = NextLineStart(next)) {
    if (next > changedEnd) {
      while (tail < starts_.size() && starts_[tail] < next) ++tail;
      if (tail < starts_.size() && starts_[tail] == next) {
        // Old entries from here on are kept. Inserting "X" at 1 in "ab\ncd\nef" shifts the starts
        // 0, 3, 6 to 0, 4, 7; the first new start, 4, matches at once and nothing else is laid
        // out.
        resume = tail;
        break;
      }
    }
    fresh.push_back(next);
  }
  starts_.erase(starts_.begin() + first + 1, starts_.begin() + static_cast<std::ptrdiff_t>(resume));
  starts_.insert(starts_.begin() + first + 1, fresh.begin(), fresh.end());
  return Relaid{first, first + static_cast<int>(fresh.size())};
}

int EditText::Next(int pos) const {
  if (pos >= Length()) return Length();
  if (At(pos) == '\r' && pos + 1 < Length() && At(pos + 1) == '\n' && multiline_) return pos + 2;
  return pos + 1;
}

int EditText::Prev(int pos) const {
  if (pos <= 0) return 0;
  if (multiline_ && At(pos - 1) == '\n' && pos >= 2 && At(pos - 2) == '\r') return pos - 2;
  return pos - 1;
}

int EditText::WordRight(int pos) const {
  const int length = Length();
  if (pos >= length) return length;
  // A line break is a stop of its own, so a word move does not run from one line into the next
  // word in a single step.
  if (IsBreak(At(pos))) return Next(pos);
  while (pos < length && IsWordChar(At(pos))) ++pos;
  while (pos < length && IsBlank(At(pos))) ++pos;
  return pos;
}

int EditText::WordLeft(int pos) const {
  if (pos <= 0) return 0;
  if (IsBreak(At(pos - 1))) return Prev(pos);
  while (pos > 0 && IsBlank(At(pos - 1))) --pos;
  while (pos > 0 && IsWordChar(At(pos - 1))) --pos;
  return pos;
}

void EditText::WordAt(int pos, int* from, int* to) const {
  const int length = Length();
  pos = std::clamp(pos, 0, length);
  int a = pos, b = pos;
  // A click past a line's end lands on its break; the character before it is taken instead, so in
  // "ab\r\n" position 2 gives 0..2.
  if (pos < length && IsBreak(At(pos)) && pos > 0 && !IsBreak(At(pos - 1))) a = b = pos - 1;
  if (a < length && !IsBreak(At(a))) {
    const bool word = IsWordChar(At(a));
    while (a > 0 && !IsBreak(At(a - 1)) && IsWordChar(At(a - 1)) == word) --a;
    while (b < length && !IsBreak(At(b)) && IsWordChar(At(b)) == word) ++b;
  }
  *from = a;
  *to = b;
}

}  // namespace brevan
