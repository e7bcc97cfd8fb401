#pragma once
// The items of a list box, kept in short blocks so that inserting anywhere
// among a hundred thousand items moves a few hundred pointers, not all of
// them, and a sorted insertion finds its place by binary search over keys
// kept beside the items, touching few of the items themselves.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brevan::win {

struct ListItem {
  std::string text;
  uintptr_t data = 0;
  int height = 0;  // variable-height owner-drawn items only
  bool selected = false;
};

// Case-insensitive order of Windows-1252 texts, accented letters included,
// as list boxes sort and search.
int CompareListText(std::string_view a, std::string_view b);
bool ListTextStartsWith(std::string_view text, std::string_view prefix);

// The first sixteen bytes of a text, folded as CompareListText folds them:
// texts whose keys differ order as their keys do.
struct SortKey {
  uint64_t high = 0, low = 0;
  friend auto operator<=>(const SortKey&, const SortKey&) = default;
};
SortKey SortKeyOf(std::string_view text);

class ListItems {
 public:
  int Count() const { return count_; }
  ListItem& At(int index);
  const ListItem& At(int index) const { return const_cast<ListItems*>(this)->At(index); }
  // 0 <= index <= Count().
  void Insert(int index, std::unique_ptr<ListItem> item);
  std::unique_ptr<ListItem> Remove(int index);
  void Clear();

  // Inserts the item after every item for which notAfter(key, item) holds
  // (those that order before or with it), so equal items keep the order
  // they came in; the items must be in that order. notAfter gets each
  // item's key and a way to the item, to look at it only when the keys
  // cannot decide. Answers the index it went to.
  template <class NotAfter>
  int InsertSorted(std::unique_ptr<ListItem> item, NotAfter notAfter) {
    if (blocks_.empty()) {
      Insert(0, std::move(item));
      return 0;
    }
    size_t lo = 0, hi = blocks_.size();  // no block is ever empty
    while (lo < hi) {  // the first block whose first item orders after the new one
      const size_t mid = (lo + hi) / 2;
      if (notAfter(firstKeys_[mid], [&]() -> const ListItem& { return *blocks_[mid].items.front(); })) lo = mid + 1;
      else hi = mid;
    }
    const size_t block = lo == 0 ? 0 : lo - 1;
    const Block& b = blocks_[block];
    size_t a = 0, z = b.items.size();
    while (a < z) {
      const size_t mid = (a + z) / 2;
      if (notAfter(b.keys[mid], [&]() -> const ListItem& { return *b.items[mid]; })) a = mid + 1;
      else z = mid;
    }
    const int start = StartOf(block);
    cachedBlock_ = block;
    cachedStart_ = start;
    const int index = start + static_cast<int>(a);
    Insert(index, std::move(item));
    return index;
  }
  // The same for texts in CompareListText order.
  int InsertSortedByText(std::unique_ptr<ListItem> item);

 private:
  struct Block {
    std::vector<std::unique_ptr<ListItem>> items;
    std::vector<SortKey> keys;  // of the items' texts, at the same places
  };
  static constexpr size_t BlockLimit = 256;

  int StartOf(size_t block) const;
  // The block holding index (or the last one for index == Count()), with
  // the index of its first item; the last answer is kept because painting
  // and searching walk the items in order.
  size_t Locate(int index, int* start) const;

  std::vector<Block> blocks_;
  std::vector<SortKey> firstKeys_;  // each block's first key, searched without touching the blocks
  int count_ = 0;
  mutable size_t cachedBlock_ = 0;
  mutable int cachedStart_ = 0;
};

}  // namespace brevan::win
