#pragma once
// TPublisher<T>: builds a class's published property table from its members.
// Getters and setters are given as template arguments, so each accessor is a
// direct call without any per-object storage:
//
//   p.Property<&TLabel::FCaption>("Caption");                 // field
//   p.Property<&TControl::Left, &TControl::SetLeft>("Left");   // getter, setter
//   p.Property<&TLabel::FAutoSize>("AutoSize").Default(true);
//   p.Property<&TControl::Font>("Font");                       // sub-object
//   p.Property<&TControl::FTag>("Tag").Default(0);
//   p.Property<&TControl::FColor>("Color").Default(clBtnFace).Stored<&TControl::IsColorStored>();
//   p.Event<&TControl::OnClick>("OnClick");                   // handler field
//   p.Event("OnDragDrop");                                     // identifier only
//   p.Method<&TMainForm::FileOpenItemClick>("FileOpenItemClick");
//
// Publishing a property an ancestor publishes redeclares it where the
// ancestor put it (a bitmap button stores its caption only when custom).
//
// Event handler fields are std::function<void(Args...)>; a published method
// of the same parameters is bound to them by name when a form is read.
//
// The property type comes from the value type (TypeInfoOf); OfType() names
// a more specific one of the same kind (TCaption, TComponentName...).
#include <functional>
#include <type_traits>

#include "platform/classes/object.h"

namespace brevan {

template <class T>
class TPublisher {
 public:
  static void Run(std::vector<TPropInfo>& table, std::vector<TMethodInfo>& methods) {
    TPublisher p(table, methods);
    T::PublishProperties(p);
  }

  template <auto Get, auto Set = nullptr>
  TPublisher& Property(const char* name) {
    using V = ValueType<Get>;
    TPropInfo info;
    info.Name = name;
    info.PropType = &TypeInfoOf<V>();
    if constexpr (std::is_floating_point_v<V>) {
      info.GetFloat = [](const TObject* o) -> long double { return GetValue<Get>(o); };
      if constexpr (Writable<Get, Set>())
        info.SetFloat = [](TObject* o, long double v) { SetValue<Get, Set>(o, static_cast<V>(v)); };
    } else if constexpr (std::is_same_v<V, std::string>) {
      info.GetStr = [](const TObject* o) -> std::string { return GetValue<Get>(o); };
      if constexpr (Writable<Get, Set>())
        info.SetStr = [](TObject* o, const std::string& v) { SetValue<Get, Set>(o, v); };
    } else if constexpr (std::is_pointer_v<V>) {
      info.GetObj = [](const TObject* o) -> TObject* { return GetValue<Get>(o); };
      if constexpr (Writable<Get, Set>())
        info.SetObj = [](TObject* o, TObject* v) {
          using C = std::remove_cv_t<std::remove_pointer_t<V>>;
          SetValue<Get, Set>(o, As<C>(v));
        };
    } else {
      info.GetOrd = [](const TObject* o) -> int64_t { return ToOrd(GetValue<Get>(o)); };
      if constexpr (Writable<Get, Set>())
        info.SetOrd = [](TObject* o, int64_t v) { SetValue<Get, Set>(o, FromOrd<V>(v)); };
    }
    return Add(std::move(info));
  }

  // An event: its handler's identifier is kept by the component.
  TPublisher& Event(const char* name, const TTypeInfo& type = TypeInfoNotifyEvent) {
    TPropInfo info;
    info.Name = name;
    info.PropType = &type;
    return Add(std::move(info));
  }

  // An event with its handler field, a std::function<void(Args...)>.
  template <auto Field>
  TPublisher& Event(const char* name, const TTypeInfo& type = TypeInfoNotifyEvent) {
    Event(name, type);
    table_[current_].BindMethod = &HandlerTraits<ValueType<Field>>::template Bind<Field>;
    return *this;
  }

  // A method that stored layouts may name as a handler.
  template <auto Fn>
  TPublisher& Method(const char* name) {
    methods_.push_back(MethodTraits<decltype(Fn)>::template Info<Fn>(name));
    return *this;
  }

