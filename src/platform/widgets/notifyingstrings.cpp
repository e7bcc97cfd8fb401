/*
 * Each edit goes to the base list first and Changed runs after it, so a handler reads the list as
 * it now stands.
 */
#include "platform/widgets/notifyingstrings.h"

#include "platform/classes/publisher.h"

namespace brevan {

BREVAN_CLASS_INFO(TNotifyingStrings)

int TNotifyingStrings::Add(const std::string& s) {
  const int index = TPersistentStrings::Add(s);
  Changed();
  return index;
}

void TNotifyingStrings::Put(int index, const std::string& s) {
  TPersistentStrings::Put(index, s);
  Changed();
}

void TNotifyingStrings::PutObject(int index, void* object) {
  TPersistentStrings::PutObject(index, object);
  Changed();
}

void TNotifyingStrings::Insert(int index, const std::string& s) {
  TPersistentStrings::Insert(index, s);
  Changed();
}

void TNotifyingStrings::Delete(int index) {
  TPersistentStrings::Delete(index);
  Changed();
}

void TNotifyingStrings::Clear() {
  TPersistentStrings::Clear();
  Changed();
}

void TNotifyingStrings::EndUpdate() {
  // Testing updating_ before lowering it makes a stray EndUpdate do nothing; of nested pairs only
  // the outermost reports.
  if (updating_ > 0 && --updating_ == 0 && changed_) Changed();
}

void TNotifyingStrings::Changed() {
  if (updating_ > 0) {
    changed_ = true;
    return;
  }
  // Cleared before the call, so a batch begun by the handler starts fresh.
  changed_ = false;
  if (OnChange) OnChange();
}

}  // namespace brevan
