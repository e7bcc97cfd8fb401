#pragma once
// The window system's own records of classes and windows, shared by the
// files of this module only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/surface.h"
#include "platform/gdi/region.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/handletable.h"
#include "platform/user/window.h"

namespace brevan::win {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  std::string menuName;
  std::vector<BYTE> extra;
};

struct ScrollBarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool tracking = false;
};

struct Window;

// What finding the window under a point needs of a child, packed so that a
// scan over thousands of children stays in few cache lines.
struct HitBox {
  RECT rect;
  DWORD style = 0;
  Window* window = nullptr;
};

struct Window {
  HWND handle = 0;
  WindowClass* wndClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  Window* parent = nullptr;  // the desktop for top-level windows
  Window* owner = nullptr;
  std::vector<Window*> children;  // top of the z-order first
  std::vector<HitBox> hitBoxes;   // children's boxes in the same order, rebuilt when stale
  bool hitBoxesStale = true;
  RECT rect;    // window rectangle in the parent's client coordinates
  RECT client;  // client rectangle relative to the window's top-left corner
  LPARAM id = 0;
  HMENU menu = 0;     // a top-level window's menu bar
  HMENU sysMenu = 0;  // its own copy of the system menu, once asked for
  bool frameActive = false;
  LPARAM userData = 0;
  std::vector<BYTE> extra;
  bool destroying = false;

  // Normal rectangle kept while minimised or maximised, and the icon spot.
  RECT normalRect;
  POINT iconPos{-1, -1};
  bool restoreMaximized = false;  // minimised from the maximised state

  // Painting: the update region is in client coordinates.
  gdi::Region update;
  bool erasePending = false;
  bool framePending = false;
  bool internalPaint = false;
  bool paintListed = false;  // counted among the windows waiting for WM_PAINT
  // Top-level windows and the desktop draw into a surface of their own.
  std::unique_ptr<Surface> surface;

  ScrollBarState hScroll;
  ScrollBarState vScroll;

  bool IsChild() const { return (style & (WS_CHILD | WS_POPUP)) == WS_CHILD; }
  bool IsVisible() const { return style & WS_VISIBLE; }
  bool IsDesktop() const { return parent == nullptr; }
  bool IsTopLevel() const { return parent && parent->IsDesktop(); }
};

struct CaselessLess {
  bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
};

// All windows and classes of the process (one thread, so no locking).
struct WindowSystem {
  HandleTable<Window> windows;
  std::map<std::string, std::unique_ptr<WindowClass>, CaselessLess> classes;
  Window* desktop = nullptr;
  DWORD lastError = 0;
};

WindowSystem& Windows();

// The one place handles are checked: the window, or nullptr with
// ERROR_INVALID_WINDOW_HANDLE.
Window* FindWindowObject(HWND hwnd);
inline Window* DesktopWindow() { return Windows().desktop; }

// Screen position of a window's top-left corner and of its client area.
POINT WindowOrigin(const Window* w);
POINT ClientOrigin(const Window* w);
RECT ScreenWindowRect(const Window* w);
RECT ScreenClientRect(const Window* w);
// The top-level ancestor (the window itself when top-level); the desktop
// for the desktop.
Window* TopLevelOf(Window* w);
// Visible itself and through all its ancestors.
bool IsReallyVisible(const Window* w);

// Computes w->client from its styles, menu and rectangle.
void UpdateClientRect(Window* w);

LRESULT SendTo(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);

// Geometry (geometry.cpp): the size limits from WM_GETMINMAXINFO applied to
// a size; WM_SIZE and WM_MOVE for the current state.
SIZE ApplyTrackingLimits(Window* w, SIZE size);
void SendSizeAndMove(Window* w);
// A window rectangle from a place and size held to a range far beyond any
// screen, so that sums along the parent chain never overflow.
RECT WindowRectAt(int x, int y, int width, int height);
// Focus (focus.cpp): capture, focus and activation leave a window that is
// being destroyed or hidden.
void WindowLeaving(Window* w);
// Activates the next visible top-level window after w, or none.
void ActivateNextWindow(Window* w);
// Painting (paint.cpp): a window's part of the screen changed.
void InvalidateScreenArea(const RECT& screenRect);
// Invalidates whatever lies under screenRect below w (its parent and the
// siblings it covered), after w moved away or was hidden.
void InvalidateBehind(Window* w, const RECT& screenRect);
// After WM_PAINT was dispatched: what was not painted counts as painted.
void ValidateAfterPaint(Window* w);
// A window going away stops waiting for paint.
void ForgetPaint(Window* w);
// Where w's window (or client) origin lies in its top-level surface, and
// what of it is visible there.
POINT SurfaceOffset(const Window* w, bool client);
// Children and siblings are left out as the styles say, or as a DC asked.
struct DCClip {
  bool children = false;
  bool siblings = false;
};
DCClip StyleClip(const Window* w);
gdi::Region VisibleRegion(const Window* w, bool client);
gdi::Region VisibleRegion(const Window* w, bool client, DCClip clip);
Surface* EnsureSurface(Window* top);

}  // namespace brevan::win
