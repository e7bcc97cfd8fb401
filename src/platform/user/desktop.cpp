// The display the window system runs on: its events, its clock, and the
// frame composed from the desktop and the top-level windows.
#include "platform/user/desktop.h"

#include <chrono>
#include <vector>

#include "platform/display/wake.h"
#include "platform/gdi/compositor.h"
#include "platform/gdi/syscolors.h"
#include "platform/user/geometry.h"
#include "platform/user/inputstate.h"
#include "platform/user/messagequeue.h"
#include "platform/user/paint.h"
#include "platform/user/screendc.h"
#include "platform/user/scrollbar.h"
#include "platform/user/windowobject.h"
#include "platform/user/windowtree.h"

namespace brevan::win {

namespace {

// Holds the display and the compositor built from it, and carries events and frames between them
// and the window tree. StartWindowSystem fills this shared state and StopWindowSystem empties it.
// Pumping and waiting both hand events to TakeEvent, which acts on quit, resize and expose at once
// and queues input as raw events. In the other direction, PresentFrame gives the compositor the
// desktop and the visible top-level windows as layers.
struct DisplayState {
  std::unique_ptr<DisplayBackend> display;
  std::unique_ptr<gdi::Compositor> compositor;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

std::vector<void (*)()>& StartHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

std::vector<void (*)()>& StopHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

void ResizeDesktop(SIZE size) {
  gdi::SetScreenSize(size);
  Window* desktop = DesktopWindow();
  // The rectangles are set before EnsureSurface, which is given only the window and has no other
  // way to learn the new size.
  desktop->rect = RECT{0, 0, size.cx, size.cy};
  desktop->client = desktop->rect;
  EnsureSurface(desktop);
  RedrawWindow(desktop->handle, nullptr, 0, RDW_INVALIDATE | RDW_ERASE);
  if (State().compositor) State().compositor->Resize(size);
  ScreenDCsResized(size);
}

void (*QuitHandler)() = nullptr;

// Events that are not input are handled here at once; input waits its turn.
void TakeEvent(const DisplayEvent& event) {
  switch (event.kind) {
    case DisplayEventKind::Quit:
      if (QuitHandler) QuitHandler();
      else PostQuitMessage(0);
      break;
    case DisplayEventKind::Resize: ResizeDesktop(event.size); break;
    case DisplayEventKind::Expose:
      if (State().compositor) State().compositor->PresentAllAgain();
      break;
    case DisplayEventKind::ClipboardChanged: break;
    // Kinds not named above count as input and keep their order of arrival in the raw queue.
    default: Input().raw.push_back(event); break;
  }
}

void ResetInput() {
  InputState& in = Input();
  in.raw.clear();
  in.routed.clear();
  in.capture = 0;
  in.clipped = false;
  std::fill(std::begin(in.keys), std::end(in.keys), 0);
  // Forgets only the last press; the double-click time and area stay as they were set.
  in.doubleClick.Reset();
  in.cursor = POINT{0, 0};
  in.altAlone = false;
}

}  // namespace

void StartWindowSystem(std::unique_ptr<DisplayBackend> display) {
  // Stopping first makes a restart begin without old windows, timers or queued messages. On the
  // very first start there is no display yet, so the stop hooks are skipped.
  StopWindowSystem();
  DisplayState& s = State();
  s.display = std::move(display);
  s.compositor = std::make_unique<gdi::Compositor>(*s.display);
  ResetInput();
  // Needs the compositor in place, since ResizeDesktop passes the new size on to it.
  ResizeDesktop(s.display->ScreenSize());
  s.compositor->InvalidateAll();
  RegisterScrollBarClass();
  for (void (*hook)() : StartHooks()) hook();
}

void SetDisplayQuitHandler(void (*handler)()) { QuitHandler = handler; }

void AddWindowSystemStartHook(void (*hook)()) { StartHooks().push_back(hook); }

void AddWindowSystemStopHook(void (*hook)()) { StopHooks().push_back(hook); }

void StopWindowSystem() {
  // Walks a list of handles, not desktop->children, which changes as windows are destroyed.
  for (HWND top : ChildHandles(DesktopWindow())) DestroyWindow(top);
  ResetQueue();
  ResetTimers();
  ResetClipboard();
  ResetInput();
  DisplayState& s = State();
  // The hooks run while the display still exists, so CurrentDisplay answers it to them.
  if (s.display)
    for (void (*hook)() : StopHooks()) hook();
  CloseScreenDCs();
  // The compositor was built from the display, so it goes first.
  s.compositor.reset();
  s.display.reset();
}

DisplayBackend* CurrentDisplay() { return State().display.get(); }

void PumpDisplayEvents() {
  DisplayBackend* display = CurrentDisplay();
  if (!display) return;
  DisplayEvent event;
  while (display->PollEvent(event)) TakeEvent(event);
}

namespace {
// True only while WaitEvent is running, not while the event it brought is handled.
bool waitingForDisplay = false;
}  // namespace

bool WaitingForDisplay() { return waitingForDisplay; }

bool WaitForDisplayEvents(int timeoutMs) {
  DisplayBackend* display = CurrentDisplay();
  if (!display) return false;
  DisplayEvent event;
  waitingForDisplay = true;
  const bool arrived = display->WaitEvent(event, timeoutMs);
  waitingForDisplay = false;
  if (arrived) {
    TakeEvent(event);
    return true;
  }
  // A wake asked for by a signal handler or a post: the loop looks at its
  // work again.
  if (TakeDisplayWake()) return true;
  // A timed wait that runs out still answers true, so 50 with no event gives true; only an endless
  // wait that ends with neither event nor wake gives false.
  return timeoutMs >= 0;
}

DWORD CurrentTime() {
  if (DisplayBackend* display = CurrentDisplay()) return display->TickCount();
  // Without a display, time counts from the first such call, and the cast wraps after about 49.7
  // days.
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

void InvalidateScreenArea(const RECT& screenRect) {
  if (State().compositor && !screenRect.IsEmpty()) State().compositor->Invalidate(screenRect);
}

gdi::Compositor* ScreenCompositor() { return State().compositor.get(); }

std::vector<gdi::Layer> DesktopLayers() {
  std::vector<gdi::Layer> layers;
  Window* desktop = DesktopWindow();
  layers.push_back(gdi::Layer{EnsureSurface(desktop), desktop->rect});
  const auto& tops = desktop->children;
  // Walked from the back of the list, so that the front window is added last and lies over the
  // others.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* top = *it;
    if (!top->IsVisible() || top->rect.IsEmpty()) continue;
    layers.push_back(gdi::Layer{EnsureSurface(top), top->rect});
  }
  return layers;
}

void PresentFrame() {
  DisplayState& s = State();
  if (!s.compositor) return;
  // Comes before the dirty test, so that any area it marks is composed in this same frame.
  ShowScreenDrawing();
  if (s.compositor->HasDirty()) s.compositor->Compose(DesktopLayers());
}

}  // namespace brevan::win
