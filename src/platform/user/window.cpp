// Window classes, creating and destroying windows, relations and window words.
#include "platform/user/window.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/syscolors.h"
#include "platform/user/focus.h"
#include "platform/user/geometry.h"
#include "platform/user/message.h"
#include "platform/user/textbuffer.h"
#include "platform/user/windowobject.h"
#include "platform/user/windowtree.h"

namespace brevan::win {

namespace {

// Holds the window system's single state, made on first use: the classes by name, the table that
// owns all windows by handle, the desktop and the last error. CreateWindowEx links a window into
// the tree before it sends the first messages, and DestroyWindow sends the last ones before it
// unlinks and frees. Any message may run code that destroys windows, so functions keep the handle
// across a send and look the object up again. Tree links, owners and class links are plain
// pointers, valid only because removal follows a fixed order.
constexpr const char* DesktopClassName = "#32769";
constexpr int MaxExtraBytes = 40 * 1024;

// The desktop is put together by hand because CreateWindowEx needs one to exist and refuses its
// class. This runs while Windows() is still initialising its static, so nothing called here may
// call Windows().
std::unique_ptr<WindowSystem> CreateWindowSystem() {
  auto system = std::make_unique<WindowSystem>();
  auto desktopClass = std::make_unique<WindowClass>();
  desktopClass->name = DesktopClassName;
  desktopClass->proc = DefWindowProc;
  desktopClass->background = static_cast<HBRUSH>(gdi::COLOR_BACKGROUND + 1);
  auto desktop = std::make_unique<Window>();
  desktop->wndClass = desktopClass.get();
  desktop->proc = DefWindowProc;
  desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  desktop->rect = RECT{0, 0, 640, 480};
  desktop->client = desktop->rect;
  desktop->normalRect = desktop->rect;
  // Taken before ownership moves into the table, which empties the unique_ptr.
  Window* desktopWindow = desktop.get();
  desktopWindow->handle = system->windows.Add(std::move(desktop));
  system->desktop = desktopWindow;
  system->classes.emplace(DesktopClassName, std::move(desktopClass));
  return system;
}

// Sets no error, because a miss is a failure for some callers and the good case for RegisterClass.
WindowClass* FindClass(const char* name) {
  if (!name) return nullptr;
  auto& classes = Windows().classes;
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second.get();
}

// A new overlapped window with CW_USEDEFAULT goes one caption further down
// and right than the last one, as the classic desktop cascades them.
POINT NextCascadePosition() {
  static int step = 0;
  const RECT screen = DesktopWindow()->rect;
  // Eight steps of 24 pixels, 0 to 168, and then from the start again.
  const int offset = 24 * (step++ % 8);
  return POINT{screen.left + 16 + offset, screen.top + 16 + offset};
}

// Window and class words: an offset outside the extra bytes is
// ERROR_INVALID_INDEX and reads 0 or changes nothing.
bool ExtraRange(const std::vector<BYTE>& extra, int offset, size_t size) {
  // The sign is tested before the cast, which would turn -1 into a huge number. With 4 extra bytes
  // a WORD fits at offset 2, but at 3 it would end at 5 and is refused.
  if (offset >= 0 && static_cast<size_t>(offset) + size <= extra.size()) return true;
  SetLastError(ERROR_INVALID_INDEX);
  return false;
}

template <class T>
T ReadExtra(const std::vector<BYTE>& extra, int offset) {
  if (!ExtraRange(extra, offset, sizeof(T))) return 0;
  T value;
  // Copied bytewise because the offset need not be aligned for T.
  std::memcpy(&value, extra.data() + offset, sizeof value);
  return value;
}

template <class T>
T WriteExtra(std::vector<BYTE>& extra, int offset, T value) {
  if (!ExtraRange(extra, offset, sizeof(T))) return 0;
  T old;
  std::memcpy(&old, extra.data() + offset, sizeof old);
  std::memcpy(extra.data() + offset, &value, sizeof value);
  return old;
}

// Sends WM_DESTROY to w, then to each descendant as it goes; WM_NCDESTROY
// climbs back up, children before their parent.
void SendDestroyMessages(Window* w) {
  const HWND hwnd = w->handle;
  // Also set on descendants, so a handler that calls DestroyWindow on one of them gets TRUE at
  // once and starts no second round.
  w->destroying = true;
  SendTo(w, WM_DESTROY, 0, 0);
  if (!(w = FindWindowObject(hwnd))) return;
  // Goes by handles, not pointers: a child's handler may destroy its siblings.
  for (HWND child : ChildHandles(w)) {
    if (Window* c = FindWindowObject(child)) SendDestroyMessages(c);
  }
  if ((w = FindWindowObject(hwnd))) SendTo(w, WM_NCDESTROY, 0, 0);
}

// Sends nothing, so the tree cannot change during the walk. Children go first; the window itself
// must already be unlinked, or its parent would keep a dead pointer.
void FreeTree(Window* w) {
  for (Window* child : w->children) FreeTree(child);
  w->children.clear();
  ForgetPaint(w);
  Windows().windows.Remove(w->handle);
}

}  // namespace

WindowSystem& Windows() {
  static std::unique_ptr<WindowSystem> system = CreateWindowSystem();
  return *system;
}

// The pointer is good only until the window is destroyed, so look it up again after anything that
// can send a message. A miss sets the last error, and callers can simply return.
Window* FindWindowObject(HWND hwnd) {
  Window* w = Windows().windows.Find(hwnd);
  if (!w) Windows().lastError = ERROR_INVALID_WINDOW_HANDLE;
  return w;
}

DWORD GetLastError() { return Windows().lastError; }
void SetLastError(DWORD error) { Windows().lastError = error; }

BOOL RegisterClass(const WNDCLASS& wc) {
  if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
      wc.cbClsExtra > MaxExtraBytes || wc.cbWndExtra > MaxExtraBytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (FindClass(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return FALSE;
  }
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc.lpszClassName;
  cls->style = wc.style;
  cls->proc = wc.lpfnWndProc;
  cls->wndExtra = wc.cbWndExtra;
  cls->instance = wc.hInstance;
  cls->icon = wc.hIcon;
  cls->cursor = wc.hCursor;
  cls->background = wc.hbrBackground;
  cls->menuName = wc.lpszMenuName ? wc.lpszMenuName : "";
  // These bytes belong to the class, so all its windows share them; each window gets its own from
  // wndExtra.
  cls->extra.assign(wc.cbClsExtra, 0);
  Windows().classes.emplace(cls->name, std::move(cls));
  return TRUE;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  WindowClass* cls = FindClass(className);
  // The desktop's class is treated as unknown, here and in CreateWindowEx.
  if (!cls || cls == DesktopWindow()->wndClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  bool inUse = false;
  // Windows point at their class without owning it, so a class in use must stay.
  Windows().windows.ForEach([&](HWND, const Window& w) { inUse = inUse || w.wndClass == cls; });
  if (inUse) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  Windows().classes.erase(cls->name);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  WindowClass* cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  // A null out just asks whether the class exists.
  if (out) {
    out->style = cls->style;
    out->lpfnWndProc = cls->proc;
    out->cbClsExtra = static_cast<int>(cls->extra.size());
    out->cbWndExtra = cls->wndExtra;
    out->hInstance = cls->instance;
    out->hIcon = cls->icon;
    out->hCursor = cls->cursor;
    out->hbrBackground = cls->background;
    // This and the class name point into the class's own strings and die with it when it is
    // unregistered.
    out->lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
    out->lpszClassName = cls->name.c_str();
  }
  return TRUE;
}

std::string GetClassName(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w ? w->wndClass->name : std::string();
}

// The size counts the terminator, so a class name of 6 letters needs 7.
int GetClassName(HWND hwnd, char* buffer, int size) {
  Window* w = FindWindowObject(hwnd);
  if (!w || size <= 0) return 0;
  return static_cast<int>(CopyToBuffer(w->wndClass->name, buffer, static_cast<size_t>(size)));
}

WORD GetClassWord(HWND hwnd, int offset) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  return ReadExtra<WORD>(w->wndClass->extra, offset);
}

WORD SetClassWord(HWND hwnd, int offset, WORD value) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  // Changes the value for every window of the class, not just this one.
  return WriteExtra<WORD>(w->wndClass->extra, offset, value);
}

LONG GetClassLong(HWND hwnd, int offset) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  return ReadExtra<LONG>(w->wndClass->extra, offset);
}

