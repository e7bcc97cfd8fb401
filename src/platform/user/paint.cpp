// Update regions, WM_PAINT, visible regions and the DCs of windows.
#include "platform/user/paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/objects.h"
#include "platform/user/caret.h"
#include "platform/user/geometry.h"
#include "platform/user/message.h"
#include "platform/user/messagequeue.h"
#include "platform/user/screendc.h"
#include "platform/user/windowobject.h"
#include "platform/user/windowtree.h"

namespace brevan::win {

namespace {

// Keeps track of what each window must repaint and hands out device contexts that draw on the
// surface of its top-level window. Invalidation adds to a window's update region and flags, and a
// shared counter of listed windows lets the message queue skip the tree search when nothing is
// waiting. A listed window is painted either through a WM_PAINT message found for the queue or at
// once by a direct send. Painting opens a DC clipped to the update region and marks the window as
// painted. Drawing reaches the screen once the DC is released, so each opened DC has to be
// released.
struct OpenDC {
  HDC dc = 0;
  HWND hwnd = 0;
  bool client = true;
  // Kept so that the release works out the visible region by the same rules as the opening did.
  DCClip clip;
};

// One instance serves all windows. The counter must equal the number of windows with paintListed
// set, so Relist and ForgetPaint alone change it.
struct PaintState {
  std::vector<OpenDC> dcs;
  int pending = 0;  // windows with paintListed set
  HWND locked = 0;
};

PaintState& State() {
  static PaintState state;
  return state;
}

// Erasing alone is no reason to paint: erasePending counts only together with one of these three.
bool NeedsPaint(const Window* w) { return !w->update.IsEmpty() || w->internalPaint || w->framePending; }

// Must follow every change to update, internalPaint or framePending. It compares the need with
// paintListed, so a window invalidated three times still adds only 1 to the counter, and repeated
// calls do no harm.
void Relist(Window* w) {
  const bool needs = NeedsPaint(w);
  if (needs == w->paintListed) return;
  w->paintListed = needs;
  State().pending += needs ? 1 : -1;
}

RECT ClientBounds(const Window* w) { return RECT{0, 0, w->client.Width(), w->client.Height()}; }

// The client rectangle is relative to the window's corner, so a 100 by 80 window whose client is
// 0, 0, 100, 80 has no frame to draw.
bool HasFrame(const Window* w) { return w->client != RECT{0, 0, w->rect.Width(), w->rect.Height()}; }

// A lock covers the locked window and its descendants, hence the walk up through the parents.
bool IsLocked(const Window* w) {
  const HWND locked = State().locked;
  if (!locked) return false;
  for (; w; w = w->parent)
    if (w->handle == locked) return true;
  return false;
}

// Region in w's client coordinates: the whole client area, a rectangle or an HRGN.
gdi::Region ClientRegion(const Window* w, const RECT* rect, HRGN rgn) {
  // A handle that names no region leaves this empty, so nothing is marked; callers that must
  // report failure check the handle first.
  gdi::Region r;
  if (rgn) {
    if (const gdi::Region* given = gdi::RegionOf(rgn)) r = *given;
  } else {
    r = gdi::Region(rect ? *rect : ClientBounds(w));
  }
  r.Intersect(ClientBounds(w));
  return r;
}

// Marks or unmarks one window and passes the region down to the visible children it touches.
// Nothing is painted here. If both RDW_INVALIDATE and RDW_VALIDATE are set, invalidating wins.
void Redraw(Window* w, const gdi::Region& region, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    if (!region.IsEmpty()) w->update.Union(region);
    if (flags & RDW_ERASE) w->erasePending = true;
    if ((flags & RDW_FRAME) && HasFrame(w)) w->framePending = true;
    if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  } else if (flags & RDW_VALIDATE) {
    w->update.Subtract(region);
    // While some of the region is still invalid its background is still owed, so the erase is
    // dropped only with the last piece.
    if (w->update.IsEmpty()) w->erasePending = false;
    if (flags & RDW_NOFRAME) w->framePending = false;
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  Relist(w);
  // RDW_ALLCHILDREN overrides both RDW_NOCHILDREN and the WS_CLIPCHILDREN style.
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c : w->children) {
    if (!c->IsVisible()) continue;
    gdi::Region inChild = region;
    // From the parent's client coordinates to the child's: with rect.left 10 and client.left 2, x
    // = 15 becomes 3.
    inChild.Offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    // The child's whole window in its own client coordinates, so the frame lies at negative
    // positions and a region touching only the frame still counts as an overlap.
    const RECT childWindow{-c->client.left, -c->client.top, c->rect.Width() - c->client.left,
                           c->rect.Height() - c->client.top};
    if (!inChild.Overlaps(childWindow)) continue;
    UINT childFlags = flags;
    // The caller's region may cover a child's frame as well, so children get theirs redrawn even
    // when the caller asked for client areas only.
    if (flags & RDW_INVALIDATE) childFlags |= RDW_FRAME;
    Redraw(c, inChild, childFlags);
  }
}

void UpdateNow(Window* w, bool children);

// Sends one window what it needs: WM_NCPAINT alone when only the frame is due, otherwise WM_PAINT,
// where BeginPaint takes care of a pending frame.
void PaintOne(Window* w) {
  const HWND hwnd = w->handle;
  if (w->framePending && w->update.IsEmpty() && !w->internalPaint) {
    // Cleared before sending, so that a frame invalidated again by the handler stays pending.
    w->framePending = false;
    Relist(w);
    SendTo(w, WM_NCPAINT, 1, 0);
    return;
  }
  SendTo(w, WM_PAINT, 0, 0);
  // The handler may have destroyed the window, so it is looked up again. Validating here keeps a
  // handler that never calls BeginPaint from leaving the window listed.
  if ((w = Windows().windows.Find(hwnd))) ValidateAfterPaint(w);
}

// Paints parents before children. It works from handles and looks each one up again, because any
// handler can destroy windows or change the child list during the walk.
void UpdateNow(Window* w, bool children) {
  const HWND hwnd = w->handle;
  if (NeedsPaint(w) && IsReallyVisible(w)) PaintOne(w);
  if (!children || !(w = Windows().windows.Find(hwnd))) return;
  for (HWND child : ChildHandles(w)) {
    if (Window* c = Windows().windows.Find(child)) UpdateNow(c, true);
  }
}

// The first window needing paint, parents before children, top-level
// windows from the top of the z-order.
Window* FirstToPaint(Window* w, HWND filter) {
  // An invisible window hides its whole subtree from the search, though its windows may still be
  // counted as pending.
  if (!w->IsVisible()) return nullptr;
  if (w->paintListed && (!filter || w->handle == filter)) return w;
  for (Window* c : w->children)
    if (Window* found = FirstToPaint(c, filter)) return found;
  return nullptr;
}

// The DC draws on the surface shared by the whole top-level window; the offset moves its origin to
// w, and the visible region, in surface coordinates, keeps it off other windows. The entry in the
// list is what ReleaseDC later needs to find it.
HDC OpenWindowDC(Window* w, bool client, DCClip clip) {
  Window* top = TopLevelOf(w);
  Surface* surface = EnsureSurface(top);
  const gdi::Region visible = VisibleRegion(w, client, clip);
  const HDC dc = gdi::CreateSurfaceDC(surface, SurfaceOffset(w, client), visible);
  if (dc) State().dcs.push_back(OpenDC{dc, w->handle, client, clip});
  return dc;
}

HDC OpenWindowDC(Window* w, bool client) { return OpenWindowDC(w, client, StyleClip(w)); }

// What a DC may have drawn must reach the screen: where its window shows,
// not under the top-level windows above it, so drawing straight onto the
// screen over those stays.
void InvalidateDrawnArea(const OpenDC& open) {
  Window* w = Windows().windows.Find(open.hwnd);
  if (!w) return;
  // Worked out at release and not at opening, so a window moved or covered in between is shown
  // where it is now.
  gdi::Region shown = VisibleRegion(w, open.client, open.clip);
  if (shown.IsEmpty()) return;
  Window* top = TopLevelOf(w);
  const POINT origin = WindowOrigin(top);
  shown.Offset(origin.x, origin.y);
  for (const Window* above : DesktopWindow()->children) {
    // Children are ordered from the top, so those before this one lie above it and the rest cannot
    // cover it.
    if (above == top) break;
    if (above->IsVisible()) shown.Subtract(ScreenWindowRect(above));
  }
  for (const RECT& r : shown) InvalidateScreenArea(r);
}

}  // namespace

