/*
 * Checks the ListItems container and its text order against simpler references. Random insertions
 * and removals are mirrored in a vector of strings, sorted insertion is checked by comparing
 * neighbours with CompareListText, and a table of pairs pins how letters fold. The generators have
 * fixed seeds, so a failing step fails again on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/syscontrols/listitems.h"

namespace brevan::win {
namespace {

std::unique_ptr<ListItem> Item(std::string text) {
  auto item = std::make_unique<ListItem>();
  item->text = std::move(text);
  return item;
}

// Random insertions and removals across many blocks agree with a plain vector.
TEST(ListItems, AgreesWithAPlainVectorThroughBlockSplitsAndRemovals) {
  ListItems items;
  std::vector<std::string> model;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    // Two steps in three insert, so the list gains about one item every three steps and ends near
    // 6700 items.
    const bool remove = !model.empty() && random() % 3 == 0;
    if (remove) {
      const int at = static_cast<int>(random() % model.size());
      EXPECT_EQ(items.Remove(at)->text, model[static_cast<size_t>(at)]);
      model.erase(model.begin() + at);
    } else {
      // The size itself is a valid place and means append, hence the + 1.
      const int at = static_cast<int>(random() % (model.size() + 1));
      const std::string text = std::to_string(step);
      items.Insert(at, Item(text));
      model.insert(model.begin() + at, text);
    }
    ASSERT_EQ(items.Count(), static_cast<int>(model.size()));
    if (step % 997 == 0) {
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(items.At(static_cast<int>(i)).text, model[i]) << step;
      // The backward pass tests i before lowering it, so the unsigned index runs from size - 1 to
      // 0 and an empty model reads nothing.
      for (size_t i = model.size(); i-- > 0;) ASSERT_EQ(items.At(static_cast<int>(i)).text, model[i]) << step;
    }
  }
  while (items.Count()) items.Remove(0);
  items.Insert(0, Item("again"));
  EXPECT_EQ(items.At(0).text, "again");
}

TEST(ListItems, SortedInsertionKeepsOrderAndEqualItemsInArrivalOrder) {
  ListItems items;
  std::mt19937 random(3);
  std::vector<std::string> inserted;
  for (int i = 0; i < 3000; ++i) {
    // Long shared beginnings, so that the keys tie and the texts decide.
    std::string text = "k-long-common-prefix-" + std::to_string(random() % 500);
    // The shared beginning has 21 characters and the cut keeps 2 to 21, so no digits survive it
    // and many texts come out equal.
    if (i % 3) text = text.substr(0, 2 + random() % 20);
    if (i % 2) text[0] = 'K';  // differs only by case: equal for the order
    text += "#";
    inserted.push_back(text);
    auto item = Item(text);
    // The arrival number travels with the item, so ties can be checked below.
    item->data = static_cast<uintptr_t>(i);
    const int at = items.InsertSortedByText(std::move(item));
    ASSERT_EQ(items.At(at).text, text);
  }
  for (int i = 1; i < items.Count(); ++i) {
    const int order = CompareListText(items.At(i - 1).text, items.At(i).text);
    ASSERT_LE(order, 0) << i;
    if (order == 0) {
      ASSERT_LT(items.At(i - 1).data, items.At(i).data) << "equal items keep their arrival order";
    }
  }
}

TEST(ListItems, TextOrderFoldsWindows1252Letters) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"apple", "APPLE", 0},     {"\xE9t\xE9", "\xC9T\xC9", 0},  // été
      {"abc", "abd", -1},        {"ab", "abc", -1},
      {"\x9A", "\x8A", 0},       {"\xFF", "\x9F", 0},  // š Š, ÿ Ÿ
      {"\xF7", "\xD7", 1},       {"Zebra", "apple", 1},
  };
  for (const Case& c : cases) {
    const int order = CompareListText(c.a, c.b);
    // Only the sign of the comparison counts: 5 becomes 1 - 0 = 1, and -5 becomes 0 - 1 = -1.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " " << c.b;
  }
  EXPECT_TRUE(ListTextStartsWith("Banana", "bAN"));
  EXPECT_FALSE(ListTextStartsWith("Ban", "bana"));
}

}  // namespace
}  // namespace brevan::win
