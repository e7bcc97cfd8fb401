/*
 * Builds pens, brushes and regions, puts them in the shared handle table and works on them again
 * through their handles. Creation checks and normalises the caller's description first, so a
 * stored object needs no further checks when drawn with. Brushes go through two stages: creation
 * reduces a hatch or bitmap to an 8 x 8 pattern, and BrushPaint later turns that into a Paint
 * using the colours the DC has at that moment. Lookups go through Find, which yields null for a
 * stale handle or one of another kind, and callers turn that into 0, FALSE or ERROR. Stock objects
 * live in the same table but carry a flag that keeps DeleteObject from freeing them.
 */
#include <algorithm>
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_objects.h"

namespace brevan::gdi {

namespace {

struct StockTable {
  // Indexed directly by the stock constants. Numbers without an object, 9 and 15, stay 0, so
  // asking for them yields a null handle.
  HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
};

HGDIOBJ MakeStock(std::unique_ptr<GdiObject> object) {
  // The flag has to be set before the move, because the table owns the object afterwards.
  object->stock = true;
  return AddObject(std::move(object));
}

HGDIOBJ StockBrush(UINT style, COLORREF color) {
  auto brush = std::make_unique<BrushObject>();
  brush->log.lbStyle = style;
  brush->log.lbColor = color;
  return MakeStock(std::move(brush));
}

HGDIOBJ StockPen(UINT style, COLORREF color) {
  LOGPEN pen;
  pen.lopnStyle = style;
  pen.lopnWidth = {1, 0};
  pen.lopnColor = color;
  return MakeStock(std::make_unique<PenObject>(pen));
}

HGDIOBJ StockFont(const char* face, LONG height, LONG weight, BYTE pitch) {
  LOGFONT font;
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfPitchAndFamily = pitch;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return MakeStock(std::make_unique<FontObject>(font));
}

// Built on the first call and kept for the life of the process. The static's initialiser runs once
// even when threads race, so each stock handle stays the same between calls.
const StockTable& Stock() {
  static const StockTable table = [] {
    StockTable t;
    t.objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
    t.objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
    t.objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
    t.objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
    t.objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
    t.objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
    t.objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
    t.objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
    t.objects[NULL_PEN] = StockPen(PS_NULL, 0);
    t.objects[OEM_FIXED_FONT] = StockFont("Courier New", 12, FW_NORMAL, FIXED_PITCH);
    t.objects[ANSI_FIXED_FONT] = StockFont("Courier New", 13, FW_NORMAL, FIXED_PITCH);
    t.objects[ANSI_VAR_FONT] = StockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH);
    t.objects[SYSTEM_FONT] = StockFont("System", 16, FW_BOLD, VARIABLE_PITCH);
    // An alias: both indices return the same handle, not two equal fonts. DEFAULT_GUI_FONT below
    // shares ANSI_VAR_FONT's handle in the same way.
    t.objects[DEVICE_DEFAULT_FONT] = t.objects[SYSTEM_FONT];
    t.objects[SYSTEM_FIXED_FONT] = StockFont("Courier New", 16, FW_NORMAL, FIXED_PITCH);
    t.objects[DEFAULT_GUI_FONT] = t.objects[ANSI_VAR_FONT];
    return t;
  }();
  return table;
}

// Packs a hatch into 64 bits, pixel (x, y) at bit y * 8 + x, the layout Paint::mask uses.
// HS_HORIZONTAL sets only row 7, bits 56 to 63; HS_FDIAGONAL sets bits 0, 9, 18 and so on to 63.
// Any value not tested for by name draws both diagonals, so the caller must check the range first.
uint64_t HatchBits(int hatch) {
  uint64_t bits = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool horizontal = y == 7, vertical = x == 7, forward = x == y, backward = x == 7 - y;
      bool on = hatch == HS_HORIZONTAL   ? horizontal
                : hatch == HS_VERTICAL   ? vertical
                : hatch == HS_FDIAGONAL  ? forward
                : hatch == HS_BDIAGONAL  ? backward
                : hatch == HS_CROSS      ? horizontal || vertical
                                         : forward || backward;
      if (on) bits |= uint64_t{1} << (y * 8 + x);
    }
  return bits;
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
  // DEFAULT_GUI_FONT is the last slot of the table, so a larger index would read past the array.
  if (index < 0 || index > DEFAULT_GUI_FONT) return 0;
  return Stock().objects[index];
}

