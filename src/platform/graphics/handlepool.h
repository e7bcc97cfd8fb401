#pragma once
// Drawing objects shared between graphics objects of equal data: a form of
// thousands of controls with one font uses one font handle. Each pool keeps
// a count of its users per handle and deletes a handle with its last user.
#include <map>
#include <utility>

#include "platform/gdi/objects.h"

namespace brevan::graphics_detail {

template <class Key>
class HandlePool {
 public:
  // The handle for key, made by create when no user holds one yet.
  template <class Create>
  win::HGDIOBJ Acquire(const Key& key, Create create) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      const win::HGDIOBJ handle = create();
      if (!handle) return 0;
      it = entries_.emplace(key, Entry{handle, 0}).first;
      keys_.emplace(handle, key);
    }
    ++it->second.users;
    return it->second.handle;
  }

  void Release(win::HGDIOBJ handle) {
    auto k = keys_.find(handle);
    if (k == keys_.end()) return;
    auto it = entries_.find(k->second);
    if (--it->second.users > 0) return;
    gdi::DeleteObject(handle);
    entries_.erase(it);
    keys_.erase(k);
  }

 private:
  struct Entry {
    win::HGDIOBJ handle;
    int users;
  };
  std::map<Key, Entry> entries_;
  std::map<win::HGDIOBJ, Key> keys_;
};

}  // namespace brevan::graphics_detail
