// Block storage of list box items, and the order list boxes sort by.
#include "platform/syscontrols/listitems.h"

#include <algorithm>
#include <cassert>

namespace brevan::win {

namespace {

// Windows-1252 letters fold to their capitals: a-z, the accented letters
// from 0xE0 (but not the division sign), and the few in the 0x80 row.
struct FoldTable {
  unsigned char to[256];
  // Starts with every byte mapped to itself, so bytes without a capital compare as they are.
  constexpr FoldTable() : to() {
    for (int c = 0; c < 256; ++c) to[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) to[c] = static_cast<unsigned char>(c - 32);
    // 0xFF is left out because 32 less would be 0xDF, a different letter; its capital is set
    // below.
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) to[c] = static_cast<unsigned char>(c - 32);
    to[0x9A] = 0x8A;  // s caron
    to[0x9C] = 0x8C;  // oe
    to[0x9E] = 0x8E;  // z caron
    to[0xFF] = 0x9F;  // y diaeresis
  }
};
constexpr FoldTable Folded;

}  // namespace

// Negative, zero or positive as a orders before, with or after b. Where one text begins the other,
// the shorter comes first; "Abc" and "aBC" are equal.
int CompareListText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    // Without the cast, a char above 0x7F could be negative and index before the table.
    const unsigned char x = Folded.to[static_cast<unsigned char>(a[i])];
    const unsigned char y = Folded.to[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Both sides of the comparison have the same length, so 0 means a match. An empty prefix matches
// every text.
bool ListTextStartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && CompareListText(text.substr(0, prefix.size()), prefix) == 0;
}

SortKey SortKeyOf(std::string_view text) {
  SortKey key;
  for (size_t i = 0; i < 16; ++i) {
    const uint64_t c = i < text.size() ? Folded.to[static_cast<unsigned char>(text[i])] : 0;
    // The first byte takes the highest place, so comparing the numbers compares the texts: "ab"
    // gives 0x41 in the top byte of high and 0x42 in the next. Shorter texts are filled up with
    // zeros.
    if (i < 8) key.high |= c << (8 * (7 - i));
    else key.low |= c << (8 * (15 - i));
  }
  return key;
}

int ListItems::InsertSortedByText(std::unique_ptr<ListItem> item) {
  const std::string text = item->text;
  const SortKey key = SortKeyOf(text);
  return InsertSorted(std::move(item), [&](const SortKey& otherKey, const auto& other) {
    if (otherKey != key) return otherKey < key;
    // Equal keys settle only the first sixteen bytes, so the whole texts decide; equality counts
    // as not after, which puts the new item behind its equals.
    return CompareListText(other().text, text) <= 0;
  });
}

int ListItems::StartOf(size_t block) const {
  int start = 0;
  for (size_t i = 0; i < block; ++i) start += static_cast<int>(blocks_[i].items.size());
  return start;
}

// Steps from the last answer to the block wanted, so neighbouring indexes cost little. With blocks
// of 128 and 200 items, index 130 moves from the first block to the second, whose start is 128.
size_t ListItems::Locate(int index, int* start) const {
  assert(!blocks_.empty());
  size_t block = std::min(cachedBlock_, blocks_.size() - 1);
  // The kept start belongs to the kept block only; for another block it is added up anew.
  int first = block == cachedBlock_ ? cachedStart_ : StartOf(block);
  while (block > 0 && index < first) first -= static_cast<int>(blocks_[--block].items.size());
  while (block + 1 < blocks_.size() && index >= first + static_cast<int>(blocks_[block].items.size()))
    first += static_cast<int>(blocks_[block++].items.size());
  cachedBlock_ = block;
  cachedStart_ = first;
  *start = first;
  return block;
}

ListItem& ListItems::At(int index) {
  assert(index >= 0 && index < count_);
  int start = 0;
  const size_t block = Locate(index, &start);
  return *blocks_[block].items[static_cast<size_t>(index - start)];
}

void ListItems::Insert(int index, std::unique_ptr<ListItem> item) {
  assert(index >= 0 && index <= count_);
  if (blocks_.empty()) {
    blocks_.emplace_back();
    firstKeys_.emplace_back();
  }
  int start = 0;
  // An index on the border of two blocks counts as the start of the later one, so the first key
  // may change and is refreshed below.
  const size_t block = Locate(index, &start);
  Block& b = blocks_[block];
  // Taken before the item is moved away in the next step.
  const SortKey key = SortKeyOf(item->text);
  b.items.insert(b.items.begin() + (index - start), std::move(item));
  b.keys.insert(b.keys.begin() + (index - start), key);
  firstKeys_[block] = b.keys.front();
  ++count_;
  // At 257 items, 128 stay and 129 go to the new block.
  if (b.items.size() > BlockLimit) {
    // Split in halves; the kept answer of Locate still names the first half.
    Block tail;
    tail.items.assign(std::make_move_iterator(b.items.begin() + BlockLimit / 2), std::make_move_iterator(b.items.end()));
    tail.keys.assign(b.keys.begin() + BlockLimit / 2, b.keys.end());
    b.items.resize(BlockLimit / 2);
    b.keys.resize(BlockLimit / 2);
    // The key is read before tail is moved, and b is not used after the insertion, which may move
    // the blocks in memory.
    firstKeys_.insert(firstKeys_.begin() + static_cast<std::ptrdiff_t>(block) + 1, tail.keys.front());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(tail));
  }
}

std::unique_ptr<ListItem> ListItems::Remove(int index) {
  assert(index >= 0 && index < count_);
  int start = 0;
  const size_t block = Locate(index, &start);
  Block& b = blocks_[block];
  std::unique_ptr<ListItem> item = std::move(b.items[static_cast<size_t>(index - start)]);
  b.items.erase(b.items.begin() + (index - start));
  b.keys.erase(b.keys.begin() + (index - start));
  --count_;
  if (count_ == 0) {
    Clear();
  } else if (b.items.empty()) {
    // An empty block must not stay, since InsertSorted looks at the first item of any block.
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
    firstKeys_.erase(firstKeys_.begin() + static_cast<std::ptrdiff_t>(block));
    // Later blocks have moved down by one, so the kept answer would name the wrong block; the
    // first always starts at 0.
    cachedBlock_ = 0;
    cachedStart_ = 0;
  } else {
    firstKeys_[block] = b.keys.front();
  }
  return item;
}

void ListItems::Clear() {
  blocks_.clear();
  firstKeys_.clear();
  count_ = 0;
  cachedBlock_ = 0;
  cachedStart_ = 0;
}

}  // namespace brevan::win
