/*
 * Measures text through a canvas on a temporary memory device context, detaching the canvas before
 * the context is deleted.
 */
#include "platform/widgets/fontmetrics.h"

#include "platform/gdi/dc.h"
#include "platform/graphics/canvas.h"

namespace brevan {

win::SIZE MeasureText(const TFont* font, std::string_view text) {
  const win::HDC dc = gdi::CreateCompatibleDC(0);
  win::SIZE size{0, 0};
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.SetFont(font);
    size = canvas.TextExtent(text);
    canvas.SetHandle(0);
  }
  gdi::DeleteDC(dc);
  return size;
}

}  // namespace brevan
