#pragma once
// The text of an edit control and the index of its lines. A change lays out
// again only the lines it touches, so typing into a long text costs what
// the line under the caret costs, not what the whole text does.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brevan {

class EditText {
 public:
  using Widths = std::array<int, 256>;

  EditText();

  // Multi-line texts break at line feeds ("\r\n" or a lone "\n"); with a wrap
  // width they also break between words (inside a word too long for the
  // line). Tab stops: every tabWidth pixels after the last of tabStops.
  // Lays the whole text out again.
  void Configure(bool multiline, int wrapWidth, const Widths& widths, int tabWidth, std::vector<int> tabStops = {});

  const std::string& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }
  unsigned char At(int pos) const { return static_cast<unsigned char>(text_[static_cast<size_t>(pos)]); }
  std::string_view Slice(int from, int to) const;

  // The lines a change laid out again; the lines after them only moved.
  struct Relaid {
    int first = 0;
    int last = 0;
  };
  // Replaces [from, to) by text (positions are clamped and ordered).
  Relaid Replace(int from, int to, std::string_view text);
  void Assign(std::string_view text) { Replace(0, Length(), text); }

  int LineCount() const { return static_cast<int>(starts_.size()); }
  int LineStart(int line) const { return starts_[static_cast<size_t>(line)]; }
  // Where the line's characters end: before its line break, or at the
  // start of the next line when the line was wrapped.
  int LineEnd(int line) const;
  bool EndsWithBreak(int line) const;
  // The line holding pos; a position at a wrapped line's end belongs to the
  // next line.
  int LineFromChar(int pos) const;

  // Pixels from the line's start to pos, tabs expanded.
  int XOf(int line, int pos) const;
  int LineWidth(int line) const { return XOf(line, LineEnd(line)); }
  // The position in the line nearest to x pixels from its start.
  int CharAtX(int line, int x) const;
  int NextTabStop(int x) const;
  int CharWidth(unsigned char c) const { return widths_[c]; }

  // One step right or left; a line break is one step.
  int Next(int pos) const;
  int Prev(int pos) const;
  // The start of the next word and of this (or the previous) word.
  int WordRight(int pos) const;
  int WordLeft(int pos) const;
  // The word (or the run of blanks) around pos.
  void WordAt(int pos, int* from, int* to) const;

 private:
  // Where the line starting at pos ends and the next begins; -1 when the
  // line runs to the end of the text.
  int NextLineStart(int pos) const;
  int FirstLineToLayOut(int from) const;
  void LayOutAll();

  std::string text_;
  std::vector<int> starts_;  // first position of every line; starts_[0] == 0
  bool multiline_ = false;
  int wrapWidth_ = 0;
  Widths widths_{};
  int tabWidth_ = 8;
  std::vector<int> tabStops_;
};

}  // namespace brevan
