#pragma once
// TPersistent: an object that can be assigned and streamed. Data that the
// published properties cannot hold goes through DefineProperties.
#include "platform/classes/object.h"
#include "platform/rtl/lists.h"

namespace brevan {

class TFiler;

class TPersistent : public TObject {
  BREVAN_CLASS(TPersistent, TObject)
  // Copies source into this object; raises EConvertError
  // "Cannot assign a %s to a %s" when neither side knows how.
  virtual void Assign(const TPersistent* source);
  virtual void DefineProperties(TFiler&) {}

 protected:
  virtual void AssignTo(TPersistent* dest) const;
};

// A string list as a published property (Items, Lines, Tabs): streamed as
// the defined list property "Strings".
class TPersistentStrings : public TPersistent, public TStringList {
  BREVAN_CLASS(TPersistentStrings, TPersistent)
  using TStrings::Assign;
  void Assign(const TPersistent* source) override;
  void DefineProperties(TFiler& filer) override;
};

}  // namespace brevan