HPEN CreatePenIndirect(const LOGPEN& pen) {
  // The style is unsigned, so a negative one passed to CreatePen has wrapped to a huge value and
  // is refused here too.
  if (pen.lopnStyle > PS_INSIDEFRAME) return 0;
  LOGPEN p = pen;
  // Wider pens than any screen would only make drawing crawl.
  p.lopnWidth.x = std::clamp<LONG>(p.lopnWidth.x, 1, 1024);
  // Only x carries the width; clearing y and the colour's top byte gives stored pens one form. A
  // width of 0 has become 1 by now, and GetObject reports the adjusted values.
  p.lopnWidth.y = 0;
  p.lopnColor &= 0xFFFFFF;
  return Add<PenObject>(p);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen;
  pen.lopnStyle = static_cast<UINT>(style);
  pen.lopnWidth = {width, 0};
  pen.lopnColor = color;
  return CreatePenIndirect(pen);
}

// Returning early is enough to discard a rejected brush: the unique_ptr still owns it until
// AddObject takes it.
HBRUSH CreateBrushIndirect(const LOGBRUSH& log) {
  auto brush = std::make_unique<BrushObject>();
  brush->log = log;
  brush->log.lbColor &= 0xFFFFFF;
  switch (log.lbStyle) {
    case BS_SOLID:
    case BS_NULL:
      break;
    case BS_HATCHED:
      if (log.lbHatch < HS_HORIZONTAL || log.lbHatch > HS_DIAGCROSS) return 0;
      brush->bits = HatchBits(static_cast<int>(log.lbHatch));
      break;
    case BS_PATTERN: {
      auto* bitmap = Find<BitmapObject>(static_cast<HBITMAP>(log.lbHatch));
      // An empty bitmap has to be refused, since its width and height are the divisors of the
      // remainders below.
      if (!bitmap || bitmap->surface.Width() < 1 || bitmap->surface.Height() < 1) return 0;
      brush->monochrome = bitmap->monochrome;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const Surface& s = bitmap->surface;
          // Bitmaps smaller than 8 x 8 repeat to fill the tile: with a width of 3, the columns
          // read are 0, 1, 2, 0, 1, 2, 0, 1. Larger ones lose everything beyond the first 8 rows
          // and columns.
          uint32_t px = s.At(x % s.Width(), y % s.Height());
          brush->pixels[y * 8 + x] = px;
          // Exact white counts as a one bit. BrushPaint reads these bits only for monochrome
          // bitmaps; coloured ones use the pixels.
          if (px == 0xFFFFFF) brush->bits |= uint64_t{1} << (y * 8 + x);
        }
      break;
    }
    default:
      return 0;
  }
  return AddObject(std::move(brush));
}

HBRUSH CreateSolidBrush(COLORREF color) { return CreateBrushIndirect({BS_SOLID, color, 0}); }
HBRUSH CreateHatchBrush(int hatch, COLORREF color) { return CreateBrushIndirect({BS_HATCHED, color, hatch}); }
HBRUSH CreatePatternBrush(HBITMAP bitmap) { return CreateBrushIndirect({BS_PATTERN, 0, bitmap}); }

// Fills paint for one brush on one DC, or returns false when there is nothing to paint, as with
// BS_NULL. The caller supplies tile, and a patterned paint points into it, so tile must outlive
// the paint and stay unchanged while it is in use.
bool BrushPaint(DCObject& dc, const BrushObject& brush, Paint& paint, std::array<uint32_t, 64>& tile) {
  // Resets a reused Paint, so that no mask or pattern from an earlier brush remains.
  paint = Paint{};
  switch (brush.log.lbStyle) {
    case BS_SOLID:
      paint.color = dc.Pixel(brush.log.lbColor);
      return true;
    case BS_HATCHED: {
      uint32_t fore = dc.Pixel(brush.log.lbColor), back = dc.Pixel(dc.state.bkColor);
      for (int i = 0; i < 64; ++i) tile[i] = (brush.bits >> i) & 1 ? fore : back;
      // In transparent mode the gaps between hatch lines are masked off and leave the destination
      // alone. In opaque mode the mask keeps all its bits and the gaps get the background colour.
      if (dc.state.bkMode == TRANSPARENT) paint.mask = brush.bits;
      break;
    }
    case BS_PATTERN:
      if (brush.monochrome) {
        // A monochrome pattern takes its colours from the DC, zero bits the text colour and one
        // bits the background colour, so the same brush changes with them.
        uint32_t zero = dc.Pixel(dc.state.textColor), one = dc.Pixel(dc.state.bkColor);
        for (int i = 0; i < 64; ++i) tile[i] = (brush.bits >> i) & 1 ? one : zero;
      } else {
        tile = brush.pixels;
      }
      break;
    default:
      return false;
  }
  paint.patterned = true;
  paint.tile = tile.data();
  // The tile is anchored to the DC's origin plus the brush origin, not to the shape, so
  // neighbouring shapes share one continuous pattern.
  paint.originX = dc.origin.x + dc.state.brushOrg.x;
  paint.originY = dc.origin.y + dc.state.brushOrg.y;
  return true;
}

