/*
 * Keeps the state of device contexts and works out where each may draw. Three coordinate spaces
 * meet here: logical ones from the caller, device ones after the window and viewport origins, and
 * surface ones after the DC's own origin. The application clip is stored in device coordinates,
 * the visible region in surface coordinates, and DCObject::Clip joins them into a cached region.
 * Code that changes either has to call ClipChanged before the next Clip. Memory DCs take surface
 * and visible region from the selected bitmap, window DCs from their creator.
 */
#include "platform/gdi/dc.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_objects.h"

namespace brevan::gdi {

namespace {

DCState DefaultState() {
  DCState s;
  s.pen = GetStockObject(BLACK_PEN);
  s.brush = GetStockObject(WHITE_BRUSH);
  s.font = GetStockObject(SYSTEM_FONT);
  return s;
}

// Without a surface the region is empty, so nothing can be drawn.
Region SurfaceBounds(const Surface* surface) {
  return surface ? Region(RECT{0, 0, surface->Width(), surface->Height()}) : Region();
}

// The count kept here is what SelectObject checks to refuse a bitmap already held by another DC.
// Handles that no longer name a bitmap are skipped.
void ChangeBitmapSelection(HBITMAP from, HBITMAP to) {
  if (from == to) return;
  if (auto* old = Find<BitmapObject>(from)) --old->selections;
  if (auto* now = Find<BitmapObject>(to)) ++now->selections;
}

// A memory DC draws into its selected bitmap, all of it visible.
void AttachBitmap(DCObject& dc, HBITMAP handle) {
  auto* bitmap = Find<BitmapObject>(handle);
  // A handle that names no bitmap falls back to the DC's own 1 x 1 one. The handle is overwritten
  // too, so the count and the state below record the bitmap really attached.
  if (!bitmap) bitmap = Find<BitmapObject>(handle = dc.defaultBitmap);
  // This must run before state.bitmap is replaced, as it gives back the count of the bitmap being
  // left.
  ChangeBitmapSelection(dc.state.bitmap, handle);
  dc.state.bitmap = handle;
  dc.surface = bitmap ? &bitmap->surface : nullptr;
  dc.monochrome = bitmap && bitmap->monochrome;
  dc.origin = {};
  dc.visible = SurfaceBounds(dc.surface);
  dc.ClipChanged();
}

// Origins stay far inside the coordinate range, so mapping never overflows.
POINT LimitedOrigin(long x, long y) {
  auto c = [](long v) { return static_cast<LONG>(std::clamp<long>(v, -kCoordinateLimit, kCoordinateLimit)); };
  return {c(x), c(y)};
}

// Where the application clip starts when none was selected: all the DC shows.
Region WholeDevice(DCObject& dc) {
  // From surface to device coordinates: with the origin at x = 100, a visible span of 100 to 300
  // becomes 0 to 200.
  Region r = dc.visible;
  r.Offset(-dc.origin.x, -dc.origin.y);
  return r;
}

// The application clip, made from the whole device if there was none, for
// a call that narrows it.
Region& OwnClip(DCObject& dc) {
  // The clip made here is a snapshot. If SetDCClip enlarges the visible region later, drawing
  // stays inside the snapshot until the application clip is replaced or removed.
  if (!dc.state.hasClip) dc.state.clip = WholeDevice(dc);
  dc.state.hasClip = true;
  return dc.state.clip;
}

RECT LogicalToDevice(DCObject& dc, int left, int top, int right, int bottom) {
  // Corners may come in either order: left 50 and right 10 give the span 10 to 50.
  RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return {r.left + dc.DeviceDX(), r.top + dc.DeviceDY(), r.right + dc.DeviceDX(), r.bottom + dc.DeviceDY()};
}

}  // namespace

// Rebuilds the drawable region only when something changed since the last call. The visible region
// comes from the caller and may reach past the surface, so it is cut to the surface's bounds
// first.
const Region& DCObject::Clip() {
  if (!clipValid_) {
    clip_ = visible;
    clip_.Intersect(RECT{0, 0, surface ? surface->Width() : 0, surface ? surface->Height() : 0});
    if (state.hasClip) {
      // A copy is shifted, because state.clip has to stay in device coordinates for later calls
      // and for SaveDC.
      Region app = state.clip;
      app.Offset(origin.x, origin.y);
      clip_.Intersect(app);
    }
    clipValid_ = true;
  }
  return clip_;
}

DCObject* FindDC(HDC dc) { return Find<DCObject>(dc); }

DCObject* FindDrawableDC(HDC handle) {
  DCObject* dc = FindDC(handle);
  return dc && dc->surface ? dc : nullptr;
}

// A handle that no longer finds a pen yields the stock black pen, so callers get a usable one in
// either case. SelectedBrush and SelectedFont fall back the same way.
const LOGPEN& SelectedPen(DCObject& dc) {
  if (auto* pen = Find<PenObject>(dc.state.pen)) return pen->log;
  return Find<PenObject>(GetStockObject(BLACK_PEN))->log;
}

const BrushObject& SelectedBrush(DCObject& dc) {
  if (auto* brush = Find<BrushObject>(dc.state.brush)) return *brush;
  return *Find<BrushObject>(GetStockObject(WHITE_BRUSH));
}

const FontObject& SelectedFont(DCObject& dc) {
  if (auto* font = Find<FontObject>(dc.state.font)) return *font;
  return *Find<FontObject>(GetStockObject(SYSTEM_FONT));
}

HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip) {
  auto dc = std::make_unique<DCObject>();
  dc->surface = surface;
  dc->origin = origin;
  dc->visible = clip;
  dc->state = DefaultState();
  return AddObject(std::move(dc));
}

