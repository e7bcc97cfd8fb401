#pragma once
// Primitives in logical coordinates, with the classic rules: lines leave out
// their end point, rectangles leave out their right and bottom edges, shapes
// fill with the brush and outline with the pen, both in the DC's raster mode.
#include "platform/gdi/dc.h"

namespace brevan::gdi {

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip.
COLORREF GetPixel(HDC dc, int x, int y);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

POINT MoveTo(HDC dc, int x, int y);
POINT GetCurrentPosition(HDC dc);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Alternate (even-odd) fill with the brush, then the closed outline with the pen.
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);

// These ignore the raster mode and the pen.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush);
BOOL InvertRgn(HDC dc, HRGN rgn);

// Sunken or raised 3-D edges drawn by the window system and the controls.
enum : UINT {
  BDR_RAISEDOUTER = 1,
  BDR_SUNKENOUTER = 2,
  BDR_RAISEDINNER = 4,
  BDR_SUNKENINNER = 8,
  EDGE_RAISED = 5,
  EDGE_SUNKEN = 10,
  EDGE_ETCHED = 6,
  EDGE_BUMP = 9,
};
enum : UINT { BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15, BF_ADJUST = 0x2000 };
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

}  // namespace brevan::gdi
