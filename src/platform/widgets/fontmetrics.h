#pragma once
// Text measured in a font without a window to draw in: controls lay out
// their parts before their windows exist.
#include <string_view>

#include "platform/graphics/graphicsobjects.h"

namespace brevan {

win::SIZE MeasureText(const TFont* font, std::string_view text);

}  // namespace brevan
