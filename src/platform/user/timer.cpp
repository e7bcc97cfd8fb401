// Timers, due on the display's clock.
#include "platform/user/timer.h"

#include <algorithm>
#include <vector>

#include "platform/user/messagequeue.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// Keeps all timers in one list and makes their messages on demand: no WM_TIMER is stored,
// TakeTimerMessage builds one when a timer is found due. SetTimer adds or restarts an entry,
// KillTimer removes it, and MillisecondsToNextTimer says how long a wait may last. Both queries
// first drop the timers of windows that have gone.
struct Timer {
  HWND hwnd = 0;
  WPARAM id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

struct Timers {
  std::vector<Timer> list;
  WPARAM nextId = 1;
};

Timers& TheTimers() {
  static Timers timers;
  return timers;
}

// The signed difference survives the clock's wrap: with due at 5 just past it and now at
// 0xFFFFFFFE, the result is -7, so not yet due.
bool IsDue(const Timer& t, DWORD now) { return static_cast<int32_t>(now - t.due) >= 0; }

// Timers of windows that have gone go with them.
void DropOrphans() {
  auto& list = TheTimers().list;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Timer& t) { return t.hwnd && !IsWindow(t.hwnd); }),
             list.end());
}

}  // namespace

WPARAM SetTimer(HWND hwnd, WPARAM id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd && !FindWindowObject(hwnd)) return 0;
  Timers& timers = TheTimers();
  if (!hwnd) id = timers.nextId++;
  const UINT elapse = std::max<UINT>(elapseMs, 1);
  for (Timer& t : timers.list) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = CurrentTime() + elapse;
      // A window may use id 0, but 0 means failure here, so 1 is answered while the timer keeps id
      // 0.
      return id ? id : 1;
    }
  }
  timers.list.push_back(Timer{hwnd, id, elapse, proc, CurrentTime() + elapse});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, WPARAM id) {
  auto& list = TheTimers().list;
  auto it = std::find_if(list.begin(), list.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == list.end()) return FALSE;
  list.erase(it);
  return TRUE;
}

DWORD GetTickCount() { return CurrentTime(); }

void ResetTimers() { TheTimers().list.clear(); }

bool TakeTimerMessage(MSG& msg, const MessageFilter& filter, bool remove) {
  if (TheTimers().list.empty() || !filter.Accepts(WM_TIMER)) return false;
  DropOrphans();
  const DWORD now = CurrentTime();
  // The first due timer in list order wins. Without remove it stays due and is found again.
  for (Timer& t : TheTimers().list) {
    if (!IsDue(t, now) || !filter.AcceptsWindow(t.hwnd)) continue;
    msg = MSG{};
    msg.hwnd = t.hwnd;
    msg.message = WM_TIMER;
    msg.wParam = t.id;
    msg.lParam = reinterpret_cast<LPARAM>(t.proc);
    msg.time = now;
    msg.pt = CurrentCursorPos();
    // One WM_TIMER however late: the next is due one period from now.
    if (remove) t.due = now + t.elapse;
    return true;
  }
  return false;
}

// Answers 0 when one is already due and -1 when there are none.
int MillisecondsToNextTimer() {
  DropOrphans();
  const auto& list = TheTimers().list;
  if (list.empty()) return -1;
  const DWORD now = CurrentTime();
  int best = -1;
  for (const Timer& t : list) {
    const int wait = IsDue(t, now) ? 0 : static_cast<int>(t.due - now);
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

}  // namespace brevan::win
