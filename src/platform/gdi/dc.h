#pragma once
// Device contexts: where drawing goes (a window's part of its surface, or a
// memory bitmap), clipped, with the drawing state that SaveDC keeps.
#include "platform/display/surface.h"
#include "platform/gdi/objects.h"

namespace brevan::gdi {

// Raster modes for pens and brushes (SetROP2): destination D, pen P.
enum : int {
  R2_BLACK = 1,        // 0
  R2_NOTMERGEPEN = 2,  // ~(D | P)
  R2_MASKNOTPEN = 3,   // D & ~P
  R2_NOTCOPYPEN = 4,   // ~P
  R2_MASKPENNOT = 5,   // P & ~D
  R2_NOT = 6,          // ~D
  R2_XORPEN = 7,       // D ^ P
  R2_NOTMASKPEN = 8,   // ~(D & P)
  R2_MASKPEN = 9,      // D & P
  R2_NOTXORPEN = 10,   // ~(D ^ P)
  R2_NOP = 11,         // D
  R2_MERGENOTPEN = 12, // D | ~P
  R2_COPYPEN = 13,     // P
  R2_MERGEPENNOT = 14, // P | ~D
  R2_MERGEPEN = 15,    // D | P
  R2_WHITE = 16,       // 1
};

enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// A DC drawing into a surface: (0, 0) of the DC lies at origin in the
// surface; clip is the visible region in surface coordinates. The surface
// must outlive the DC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip);
// New visible region (surface coordinates), e.g. after the window moved.
BOOL SetDCClip(HDC dc, const Region& clip);
// A memory DC with a 1 x 1 bitmap selected, compatible with dc (or the screen for 0).
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Selecting a pen, brush, font or bitmap returns the one it replaces; a
// region is copied into the clip and the region result comes back.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, int objectType);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
// Brush pattern alignment, in device coordinates.
POINT SetBrushOrg(HDC dc, int x, int y);

// Logical (x, y) lands on the device at (x - windowOrg.x + viewportOrg.x, ...).
// Each returns the previous origin.
POINT SetViewportOrg(HDC dc, int x, int y);
POINT OffsetViewportOrg(HDC dc, int dx, int dy);
POINT GetViewportOrg(HDC dc);
POINT SetWindowOrg(HDC dc, int x, int y);
POINT GetWindowOrg(HDC dc);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

// The application clip, in device coordinates for SelectClipRgn (0 removes
// it) and logical ones for the rectangles. Drawing is clipped to the
// application clip and the visible region together.
int SelectClipRgn(HDC dc, HRGN rgn);
// Combines the application clip with a region (device coordinates) by an
// RGN_ mode; RGN_COPY is SelectClipRgn. One call for many rectangles spares
// recombining the clip once per rectangle.
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
// Bounding box of what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, RECT* rect);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// Returns the new depth (>= 1) or 0; RestoreDC takes a depth or -1 for the last.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

// Keeps the DC's state for a scope.
class DCSaver {
 public:
  explicit DCSaver(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
  ~DCSaver() {
    if (level_) RestoreDC(dc_, level_);
  }
  DCSaver(const DCSaver&) = delete;
  DCSaver& operator=(const DCSaver&) = delete;

 private:
  HDC dc_;
  int level_;
};

}  // namespace brevan::gdi
