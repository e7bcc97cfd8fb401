#pragma once
// TNotifyingStrings: a published string list whose owner follows its changes.
#include <functional>
#include <string>

#include "platform/classes/persistent.h"

namespace brevan {

// A string list that tells its owner of every change, once for a run of
// changes between BeginUpdate and EndUpdate (tab captions, header sections).
class TNotifyingStrings : public TPersistentStrings {
  BREVAN_CLASS(TNotifyingStrings, TPersistentStrings)
  std::function<void()> OnChange;

  int Add(const std::string& s) override;
  void Put(int index, const std::string& s) override;
  void PutObject(int index, void* object) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  void BeginUpdate() override { ++updating_; }
  void EndUpdate() override;

 private:
  void Changed();
  int updating_ = 0;
  bool changed_ = false;
};

}  // namespace brevan
