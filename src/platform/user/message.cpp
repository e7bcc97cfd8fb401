// The queue: posting, sending, retrieval order and the message loop calls.
#include "platform/user/message.h"

#include <deque>
#include <map>

#include "platform/display/keys.h"
#include "platform/display/wake.h"
#include "platform/user/input.h"
#include "platform/user/messagequeue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// Holds the message queue and the calls that fill and empty it. PostMessage appends to posted,
// while SendMessage calls the window procedure directly through SendTo. GetMessage, PeekMessage
// and WaitMessage all go through FindMessage, which asks the sources in a fixed order; GetMessage
// presents the frame and waits whenever that finds nothing. DispatchMessage then hands a retrieved
// message to its window or timer procedure. The state is one Queue shared by all callers, created
// on first use.
struct Queue {
  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
  int sendDepth = 0;
  MSG last;  // the message most recently retrieved, for its time and position
  std::map<std::string, UINT, CaselessLess> registered;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  // Time and cursor position are those of this moment, so a posted message keeps the ones from
  // when it was posted.
  msg.time = CurrentTime();
  msg.pt = CurrentCursorPos();
  return msg;
}

bool TakePosted(MSG& msg, const MessageFilter& filter, bool remove) {
  auto& posted = TheQueue().posted;
  // Searches from the oldest on, so accepted messages come out in posting order and skipped ones
  // keep their place.
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!filter.AcceptsWindow(it->hwnd) || !filter.Accepts(it->message)) continue;
    msg = *it;
    if (remove) {
      if (it == posted.begin()) posted.pop_front();
      else posted.erase(it);
    }
    return true;
  }
  return false;
}

bool TakeQuit(MSG& msg, const MessageFilter& filter, bool remove) {
  Queue& q = TheQueue();
  if (!q.quitPending || !filter.Accepts(WM_QUIT)) return false;
  // Quitting is a flag, not a queued entry; the message is made up here when it is asked for.
  msg = MakeMessage(0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
  if (remove) q.quitPending = false;
  return true;
}

bool FindMessage(MSG& msg, const MessageFilter& filter, bool remove) {
  PumpDisplayEvents();
  // The order is the priority: posted messages, quit, input, painting, timers. Quit therefore
  // waits until no posted message passes the filter, and painting until there is no input.
  // FindPaintMessage takes no remove flag, so a paint request stays until the window is painted or
  // validated.
  if (TakePosted(msg, filter, remove) || TakeQuit(msg, filter, remove) || TakeInputMessage(msg, filter, remove) ||
      FindPaintMessage(msg, filter) || TakeTimerMessage(msg, filter, remove)) {
    if (remove) TheQueue().last = msg;
    return true;
  }
  return false;
}

// The character a key types without text input of its own: control keys,
// and letters and digits with Alt (for menus).
char TranslatedChar(int vk, bool control, bool shift) {
  switch (vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: break;
  }
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives its place in the alphabet: Ctrl+C is 3.
    if (control) return static_cast<char>(vk - 'A' + 1);
    return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
  if (vk == VK_SPACE) return ' ';
  return 0;
}

}  // namespace

LRESULT SendTo(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  Queue& q = TheQueue();
  ++q.sendDepth;
  // The procedure may destroy the window, so w is not used after this call. sendDepth is a count
  // because procedures may send further messages.
  const LRESULT result = w->proc(w->handle, msg, wParam, lParam);
  --q.sendDepth;
  return result;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted; DispatchMessage later drops such a message unless it is a timer
  // with a procedure.
  if (hwnd && !FindWindowObject(hwnd)) return FALSE;
  TheQueue().posted.push_back(MakeMessage(hwnd, msg, wParam, lParam));
  // The loop may be waiting for display events, which a posted message alone would not end.
  if (WaitingForDisplay()) WakeDisplayWait();
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hwnd);
  return w ? SendTo(w, msg, wParam, lParam) : 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}

BOOL InSendMessage() { return TheQueue().sendDepth > 0; }

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  MSG found;
  if (FindMessage(found, MessageFilter{hwnd, filterMin, filterMax}, remove & PM_REMOVE)) {
    if (msg) *msg = found;
    return TRUE;
  }
  PresentFrame();
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  const MessageFilter filter{hwnd, filterMin, filterMax};
  MSG found;
  while (!FindMessage(found, filter, true)) {
    PresentFrame();
    // With nothing that could ever arrive (a headless display whose script
    // is used up), the loop is told to quit rather than wait for ever.
    if (!WaitForDisplayEvents(MillisecondsToNextTimer())) {
      found = MakeMessage(0, WM_QUIT, 0, 0);
      break;
    }
  }
  if (msg) *msg = found;
  return found.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
  MSG found;
  if (FindMessage(found, MessageFilter{}, false)) return TRUE;
  PresentFrame();
  // As in GetMessage: when nothing could ever arrive, the loop is told to quit.
  if (!WaitForDisplayEvents(MillisecondsToNextTimer())) PostQuitMessage(0);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const bool alt = msg->message == WM_SYSKEYDOWN;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int vk = static_cast<int>(msg->wParam);
  const char c = TranslatedChar(vk, control, shift);
  if (!c) return FALSE;
  // Printable keys without Alt or Ctrl type through the display's text input.
  const bool typesText = !alt && !control && static_cast<unsigned char>(c) >= ' ';
  if (typesText) return FALSE;
  MSG out = *msg;
  out.message = alt ? WM_SYSCHAR : WM_CHAR;
  out.wParam = static_cast<unsigned char>(c);
  // Goes to the front, so the character comes before messages already posted. Alt+F gives
  // WM_SYSCHAR with 'f'; Backspace gives WM_CHAR with 8.
  TheQueue().posted.push_front(out);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer set with a procedure carries it in lParam; it is called directly, and the window
  // procedure does not see the message.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  if (!msg->hwnd) return 0;
  Window* w = FindWindowObject(msg->hwnd);
  if (!w) return 0;
  const LRESULT result = SendTo(w, msg->message, msg->wParam, msg->lParam);
  // A window that did not paint is taken as painted, so that WM_PAINT
  // cannot come back for ever.
  if (msg->message == WM_PAINT && (w = Windows().windows.Find(msg->hwnd))) ValidateAfterPaint(w);
  return result;
}

void ResetQueue() {
  // Registered message numbers are kept, so values that callers hold stay valid.
  Queue& q = TheQueue();
  q.posted.clear();
  q.quitPending = false;
  q.quitCode = 0;
}

void PostQuitMessage(int exitCode) {
  Queue& q = TheQueue();
  // A second call before the quit is retrieved replaces the exit code.
  q.quitPending = true;
  q.quitCode = exitCode;
}

DWORD GetMessageTime() { return TheQueue().last.time; }

LONG GetMessagePos() {
  const POINT p = TheQueue().last.pt;
  // x is in the low word and y in the high one: (300, 200) gives 200 * 65536 + 300 = 13107500.
  // Negative coordinates need sign extension from 16 bits when read back.
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

UINT RegisterWindowMessage(const char* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& registered = TheQueue().registered;
  auto it = registered.find(name);
  if (it != registered.end()) return it->second;
  // Numbers follow the count of names, which are not removed: after two names the third gets
  // RegisteredMessageFirst + 2. A name already present gets its old number above.
  const UINT next = RegisteredMessageFirst + static_cast<UINT>(registered.size());
  if (next > RegisteredMessageLast) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  registered.emplace(name, next);
  return next;
}

}  // namespace brevan::win
