#pragma once
// The objects behind the drawing handles, shared by the drawing files.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "platform/display/surface.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/text.h"

namespace brevan::gdi {

// Coordinates and origins are kept within this far of 0: far beyond any
// surface, and near enough that no sum of them overflows.
constexpr int kCoordinateLimit = 1 << 27;

inline bool Representable(std::initializer_list<long long> values) {
  for (long long v : values)
    if (v < -kCoordinateLimit || v > kCoordinateLimit) return false;
  return true;
}

inline RECT Clamped(const RECT& r) {
  auto c = [](LONG v) { return std::clamp<LONG>(v, -kCoordinateLimit, kCoordinateLimit); };
  return {c(r.left), c(r.top), c(r.right), c(r.bottom)};
}

struct PenObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Pen;
  ObjectKind Kind() const override { return kKind; }
  explicit PenObject(const LOGPEN& pen) : log(pen) {}
  LOGPEN log;
};

struct BrushObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Brush;
  ObjectKind Kind() const override { return kKind; }
  LOGBRUSH log;
  // Patterns and hatches as 8 x 8 bits, bit y*8+x. A set bit of a hatch is
  // the hatch colour and a clear one the background; a pattern from a
  // monochrome bitmap takes the text colour for clear and the background for
  // set bits; a colour pattern keeps its pixels.
  uint64_t bits = 0;
  bool monochrome = false;
  std::array<uint32_t, 64> pixels{};
};

class FontFace;
struct FontObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Font;
  ObjectKind Kind() const override { return kKind; }
  explicit FontObject(const LOGFONT& font) : log(font) {}
  LOGFONT log;
  const FontFace* face = nullptr;  // found on first use
};

struct BitmapObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Bitmap;
  ObjectKind Kind() const override { return kKind; }
  Surface surface;
  bool monochrome = false;
  int selections = 0;  // memory DCs it is selected into
};

struct RegionObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Region;
  ObjectKind Kind() const override { return kKind; }
  Region region;
};

struct IconObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Icon;
  ObjectKind Kind() const override { return kKind; }
  Surface image;  // XOR pixels
  Surface mask;   // AND pixels: 0xFFFFFF keeps the screen, 0 replaces it
  POINT hotSpot;
  bool cursor = false;
};

struct DCState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;  // memory DCs
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = 2;   // OPAQUE
  int rop2 = 13;    // R2_COPYPEN
  POINT viewportOrg, windowOrg, brushOrg, position;
  bool hasClip = false;
  Region clip;  // device coordinates
};

struct DCObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::DC;
  ObjectKind Kind() const override { return kKind; }

  Surface* surface = nullptr;
  POINT origin;  // device (0, 0) in the surface
  Region visible;  // surface coordinates
  bool memory = false;
  bool monochrome = false;  // draws into a monochrome bitmap
  HBITMAP defaultBitmap = 0;
  DCState state;
  std::vector<DCState> saved;

  // Logical to device and surface offsets.
  int DeviceDX() const { return state.viewportOrg.x - state.windowOrg.x; }
  int DeviceDY() const { return state.viewportOrg.y - state.windowOrg.y; }
  int SurfaceDX() const { return origin.x + DeviceDX(); }
  int SurfaceDY() const { return origin.y + DeviceDY(); }
  POINT ToSurface(POINT p) const { return {p.x + SurfaceDX(), p.y + SurfaceDY()}; }
  RECT ToSurface(const RECT& r) const {
    return {r.left + SurfaceDX(), r.top + SurfaceDY(), r.right + SurfaceDX(), r.bottom + SurfaceDY()};
  }

  // A colour as this DC's pixels hold it: monochrome ones keep only black
  // and white, whichever is nearer.
  uint32_t Pixel(COLORREF color) const {
    if (!monochrome) return ColorToPixel(color);
    int luminance = (win::GetRValue(color) * 30 + win::GetGValue(color) * 59 + win::GetBValue(color) * 11) / 100;
    return luminance >= 128 ? 0xFFFFFF : 0;
  }

  // Everything drawing may touch, in surface coordinates.
  const Region& Clip();
  void ClipChanged() { clipValid_ = false; }

 private:
  Region clip_;
  bool clipValid_ = false;
};

DCObject* FindDC(HDC dc);
// A DC that has something to draw on.
DCObject* FindDrawableDC(HDC dc);
// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionComplexity(const Region& region);

// The selected objects, with the stock ones standing in for stale handles.
const LOGPEN& SelectedPen(DCObject& dc);
const BrushObject& SelectedBrush(DCObject& dc);
const FontObject& SelectedFont(DCObject& dc);

// How a brush paints in this DC (colours of hatches and monochrome patterns
// come from the DC). Returns false for the null brush. tile is storage for
// the pattern the paint points at.
bool BrushPaint(DCObject& dc, const BrushObject& brush, Paint& paint, std::array<uint32_t, 64>& tile);

}  // namespace brevan::gdi
