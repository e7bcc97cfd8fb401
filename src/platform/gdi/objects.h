#pragma once
// Drawing objects: pens, brushes, regions and the stock objects. Fonts are in
// text.h, bitmaps in bitmap.h; every object is freed with DeleteObject.
#include <cstdint>

#include "platform/gdi/region.h"
#include "platform/rtl/wintypes.h"

namespace brevan::gdi {

// The window system's basic types read as ours here.
using win::BOOL;
using win::BYTE;
using win::COLORREF;
using win::DWORD;
using win::FALSE;
using win::HBITMAP;
using win::HBRUSH;
using win::HCURSOR;
using win::HDC;
using win::HFONT;
using win::HGDIOBJ;
using win::HICON;
using win::HPEN;
using win::HRGN;
using win::LONG;
using win::POINT;
using win::RECT;
using win::RGB;
using win::SIZE;
using win::TRUE;
using win::UINT;
using win::WORD;

enum : int {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
};

enum : int {
  BS_SOLID = 0,
  BS_NULL = 1,
  BS_HOLLOW = BS_NULL,
  BS_HATCHED = 2,
  BS_PATTERN = 3,
};

enum : int {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,
  HS_BDIAGONAL = 3,
  HS_CROSS = 4,
  HS_DIAGCROSS = 5,
};

enum : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  HOLLOW_BRUSH = NULL_BRUSH,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
  OEM_FIXED_FONT = 10,
  ANSI_FIXED_FONT = 11,
  ANSI_VAR_FONT = 12,
  SYSTEM_FONT = 13,
  DEVICE_DEFAULT_FONT = 14,
  SYSTEM_FIXED_FONT = 16,
  DEFAULT_GUI_FONT = 17,
};

enum : int { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8, OBJ_MEMDC = 10 };

// Region results and combine modes.
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth;  // x is the width
  COLORREF lopnColor = 0;
};

struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  intptr_t lbHatch = 0;  // hatch style, or the pattern bitmap for BS_PATTERN
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN& pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The brush copies the bitmap's top-left 8 x 8 pixels; the bitmap stays the caller's.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT& rect);
HRGN CreateRegion(const Region& region);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
BOOL PtInRegion(HRGN rgn, int x, int y);
int GetRgnBox(HRGN rgn, RECT* rect);
// The region an HRGN stands for; nullptr for a bad handle.
const Region* RegionOf(HRGN rgn);

HGDIOBJ GetStockObject(int index);
// Stock objects are never freed; deleting one succeeds and does nothing.
BOOL DeleteObject(HGDIOBJ object);
// The OBJ_ kind, or 0 for a handle that is not (or no longer) an object.
int GetObjectType(HGDIOBJ object);
// Copies LOGPEN, LOGBRUSH, LOGFONT or BITMAP into out; returns the bytes copied.
int GetObject(HGDIOBJ object, int size, void* out);

}  // namespace brevan::gdi
