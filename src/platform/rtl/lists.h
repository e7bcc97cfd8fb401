#pragma once
// TList (pointers) and the string lists: TStrings, the abstract list of
// strings with objects and name=value lines, and TStringList, its storage.
#include <string>
#include <string_view>
#include <vector>

namespace brevan {

class TList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  void* Get(int index) const;            // EListError "List index out of bounds (%d)"
  void Put(int index, void* item);
  void* operator[](int index) const { return Get(index); }
  int Add(void* item);
  void Insert(int index, void* item);
  void Delete(int index);
  int Remove(void* item);                // index it had, or -1
  int IndexOf(void* item) const;
  void Move(int from, int to);
  void Exchange(int a, int b);
  void Clear() { items_.clear(); }
  void Pack();                           // removes the null entries
  void* First() const { return Get(0); }
  void* Last() const { return Get(Count() - 1); }
  std::vector<void*>& Items() { return items_; }
  const std::vector<void*>& Items() const { return items_; }

 private:
  std::vector<void*> items_;
};

class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Put(int index, const std::string& s) = 0;
  virtual void* GetObject(int index) const = 0;
  virtual void PutObject(int index, void* object) = 0;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const std::string& s);
  virtual int IndexOf(std::string_view s) const;  // without regard to case
  // Called around many changes so that a visible list repaints once.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}

  std::string operator[](int index) const { return Get(index); }
  int AddObject(const std::string& s, void* object);
  void Assign(const TStrings& source);
  void AddStrings(const TStrings& source);
  // name=value lines: names compared without regard to case.
  int IndexOfName(std::string_view name) const;
  std::string Names(int index) const;
  std::string Values(std::string_view name) const;
  void SetValue(std::string_view name, std::string_view value);
  int IndexOfObject(void* object) const;
  // Lines separated by CR LF (reading accepts LF and CR too).
  std::string Text() const;
  void SetText(std::string_view text);
  void Move(int from, int to);
  void Exchange(int a, int b);
};

class TStringList : public TStrings {
 public:
  enum class Duplicates { Ignore, Accept, Error };

  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void* GetObject(int index) const override;
  void PutObject(int index, void* object) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override { items_.clear(); }
  int Add(const std::string& s) override;      // sorted lists insert in order
  int IndexOf(std::string_view s) const override;

  // Sorted mode keeps the list in CompareText order; Duplicates applies then.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  Duplicates DuplicatesMode() const { return duplicates_; }
  void SetDuplicates(Duplicates d) { duplicates_ = d; }
  // Binary search in a sorted list; returns whether found and where it is or goes.
  bool Find(std::string_view s, int& index) const;
  void Sort();

 private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };
  void Check(int index) const;
  std::vector<Item> items_;
  bool sorted_ = false;
  Duplicates duplicates_ = Duplicates::Ignore;
};

}  // namespace brevan