// Creates the surface on first use and fits it to the window's present size. Call it before
// touching pixels, since the size may have changed since the last call; negative sizes count as 0.
Surface* EnsureSurface(Window* top) {
  if (!top->surface) top->surface = std::make_unique<Surface>();
  const int width = std::max<LONG>(top->rect.Width(), 0);
  const int height = std::max<LONG>(top->rect.Height(), 0);
  // Beyond the largest bitmap nothing is kept: device contexts clip to the
  // surface, so a window sized from damaged data draws only what fits.
  const int keptWidth = std::min(width, gdi::kMaxBitmapSide);
  // The height is held by the side limit and by the total pixel limit divided by the width. The
  // divisor is at least 1 because the width can be 0.
  const int keptHeight =
      std::min<long long>({height, gdi::kMaxBitmapSide, gdi::kMaxBitmapPixels / std::max(keptWidth, 1)});
  if (top->surface->Width() != keptWidth || top->surface->Height() != keptHeight)
    top->surface->Resize(keptWidth, keptHeight);
  return top->surface.get();
}

POINT SurfaceOffset(const Window* w, bool client) {
  POINT p{client ? w->client.left : 0, client ? w->client.top : 0};
  for (; !w->IsDesktop() && !w->IsTopLevel(); w = w->parent) {
    p.x += w->rect.left + w->parent->client.left;
    p.y += w->rect.top + w->parent->client.top;
  }
  return p;
}