HRGN CreateRegion(const Region& region) {
  auto object = std::make_unique<RegionObject>();
  object->region = region;
  return AddObject(std::move(object));
}

HRGN CreateRectRgnIndirect(const RECT& rect) {
  // Corners may come in any order: (10, 10, 0, 0) becomes (0, 0, 10, 10). Without the sorting such
  // a rectangle would count as empty.
  RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
         std::max(rect.top, rect.bottom)};
  return CreateRegion(Region(r));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return CreateRectRgnIndirect({left, top, right, bottom});
}

// The pointer leads into the object itself, so it must not be used after the handle is deleted.
const Region* RegionOf(HRGN rgn) {
  auto* object = Find<RegionObject>(rgn);
  return object ? &object->region : nullptr;
}

int RegionComplexity(const Region& region) {
  return region.IsEmpty() ? NULLREGION : region.Count() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  auto* target = Find<RegionObject>(dest);
  const Region* first = RegionOf(a);
  const Region* second = RegionOf(b);
  if (!target || !first || (mode != RGN_COPY && !second)) return ERROR;
  // Working on a copy lets dest be the same region as a or b, and leaves dest unchanged when the
  // mode is unknown.
  Region result = *first;
  switch (mode) {
    case RGN_AND: result.Intersect(*second); break;
    case RGN_OR: result.Union(*second); break;
    case RGN_XOR: result.Xor(*second); break;
    case RGN_DIFF: result.Subtract(*second); break;
    case RGN_COPY: break;
    default: return ERROR;
  }
  target->region = std::move(result);
  return RegionComplexity(target->region);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto* object = Find<RegionObject>(rgn);
  if (!object) return ERROR;
  object->region.Offset(dx, dy);
  return RegionComplexity(object->region);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  const Region* region = RegionOf(rgn);
  return region && region->Contains({x, y}) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, RECT* rect) {
  const Region* region = RegionOf(rgn);
  // An empty region is not an error: it gives an all-zero rectangle and NULLREGION.
  if (!region || !rect) return ERROR;
  *rect = region->Bounds();
  return RegionComplexity(*region);
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  if (!object || object->Kind() == ObjectKind::DC || object->Kind() == ObjectKind::Icon) return FALSE;
  // Must come before the removal, as the aliases and the stock table would otherwise keep dead
  // handles.
  if (object->stock) return TRUE;
  // A bitmap selected into a memory DC is still being drawn on.
  if (auto* bitmap = Find<BitmapObject>(handle); bitmap && bitmap->selections > 0) return FALSE;
  return RemoveObject(handle) ? TRUE : FALSE;
}

int GetObjectType(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  if (!object) return 0;
  switch (object->Kind()) {
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Region: return OBJ_REGION;
    case ObjectKind::DC: return static_cast<DCObject*>(object)->memory ? OBJ_MEMDC : OBJ_DC;
    case ObjectKind::Icon: return 0;
  }
  return 0;
}

namespace {

template <class T>
int CopyOut(const T& value, int size, void* out) {
  // A null out asks for the size needed. A buffer that is too small gets nothing and 0, never part
  // of the structure; a larger one is filled only up to the structure's size.
  if (!out) return static_cast<int>(sizeof(T));
  if (size < static_cast<int>(sizeof(T))) return 0;
  std::memcpy(out, &value, sizeof(T));
  return static_cast<int>(sizeof(T));
}

}  // namespace

int GetObject(HGDIOBJ handle, int size, void* out) {
  if (auto* pen = Find<PenObject>(handle)) return CopyOut(pen->log, size, out);
  if (auto* brush = Find<BrushObject>(handle)) return CopyOut(brush->log, size, out);
  if (auto* font = Find<FontObject>(handle)) return CopyOut(font->log, size, out);
  if (auto* bitmap = Find<BitmapObject>(handle)) {
    BITMAP bm;
    bm.bmWidth = bitmap->surface.Width();
    bm.bmHeight = bitmap->surface.Height();
    bm.bmBitsPixel = bitmap->monochrome ? 1 : 32;
    bm.bmWidthBytes = bitmap->surface.Pitch() * 4;
    // Hands out a pointer to the surface's pixels, not a copy of them.
    bm.bmBits = bitmap->surface.Pixels();
    return CopyOut(bm, size, out);
  }
  return 0;
}

}  // namespace brevan::gdi
