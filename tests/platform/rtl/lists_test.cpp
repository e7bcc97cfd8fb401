/*
 * Checks the pointer list and the string list: editing by index, name and value lines, objects
 * attached to strings, and sorted order. Both report a bad index or a forbidden operation by
 * throwing EListError, whose exact text is compared through one shared helper.
 */
#include "platform/rtl/lists.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace brevan {
namespace {

void ExpectIndexError(auto&& call, const char* message) {
  try {
    call();
    // FAIL returns only from this helper, so the calling test goes on. An exception of another
    // type is not caught here.
    FAIL() << "no error for " << message;
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message, message);
  }
}

TEST(TList, EditsPacksAndChecksIndexes) {
  int a = 1, b = 2, c = 3;
  TList list;
  list.Add(&a);
  list.Add(nullptr);
  list.Add(&b);
  list.Insert(0, &c);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf(&b), 3);
  // The list is now c, a, null, b. The move makes it b, c, a, null, the exchange c, b, a, null,
  // and Pack drops the null, which leaves a at index 2.
  list.Move(3, 0);
  EXPECT_EQ(list.First(), &b);
  list.Exchange(0, 1);
  EXPECT_EQ(list[0], &c);
  list.Pack();
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Remove(&a), 2);
  EXPECT_EQ(list.Remove(&a), -1);
  EXPECT_EQ(list.Last(), &b);
  ExpectIndexError([&] { list.Get(2); }, "List index out of bounds (2)");
  ExpectIndexError([&] { list.Delete(-1); }, "List index out of bounds (-1)");
  ExpectIndexError([&] { list.Insert(5, &a); }, "List index out of bounds (5)");
  list.Clear();
  // An empty list has no first item, so First fails like a read of index 0.
  ExpectIndexError([&] { list.First(); }, "List index out of bounds (0)");
}

TEST(TStringList, NameValueLinesIgnoreCase) {
  TStringList list;
  // Lines may end in CR LF, LF or CR alone; Text writes them all back with CR LF.
  list.SetText("Caption=Hello\r\nleft=10\nNoValue\rTop=a=b");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOfName("CAPTION"), 0);
  EXPECT_EQ(list.Values("LEFT"), "10");
  EXPECT_EQ(list.Values("top"), "a=b");  // only the first '=' splits
  EXPECT_EQ(list.Values("NoValue"), "");
  EXPECT_EQ(list.IndexOfName("NoValue"), -1);
  EXPECT_EQ(list.Names(1), "left");
  EXPECT_EQ(list.IndexOf("novalue"), 2);
  // The whole line is replaced, so the name takes the new spelling too. A name that is not there
  // is added at the end.
  list.SetValue("Left", "20");
  EXPECT_EQ(list[1], "Left=20");
  list.SetValue("Width", "5");
  EXPECT_EQ(list[4], "Width=5");
  list.SetValue("caption", "");  // an empty value removes the line
  EXPECT_EQ(list.IndexOfName("Caption"), -1);
  EXPECT_EQ(list.Text(), "Left=20\r\nNoValue\r\nTop=a=b\r\nWidth=5\r\n");
}

TEST(TStringList, ObjectsFollowTheirStrings) {
  int x = 0, y = 0;
  TStringList list;
  list.AddObject("one", &x);
  list.AddObject("two", &y);
  // The exchange gives two, one and the move gives one, two again; each object must travel with
  // its string both times.
  list.Exchange(0, 1);
  EXPECT_EQ(list.GetObject(0), &y);
  list.Move(0, 1);
  EXPECT_EQ(list[1], "two");
  EXPECT_EQ(list.GetObject(1), &y);
  EXPECT_EQ(list.IndexOfObject(&x), 0);
  TStringList copy;
  // Shows that Assign replaces what the list held.
  copy.Add("stale");
  copy.Assign(list);
  EXPECT_EQ(copy.Text(), list.Text());
  EXPECT_EQ(copy.GetObject(1), &y);
  ExpectIndexError([&] { list.PutObject(2, &x); }, "List index out of bounds (2)");
}

TEST(TStringList, SortedModeAndDuplicates) {
  TStringList list;
  for (const char* s : {"pear", "Apple", "banana"}) list.Add(s);
  // Sorting ignores case, so Apple comes before banana, and later additions go to their sorted
  // place whatever index they might have had.
  list.SetSorted(true);
  EXPECT_EQ(list.Text(), "Apple\r\nbanana\r\npear\r\n");
  EXPECT_EQ(list.Add("cherry"), 2);
  EXPECT_EQ(list.IndexOf("PEAR"), 3);
  EXPECT_EQ(list.Add("APPLE"), 0);  // ignored duplicate: the index of the one there
  EXPECT_EQ(list.Count(), 4);
  list.SetDuplicates(TStringList::Duplicates::Accept);
  list.Add("apple");
  EXPECT_EQ(list.Count(), 5);
  list.SetDuplicates(TStringList::Duplicates::Error);
  ExpectIndexError([&] { list.Add("Banana"); }, "String list does not allow duplicates");
  ExpectIndexError([&] { list.Insert(0, "zz"); }, "Operation not allowed on sorted string list");
  ExpectIndexError([&] { list.Put(0, "zz"); }, "Operation not allowed on sorted string list");
  int index = -1;
  EXPECT_FALSE(list.Find("blueberry", index));
  // A failed Find still gives the place to insert: after apple twice and banana, before cherry,
  // which is 3.
  EXPECT_EQ(index, 3);
}

}  // namespace
}  // namespace brevan