BOOL SetDCClip(HDC handle, const Region& clip) {
  DCObject* dc = FindDC(handle);
  // A memory DC is refused, since its visible region follows from its bitmap in AttachBitmap.
  if (!dc || dc->memory) return FALSE;
  dc->visible = clip;
  dc->ClipChanged();
  return TRUE;
}

HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<DCObject>();
  dc->memory = true;
  dc->state = DefaultState();
  // One plane of one bit makes this bitmap monochrome, so CreateCompatibleBitmap on a memory DC
  // with nothing else selected gives a monochrome bitmap as well.
  dc->defaultBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  // Ownership moves to AddObject below, but the object stays where it is on the heap, so this
  // pointer can still be used to attach the bitmap.
  DCObject* raw = dc.get();
  HDC handle = AddObject(std::move(dc));
  AttachBitmap(*raw, raw->defaultBitmap);
  return handle;
}

BOOL DeleteDC(HDC handle) {
  DCObject* dc = FindDC(handle);
  if (!dc) return FALSE;
  if (dc->memory) {
    // Gives back the selection, so that a bitmap still selected at this point can go into another
    // DC.
    ChangeBitmapSelection(dc->state.bitmap, 0);
    // The handle is read while the DC still exists; the default bitmap is deleted only after the
    // DC that refers to it is gone.
    HBITMAP defaultBitmap = dc->defaultBitmap;
    RemoveObject(handle);
    DeleteObject(defaultBitmap);
    return TRUE;
  }
  return RemoveObject(handle) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DCObject* dc = FindDC(handle);
  GdiObject* target = FindObject(object);
  if (!dc || !target) return 0;
  HGDIOBJ old = 0;
  switch (target->Kind()) {
    case ObjectKind::Pen: old = dc->state.pen; dc->state.pen = object; break;
    case ObjectKind::Brush: old = dc->state.brush; dc->state.brush = object; break;
    case ObjectKind::Font: old = dc->state.font; dc->state.font = object; break;
    case ObjectKind::Bitmap: {
      auto* bitmap = static_cast<BitmapObject*>(target);
      if (!dc->memory) return 0;
      // Selecting the current bitmap again must be answered before the next test, which would
      // refuse it because of this DC's own count.
      if (object == dc->state.bitmap) return object;
      if (bitmap->selections > 0) return 0;  // a bitmap lives in one DC at a time
      old = dc->state.bitmap;
      AttachBitmap(*dc, object);
      break;
    }
    case ObjectKind::Region:
      // The result here is a region complexity, not a handle that can be selected back.
      return static_cast<HGDIOBJ>(SelectClipRgn(handle, object));
    default:
      return 0;
  }
  return old;
}

