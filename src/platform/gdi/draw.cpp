#include "platform/gdi/draw.h"

#include <algorithm>
#include <utility>
#include <array>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/syscolors.h"

namespace brevan::gdi {

namespace {

// Coordinates far beyond any surface are refused (lines, curves) or cut
// back (rectangles), so that no sum overflows and no loop runs for ever.
bool PointsRepresentable(const POINT* points, int count) {
  for (int i = 0; i < count; ++i)
    if (!Representable({points[i].x, points[i].y})) return false;
  return true;
}

// Everything one primitive call needs: the DC, its painter, the offset from
// logical to surface coordinates, and the part of the surface that can change.
struct Target {
  explicit Target(DCObject& d)
      : dc(d), painter(*d.surface, d.Clip()), dx(d.SurfaceDX()), dy(d.SurfaceDY()), visible(d.Clip().Bounds()) {}
  DCObject& dc;
  SpanPainter painter;
  int dx, dy;
  RECT visible;  // surface coordinates
  POINT Map(POINT p) const { return {p.x + dx, p.y + dy}; }
  RECT Map(const RECT& r) const { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
  // What a shape with a pen of this width may touch.
  RECT Reach(int width) const {
    return {visible.left - width, visible.top - width, visible.right + width, visible.bottom + width};
  }
};

RECT Normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Dash patterns of the styled pens, in pixels on, off, on, ...
struct DashPattern {
  std::array<int, 6> lengths;
  int count;
  // Whether the pixel at this distance along the path is in a dash.
  bool On(long distance) const {
    int period = 0;
    for (int i = 0; i < count; ++i) period += lengths[i];
    long r = distance % period;
    for (int i = 0; i < count; ++i) {
      if (r < lengths[i]) return i % 2 == 0;
      r -= lengths[i];
    }
    return false;
  }
};

const DashPattern* PenDashes(UINT style) {
  static const DashPattern dash{{18, 6}, 2}, dot{{3, 3}, 2}, dashDot{{9, 6, 3, 6}, 4},
      dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
  switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
  }
}

// Draws the pen along a polyline: each segment leaves out its end point, so
// a joint is painted once. Wide pens paint a square per pixel of the path,
// merged so that each pixel is painted once.
void StrokePath(Target& t, const POINT* points, int count, bool closed) {
  const LOGPEN& pen = SelectedPen(t.dc);
  if (pen.lopnStyle == PS_NULL || count < 2) return;
  int rop = t.dc.state.rop2;
  Paint ink;
  ink.color = t.dc.Pixel(pen.lopnColor);
  int width = std::max<int>(pen.lopnWidth.x, 1);
  int segments = closed ? count : count - 1;
  RECT reach = t.Reach(width);
  if (width > 1) {
    SpanSet set;
    for (int i = 0; i < segments; ++i)
      TraceLine(t.Map(points[i]), t.Map(points[(i + 1) % count]), reach,
                [&](int x, int y, long) { set.AddSquare(x, y, width, t.visible.top, t.visible.bottom); });
    for (const SpanRun& run : set.Merged()) t.painter.Span(run.y, run.x0, run.x1, ink, rop);
    return;
  }
  const DashPattern* dashes = PenDashes(pen.lopnStyle);
  Paint gap;
  gap.color = t.dc.Pixel(t.dc.state.bkColor);
  bool paintGaps = t.dc.state.bkMode == OPAQUE;
  long travelled = 0;  // the dashes run on along the whole path
  for (int i = 0; i < segments; ++i) {
    POINT a = t.Map(points[i]), b = t.Map(points[(i + 1) % count]);
    TraceLine(a, b, reach, [&](int x, int y, long step) {
      if (!dashes || dashes->On(travelled + step)) t.painter.Pixel(x, y, ink, rop);
      else if (paintGaps) t.painter.Pixel(x, y, gap, rop);
    });
    travelled += LineLength(a, b);
  }
}

// Paints spans with the selected brush in the DC's raster mode.
void FillWithBrush(Target& t, SpanSet& spans) {
  Paint paint;
  std::array<uint32_t, 64> tile;
  if (!BrushPaint(t.dc, SelectedBrush(t.dc), paint, tile)) return;
  for (const SpanRun& run : spans.Merged()) t.painter.Span(run.y, run.x0, run.x1, paint, t.dc.state.rop2);
}

void PaintRegion(Target& t, const Region& region, const Paint& paint, int rop) {
  for (const RECT& r : region) t.painter.Rect(r, paint, rop);
}

// Rectangle-shaped pen strokes: a band of the pen's width centred on the
// outline (inside it for PS_INSIDEFRAME); returns the area the brush fills.
RECT StrokeFrame(Target& t, const RECT& box) {
  const LOGPEN& pen = SelectedPen(t.dc);
  if (pen.lopnStyle == PS_NULL) return {box.left, box.top, box.right - 1, box.bottom - 1};
  int width = std::max<int>(pen.lopnWidth.x, 1);
  RECT outer;
  if (pen.lopnStyle == PS_INSIDEFRAME) {
    width = std::min<int>(width, std::min(box.Width(), box.Height()) / 2 + 1);
    outer = box;
  } else {
    int before = width / 2, after = width - 1 - width / 2;
    outer = {box.left - before, box.top - before, box.right + after, box.bottom + after};
  }
  RECT inner{outer.left + width, outer.top + width, outer.right - width, outer.bottom - width};
  if (width == 1 && PenDashes(pen.lopnStyle)) {
    POINT corners[] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                       {box.left, box.bottom - 1}};
    StrokePath(t, corners, 4, true);
    return inner;
  }
  Region band{t.Map(outer)};
  if (!inner.IsEmpty()) band.Subtract(t.Map(inner));
  Paint ink;
  ink.color = t.dc.Pixel(pen.lopnColor);
  PaintRegion(t, band, ink, t.dc.state.rop2);
  return inner;
}

// Rounded shapes: the pen paints the pixels of the shape that touch its
// outside (a band of the pen's width), the brush the rest.
void DrawRounded(DCObject& dc, const RECT& box, int ellipseWidth, int ellipseHeight) {
  Target t(dc);
  const LOGPEN& pen = SelectedPen(dc);
  bool stroked = pen.lopnStyle != PS_NULL;
  int width = stroked ? std::max<int>(pen.lopnWidth.x, 1) : 0;
  RECT outer = box;
  if (stroked && pen.lopnStyle != PS_INSIDEFRAME && width > 1) {
    int before = width / 2, after = width - 1 - width / 2;
    outer = {box.left - before, box.top - before, box.right + after, box.bottom + after};
  } else if (!stroked) {
    outer = {box.left, box.top, box.right - 1, box.bottom - 1};
  }
  RECT mapped = t.Map(outer);
  int top = mapped.top;
  int n = mapped.Height();
  // Only the rows that can be seen are painted, and only they and the pen's
  // width around them are worked out.
  int paintFirst = std::clamp<int>(t.visible.top - top, 0, n), paintLast = std::clamp<int>(t.visible.bottom - top, 0, n);
  int first = std::max(paintFirst - width, 0), last = std::min(paintLast + width, n);
  std::vector<RowSpan> rows(static_cast<size_t>(last - first));
  for (int j = first; j < last; ++j) rows[j - first] = RoundRectRow(mapped, ellipseWidth, ellipseHeight, j);
  auto row = [&](int j) { return rows[j - first]; };
  SpanSet fill, stroke;
  for (int j = paintFirst; j < paintLast; ++j) {
    // The interior of row j: inside the span and inside the spans of the
    // rows within the pen's width above and below.
    int x0 = row(j).x0 + width, x1 = row(j).x1 - width;
    for (int k = std::max(first, j - width); k <= std::min(last - 1, j + width); ++k) {
      x0 = std::max(x0, row(k).x0 + (width ? width - std::abs(k - j) : 0));
      x1 = std::min(x1, row(k).x1 - (width ? width - std::abs(k - j) : 0));
    }
    if (j < width || j >= n - width) x1 = x0;
    if (x1 > x0) {
      fill.Add(top + j, x0, x1);
      stroke.Add(top + j, row(j).x0, x0);
      stroke.Add(top + j, x1, row(j).x1);
    } else {
      stroke.Add(top + j, row(j).x0, row(j).x1);
    }
  }
  FillWithBrush(t, fill);
  if (stroked) {
    Paint ink;
    ink.color = t.dc.Pixel(pen.lopnColor);
    for (const SpanRun& run : stroke.Merged()) t.painter.Span(run.y, run.x0, run.x1, ink, dc.state.rop2);
  }
}

}  // namespace

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc) return CLR_INVALID;
  Target t(*dc);
  POINT p = t.Map(POINT{x, y});
  if (!dc->Clip().Contains(p)) return CLR_INVALID;
  dc->surface->Row(p.y)[p.x] = dc->Pixel(color);
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc) return CLR_INVALID;
  POINT p = dc->ToSurface(POINT{x, y});
  if (!dc->Clip().Contains(p)) return CLR_INVALID;
  return PixelToColor(dc->surface->At(p.x, p.y));
}