DCClip StyleClip(const Window* w) {
  return DCClip{(w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0};
}

gdi::Region VisibleRegion(const Window* w, bool client) { return VisibleRegion(w, client, StyleClip(w)); }

namespace {

// Takes a window's rectangle out of a visible region. Most siblings lie apart
// from the window, and testing them against the region's bounds, kept up to
// date, spares working out the bounds again for each of them.
void Exclude(gdi::Region& visible, RECT& bounds, const RECT& r) {
  if (gdi::IntersectRects(bounds, r).IsEmpty()) return;
  visible.Subtract(r);
  bounds = visible.Bounds();
}

}  // namespace

// The result is in the coordinates of the top-level surface. It starts from the window's own
// rectangle, takes out children if asked, then at each level up cuts to the parent's client area
// and takes out siblings lying above. Other top-level windows are not considered, since each has
// its own surface.
gdi::Region VisibleRegion(const Window* w, bool client, DCClip clip) {
  if (!IsReallyVisible(w) || IsLocked(w)) return gdi::Region();
  const POINT origin = SurfaceOffset(w, client);
  const RECT own = client ? ClientBounds(w) : RECT{0, 0, w->rect.Width(), w->rect.Height()};
  gdi::Region visible(RECT{origin.x, origin.y, origin.x + own.Width(), origin.y + own.Height()});
  RECT bounds = visible.Bounds();
  if (client && clip.children && !w->IsDesktop()) {  // top-level windows are layers of their own
    for (const Window* c : w->children) {
      if (!c->IsVisible()) continue;
      const POINT o = SurfaceOffset(c, false);
      Exclude(visible, bounds, RECT{o.x, o.y, o.x + c->rect.Width(), o.y + c->rect.Height()});
    }
  }
  for (const Window* a = w; !a->IsDesktop() && !a->IsTopLevel(); a = a->parent) {
    const Window* p = a->parent;
    const POINT po = SurfaceOffset(p, true);
    visible.Intersect(RECT{po.x, po.y, po.x + p->client.Width(), po.y + p->client.Height()});
    // Exclude skips rectangles outside these bounds, so they have to be refreshed after each cut.
    bounds = visible.Bounds();
    // The caller's choice holds only for the window itself; each ancestor goes by its own style.
    // Skipping the siblings still moves on to the next parent.
    if (a == w ? !clip.siblings : !(a->style & WS_CLIPSIBLINGS)) continue;
    for (const Window* s : p->children) {
      if (s == a) break;
      if (!s->IsVisible()) continue;
      const POINT so = SurfaceOffset(s, false);
      Exclude(visible, bounds, RECT{so.x, so.y, so.x + s->rect.Width(), so.y + s->rect.Height()});
    }
  }
  return visible;
}

// Leaves framePending alone, so a frame still due keeps the window listed.
void ValidateAfterPaint(Window* w) {
  w->update.Clear();
  w->erasePending = false;
  w->internalPaint = false;
  Relist(w);
}

// Removes the window from the counter, which would otherwise never return to 0, and deletes its
// open DCs without sending their area to the screen.
void ForgetPaint(Window* w) {
  if (w->paintListed) --State().pending;
  w->paintListed = false;
  auto& dcs = State().dcs;
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->hwnd == w->handle) {
      gdi::DeleteDC(it->dc);
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
}

// A top-level window has its own surface, so uncovering what lies behind needs no repainting, only
// a fresh screen area. A child shares its surface with the parent, so the parent and the children
// there must draw again.
void InvalidateBehind(Window* w, const RECT& screenRect) {
  if (w->IsTopLevel()) {
    InvalidateScreenArea(screenRect);
    return;
  }
  Window* p = w->parent;
  const POINT origin = ClientOrigin(p);
  RECT r = screenRect;
  r.left -= origin.x;
  r.right -= origin.x;
  r.top -= origin.y;
  r.bottom -= origin.y;
  RedrawWindow(p->handle, &r, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Reports the window without taking it off the list, so the same WM_PAINT is found again until the
// window is painted or validated.
bool FindPaintMessage(MSG& msg, const MessageFilter& filter) {
  if (State().pending == 0 || !filter.Accepts(WM_PAINT)) return false;
  // Frames are drawn on the way; a frame painter that keeps invalidating
  // itself cannot hold the queue for ever.
  for (int frames = 0; frames < 10000; ++frames) {
    // Searched from the root each time, because a frame handler may have changed the tree or the
    // pending state.
    Window* w = FirstToPaint(DesktopWindow(), filter.hwnd);
    if (!w) return false;
    if (w->framePending && w->update.IsEmpty() && !w->internalPaint) {
      PaintOne(w);  // only the frame: drawn now, and on to the next one
      continue;
    }
    msg = MSG{};
    msg.hwnd = w->handle;
    msg.message = WM_PAINT;
    msg.time = CurrentTime();
    msg.pt = CurrentCursorPos();
    return true;
  }
  return false;
}

// A zero handle means the desktop window. Marking comes before updating, so one call can
// invalidate and paint at once; the immediate paint goes down to children only with
// RDW_ALLCHILDREN.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  Window* w = hwnd ? FindWindowObject(hwnd) : DesktopWindow();
  if (!w) return FALSE;
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) Redraw(w, ClientRegion(w, rect, rgn), flags);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateNow(w, flags & RDW_ALLCHILDREN);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  // With no window given, the desktop and all visible windows under it are invalidated, frames
  // included.
  return RedrawWindow(hwnd, rect, 0, RDW_INVALIDATE | (erase ? RDW_ERASE : 0) | (hwnd ? 0 : RDW_ALLCHILDREN | RDW_FRAME));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  if (rgn && !gdi::RegionOf(rgn)) return FALSE;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, 0, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  if (rgn && !gdi::RegionOf(rgn)) return FALSE;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.IsEmpty() ? RECT{} : w->update.Bounds();
  if (erase && w->erasePending && !w->update.IsEmpty()) {
    // Cleared first, so that BeginPaint does not erase the same background a second time.
    w->erasePending = false;
    if (HDC dc = GetDC(hwnd)) {
      SendMessage(hwnd, WM_ERASEBKGND, dc, 0);
      ReleaseDC(hwnd, dc);
    }
  }
  return w->update.IsEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  UpdateNow(w, true);
  return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
  PaintState& s = State();
  if (hwnd) {
    if (!FindWindowObject(hwnd)) return FALSE;
    // A lock whose window no longer exists does not block a new one.
    if (s.locked && IsWindow(s.locked) && s.locked != hwnd) return FALSE;  // one at a time
    s.locked = hwnd;
    return TRUE;
  }
  const HWND was = s.locked;
  s.locked = 0;
  // Anything drawn during the lock was clipped away by an empty visible region, so the whole
  // window is invalidated, with its frame and children.
  if (was && IsWindow(was)) RedrawWindow(was, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !ps) return 0;
  // The frame goes first. Its handler may destroy the window, which then ends the painting with no
  // DC.
  if (w->framePending) {
    w->framePending = false;
    SendTo(w, WM_NCPAINT, 1, 0);
    if (!(w = FindWindowObject(hwnd))) return 0;
  }
  HideCaretWhilePainting(hwnd);
  // Copied before ValidateAfterPaint clears it. An internal paint without an update region gets an
  // empty clip, so the handler runs but its drawing through this DC has no effect.
  const gdi::Region update = w->update.IsEmpty() && w->internalPaint ? gdi::Region() : w->update;
  const bool erase = w->erasePending;
  // Done before WM_ERASEBKGND is sent and before the painter draws, so whatever they invalidate
  // starts a new update region.
  ValidateAfterPaint(w);

  const HDC dc = OpenWindowDC(w, true);
  if (!dc) return 0;
  gdi::Region clip = update;
  const POINT origin = SurfaceOffset(w, true);
  // The update region is in client coordinates while DC clips are in surface coordinates.
  clip.Offset(origin.x, origin.y);
  clip.Intersect(VisibleRegion(w, true));
  gdi::SetDCClip(dc, clip);

  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = update.IsEmpty() ? RECT{} : update.Bounds();
  ps->fErase = FALSE;
  // A zero answer means the background was not erased, so fErase tells the painter to do it.
  if (erase) ps->fErase = SendTo(w, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
  return dc;
}

// Releasing the DC is what sends the painted area to the screen. The caret hidden by BeginPaint
// comes back after that.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  ReleaseDC(hwnd, ps->hdc);
  ShowCaretAfterPainting(hwnd);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) return OpenScreenDC();
  Window* w = FindWindowObject(hwnd);
  return w ? OpenWindowDC(w, true) : 0;
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return OpenScreenDC();
  Window* w = FindWindowObject(hwnd);
  return w ? OpenWindowDC(w, false) : 0;
}