HGDIOBJ GetCurrentObject(HDC handle, int objectType) {
  DCObject* dc = FindDC(handle);
  if (!dc) return 0;
  switch (objectType) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return 0;
  }
}

// Defines a setter that returns the previous value and a getter; both return Fallback for a bad
// handle. For the colours below it has its top byte set, which RGB leaves at zero.
#define DC_ACCESSORS(Type, Name, field, Fallback)          \
  Type Set##Name(HDC handle, Type value) {                 \
    DCObject* dc = FindDC(handle);                         \
    if (!dc) return Fallback;                              \
    Type old = dc->state.field;                            \
    dc->state.field = value;                               \
    return old;                                            \
  }                                                        \
  Type Get##Name(HDC handle) {                             \
    DCObject* dc = FindDC(handle);                         \
    return dc ? dc->state.field : Fallback;                \
  }

DC_ACCESSORS(COLORREF, TextColor, textColor, 0xFFFFFFFFu)
DC_ACCESSORS(COLORREF, BkColor, bkColor, 0xFFFFFFFFu)
#undef DC_ACCESSORS

int SetBkMode(HDC handle, int mode) {
  DCObject* dc = FindDC(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC handle) {
  DCObject* dc = FindDC(handle);
  return dc ? dc->state.bkMode : 0;
}

int SetROP2(HDC handle, int mode) {
  DCObject* dc = FindDC(handle);
  // Valid modes start at 1, so a result of 0 can only mean a bad handle or mode, and the old mode
  // stays.
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(dc->state.rop2, mode);
}

int GetROP2(HDC handle) {
  DCObject* dc = FindDC(handle);
  return dc ? dc->state.rop2 : 0;
}

POINT SetBrushOrg(HDC handle, int x, int y) {
  DCObject* dc = FindDC(handle);
  if (!dc) return {};
  return std::exchange(dc->state.brushOrg, POINT{x, y});
}

POINT SetViewportOrg(HDC handle, int x, int y) {
  DCObject* dc = FindDC(handle);
  if (!dc) return {};
  return std::exchange(dc->state.viewportOrg, LimitedOrigin(x, y));
}

POINT OffsetViewportOrg(HDC handle, int dx, int dy) {
  DCObject* dc = FindDC(handle);
  if (!dc) return {};
  POINT old = dc->state.viewportOrg;
  // The sum is clamped again, so repeated offsets stop at the limit instead of growing: a positive
  // offset at the upper limit changes nothing.
  dc->state.viewportOrg = LimitedOrigin(static_cast<long>(old.x) + dx, static_cast<long>(old.y) + dy);
  return old;
}

POINT GetViewportOrg(HDC handle) {
  DCObject* dc = FindDC(handle);
  return dc ? dc->state.viewportOrg : POINT{};
}

POINT SetWindowOrg(HDC handle, int x, int y) {
  DCObject* dc = FindDC(handle);
  if (!dc) return {};
  return std::exchange(dc->state.windowOrg, LimitedOrigin(x, y));
}

POINT GetWindowOrg(HDC handle) {
  DCObject* dc = FindDC(handle);
  return dc ? dc->state.windowOrg : POINT{};
}

BOOL LPtoDP(HDC handle, POINT* points, int count) {
  DCObject* dc = FindDC(handle);
  if (!dc || !points) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = {points[i].x + dc->DeviceDX(), points[i].y + dc->DeviceDY()};
  return TRUE;
}

BOOL DPtoLP(HDC handle, POINT* points, int count) {
  DCObject* dc = FindDC(handle);
  if (!dc || !points) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = {points[i].x - dc->DeviceDX(), points[i].y - dc->DeviceDY()};
  return TRUE;
}

// Handle 0 removes the application clip, while an empty region is a clip that lets nothing
// through. The region is copied, so later changes to rgn have no effect here. The result describes
// the combined clip, not rgn alone.
int SelectClipRgn(HDC handle, HRGN rgn) {
  DCObject* dc = FindDC(handle);
  if (!dc) return ERROR;
  if (rgn == 0) {
    dc->state.hasClip = false;
    dc->state.clip.Clear();
  } else {
    const Region* region = RegionOf(rgn);
    if (!region) return ERROR;
    dc->state.hasClip = true;
    dc->state.clip = *region;
  }
  dc->ClipChanged();
  return RegionComplexity(dc->Clip());
}

int ExtSelectClipRgn(HDC handle, HRGN rgn, int mode) {
  // This mode goes first because it accepts handle 0; the modes below need a real region.
  if (mode == RGN_COPY) return SelectClipRgn(handle, rgn);
  DCObject* dc = FindDC(handle);
  const Region* region = RegionOf(rgn);
  if (!dc || !region) return ERROR;
  // With no clip selected the operation starts from all that is visible, so RGN_DIFF leaves the
  // visible area without the region.
  Region& clip = OwnClip(*dc);
  switch (mode) {
    case RGN_AND: clip.Intersect(*region); break;
    case RGN_OR: clip.Union(*region); break;
    case RGN_XOR: clip.Xor(*region); break;
    case RGN_DIFF: clip.Subtract(*region); break;
    default: return ERROR;
  }
  dc->ClipChanged();
  return RegionComplexity(dc->Clip());
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DCObject* dc = FindDC(handle);
  if (!dc) return ERROR;
  OwnClip(*dc).Intersect(LogicalToDevice(*dc, left, top, right, bottom));
  dc->ClipChanged();
  return RegionComplexity(dc->Clip());
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  DCObject* dc = FindDC(handle);
  if (!dc) return ERROR;
  OwnClip(*dc).Subtract(LogicalToDevice(*dc, left, top, right, bottom));
  dc->ClipChanged();
  return RegionComplexity(dc->Clip());
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
  DCObject* dc = FindDC(handle);
  if (!dc) return ERROR;
  // Without an application clip there is nothing to move: the visible region belongs to the window
  // and stays put.
  if (dc->state.hasClip) {
    dc->state.clip.Offset(dx, dy);
    dc->ClipChanged();
  }
  return RegionComplexity(dc->Clip());
}

int GetClipBox(HDC handle, RECT* rect) {
  DCObject* dc = FindDC(handle);
  if (!dc || !rect) return ERROR;
  // The clip is in surface coordinates, so the box is moved back to logical ones. An empty clip
  // gives a zero rectangle, not one shifted by the offsets.
  const Region& clip = dc->Clip();
  RECT b = clip.Bounds();
  *rect = clip.IsEmpty() ? RECT{} : RECT{b.left - dc->SurfaceDX(), b.top - dc->SurfaceDY(), b.right - dc->SurfaceDX(), b.bottom - dc->SurfaceDY()};
  return RegionComplexity(clip);
}

BOOL PtVisible(HDC handle, int x, int y) {
  DCObject* dc = FindDC(handle);
  return dc && dc->Clip().Contains(dc->ToSurface(POINT{x, y})) ? TRUE : FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect) {
  DCObject* dc = FindDC(handle);
  return dc && rect && dc->Clip().Overlaps(dc->ToSurface(*rect)) ? TRUE : FALSE;
}

int SaveDC(HDC handle) {
  DCObject* dc = FindDC(handle);
  if (!dc) return 0;
  // Only the drawing state is copied, application clip and bitmap handle included. Surface, origin
  // and visible region lie outside it, so a window that moves in between keeps its new place after
  // RestoreDC.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int level) {
  DCObject* dc = FindDC(handle);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // Negative levels count from the newest: at depth 3, -1 becomes 3 and -3 becomes 1, while -4
  // becomes 0 and is refused below.
  if (level < 0) level = depth + 1 + level;
  if (level < 1 || level > depth) return FALSE;
  DCState state = std::move(dc->saved[level - 1]);
  // Drops the restored level and those above it: going back to level 1 from depth 3 leaves nothing
  // saved.
  dc->saved.resize(level - 1);
  HBITMAP bitmap = state.bitmap;
  // The bitmap now attached stays in the state until AttachBitmap swaps it. With the saved handle
  // put in directly, AttachBitmap would see no change and the selection counts would stay wrong.
  state.bitmap = dc->state.bitmap;
  dc->state = std::move(state);
  if (dc->memory) AttachBitmap(*dc, bitmap);
  dc->ClipChanged();
  return TRUE;
}

}  // namespace brevan::gdi