  // Modifiers of the property added last.
  TPublisher& Default(int64_t value) {
    table_[current_].HasDefault = true;
    table_[current_].Default = value;
    return *this;
  }
  TPublisher& Stored(bool stored) {
    table_[current_].StoredFlag = stored;
    return *this;
  }
  template <auto Test>
  TPublisher& Stored() {
    table_[current_].IsStored = [](const TObject* o) -> bool {
      return (static_cast<const T*>(o)->*Test)();
    };
    return *this;
  }
  TPublisher& OfType(const TTypeInfo& type) {
    table_[current_].PropType = &type;
    return *this;
  }

 private:
  TPublisher(std::vector<TPropInfo>& table, std::vector<TMethodInfo>& methods)
      : table_(table), methods_(methods) {}

  // A property an ancestor published is redeclared in its place, with the
  // descendant's accessors, default and stored rule.
  TPublisher& Add(TPropInfo info) {
    for (size_t i = 0; i < table_.size(); ++i)
      if (table_[i].Name == info.Name) {
        table_[i] = std::move(info);
        current_ = i;
        return *this;
      }
    table_.push_back(std::move(info));
    current_ = table_.size() - 1;
    return *this;
  }

  template <class F>
  struct HandlerTraits;
  template <class... Args>
  struct HandlerTraits<std::function<void(Args...)>> {
    template <auto Field>
    static bool Bind(TObject* instance, TObject* target, const TMethodInfo& method) {
      if (method.Signature != MethodSignature<Args...>()) return false;
      auto call = reinterpret_cast<void (*)(TObject*, Args...)>(method.Call);
      static_cast<T*>(instance)->*Field = [call, target](Args... args) { call(target, args...); };
      return true;
    }
  };

  template <class M>
  struct MethodTraits;
  template <class... Args>
  struct MethodTraits<void (T::*)(Args...)> {
    template <auto Fn>
    static void Call(TObject* self, Args... args) {
      (static_cast<T*>(self)->*Fn)(args...);
    }
    template <auto Fn>
    static TMethodInfo Info(const char* name) {
      return {name, MethodSignature<Args...>(), reinterpret_cast<void (*)()>(&Call<Fn>)};
    }
  };

  template <auto Get>
  using ValueType = std::remove_cvref_t<std::invoke_result_t<decltype(Get), const T&>>;

  template <auto Get>
  static ValueType<Get> GetValue(const TObject* o) {
    const T* self = static_cast<const T*>(o);
    if constexpr (std::is_member_object_pointer_v<decltype(Get)>)
      return self->*Get;
    else
      return (self->*Get)();
  }
  template <auto Get, auto Set>
  static constexpr bool Writable() {
    return !std::is_null_pointer_v<decltype(Set)> ||
           std::is_member_object_pointer_v<decltype(Get)>;
  }
  template <auto Get, auto Set, class V>
  static void SetValue(TObject* o, const V& value) {
    T* self = static_cast<T*>(o);
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
      (self->*Set)(value);
    else
      self->*Get = value;
  }

  template <class V>
  static int64_t ToOrd(const V& v) {
    if constexpr (std::is_enum_v<V>)
      return static_cast<int64_t>(v);
    else if constexpr (requires { v.Bits; })
      return static_cast<int64_t>(v.Bits);
    else if constexpr (std::is_class_v<V>)
      return static_cast<int32_t>(v);
    else
      return static_cast<int64_t>(v);
  }
  template <class V>
  static V FromOrd(int64_t v) {
    if constexpr (std::is_same_v<V, bool>)
      return v != 0;
    else if constexpr (requires { V{}.Bits; })
      return V(static_cast<uint32_t>(v));
    else if constexpr (std::is_class_v<V>)
      return V(static_cast<int32_t>(v));
    else
      return static_cast<V>(v);
  }

  std::vector<TPropInfo>& table_;
  std::vector<TMethodInfo>& methods_;
  size_t current_ = 0;  // the property the modifiers change
};

// A pointer to an object of class C (or a descendant) as a property type.
template <class C>
  requires std::is_base_of_v<TObject, C>
struct TypeInfoFor<C*> {
  static const TTypeInfo& Get() { return C::StaticClass()->TypeInfo; }
};

}  // namespace brevan
