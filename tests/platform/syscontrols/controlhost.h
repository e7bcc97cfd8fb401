#pragma once
// A top-level window to hold controls in tests, built on the dialog
// manager's default handling: it writes down the WM_COMMAND, WM_DRAWITEM and
// scroll messages its controls send and can answer WM_CTLCOLOR with a brush
// of its choice. RunDialog runs the loop through IsDialogMessage.
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/dialog.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::testing {

struct Heard {
  win::UINT message;
  win::WORD id;
  win::WORD code;  // notification code, or the scroll code
  win::LPARAM lParam;
  win::UINT drawState = 0;  // WM_DRAWITEM's item state
  friend bool operator==(const Heard& a, const Heard& b) {
    return a.message == b.message && a.id == b.id && a.code == b.code;
  }
  friend std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{0x" << std::hex << h.message << std::dec << ", id " << h.id << ", code " << h.code << "}";
  }
};

class ControlHost {
 public:
  explicit ControlHost(win::RECT place = win::RECT{20, 20, 420, 320}, win::DWORD exStyle = 0) {
    win::WNDCLASS existing;
    if (!win::GetClassInfo(0, "ControlHost", &existing)) {
      win::WNDCLASS wc;
      wc.lpfnWndProc = Proc;
      wc.hCursor = win::LoadCursor(0, win::IDC_ARROW);
      wc.hbrBackground = gdi::COLOR_BTNFACE + 1;
      wc.lpszClassName = "ControlHost";
      win::RegisterClass(wc);
    }
    Log().clear();
    Brush() = 0;
    hwnd = win::CreateWindowEx(exStyle, "ControlHost", "Host", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, place.left,
                               place.top, place.Width(), place.Height(), 0, 0, 0, nullptr);
  }
  ~ControlHost() {
    if (win::IsWindow(hwnd)) win::DestroyWindow(hwnd);
    if (Brush()) gdi::DeleteObject(Brush());
    Brush() = 0;
  }

  win::HWND Add(const char* cls, const char* text, win::DWORD style, win::RECT r, int id, win::DWORD exStyle = 0) {
    return win::CreateWindowEx(exStyle, cls, text, style | win::WS_CHILD | win::WS_VISIBLE, r.left, r.top, r.Width(),
                               r.Height(), hwnd, static_cast<win::HMENU>(id), 0, nullptr);
  }
  // Controls asking for colours get this brush (0: the classic answer).
  void AnswerColours(win::COLORREF color) { Brush() = gdi::CreateSolidBrush(color); }

  // Takes and handles messages as a dialog's loop does, until none is left.
  void RunDialog(Driver& driver) {
    win::MSG msg;
    while (win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) {
      if (msg.message == win::WM_QUIT) break;
      if (!win::IsDialogMessage(hwnd, &msg)) {
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
      }
    }
    driver.RunUntilIdle();
  }

  static std::vector<Heard>& Log() {
    static std::vector<Heard> log;
    return log;
  }
  static std::vector<Heard> Commands() {
    std::vector<Heard> out;
    for (const Heard& h : Log())
      if (h.message == win::WM_COMMAND) out.push_back(h);
    return out;
  }

  win::HWND hwnd = 0;

 private:
  static win::HBRUSH& Brush() {
    static win::HBRUSH brush = 0;
    return brush;
  }
  static win::LRESULT Proc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
      case win::WM_COMMAND:
      case win::WM_HSCROLL:
      case win::WM_VSCROLL:
        if (msg == win::WM_COMMAND) {
          Log().push_back(Heard{msg, win::LOWORD(wParam), win::HIWORD(wParam), lParam});
        } else {
          // Scroll messages: the bar's identifier and the scroll code.
          const auto id = static_cast<win::WORD>(win::GetDlgCtrlID(static_cast<win::HWND>(lParam)));
          Log().push_back(Heard{msg, id, win::LOWORD(wParam), lParam});
        }
        return 0;
      case win::WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
        Log().push_back(Heard{msg, static_cast<win::WORD>(item->CtlID), static_cast<win::WORD>(item->CtlType), lParam,
                              item->itemState});
        gdi::FillRect(item->hDC, &item->rcItem, gdi::GetSysColorBrush(gdi::COLOR_HIGHLIGHT));
        return win::TRUE;
      }
      case win::WM_CTLCOLOR:
        if (Brush()) {
          gdi::SetTextColor(static_cast<win::HDC>(wParam), win::RGB(255, 255, 255));
          return static_cast<win::LRESULT>(Brush());
        }
        return 0;
      default: return win::DefDlgProc(hwnd, msg, wParam, lParam);
    }
  }
};

}  // namespace brevan::testing
