// Focus and activation, and what happens to them when windows go away.
#include "platform/user/focus.h"

#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/windowobject.h"
#include "platform/user/windowtree.h"

namespace brevan::win {

namespace {

// Keeps the focus and active windows and sends the messages that go with each change. SetFocus
// first activates the target's top-level window, and SetActiveWindow drops the focus when no
// window stays active. EnableWindow and WindowLeaving take focus and capture off windows that can
// no longer hold them. Message handlers may destroy windows, so the state is kept as handles, and
// the getters clear a handle whose window is gone.
struct FocusState {
  HWND focus = 0;
  HWND active = 0;
};

FocusState& State() {
  static FocusState state;
  return state;
}

// Follows parents, not owners; root itself counts as inside, and a handle that is gone does not.
bool InTree(const Window* root, HWND hwnd) {
  for (Window* w = Windows().windows.Find(hwnd); w; w = w->parent)
    if (w == root) return true;
  return false;
}

// Raises a newly active window, and the windows it owns above it.
void RaiseWithOwned(Window* top) {
  const HWND hwnd = top->handle;
  if (!IsAtTop(top)) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Collected before any is moved, because SetWindowPos reorders the list being walked.
  std::vector<HWND> owned;
  for (Window* w : DesktopWindow()->children)
    if (w->owner && w->owner->handle == hwnd && w->IsVisible()) owned.push_back(w->handle);
  // Back to front keeps their order: for A over B, B is raised first and then A, leaving A on top.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

WPARAM ActivateParam(WORD state, const Window* w) {
  return MAKELONG(state, (w && (w->style & WS_MINIMIZE)) ? 1 : 0);
}

}  // namespace

HWND GetFocus() {
  FocusState& s = State();
  if (s.focus && !IsWindow(s.focus)) s.focus = 0;
  return s.focus;
}

HWND GetActiveWindow() {
  FocusState& s = State();
  if (s.active && !IsWindow(s.active)) s.active = 0;
  return s.active;
}

HWND SetFocus(HWND hwnd) {
  FocusState& s = State();
  const HWND old = GetFocus();
  if (hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (!w || w->IsDesktop()) return 0;
    Window* top = TopLevelOf(w);
    if (top->handle != GetActiveWindow()) {
      SetActiveWindow(top->handle);
      if (!IsWindow(hwnd)) return 0;
    }
  }
  // Activation runs handlers that may have set the focus already, so it is read again here; old
  // still holds the focus from before activation.
  if (GetFocus() == hwnd) return old;
  const HWND current = GetFocus();
  if (current) SendMessage(current, WM_KILLFOCUS, hwnd, 0);
  // The WM_KILLFOCUS handler may have destroyed the new window, in which case nothing has the
  // focus.
  s.focus = hwnd && IsWindow(hwnd) ? hwnd : 0;
  if (s.focus) SendMessage(s.focus, WM_SETFOCUS, current, 0);
  return old;
}

HWND SetActiveWindow(HWND hwnd) {
  FocusState& s = State();
  Window* top = nullptr;
  if (hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (!w || w->IsDesktop()) return 0;
    top = TopLevelOf(w);
    if (top->style & WS_DISABLED) return 0;
  }
  const HWND newActive = top ? top->handle : 0;
  const HWND old = GetActiveWindow();
  if (old == newActive) return old;

  if (Window* o = Windows().windows.Find(old)) {
    SendTo(o, WM_NCACTIVATE, FALSE, 0);
    if ((o = Windows().windows.Find(old))) SendTo(o, WM_ACTIVATE, ActivateParam(WA_INACTIVE, o), newActive);
  }
  s.active = newActive && IsWindow(newActive) ? newActive : 0;
  if (!s.active) {
    if (GetFocus()) SetFocus(0);
    return old;
  }
  // Each step looks s.active up again, since the handlers before it may have destroyed that window
  // or activated another.
  if ((top = Windows().windows.Find(s.active))) RaiseWithOwned(top);
  if ((top = Windows().windows.Find(s.active))) SendTo(top, WM_NCACTIVATE, TRUE, 0);
  if ((top = Windows().windows.Find(s.active))) SendTo(top, WM_ACTIVATE, ActivateParam(WA_ACTIVE, top), old);
  return old;
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
    MarkHitBoxesStale(w);
  } else {
    // Set before focus and capture are taken away, so handlers called by that already see the
    // window disabled.
    w->style |= WS_DISABLED;
    MarkHitBoxesStale(w);
    const HWND focus = GetFocus();
    if (focus && InTree(w, focus)) SetFocus(0);
    const HWND capture = GetCapture();
    if (capture && InTree(w, capture)) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && !(w->style & WS_DISABLED);
}

// Tries only windows behind w in the list, so w must still be in it. With X, w, Y minimized and Z,
// Z is chosen; X is not considered.
void ActivateNextWindow(Window* w) {
  bool after = false;
  for (Window* other : DesktopWindow()->children) {
    if (other == w) {
      after = true;
      continue;
    }
    if (after && other->IsVisible() && !(other->style & (WS_DISABLED | WS_MINIMIZE))) {
      SetActiveWindow(other->handle);
      return;
    }
  }
  SetActiveWindow(0);
}

void WindowLeaving(Window* w) {
  const HWND hwnd = w->handle;
  const HWND capture = GetCapture();
  if (capture && InTree(w, capture)) ReleaseCapture();
  if (!(w = FindWindowObject(hwnd))) return;
  // Activation comes before focus, as the newly active window may take the focus itself and leave
  // nothing to move below.
  if (w->IsTopLevel() && GetActiveWindow() == hwnd) ActivateNextWindow(w);
  if (!(w = FindWindowObject(hwnd))) return;
  const HWND focus = GetFocus();
  if (focus && InTree(w, focus)) SetFocus(w->IsChild() ? w->parent->handle : 0);
}

}  // namespace brevan::win