HDC GetDCEx(HWND hwnd, HRGN clipRgn, DWORD flags) {
  if (!hwnd) return OpenScreenDC();
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  DCClip clip = StyleClip(w);
  if (flags & DCX_CACHE) clip = DCClip{(flags & DCX_CLIPCHILDREN) != 0, (flags & DCX_CLIPSIBLINGS) != 0};
  const bool client = !(flags & DCX_WINDOW);
  const HDC dc = OpenWindowDC(w, client, clip);
  if (!dc || !(flags & (DCX_EXCLUDERGN | DCX_INTERSECTRGN))) return dc;
  // The region is moved from client or window coordinates to the surface. If both flags are given,
  // intersecting wins; if the handle names no region, the DC keeps its plain visible region.
  if (const gdi::Region* given = gdi::RegionOf(clipRgn)) {
    gdi::Region area = *given;
    const POINT origin = SurfaceOffset(w, client);
    area.Offset(origin.x, origin.y);
    gdi::Region visible = VisibleRegion(w, client, clip);
    if (flags & DCX_INTERSECTRGN)
      visible.Intersect(area);
    else
      visible.Subtract(area);
    gdi::SetDCClip(dc, visible);
  }
  return dc;
}

// The window argument is ignored, as the list knows the DC's owner. Screen DCs are tried first,
// and an unknown DC gives 0.
int ReleaseDC(HWND, HDC dc) {
  if (ReleaseScreenDC(dc)) return 1;
  auto& dcs = State().dcs;
  auto it = std::find_if(dcs.begin(), dcs.end(), [&](const OpenDC& o) { return o.dc == dc; });
  if (it == dcs.end()) return 0;
  // Must come before the entry is erased, since it reads the window and clip from it.
  InvalidateDrawnArea(*it);
  gdi::DeleteDC(dc);
  dcs.erase(it);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  for (const OpenDC& o : State().dcs)
    if (o.dc == dc) return o.hwnd;
  return 0;
}

