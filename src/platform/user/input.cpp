// Capture, the cursor and its clip, key state, cursors, and taking routed
// input messages from the queue.
#include "platform/user/input.h"

#include <algorithm>

#include "platform/display/keys.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/region.h"
#include "platform/user/desktop.h"
#include "platform/user/inputstate.h"
#include "platform/user/messagequeue.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// Standard cursor handles: a fixed tag above every other handle's range.
constexpr HCURSOR StandardCursorTag = 0xFFFE0000u;

// LoadCursor and ShowCursorShape both search this table, so one entry serves both the way to a
// handle and the way back to a shape.
struct StandardCursor {
  UINT id;
  CursorShape shape;
};
constexpr StandardCursor StandardCursors[] = {
    {IDC_ARROW, CursorShape::Arrow},     {IDC_IBEAM, CursorShape::IBeam},     {IDC_WAIT, CursorShape::Wait},
    {IDC_CROSS, CursorShape::Cross},     {IDC_UPARROW, CursorShape::UpArrow}, {IDC_SIZENWSE, CursorShape::SizeNWSE},
    {IDC_SIZENESW, CursorShape::SizeNESW}, {IDC_SIZEWE, CursorShape::SizeWE}, {IDC_SIZENS, CursorShape::SizeNS},
    {IDC_SIZEALL, CursorShape::SizeAll}, {IDC_NO, CursorShape::No},           {IDC_HAND, CursorShape::Hand},
    {IDC_HSPLIT, CursorShape::HSplit},   {IDC_VSPLIT, CursorShape::VSplit},
};

bool IsRoutedInput(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Consecutive moves with nothing between them arrive as the last one.
void CoalesceMoves(std::deque<DisplayEvent>& raw) {
  // Only the front of the queue is examined: move, move, press, move becomes move, press, move, so
  // the press still follows the move that led to it.
  while (raw.size() > 1 && raw[0].kind == DisplayEventKind::MouseMove && raw[1].kind == DisplayEventKind::MouseMove)
    raw.pop_front();
}

// A handle that is not the tag plus a listed id is tried as an icon; if that gives no image, the
// arrow is shown.
void ShowCursorShape(HCURSOR cursor) {
  DisplayBackend* display = CurrentDisplay();
  if (!display) return;
  for (const StandardCursor& c : StandardCursors) {
    if (StandardCursorTag + c.id == cursor) {
      display->SetCursorShape(c.shape);
      return;
    }
  }
  CursorImage image;
  if (gdi::IconToCursorImage(cursor, image)) {
    display->SetCustomCursor(image);
    display->SetCursorShape(CursorShape::Custom);
  } else {
    display->SetCursorShape(CursorShape::Arrow);
  }
}

}  // namespace

InputState& Input() {
  static InputState state;
  return state;
}

// Right and bottom are exclusive: in an 800 by 600 area the largest result is 799, 599. An empty
// area returns the point unchanged, because std::clamp needs a low bound no greater than the high
// one.
POINT ClampToClip(POINT p) {
  const InputState& in = Input();
  const RECT screen = DesktopWindow()->rect;
  const RECT area = in.clipped ? gdi::IntersectRects(in.clip, screen) : screen;
  if (area.IsEmpty()) return p;
  p.x = std::clamp<LONG>(p.x, area.left, area.right - 1);
  p.y = std::clamp<LONG>(p.y, area.top, area.bottom - 1);
  return p;
}

