/*
 * Converts TColor values to COLORREF and to and from text, looking names up in ColorIdents and
 * falling back on numbers.
 */
#include "platform/graphics/colors.h"

#include "platform/gdi/syscolors.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

win::COLORREF ColorToRGB(TColor color) {
  const int32_t value = color;
  // The high bit makes the value negative, and the low byte is the system colour's index:
  // -2147483633 is $8000000F, so index 15.
  if (value < 0) return gdi::GetSysColor(value & 0xFF);
  return static_cast<win::COLORREF>(value) & 0xFFFFFF;
}

bool ColorToIdent(TColor color, std::string& ident) { return IntToIdent(color, ident, ColorIdents); }

bool IdentToColor(std::string_view ident, TColor& color) {
  int32_t value = 0;
  // color is left untouched when the name is unknown.
  if (!IdentToInt(ident, value, ColorIdents)) return false;
  color = value;
  return true;
}

std::string ColorToString(TColor color) {
  std::string ident;
  if (ColorToIdent(color, ident)) return ident;
  return "$" + IntToHex(static_cast<uint32_t>(int32_t(color)), 8);
}

TColor StringToColor(std::string_view s) {
  TColor color;
  if (IdentToColor(s, color)) return color;
  int32_t value = 0;
  if (!TryStrToInt(s, value)) throw EConvertError(Format("'%s' is not a valid color", {s}));
  return value;
}

void GetColorValues(const std::function<void(const std::string&)>& proc) {
  // The table ends with an entry whose Name is null.
  for (const TIdentMapEntry* e = ColorIdents; e->Name; ++e) proc(e->Name);
}

}  // namespace brevan
