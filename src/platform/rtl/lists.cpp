/*
 * Implements a checked pointer list and string lists in which each string carries an object
 * pointer. TStrings builds its compound operations, such as name=value access and text splitting,
 * on virtual primitives that a subclass supplies; TStringList supplies them over a vector. Its
 * sorted mode routes Add and IndexOf through the binary search in Find, while Put and Insert throw
 * so that no text lands out of order. The lists do not free the pointers they hold.
 */
#include "platform/rtl/lists.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

[[noreturn]] void IndexError(int index) { throw EListError(Format("List index out of bounds (%d)", {index})); }

// Valid positions run from 0 to count - 1, so an empty list refuses every index.
void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) IndexError(index);
}

}  // namespace

void* TList::Get(int index) const {
  CheckIndex(index, Count());
  return items_[index];
}

void TList::Put(int index, void* item) {
  CheckIndex(index, Count());
  items_[index] = item;
}

int TList::Add(void* item) {
  items_.push_back(item);
  return Count() - 1;
}

void TList::Insert(int index, void* item) {
  // Count itself is allowed here and appends, which CheckIndex would refuse.
  if (index < 0 || index > Count()) IndexError(index);
  items_.insert(items_.begin() + index, item);
}

void TList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
}

int TList::Remove(void* item) {
  const int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

int TList::IndexOf(void* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Move(int from, int to) {
  if (from == to) return;
  void* item = Get(from);
  // Checked before Delete, so a bad target throws with the list unchanged. The target is the final
  // position: moving 0 to 2 in A B C gives B C A.
  CheckIndex(to, Count());
  Delete(from);
  Insert(to, item);
}

void TList::Exchange(int a, int b) {
  CheckIndex(a, Count());
  CheckIndex(b, Count());
  std::swap(items_[a], items_[b]);
}

// Entries after a null move down, so indexes held elsewhere go stale.
void TList::Pack() { std::erase(items_, nullptr); }

int TStrings::Add(const std::string& s) {
  const int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), s)) return i;
  return -1;
}

int TStrings::AddObject(const std::string& s, void* object) {
  const int index = Add(s);
  // In a sorted TStringList that ignores duplicates, Add may return an entry that was already
  // there; its object is then replaced.
  PutObject(index, object);
  return index;
}

void TStrings::Assign(const TStrings& source) {
  // Clear would otherwise empty the source before it is copied.
  if (&source == this) return;
  BeginUpdate();
  Clear();
  AddStrings(source);
  EndUpdate();
}

void TStrings::AddStrings(const TStrings& source) {
  BeginUpdate();
  // Fixed before the loop, so that adding a list to itself comes to an end.
  const int count = source.Count();
  for (int i = 0; i < count; ++i) AddObject(source.Get(i), source.GetObject(i));
  EndUpdate();
}

int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string line = Get(i);
    const size_t eq = line.find('=');
    // The first '=' ends the name, so "a=b=c" has the name "a" and the value "b=c". Lines without
    // '=' never match.
    if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name)) return i;
  }
  return -1;
}

std::string TStrings::Names(int index) const {
  const std::string line = Get(index);
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStrings::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return {};
  const std::string line = Get(index);
  return line.substr(line.find('=') + 1);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  // An empty value deletes the line instead of storing "name=", and does nothing when the name is
  // absent.
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  const std::string line = std::string(name) + "=" + std::string(value);
  if (index >= 0) {
    // Put throws on a sorted TStringList, so there an existing value cannot be changed this way,
    // though a new one can be added.
    Put(index, line);
  } else {
    Add(line);
  }
}

int TStrings::IndexOfObject(void* object) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

std::string TStrings::Text() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) out += Get(i) + "\r\n";
  return out;
}

// Blank lines are kept, but a final line end adds none: a, CR LF, CR LF, b, CR LF gives the three
// lines "a", "" and "b".
void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    Add(std::string(text.substr(start, end - start)));
    start = end;
    // CR followed by LF is taken as one break; either one alone is a break too.
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  EndUpdate();
}

void TStrings::Move(int from, int to) {
  if (from == to) return;
  BeginUpdate();
  // Insert takes only the text, so the object is saved as well and put back at the new position.
  const std::string s = Get(from);
  void* object = GetObject(from);
  Delete(from);
  Insert(to, s);
  PutObject(to, object);
  EndUpdate();
}

void TStrings::Exchange(int a, int b) {
  BeginUpdate();
  // Saved because the first Put overwrites entry a.
  const std::string s = Get(a);
  void* object = GetObject(a);
  Put(a, Get(b));
  PutObject(a, GetObject(b));
  Put(b, s);
  PutObject(b, object);
  EndUpdate();
}

void TStringList::Check(int index) const { CheckIndex(index, Count()); }

std::string TStringList::Get(int index) const {
  Check(index);
  return items_[index].text;
}

void TStringList::Put(int index, const std::string& s) {
  // A new text could belong elsewhere in the order; on a sorted list, Delete followed by Add does
  // the same job.
  if (sorted_) throw EListError("Operation not allowed on sorted string list");
  Check(index);
  items_[index].text = s;
}

void* TStringList::GetObject(int index) const {
  Check(index);
  return items_[index].object;
}

void TStringList::PutObject(int index, void* object) {
  Check(index);
  items_[index].object = object;
}

void TStringList::Insert(int index, const std::string& s) {
  if (sorted_) throw EListError("Operation not allowed on sorted string list");
  if (index < 0 || index > Count()) IndexError(index);
  items_.insert(items_.begin() + index, Item{s, nullptr});
}

void TStringList::Delete(int index) {
  Check(index);
  items_.erase(items_.begin() + index);
}

int TStringList::Add(const std::string& s) {
  if (!sorted_) {
    items_.push_back(Item{s, nullptr});
    return Count() - 1;
  }
  int index = 0;
  // When the text is missing, Find leaves in index the place that keeps the order. With Accept, a
  // duplicate goes in front of its equals.
  if (Find(s, index)) {
    if (duplicates_ == Duplicates::Ignore) return index;
    if (duplicates_ == Duplicates::Error) throw EListError("String list does not allow duplicates");
  }
  items_.insert(items_.begin() + index, Item{s, nullptr});
  return index;
}

int TStringList::IndexOf(std::string_view s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int index = 0;
  return Find(s, index) ? index : -1;
}

void TStringList::SetSorted(bool sorted) {
  // Sorts only on the switch from unsorted, and equal texts already present stay whatever the
  // duplicates mode. Switching off keeps the present order.
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

// Needs the items in CompareText order, or the result means nothing. In a list of "a" and "c",
// looking for "b" gives false with index 1; a text after all others gives Count().
bool TStringList::Find(std::string_view s, int& index) const {
  const auto it = std::lower_bound(items_.begin(), items_.end(), s,
                                   [](const Item& item, std::string_view key) { return CompareText(item.text, key) < 0; });
  index = static_cast<int>(it - items_.begin());
  return it != items_.end() && CompareText(it->text, s) == 0;
}

// The sort is stable, so texts that compare equal keep their relative order. It does not switch
// sorted mode on.
void TStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return CompareText(a.text, b.text) < 0; });
}

}  // namespace brevan