LONG SetClassLong(HWND hwnd, int offset, LONG value) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  return WriteExtra<LONG>(w->wndClass->extra, offset, value);
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param) {
  WindowClass* cls = FindClass(className);
  if (!cls || cls == DesktopWindow()->wndClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return 0;
  }
  // WS_POPUP wins when both bits are set: such a window is top-level.
  const bool child = (style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
  Window* parent = DesktopWindow();
  Window* owner = nullptr;
  if (hwndParent && hwndParent != GetDesktopWindow()) {
    Window* given = FindWindowObject(hwndParent);
    if (!given) return 0;
    if (child) {
      parent = given;
    } else {
      // Only top-level windows own others, so a control given here stands for the window it sits
      // in.
      owner = TopLevelOf(given);
    }
  } else if (child) {
    SetLastError(ERROR_INVALID_PARAMETER);  // a child needs a parent
    return 0;
  }

  // Overlapped windows get a caption and a border whatever they ask.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  if (!child) style |= WS_CLIPSIBLINGS;
  // Only x is looked at: a default x replaces y as well, whatever y was given.
  if (!child && !(style & (WS_CHILD | WS_POPUP)) && x == CW_USEDEFAULT) {
    const POINT p = NextCascadePosition();
    x = p.x;
    y = p.y;
  } else if (x == CW_USEDEFAULT) {
    x = y = 0;
  }
  if (width == CW_USEDEFAULT) {
    const RECT screen = DesktopWindow()->rect;
    // Three quarters of the desktop: 640 by 480 gives 480 by 360. A default width sets the height
    // too.
    width = child ? 0 : screen.Width() * 3 / 4;
    height = child ? 0 : screen.Height() * 3 / 4;
  }

  auto object = std::make_unique<Window>();
  Window* w = object.get();
  w->wndClass = cls;
  w->proc = cls->proc;
  // The window starts hidden and in its normal state. The bits held back are acted on at the end,
  // once WM_CREATE has succeeded, and CREATESTRUCT still shows them as asked.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->exStyle = exStyle;
  w->text = windowName ? windowName : "";
  w->parent = parent;
  w->owner = owner;
  w->extra.assign(cls->wndExtra, 0);
  if (child) {
    // The one argument has two meanings: a control id for a child, a menu for any other window.
    w->id = static_cast<LPARAM>(hMenu);
  } else {
    w->menu = hMenu;
  }
  w->rect = WindowRectAt(x, y, width, height);
  w->normalRect = w->rect;
  w->handle = Windows().windows.Add(std::move(object));
  if (!w->handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  const HWND hwnd = w->handle;
  // Children go behind their siblings and so keep the order of creation; a new top-level window
  // goes in front.
  LinkWindow(w, child ? HWND_BOTTOM : HWND_TOP);
  UpdateClientRect(w);

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = hMenu;
  cs.hwndParent = hwndParent;
  cs.x = w->rect.left;
  cs.y = w->rect.top;
  cs.cx = w->rect.Width();
  cs.cy = w->rect.Height();
  cs.style = style;
  cs.lpszName = w->text.c_str();
  cs.lpszClass = cls->name.c_str();
  cs.dwExStyle = exStyle;
  // The structure lives on this stack frame, so a window procedure must not keep the pointer after
  // WM_CREATE.
  const LPARAM csParam = reinterpret_cast<LPARAM>(&cs);

  if (!child && (style & WS_THICKFRAME)) {
    const SIZE limited = ApplyTrackingLimits(w, SIZE{w->rect.Width(), w->rect.Height()});
    // Working out the limits can run the window's procedure, hence the fresh lookup.
    if (!(w = FindWindowObject(hwnd))) return 0;
    w->rect = WindowRectAt(w->rect.left, w->rect.top, limited.cx, limited.cy);
    w->normalRect = w->rect;
    UpdateClientRect(w);
    MarkHitBoxesStale(w);
  }
  // An answer of 0 refuses the window here; for WM_CREATE below it is -1. If the procedure has
  // already destroyed the window, DestroyWindow finds nothing and does no harm.
  if (!SendTo(w, WM_NCCREATE, 0, csParam) || !(w = FindWindowObject(hwnd))) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (SendTo(w, WM_CREATE, 0, csParam) == -1 || !(w = FindWindowObject(hwnd))) {
    DestroyWindow(hwnd);
    return 0;
  }
  SendSizeAndMove(w);
  if (!(w = FindWindowObject(hwnd))) return 0;
  // Minimised wins over maximised, and either shows the window even without WS_VISIBLE.
  if (style & WS_MINIMIZE) {
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
  } else if (style & WS_MAXIMIZE) {
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  } else if (style & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOW);
  }
  // Showing sends messages too, so the window may be gone by now.
  return IsWindow(hwnd) ? hwnd : 0;
}

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width, int height,
                  HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, hwndParent, hMenu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return FALSE;
  // Reached when a handler destroys a window that is already on its way out; the outer call
  // finishes the work.
  if (w->destroying) return TRUE;
  w->destroying = true;

  if (w->IsTopLevel()) {
    // Collected first, because each DestroyWindow below changes the desktop's list of children.
    std::vector<HWND> owned;
    for (Window* top : DesktopWindow()->children)
      if (top->owner == w) owned.push_back(top->handle);
    for (HWND h : owned) DestroyWindow(h);
  }
  // Hidden while the tree is still whole, before any WM_DESTROY.
  if ((w = FindWindowObject(hwnd)) && w->IsVisible()) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
  if (!(w = FindWindowObject(hwnd))) return TRUE;
  WindowLeaving(w);
  SendDestroyMessages(w);
  if (!(w = FindWindowObject(hwnd))) return TRUE;
  // Unlinked only after the messages, so that handlers could still reach the parent and siblings.
  UnlinkWindow(w);
  // Handlers may have made this window an owner again since the owned ones were destroyed; those
  // pointers would dangle once it is freed.
  for (Window* top : DesktopWindow()->children)
    if (top->owner == w) top->owner = nullptr;
  FreeTree(w);
  return TRUE;
}