POINT MoveTo(HDC handle, int x, int y) {
  DCObject* dc = FindDC(handle);
  if (!dc) return {};
  return std::exchange(dc->state.position, POINT{x, y});
}

POINT GetCurrentPosition(HDC handle) {
  DCObject* dc = FindDC(handle);
  return dc ? dc->state.position : POINT{};
}

BOOL LineTo(HDC handle, int x, int y) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc) return FALSE;
  POINT path[] = {dc->state.position, {x, y}};
  if (!PointsRepresentable(path, 2)) return FALSE;
  Target t(*dc);
  StrokePath(t, path, 2, false);
  dc->state.position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc || !points || count < 2 || !PointsRepresentable(points, count)) return FALSE;
  Target t(*dc);
  StrokePath(t, points, count, false);
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc || !points || count < 2 || !PointsRepresentable(points, count)) return FALSE;
  Target t(*dc);
  std::vector<POINT> mapped(points, points + count);
  for (POINT& p : mapped) p = t.Map(p);
  SpanSet interior;
  FillPolygonSpans(mapped.data(), count, t.visible, interior);
  FillWithBrush(t, interior);
  StrokePath(t, points, count, true);
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc) return FALSE;
  Target t(*dc);
  RECT inner = StrokeFrame(t, Clamped(Normalized(left, top, right, bottom)));
  if (!inner.IsEmpty()) {
    SpanSet fill;
    const RECT r = IntersectRects(t.Map(inner), t.visible);  // rows nobody sees cost nothing
    for (int y = r.top; y < r.bottom; ++y) fill.Add(y, r.left, r.right);
    FillWithBrush(t, fill);
  }
  return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  DCObject* dc = FindDrawableDC(handle);
  POINT corners[] = {{left, top}, {right, bottom}};
  if (!dc || !PointsRepresentable(corners, 2)) return FALSE;
  DrawRounded(*dc, Normalized(left, top, right, bottom), ellipseWidth, ellipseHeight);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  DCObject* dc = FindDrawableDC(handle);
  POINT corners[] = {{left, top}, {right, bottom}};
  if (!dc || !PointsRepresentable(corners, 2)) return FALSE;
  RECT box = Normalized(left, top, right, bottom);
  DrawRounded(*dc, box, box.Width(), box.Height());
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  DCObject* dc = FindDrawableDC(handle);
  auto* brush = Find<BrushObject>(brushHandle);
  if (!dc || !rect || !brush) return FALSE;
  Target t(*dc);
  Paint paint;
  std::array<uint32_t, 64> tile;
  if (BrushPaint(*dc, *brush, paint, tile)) t.painter.Rect(t.Map(Clamped(*rect)), paint, R2_COPYPEN);
  return TRUE;
}

