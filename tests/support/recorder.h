/*
 * Registers two window classes that share one window procedure, which logs the watched messages
 * with their parameters and leaves the answer to the default handling. The log and the watched set
 * are function statics, because the static procedure has no Recorder to reach them through.
 * Recorders therefore share both, and making or destroying one empties them for the others too.
 * The watched set starts empty, so nothing is logged until Watch is called.
 */
#pragma once
// Windows that write down the messages they get, for message-sequence tables.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/user/user.h"

namespace brevan::testing {

struct Seen {
  win::HWND hwnd = 0;
  win::UINT message = 0;
  win::WPARAM wParam = 0;
  win::LPARAM lParam = 0;
  bool withParams = false;
  Seen(win::HWND h, win::UINT m) : hwnd(h), message(m) {}
  Seen(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) : hwnd(h), message(m), wParam(w), lParam(l), withParams(true) {}
  // Parameters count only when both sides have them, so an expected entry of window and message
  // alone matches whatever parameters came. Equality is thus not transitive: (1, 5) equals both
  // (1, 5, 0, 0) and (1, 5, 1, 0), which differ from each other.
  friend bool operator==(const Seen& a, const Seen& b) {
    if (a.hwnd != b.hwnd || a.message != b.message) return false;
    if (a.withParams && b.withParams) return a.wParam == b.wParam && a.lParam == b.lParam;
    return true;
  }
  friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "{" << s.hwnd << ", 0x" << std::hex << s.message << std::dec;
    if (s.withParams) out << ", " << s.wParam << ", " << s.lParam;
    return out << "}";
  }
};

// Class "Recorder" (6 extra bytes) and "RecorderDbl" (CS_DBLCLKS): every
// message is written down (when watched), then handled by DefWindowProc.
class Recorder {
 public:
  Recorder() {
    Register("Recorder", 0);
    Register("RecorderDbl", win::CS_DBLCLKS);
    Log().clear();
    Watched().clear();
  }
  ~Recorder() {
    Log().clear();
    Watched().clear();
  }

  win::HWND CreateTop(const char* title, win::DWORD style, win::RECT r, const char* cls = "Recorder") {
    return win::CreateWindowEx(0, cls, title, style, r.left, r.top, r.Width(), r.Height(), 0, 0, 0, nullptr);
  }
  win::HWND CreateChild(win::HWND parent, win::DWORD style, win::RECT r, const char* cls = "Recorder") {
    return win::CreateWindowEx(0, cls, "", style | win::WS_CHILD, r.left, r.top, r.Width(), r.Height(), parent, 0, 0,
                               nullptr);
  }

  // Replaces the watched set instead of adding to it, and drops what was logged so far, such as
  // messages from creating the windows.
  void Watch(std::initializer_list<win::UINT> messages) {
    Watched() = messages;
    Log().clear();
  }
  void Clear() { Log().clear(); }
  static std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
  }
  // Only the messages of one kind, with their parameters.
  static std::vector<Seen> Only(win::UINT message) {
    std::vector<Seen> out;
    for (const Seen& s : Log())
      if (s.message == message) out.push_back(s);
    return out;
  }

 private:
  static std::set<win::UINT>& Watched() {
    static std::set<win::UINT> watched;
    return watched;
  }
  static win::LRESULT Proc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // Logged before the default handling, so messages which that sends in turn stand after the one
    // that caused them.
    if (Watched().count(msg)) Log().push_back(Seen(hwnd, msg, wParam, lParam));
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  static void Register(const char* name, win::UINT style) {
    win::WNDCLASS existing;
    // A class registered by an earlier Recorder may still exist, and is then used as it is.
    if (win::GetClassInfo(0, name, &existing)) return;
    win::WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = Proc;
    wc.cbWndExtra = 6;
    wc.hCursor = win::LoadCursor(0, win::IDC_ARROW);
    // A system colour is given as its index plus one, so that index 0 is not taken for no brush.
    wc.hbrBackground = 5 + 1;  // the window colour
    wc.lpszClassName = name;
    win::RegisterClass(wc);
  }
};

}  // namespace brevan::testing