// Asks the table directly, so that a mere question does not set the last error.
BOOL IsWindow(HWND hwnd) { return Windows().windows.Find(hwnd) != nullptr; }

BOOL IsChild(HWND parent, HWND hwnd) {
  Window* p = Windows().windows.Find(parent);
  Window* w = Windows().windows.Find(hwnd);
  if (!p || !w) return FALSE;
  // Climbs only through child windows: a popup ends the climb, and an owner is not counted as a
  // parent.
  for (; w->IsChild(); w = w->parent)
    if (w->parent == p) return TRUE;
  return FALSE;
}

// For a top-level window this answers the owner, or 0 without one, and never the desktop.
HWND GetParent(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return 0;
  if (w->IsChild()) return w->parent->handle;
  return w->owner ? w->owner->handle : 0;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return 0;
  Window* p = newParent ? FindWindowObject(newParent) : DesktopWindow();
  if (!p) return 0;
  // Climbs from the new parent to the desktop; meeting the window itself would close the tree into
  // a loop.
  for (Window* a = p; a; a = a->parent)
    if (a == w) {
      SetLastError(ERROR_INVALID_PARAMETER);  // a window cannot become its own descendant
      return 0;
    }
  Window* old = w->parent;
  if (old == p) return old->handle;
  const bool visible = w->IsVisible();
  // Hidden at the old place and shown at the new one, so that both get repainted.
  if (visible) ShowWindow(hwnd, SW_HIDE);
  if (!(w = FindWindowObject(hwnd)) || !(p = FindWindowObject(p->handle))) return 0;
  UnlinkWindow(w);
  w->parent = p;
  if (p->IsDesktop()) {
    // Under the desktop a window can no longer be a child, so it turns into a popup.
    w->style &= ~WS_CHILD;
    w->style |= WS_POPUP;
  }
  LinkWindow(w, HWND_TOP);
  if (visible) ShowWindow(hwnd, SW_SHOWNA);
  return old->handle;
}