BOOL FillRgn(HDC handle, HRGN rgn, HBRUSH brushHandle) {
  DCObject* dc = FindDrawableDC(handle);
  auto* brush = Find<BrushObject>(brushHandle);
  const Region* region = RegionOf(rgn);
  if (!dc || !brush || !region) return FALSE;
  Target t(*dc);
  Paint paint;
  std::array<uint32_t, 64> tile;
  Region mapped = *region;
  mapped.Offset(t.dx, t.dy);
  if (BrushPaint(*dc, *brush, paint, tile)) PaintRegion(t, mapped, paint, R2_COPYPEN);
  return TRUE;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  DCObject* dc = FindDrawableDC(handle);
  auto* brush = Find<BrushObject>(brushHandle);
  if (!dc || !rect || !brush || rect->IsEmpty()) return FALSE;
  Target t(*dc);
  Paint paint;
  std::array<uint32_t, 64> tile;
  if (!BrushPaint(*dc, *brush, paint, tile)) return TRUE;
  RECT outer = t.Map(Clamped(*rect));
  Region band(outer);
  band.Subtract(RECT{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1});
  PaintRegion(t, band, paint, R2_COPYPEN);
  return TRUE;
}

void InvertRect(HDC handle, const RECT* rect) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc || !rect) return;
  Target t(*dc);
  t.painter.Rect(t.Map(Clamped(*rect)), Paint{}, R2_NOT);
}

BOOL InvertRgn(HDC handle, HRGN rgn) {
  DCObject* dc = FindDrawableDC(handle);
  const Region* region = RegionOf(rgn);
  if (!dc || !region) return FALSE;
  Target t(*dc);
  Region mapped = *region;
  mapped.Offset(t.dx, t.dy);
  PaintRegion(t, mapped, Paint{}, R2_NOT);
  return TRUE;
}

BOOL DrawEdge(HDC handle, RECT* rect, UINT edge, UINT flags) {
  DCObject* dc = FindDrawableDC(handle);
  if (!dc || !rect) return FALSE;
  Target t(*dc);
  RECT r = *rect;
  // Outer ring first, then the inner one; each has a light and a dark side.
  struct Ring {
    UINT raised, sunken;
    int raisedLight, raisedDark, sunkenLight, sunkenDark;
  };
  const Ring rings[] = {
      {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
      {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT}};
  for (const Ring& ring : rings) {
    if (!(edge & (ring.raised | ring.sunken)) || r.IsEmpty()) continue;
    bool raised = edge & ring.raised;
    Paint light, dark;
    light.color = t.dc.Pixel(GetSysColor(raised ? ring.raisedLight : ring.sunkenLight));
    dark.color = t.dc.Pixel(GetSysColor(raised ? ring.raisedDark : ring.sunkenDark));
    RECT m = t.Map(r);
    if (flags & BF_TOP) t.painter.Rect({m.left, m.top, m.right, m.top + 1}, light, R2_COPYPEN);
    if (flags & BF_LEFT) t.painter.Rect({m.left, m.top, m.left + 1, m.bottom}, light, R2_COPYPEN);
    if (flags & BF_BOTTOM) t.painter.Rect({m.left, m.bottom - 1, m.right, m.bottom}, dark, R2_COPYPEN);
    if (flags & BF_RIGHT) t.painter.Rect({m.right - 1, m.top, m.right, m.bottom}, dark, R2_COPYPEN);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  }
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

}  // namespace brevan::gdi
