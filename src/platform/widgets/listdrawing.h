#pragma once
// Inside the module: what list boxes and combo boxes do alike for an item
// the program draws.
#include <functional>
#include <string>

#include "platform/widgets/lists.h"

namespace brevan {

// Prepares the canvas on the item's device context (the highlight colours
// for a selected item, the control's otherwise, also as the context's own
// background and text colours), runs draw for a real item or fills the
// empty list's focus row, and draws the focus rectangle.
void DrawListItem(TCanvas* canvas, TFont* font, TColor color, TWMDrawItem& Message,
                  const std::function<void(int, win::RECT, TOwnerDrawState)>& draw);

// An item no handler draws: its text on the prepared brush.
void DrawListItemText(TCanvas* canvas, win::RECT rect, const std::string& text);

// Answers the window's question for an item's height: the control's item
// height, or for variable heights what measure makes of it.
void MeasureListItem(TWMMeasureItem& Message, int itemHeight, bool variable,
                     const std::function<void(int, int&)>& measure);

}  // namespace brevan
