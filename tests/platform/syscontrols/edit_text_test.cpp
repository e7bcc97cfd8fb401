// The edit control's text and line index: a change lays out only what it
// touches, and must give the same lines as laying out the whole text.
#include "platform/syscontrols/edit_text.h"

#include <gtest/gtest.h>

#include <random>

namespace brevan {
namespace {

// Every character 6 pixels wide, "i" 2 and "W" 10, so that breaks depend on
// which characters a line holds.
EditText::Widths TestWidths() {
  EditText::Widths w;
  w.fill(6);
  w['i'] = 2;
  w['W'] = 10;
  return w;
}

std::vector<int> Starts(const EditText& t) {
  std::vector<int> out;
  for (int i = 0; i < t.LineCount(); ++i) out.push_back(t.LineStart(i));
  return out;
}

EditText Made(bool multiline, int wrap, std::string_view text) {
  EditText t;
  t.Configure(multiline, wrap, TestWidths(), 48);
  t.Assign(text);
  return t;
}

TEST(EditText, LinesBreakAtLineFeedsAndTheirEndsLeaveTheBreakOut) {
  const EditText t = Made(true, 0, "ab\r\ncd\nef\r\n");
  EXPECT_EQ(Starts(t), (std::vector<int>{0, 4, 7, 11}));
  EXPECT_EQ(t.LineEnd(0), 2);
  EXPECT_EQ(t.LineEnd(1), 6);
  EXPECT_EQ(t.LineEnd(2), 9);
  EXPECT_EQ(t.LineEnd(3), 11);
  EXPECT_EQ(t.LineFromChar(3), 0);
  EXPECT_EQ(t.LineFromChar(4), 1);
  // A line break is one step either way.
  EXPECT_EQ(t.Next(2), 4);
  EXPECT_EQ(t.Prev(4), 2);
  EXPECT_EQ(t.Prev(7), 6);
}

TEST(EditText, ASingleLineTextHasOneLineWhateverItHolds) {
  const EditText t = Made(false, 0, "ab\r\ncd");
  EXPECT_EQ(t.LineCount(), 1);
  EXPECT_EQ(t.LineEnd(0), 6);
  EXPECT_EQ(t.Next(2), 3);
}

TEST(EditText, WrappingBreaksAfterBlanksAndInsideWordsTooLongForALine) {
  // 60 pixels: ten ordinary characters.
  const EditText t = Made(true, 60, "aaa bbb ccc dddddddddddddd e");
  EXPECT_EQ(Starts(t), (std::vector<int>{0, 8, 12, 22}));
  // Blanks past the edge stay on their line.
  const EditText blanks = Made(true, 60, "aaaaaaaaa      b");
  EXPECT_EQ(Starts(blanks), (std::vector<int>{0, 15}));
}

TEST(EditText, PositionsAndColumnsExpandTabsFromTheLineStart) {
  const EditText t = Made(true, 0, "a\tb\r\nWi");
  EXPECT_EQ(t.XOf(0, 1), 6);
  EXPECT_EQ(t.XOf(0, 2), 48);
  EXPECT_EQ(t.XOf(0, 3), 54);
  EXPECT_EQ(t.XOf(1, 7), 12);
  EXPECT_EQ(t.CharAtX(0, 20), 1);
  EXPECT_EQ(t.CharAtX(0, 30), 2);
  EXPECT_EQ(t.CharAtX(0, 1000), 3);
  EXPECT_EQ(t.CharAtX(1, 4), 5);
  EXPECT_EQ(t.CharAtX(1, 6), 6);
}

TEST(EditText, WordsStepOverBlanksAndLineBreaks) {
  const EditText t = Made(true, 0, "one  two\r\nthree");
  EXPECT_EQ(t.WordRight(0), 5);
  EXPECT_EQ(t.WordRight(5), 8);
  EXPECT_EQ(t.WordRight(8), 10);
  EXPECT_EQ(t.WordLeft(10), 8);
  EXPECT_EQ(t.WordLeft(8), 5);
  EXPECT_EQ(t.WordLeft(4), 0);
  int from = 0, to = 0;
  t.WordAt(6, &from, &to);
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(5, 8));
  t.WordAt(3, &from, &to);
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(3, 5));
  t.WordAt(8, &from, &to);
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(5, 8));
}

// Random changes of a wrapped and an unwrapped text, each checked against
// the same text laid out from scratch.
TEST(EditText, ChangedLinesAreTheLinesOfTheWholeTextLaidOutAgain) {
  const std::string pieces[] = {"a", "iii ", "WW", " ", "\r\n", "\n", "\r", "\t", "word ", "longerwordthanaline", ""};
  for (int wrap : {0, 60, 25}) {
    std::mt19937 random(1234 + wrap);
    EditText t = Made(true, wrap, "");
    std::string model;
    for (int step = 0; step < 3000; ++step) {
      const int length = static_cast<int>(model.size());
      const int from = length ? static_cast<int>(random() % (length + 1)) : 0;
      const int to = std::min(length, from + static_cast<int>(random() % 6));
      std::string insert;
      for (int n = static_cast<int>(random() % 4); n > 0; --n) insert += pieces[random() % std::size(pieces)];
      const std::vector<int> before = Starts(t);
      const EditText::Relaid relaid = t.Replace(from, to, insert);
      model.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), insert);
      ASSERT_EQ(t.Text(), model);
      const std::vector<int> after = Starts(t);
      ASSERT_EQ(after, Starts(Made(true, wrap, model))) << "wrap " << wrap << " step " << step;
      // Outside the lines laid out again, lines only moved.
      const int delta = static_cast<int>(insert.size()) - (to - from);
      for (int i = 0; i <= relaid.first; ++i) ASSERT_EQ(after[i], before[i]) << step;
      const int count = static_cast<int>(after.size()), oldCount = static_cast<int>(before.size());
      for (int i = relaid.last + 1; i < count; ++i) ASSERT_EQ(after[i], before[oldCount - (count - i)] + delta) << step;
    }
  }
}

}  // namespace
}  // namespace brevan
