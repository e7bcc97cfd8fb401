#pragma once
// Run-time type information: what the streams and the inspector need to know
// about a property's type. Every TTypeInfo is a static object; types are
// compared by address.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace brevan {

struct TClassInfo;
struct TIdentMapEntry;

enum class TTypeKind : uint8_t { Integer, Char, Enumeration, Float, String, Set, Class, Method };

// Size and range of an ordinal type.
enum class TOrdType : uint8_t { SByte, UByte, SWord, UWord, SLong };

struct TTypeInfo {
  TTypeKind Kind;
  const char* Name;
  // Integer, Char, Enumeration: storage and range.
  TOrdType OrdType = TOrdType::SLong;
  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  // Enumeration: the value names, MaxValue + 1 of them.
  const char* const* EnumNames = nullptr;
  // Set: the enumeration of its elements.
  const TTypeInfo* CompType = nullptr;
  // String: the maximum length of the short string.
  uint8_t MaxLength = 255;
  // Class: the class of the object.
  const TClassInfo* ClassType = nullptr;
  // Integer with identifier names (colours, cursors): the names, ended by a
  // null name; WritesIdents tells whether the streams use them.
  const TIdentMapEntry* Idents = nullptr;
  bool WritesIdents = false;
};

// Identifier names of an integer type, ended by {0, nullptr}.
struct TIdentMapEntry {
  int32_t Value;
  const char* Name;
};

// Names are compared without regard to case; false when there is none.
bool IdentToInt(std::string_view ident, int32_t& value, const TIdentMapEntry* map);
bool IntToIdent(int32_t value, std::string& ident, const TIdentMapEntry* map);

// The name of an enumeration value ("" when out of range), and the value of a
// name (case-insensitive; -1 when it is not one of the names).
std::string_view GetEnumName(const TTypeInfo& type, int value);
int GetEnumValue(const TTypeInfo& type, std::string_view name);

// Whether the value lies in the ordinal type's range.
bool InOrdRange(const TTypeInfo& type, int64_t value);

// The platform's basic types.
extern const TTypeInfo TypeInfoInteger;   // 32-bit signed
extern const TTypeInfo TypeInfoSmallint;  // 16-bit signed
extern const TTypeInfo TypeInfoWord;      // 16-bit unsigned
extern const TTypeInfo TypeInfoByte;      // 8-bit unsigned
extern const TTypeInfo TypeInfoShortint;  // 8-bit signed
extern const TTypeInfo TypeInfoChar;
extern const TTypeInfo TypeInfoBoolean;   // enumeration False, True
extern const TTypeInfo TypeInfoExtended;  // 10-byte extended on the stream
extern const TTypeInfo TypeInfoString;    // short string of 255

// A set of up to 32 elements of an enumeration, bit n for value n.
template <class E>
struct TSet {
  uint32_t Bits = 0;
  constexpr TSet() = default;
  constexpr explicit TSet(uint32_t bits) : Bits(bits) {}
  constexpr TSet(std::initializer_list<E> elements) {
    for (E e : elements) Bits |= 1u << static_cast<unsigned>(e);
  }
  constexpr bool Contains(E e) const { return Bits & (1u << static_cast<unsigned>(e)); }
  constexpr TSet& Include(E e) { Bits |= 1u << static_cast<unsigned>(e); return *this; }
  constexpr TSet& Exclude(E e) { Bits &= ~(1u << static_cast<unsigned>(e)); return *this; }
  constexpr bool Empty() const { return Bits == 0; }
  friend constexpr bool operator==(TSet, TSet) = default;
};

// TypeInfoOf<T>() gives the type information of a C++ type. Enumerations and
// sets get theirs from BREVAN_ENUM_TYPE / BREVAN_SET_TYPE.
template <class T>
struct TypeInfoFor;
template <class T>
const TTypeInfo& TypeInfoOf() { return TypeInfoFor<T>::Get(); }

template <> struct TypeInfoFor<int32_t> { static const TTypeInfo& Get() { return TypeInfoInteger; } };
template <> struct TypeInfoFor<int16_t> { static const TTypeInfo& Get() { return TypeInfoSmallint; } };
template <> struct TypeInfoFor<uint16_t> { static const TTypeInfo& Get() { return TypeInfoWord; } };
template <> struct TypeInfoFor<uint8_t> { static const TTypeInfo& Get() { return TypeInfoByte; } };
template <> struct TypeInfoFor<int8_t> { static const TTypeInfo& Get() { return TypeInfoShortint; } };
template <> struct TypeInfoFor<char> { static const TTypeInfo& Get() { return TypeInfoChar; } };
template <> struct TypeInfoFor<bool> { static const TTypeInfo& Get() { return TypeInfoBoolean; } };
template <> struct TypeInfoFor<long double> { static const TTypeInfo& Get() { return TypeInfoExtended; } };
template <> struct TypeInfoFor<std::string> { static const TTypeInfo& Get() { return TypeInfoString; } };

}  // namespace brevan

// These macros are used inside namespace brevan.

// Declares the type information of an enumeration whose values run from 0 up,
// with its value names in order:
//   enum TAlign { alNone, alTop, ... };
//   BREVAN_ENUM_TYPE(TAlign, "alNone", "alTop", ...)
#define BREVAN_ENUM_TYPE(Type, ...)                                                  \
  template <>                                                                        \
  struct TypeInfoFor<Type> {                                                 \
    static const ::brevan::TTypeInfo& Get() {                                        \
      static constexpr const char* names[] = {__VA_ARGS__};                          \
      static const ::brevan::TTypeInfo info{                                         \
          ::brevan::TTypeKind::Enumeration, #Type, ::brevan::TOrdType::UByte, 0,     \
          static_cast<int32_t>(sizeof(names) / sizeof(names[0])) - 1, names};        \
      return info;                                                                   \
    }                                                                                \
  };

// Declares the type information of TSet<Enum> under the set type's name.
#define BREVAN_SET_TYPE(SetName, Enum)                                               \
  using SetName = ::brevan::TSet<Enum>;                                              \
  template <>                                                                        \
  struct TypeInfoFor<SetName> {                                              \
    static const ::brevan::TTypeInfo& Get() {                                        \
      static const ::brevan::TTypeInfo info{::brevan::TTypeKind::Set, #SetName,      \
                                            ::brevan::TOrdType::UByte, 0, 0,         \
                                            nullptr, &::brevan::TypeInfoOf<Enum>()}; \
      return info;                                                                   \
    }                                                                                \
  };

// Declares a distinct integer type with identifier names (colours, cursors):
//   BREVAN_IDENT_INT_TYPE(TColor, ColorIdents, true)
// TColor converts to and from int32_t; TypeInfoOf<TColor>() knows the names.
#define BREVAN_IDENT_INT_TYPE(Type, IdentTable, WriteIdents)                        \
  struct Type {                                                                      \
    int32_t Value = 0;                                                               \
    constexpr Type() = default;                                                      \
    constexpr Type(int32_t v) : Value(v) {}                                          \
    constexpr operator int32_t() const { return Value; }                             \
  };                                                                                 \
  template <>                                                                        \
  struct TypeInfoFor<Type> {                                                         \
    static const TTypeInfo& Get() {                                                  \
      static const TTypeInfo info{TTypeKind::Integer, #Type, TOrdType::SLong,        \
                                  INT32_MIN, INT32_MAX, nullptr, nullptr, 255,       \
                                  nullptr, IdentTable, WriteIdents};                 \
      return info;                                                                   \
    }                                                                                \
  };
