/*
 * Searches the name tables of integer and enumeration types and defines the basic type objects.
 * Identifier maps are scanned up to their null name, while enumeration names are indexed by value
 * less MinValue, so a table must cover the whole range.
 */
#include "platform/classes/typinfo.h"

#include "platform/rtl/sysutils.h"

namespace brevan {

bool IdentToInt(std::string_view ident, int32_t& value, const TIdentMapEntry* map) {
  for (; map && map->Name; ++map) {
    if (SameText(ident, map->Name)) {
      value = map->Value;
      return true;
    }
  }
  return false;
}

// When several names share a value, the first in the map is given.
bool IntToIdent(int32_t value, std::string& ident, const TIdentMapEntry* map) {
  for (; map && map->Name; ++map) {
    if (map->Value == value) {
      ident = map->Name;
      return true;
    }
  }
  return false;
}

std::string_view GetEnumName(const TTypeInfo& type, int value) {
  if (!type.EnumNames || value < type.MinValue || value > type.MaxValue) return {};
  return type.EnumNames[value - type.MinValue];
}

// A type without names also gives -1. For TypeInfoBoolean "TRUE" gives 1.
int GetEnumValue(const TTypeInfo& type, std::string_view name) {
  if (!type.EnumNames) return -1;
  for (int v = type.MinValue; v <= type.MaxValue; ++v)
    if (SameText(name, type.EnumNames[v - type.MinValue])) return v;
  return -1;
}

// The 64-bit parameter lets a value be tested before it is narrowed: 70000 is refused for a Word
// instead of wrapping to 4464.
bool InOrdRange(const TTypeInfo& type, int64_t value) {
  return value >= type.MinValue && value <= type.MaxValue;
}

namespace {
constexpr const char* BooleanNames[] = {"False", "True"};
}

const TTypeInfo TypeInfoInteger{TTypeKind::Integer, "Integer", TOrdType::SLong, INT32_MIN, INT32_MAX};
const TTypeInfo TypeInfoSmallint{TTypeKind::Integer, "Smallint", TOrdType::SWord, -32768, 32767};
const TTypeInfo TypeInfoWord{TTypeKind::Integer, "Word", TOrdType::UWord, 0, 65535};
const TTypeInfo TypeInfoByte{TTypeKind::Integer, "Byte", TOrdType::UByte, 0, 255};
const TTypeInfo TypeInfoShortint{TTypeKind::Integer, "Shortint", TOrdType::SByte, -128, 127};
const TTypeInfo TypeInfoChar{TTypeKind::Char, "Char", TOrdType::UByte, 0, 255};
const TTypeInfo TypeInfoBoolean{TTypeKind::Enumeration, "Boolean", TOrdType::UByte, 0, 1, BooleanNames};
const TTypeInfo TypeInfoExtended{TTypeKind::Float, "Extended"};
const TTypeInfo TypeInfoString{TTypeKind::String, "string"};

}  // namespace brevan
