#include "platform/classes/object.h"

#include "platform/classes/publisher.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

const TTypeInfo TypeInfoNotifyEvent{.Kind = TTypeKind::Method, .Name = "TNotifyEvent"};

TClass TObject::StaticClass() {
  static TClassInfo info{"TObject", nullptr, nullptr, nullptr,
                         {.Kind = TTypeKind::Class, .Name = "TObject", .ClassType = &info}};
  return &info;
}

bool TClassInfo::InheritsFrom(TClass ancestor) const {
  for (TClass c = this; c; c = c->Parent)
    if (c == ancestor) return true;
  return false;
}

const std::vector<TPropInfo>& TClassInfo::Properties() const {
  if (!built_) {
    if (Parent) properties_ = Parent->Properties();
    if (Publish) Publish(properties_);
    built_ = true;
  }
  return properties_;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TPropInfo& p : Properties())
    if (SameText(p.Name, name)) return &p;
  return nullptr;
}

}  // namespace brevan