HWND GetDesktopWindow() { return DesktopWindow()->handle; }

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front()->handle;
  if (relation == GW_OWNER) return w->owner ? w->owner->handle : 0;
  // The desktop has no parent, and thus no siblings to look through.
  if (w->IsDesktop()) return 0;
  const auto& siblings = w->parent->children;
  const auto it = std::find(siblings.begin(), siblings.end(), w);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front()->handle;
    case GW_HWNDLAST: return siblings.back()->handle;
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? 0 : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == siblings.begin() ? 0 : (*(it - 1))->handle;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

BOOL EnumChildWindows(HWND parent, const WindowEnumerator& callback) {
  Window* p = FindWindowObject(parent);
  if (!p) return FALSE;
  std::vector<HWND> all;
  // The list is complete before the first callback, which may create or destroy windows. Those
  // gone by their turn are skipped; one false answer stops the walk and is passed on as FALSE.
  CollectDescendants(p, all);
  for (HWND h : all)
    if (IsWindow(h) && !callback(h)) return FALSE;
  return TRUE;
}

BOOL EnumWindows(const WindowEnumerator& callback) {
  for (HWND h : ChildHandles(DesktopWindow()))
    if (IsWindow(h) && !callback(h)) return FALSE;
  return TRUE;
}

// A null name matches anything. Only top-level windows are searched, front to back, and a miss
// sets no error.
HWND FindWindow(const char* className, const char* windowName) {
  for (Window* w : DesktopWindow()->children) {
    if (className && !SameText(w->wndClass->name, className)) continue;
    if (windowName && w->text != windowName) continue;
    return w->handle;
  }
  return 0;
}

