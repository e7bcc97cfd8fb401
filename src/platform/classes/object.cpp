/*
 * Gives classes their run-time information. The property and method lists are built on first use,
 * parents before descendants, and the lookups search the finished lists without regard to case.
 */
#include "platform/classes/object.h"

#include "platform/classes/publisher.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

const TTypeInfo TypeInfoNotifyEvent{.Kind = TTypeKind::Method, .Name = "TNotifyEvent"};

TClass TObject::StaticClass() {
  // The record points to itself through ClassType, which works because a static object's address
  // is fixed before its initialisation.
  static TClassInfo info{"TObject", nullptr, nullptr, nullptr,
                         {.Kind = TTypeKind::Class, .Name = "TObject", .ClassType = &info}};
  return &info;
}

bool TClassInfo::InheritsFrom(TClass ancestor) const {
  for (TClass c = this; c; c = c->Parent)
    if (c == ancestor) return true;
  return false;
}

void TClassInfo::Build() const {
  if (built_) return;
  if (Parent) {
    Parent->Build();
    // Inherited entries are copied in first, so Publish finds them already there when it runs.
    properties_ = Parent->properties_;
    methods_ = Parent->methods_;
  }
  if (Publish) Publish(properties_, methods_);
  built_ = true;
}

const std::vector<TPropInfo>& TClassInfo::Properties() const {
  Build();
  return properties_;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
  Build();
  // Descendants' methods come last and win.
  for (auto it = methods_.rbegin(); it != methods_.rend(); ++it)
    if (SameText(it->Name, name)) return &*it;
  return nullptr;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  // Also protects the access to name[0] below. Setting bit 0x20 there makes N (0x4E) and n (0x6E)
  // equal.
  if (name.empty()) return nullptr;
  // Length and first letter (in either case) rule out nearly every other
  // property before the full comparison.
  const char first = static_cast<char>(name[0] | 0x20);
  for (const TPropInfo& p : Properties())
    if (p.Name.size() == name.size() && static_cast<char>(p.Name[0] | 0x20) == first &&
        SameText(p.Name, name))
      return &p;
  return nullptr;
}

}  // namespace brevan