WPARAM MouseKeyFlags() {
  const BYTE* keys = Input().keys;
  WPARAM flags = 0;
  if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

// The toggle bit flips only when a key goes from up to down, so auto-repeat leaves it alone.
// Starting at 0x00, press, release, press, release gives 0x81, 0x01, 0x80, 0x00.
void SetKeyDown(int vk, bool down) {
  BYTE& key = Input().keys[vk & 0xFF];
  if (down && !(key & 0x80)) key ^= 0x01;
  key = down ? (key | 0x80) : (key & ~0x80);
}

// Raw events are routed only once no routed message is waiting, so an event meets the capture and
// key state left by the messages taken before it. The loop goes on until an event yields a
// message, since routing may yield none.
bool TakeInputMessage(MSG& msg, const MessageFilter& filter, bool remove) {
  InputState& in = Input();
  if (in.routed.empty()) {
    while (!in.raw.empty() && in.routed.empty()) {
      CoalesceMoves(in.raw);
      // The event is copied and popped before routing, because routing can re-enter this function,
      // which would otherwise route the same event twice.
      const DisplayEvent event = in.raw.front();
      in.raw.pop_front();
      switch (event.kind) {
        case DisplayEventKind::MouseMove:
        case DisplayEventKind::MouseDown:
        case DisplayEventKind::MouseUp:
        case DisplayEventKind::MouseWheel: {
          // Messages routed while this one was (by a window that looked at
          // the queue from inside WM_SETCURSOR, say) come from later events.
          MSG routed;
          if (MouseRouter().Route(event, routed)) in.routed.push_front(routed);
          break;
        }
        case DisplayEventKind::KeyDown:
        case DisplayEventKind::KeyUp:
        case DisplayEventKind::Text: RouteKeyboardEvent(event, in.routed); break;
        default: break;
      }
    }
  }
  // Messages the filter rejects stay in their order for a later call. Without remove the match
  // stays too, so the next call can find it again.
  for (auto it = in.routed.begin(); it != in.routed.end(); ++it) {
    if (!filter.AcceptsWindow(it->hwnd) || !filter.Accepts(it->message) || !IsRoutedInput(it->message)) continue;
    msg = *it;
    if (remove) in.routed.erase(it);
    return true;
  }
  return false;
}

POINT CurrentCursorPos() { return Input().cursor; }

// Passing 0 gives up the capture, while a handle that names no window leaves the present holder in
// place.
HWND SetCapture(HWND hwnd) {
  InputState& in = Input();
  const HWND old = GetCapture();
  if (hwnd && !FindWindowObject(hwnd)) return old;
  in.capture = hwnd;
  return old;
}

// A holder that has been destroyed is noticed here, on the next query, and cleared.
HWND GetCapture() {
  InputState& in = Input();
  if (in.capture && !IsWindow(in.capture)) in.capture = 0;
  return in.capture;
}

BOOL ReleaseCapture() {
  Input().capture = 0;
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  InputState& in = Input();
  if (!rect) {
    in.clipped = false;
    return TRUE;
  }
  // A rectangle wholly off the screen intersects to nothing and counts as no clip. The pointer is
  // pulled inside at once rather than at the next move.
  in.clip = gdi::IntersectRects(*rect, DesktopWindow()->rect);
  in.clipped = !in.clip.IsEmpty();
  in.cursor = ClampToClip(in.cursor);
  return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
  if (!rect) return FALSE;
  const InputState& in = Input();
  *rect = in.clipped ? in.clip : DesktopWindow()->rect;
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = Input().cursor;
  return TRUE;
}

// The position is stored at once so that GetCursorPos agrees immediately; the queued move then
// goes through routing like one from the display.
BOOL SetCursorPos(int x, int y) {
  DisplayEvent move;
  move.kind = DisplayEventKind::MouseMove;
  move.pos = ClampToClip(POINT{x, y});
  move.time = CurrentTime();
  Input().cursor = move.pos;
  Input().raw.push_back(move);
  return TRUE;
}

// Bit 15 is the sign of a short, so a key that is down reads as negative, which RouteKeyboardEvent
// relies on. A stored 0x81 becomes 0x8001.
short GetKeyState(int virtualKey) {
  const BYTE key = Input().keys[virtualKey & 0xFF];
  return static_cast<short>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}

short GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

void GetKeyboardState(BYTE* keys256) {
  if (keys256) std::copy(std::begin(Input().keys), std::end(Input().keys), keys256);
}

HCURSOR LoadCursor(HINSTANCE instance, UINT cursorId) {
  if (instance) return 0;  // cursors of modules come from their resources
  for (const StandardCursor& c : StandardCursors)
    if (c.id == cursorId) return StandardCursorTag + cursorId;
  return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  InputState& in = Input();
  const HCURSOR old = in.cursorHandle;
  // Setting the same cursor again skips the table search and the display calls.
  if (cursor != old) {
    in.cursorHandle = cursor;
    ShowCursorShape(cursor);
  }
  return old;
}

HCURSOR GetCursor() { return Input().cursorHandle; }

int ShowCursor(BOOL show) { return Input().showCount += show ? 1 : -1; }

UINT GetDoubleClickTime() { return Input().doubleClick.timeMs; }

BOOL SetDoubleClickTime(UINT ms) {
  // Zero restores the default of 500 ms.
  Input().doubleClick.timeMs = ms ? ms : 500;
  return TRUE;
}

BOOL SwapMouseButton(BOOL swap) {
  const BOOL old = Input().buttonsSwapped;
  Input().buttonsSwapped = swap;
  return old;
}

BOOL MessageBeep(UINT) {
  if (DisplayBackend* display = CurrentDisplay()) display->Beep();
  return TRUE;
}

}  // namespace brevan::win
