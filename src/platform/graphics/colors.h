#pragma once
// Colours as the class library sees them: TColor values (0x00BBGGRR, or a
// system colour with the high bit set) with their cl identifiers, and their
// conversion to the drawing system's COLORREF.
#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/identtypes.h"
#include "platform/rtl/wintypes.h"

namespace brevan {

// The colour a TColor stands for now: system colours follow the scheme.
win::COLORREF ColorToRGB(TColor color);

// The identifier where one exists ("clBtnFace"), otherwise the value as a
// hexadecimal number of eight digits ("$00C08000"), as the inspector shows it.
std::string ColorToString(TColor color);
// An identifier (case-insensitive) or a number ("$FF", "255", "-2147483633");
// raises EConvertError "'%s' is not a valid color" for anything else.
TColor StringToColor(std::string_view s);

bool ColorToIdent(TColor color, std::string& ident);
bool IdentToColor(std::string_view ident, TColor& color);
// Every colour identifier, in the classic order (the inspector's list).
void GetColorValues(const std::function<void(const std::string&)>& proc);

}  // namespace brevan