// Shifts pixels directly on the surface, moves the old update region and, without scrollRect, the
// child windows, then invalidates the rest. In a client area 100 rows high with dy = 10, rows 0 to
// 89 move to 10 to 99 and rows 0 to 9 are drawn anew.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  if (!dx && !dy) return TRUE;
  // A shift past any real window only invalidates; held so the sums stay in range.
  constexpr int farthest = 1 << 24;
  dx = std::clamp(dx, -farthest, farthest);
  dy = std::clamp(dy, -farthest, farthest);
  const RECT area = gdi::IntersectRects(scrollRect ? *scrollRect : ClientBounds(w), ClientBounds(w));
  const RECT limit = gdi::IntersectRects(clipRect ? *clipRect : ClientBounds(w), ClientBounds(w));
  HideCaretWhilePainting(hwnd);

  // Pixels that were visible move; what they leave, and what had no visible
  // source, is drawn anew.
  const POINT origin = SurfaceOffset(w, true);
  gdi::Region source = VisibleRegion(w, true);
  Surface* surface = EnsureSurface(TopLevelOf(w));
  // Rows are read and written through raw pointers, so source and target are both held inside the
  // surface.
  source.Intersect(RECT{0, 0, surface->Width(), surface->Height()});
  source.Offset(-origin.x, -origin.y);
  source.Intersect(area);
  gdi::Region moved = source;
  moved.Offset(dx, dy);
  moved.Intersect(limit);
  moved.Intersect(RECT{-origin.x, -origin.y, surface->Width() - origin.x, surface->Height() - origin.y});
  if (!moved.IsEmpty()) {
    const RECT b = moved.Bounds();
    const int width = b.Width();
    auto copyRow = [&](int y) {
      uint32_t* dst = surface->Row(origin.y + y) + origin.x + b.left;
      // The source pixel lies dx to the left and dy above the target.
      const uint32_t* src = surface->Row(origin.y + y - dy) + origin.x + b.left - dx;
      // With dy = 0 source and target share a row and can overlap, which memmove allows.
      std::memmove(dst, src, static_cast<size_t>(width) * sizeof(uint32_t));
    };
    // Moving down, rows go from the bottom up: with dy = 10, row 99 is filled from 89 before 89 is
    // itself overwritten. Moving up needs the opposite order.
    if (dy > 0) {
      for (int y = b.bottom - 1; y >= b.top; --y) copyRow(y);
    } else {
      for (int y = b.top; y < b.bottom; ++y) copyRow(y);
    }
  }
  gdi::Region uncovered(gdi::IntersectRects(area, limit));
  uncovered.Subtract(moved);
  // Parts of the old update region move with the pixels.
  if (!w->update.IsEmpty()) {
    gdi::Region shifted = w->update;
    shifted.Intersect(area);
    // Taken out before the shifted part is added, so pending rows 40 to 49 with dy = -10 become 30
    // to 39 and not both. The Redraw below brings the listing up to date.
    w->update.Subtract(area);
    shifted.Offset(dx, dy);
    w->update.Union(shifted);
  }
  if (!scrollRect) {
    for (HWND child : ChildHandles(w)) {
      Window* c = Windows().windows.Find(child);
      if (!c) continue;
      SetWindowPos(child, 0, c->rect.left + dx, c->rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
  // Moving the children can run window procedures, so the window may be gone by now.
  if ((w = Windows().windows.Find(hwnd))) {
    Redraw(w, uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // The pixels were moved without a DC, so no release will show them; the whole client area is
    // sent to the screen here.
    InvalidateScreenArea(ScreenClientRect(w));
  }
  ShowCaretAfterPainting(hwnd);
  return TRUE;
}

}  // namespace brevan::win
