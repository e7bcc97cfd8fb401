#pragma once
// Inside the module: what list boxes and combo boxes do alike for an item
// the program draws.
#include <functional>

#include "platform/widgets/lists.h"

namespace brevan {

// Prepares the canvas on the item's device context (the highlight colours
// for a selected item, the control's otherwise, also as the context's own
// background and text colours), runs draw for a real item or fills the
// empty list's focus row, and draws the focus rectangle.
void DrawListItem(TCanvas* canvas, TFont* font, TColor color, TWMDrawItem& Message,
                  const std::function<void(int, win::RECT, TOwnerDrawState)>& draw);

}  // namespace brevan
