// The alignment grid of a designed form: its dots on the background and
// the rounding of points and travels to it.
#include "designer/formeditor.h"
#include "platform/user/user.h"

namespace brevan {

uint8_t GridPainting = 0;

void TFormEditor2::PaintGrid() {
  // A grid paint never runs inside another.
  if (GridPainting) {
    win::MessageBeep(0);
    return;
  }
  GridPainting = 1;
  struct Guard {
    ~Guard() { GridPainting = 0; }
  } guard;
  TCustomForm* form = Form();
  if (!form || !GridSettings.Visible) return;
  const win::RECT client = form->ClientRect();
  TCanvas* canvas = form->Canvas();
  const TColor colour = GridSettings.Colour;
  for (int y = 0; y < client.bottom; y += GridSettings.YSpacing)
    for (int x = 0; x < client.right; x += GridSettings.XSpacing) canvas->SetPixels(x, y, colour);
}

void TFormEditor2::SnapPoint(win::POINT& P) const {
  // Truncating division: a negative value moves towards zero first.
  P.x += GridSettings.XSpacing / 2;
  P.x -= P.x % GridSettings.XSpacing;
  P.y += GridSettings.YSpacing / 2;
  P.y -= P.y % GridSettings.YSpacing;
}

}  // namespace brevan
