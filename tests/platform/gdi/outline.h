#pragma once
// The designer's drag outline, as the drawing tests and the golden scene draw it.
#include "platform/gdi/gdi.h"

namespace brevan::gdi::testing {

// Pen width 3, inverting, hollow brush: drawn twice it leaves no trace.
inline void DrawOutline(HDC dc, RECT r) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  int oldRop = SetROP2(dc, R2_NOT);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SetROP2(dc, oldRop);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace brevan::gdi::testing