WORD GetWindowWord(HWND hwnd, int offset) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  return ReadExtra<WORD>(w->extra, offset);
}

WORD SetWindowWord(HWND hwnd, int offset, WORD value) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  return WriteExtra<WORD>(w->extra, offset, value);
}

LONG GetWindowLong(HWND hwnd, int offset) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (offset) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return static_cast<LONG>(w->id);
    case GWL_HINSTANCE: return static_cast<LONG>(w->wndClass->instance);
    default: break;
  }
  // Offsets from 0 up are the extra bytes; a negative one not named above fails the range check
  // with ERROR_INVALID_INDEX.
  return ReadExtra<LONG>(w->extra, offset);
}

LONG SetWindowLong(HWND hwnd, int offset, LONG value) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return 0;
  LONG old;
  switch (offset) {
    case GWL_STYLE:
      old = static_cast<LONG>(w->style);
      // Visibility changes only through ShowWindow and SetWindowPos.
      w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
      MarkHitBoxesStale(w);
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWL_ID:
      old = static_cast<LONG>(w->id);
      w->id = value;
      return old;
    default: break;
  }
  return WriteExtra<LONG>(w->extra, offset, value);
}

LPARAM GetWindowLongPtr(HWND hwnd, int offset) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (offset) {
    case GWL_WNDPROC: return reinterpret_cast<LPARAM>(w->proc);
    case GWL_USERDATA: return w->userData;
    // Gives the parent of a child but the owner of a top-level window; the setter splits the same
    // way.
    case GWL_HWNDPARENT: return GetParent(hwnd);
    case GWL_ID: return w->id;
    default: break;
  }
  // Other negative indexes, such as the styles, are answered by the LONG version.
  if (offset < 0) return GetWindowLong(hwnd, offset);
  return ReadExtra<LPARAM>(w->extra, offset);
}

LPARAM SetWindowLongPtr(HWND hwnd, int offset, LPARAM value) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return 0;
  LPARAM old;
  switch (offset) {
    case GWL_WNDPROC:
      if (!value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      // A caller that replaces the procedure needs the old one to pass messages on to.
      old = reinterpret_cast<LPARAM>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    case GWL_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWL_HWNDPARENT: {
      old = GetParent(hwnd);
      if (w->IsChild()) {
        SetParent(hwnd, static_cast<HWND>(value));
      } else {
        Window* newOwner = value ? FindWindowObject(static_cast<HWND>(value)) : nullptr;
        // Moves no window in the tree, only the owner link. A value of 0 leaves the window without
        // an owner.
        w->owner = newOwner ? TopLevelOf(newOwner) : nullptr;
      }
      return old;
    }
    default: break;
  }
  if (offset < 0) return SetWindowLong(hwnd, offset, static_cast<LONG>(value));
  return WriteExtra<LPARAM>(w->extra, offset, value);
}

// The text is asked of the window, so that a control keeping its own text
// (an edit) answers it.
std::string GetWindowText(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return std::string();
  const LRESULT length = SendTo(w, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0 || !(w = FindWindowObject(hwnd))) return std::string();
  // One more than the length, for the terminator that WM_GETTEXT writes.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendTo(w, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  // The count comes from the window's procedure and the text may have changed since its length was
  // asked, so it is held between 0 and that length; this also cuts the terminator off.
  text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
  return text;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  return static_cast<int>(SendTo(w, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w ? static_cast<int>(SendTo(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  return SendTo(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  // A top-level window keeps a menu in place of an id, so it answers 0.
  return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND parent, int id) {
  Window* p = FindWindowObject(parent);
  if (!p) return 0;
  // Looks at direct children only, front to back; with equal ids the first one wins.
  for (Window* c : p->children)
    if (c->id == id) return c->handle;
  return 0;
}

}  // namespace brevan::win
