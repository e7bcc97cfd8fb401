#pragma once
// TObject and its class information: name, parent class, virtual constructor
// and the published property table. One static TClassInfo per class, made by
// BREVAN_CLASS in the class and BREVAN_CLASS_INFO (or BREVAN_PUBLISHED) in its
// source file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/classes/typinfo.h"

namespace brevan {

class TObject;
class TComponent;
struct TClassInfo;
using TClass = const TClassInfo*;
template <class T>
class TPublisher;

struct TMethodInfo;

// The plain event: the object it happened to.
using TNotifyEvent = std::function<void(TObject* Sender)>;
extern const TTypeInfo TypeInfoNotifyEvent;

// One published property. Only the accessors of the property's kind are set:
// ordinal ones for Integer, Char, Enumeration and Set, and so on. A method
// property's identifier is kept by the component; BindMethod, when the
// property has a handler field, points that field at a published method.
struct TPropInfo {
  std::string_view Name;
  const TTypeInfo* PropType = nullptr;
  int64_t (*GetOrd)(const TObject*) = nullptr;
  void (*SetOrd)(TObject*, int64_t) = nullptr;
  long double (*GetFloat)(const TObject*) = nullptr;
  void (*SetFloat)(TObject*, long double) = nullptr;
  std::string (*GetStr)(const TObject*) = nullptr;
  void (*SetStr)(TObject*, const std::string&) = nullptr;
  TObject* (*GetObj)(const TObject*) = nullptr;
  void (*SetObj)(TObject*, TObject*) = nullptr;
  // False when the method's parameters do not match the event's.
  bool (*BindMethod)(TObject* instance, TObject* target, const TMethodInfo& method) = nullptr;
  // Null means always stored.
  bool (*IsStored)(const TObject*) = nullptr;
  bool StoredFlag = true;
  // Ordinals are written only when they differ from the default; without a
  // default they are always written.
  bool HasDefault = false;
  int64_t Default = 0;

  TTypeKind Kind() const { return PropType->Kind; }
  bool Stored(const TObject* instance) const {
    return StoredFlag && (!IsStored || IsStored(instance));
  }
};

// A published method: a handler that stored layouts name in their event
// properties. Call is a thunk taking the object first, then the event's
// parameters; Signature identifies those parameters.
struct TMethodInfo {
  std::string_view Name;
  const void* Signature = nullptr;
  void (*Call)() = nullptr;
};

// A tag per parameter list, so that a method is bound only to an event of
// the same parameters.
template <class... Args>
const void* MethodSignature() {
  static const char tag = 0;
  return &tag;
}

struct TClassInfo {
  const char* Name;
  const TClassInfo* Parent;
  // The virtual constructor; null for classes that cannot be made by name.
  TObject* (*Create)(TComponent* owner);
  // Adds this class's own published properties and methods (not its ancestors').
  void (*Publish)(std::vector<TPropInfo>& properties, std::vector<TMethodInfo>& methods);
  // The class as a property type.
  TTypeInfo TypeInfo;

  bool InheritsFrom(TClass ancestor) const;
  // Ancestors' properties first, each class in declaration order.
  const std::vector<TPropInfo>& Properties() const;
  // Case-insensitive; null when the class publishes no such property.
  const TPropInfo* FindProperty(std::string_view name) const;
  // A published method of this class or an ancestor (case-insensitive), or null.
  const TMethodInfo* FindMethod(std::string_view name) const;

  // The full property list, built on first use.
  mutable std::vector<TPropInfo> properties_ = {};
  mutable std::vector<TMethodInfo> methods_ = {};
  mutable bool built_ = false;
  void Build() const;
};

class TObject {
 public:
  virtual ~TObject() = default;
  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  const char* ClassName() const { return ClassType()->Name; }
  TClass ClassParent() const { return ClassType()->Parent; }
  bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
};

// Whether object is of class C or a descendant; the checked cast.
template <class C>
bool Is(const TObject* object) {
  return object && object->InheritsFrom(C::StaticClass());
}
template <class C>
C* As(TObject* object) {
  return Is<C>(object) ? static_cast<C*>(object) : nullptr;
}

namespace classinfo_detail {
template <class T>
TObject* Construct(TComponent* owner) {
  if constexpr (std::is_constructible_v<T, TComponent*>)
    return new T(owner);
  else
    return new T();
}
template <class T, bool Creatable>
constexpr auto ConstructorOf() -> TObject* (*)(TComponent*) {
  if constexpr (Creatable && !std::is_abstract_v<T>)
    return &Construct<T>;
  else
    return nullptr;
}
}  // namespace classinfo_detail

}  // namespace brevan

// In the class body: the class information accessors.
#define BREVAN_CLASS(Cls, Base)                                              \
 public:                                                                       \
  using inherited = Base;                                                      \
  static ::brevan::TClass StaticClass();                                       \
  ::brevan::TClass ClassType() const override { return StaticClass(); }       \
                                                                               \
 private:                                                                      \
  friend class ::brevan::TPublisher<Cls>;                                    \
  static void PublishProperties(::brevan::TPublisher<Cls>& p);               \
                                                                               \
 public:

// In the source file, for a class that publishes nothing of its own.
#define BREVAN_CLASS_INFO(Cls) BREVAN_CLASS_INFO_IMPL(Cls, true)
// The same for a class that cannot be created by name.
#define BREVAN_ABSTRACT_CLASS_INFO(Cls) BREVAN_CLASS_INFO_IMPL(Cls, false)

#define BREVAN_CLASS_INFO_IMPL(Cls, Creatable)                               \
  void Cls::PublishProperties(::brevan::TPublisher<Cls>&) {}               \
  BREVAN_CLASS_STATIC(Cls, Creatable)

#define BREVAN_CLASS_STATIC(Cls, Creatable)                                  \
  ::brevan::TClass Cls::StaticClass() {                                      \
    static ::brevan::TClassInfo info{                                          \
        #Cls, inherited::StaticClass(),                                      \
        ::brevan::classinfo_detail::ConstructorOf<Cls, Creatable>(),         \
        &::brevan::TPublisher<Cls>::Run,                                     \
        {.Kind = ::brevan::TTypeKind::Class, .Name = #Cls, .ClassType = &info}}; \
    return &info;                                                              \
  }

// In the source file: the class information and the published properties,
// in declaration order:
//   BREVAN_PUBLISHED(TButton) {
//     p.Property<&TButton::Caption, &TButton::SetCaption>("Caption");
//     p.Property<&TButton::FDefault>("Default").Default(false);
//   }
#define BREVAN_PUBLISHED(Cls)                                                \
  BREVAN_CLASS_STATIC(Cls, true)                                             \
  void Cls::PublishProperties(::brevan::TPublisher<Cls>& p)
#define BREVAN_ABSTRACT_PUBLISHED(Cls)                                       \
  BREVAN_CLASS_STATIC(Cls, false)                                            \
  void Cls::PublishProperties(::brevan::TPublisher<Cls>& p)
