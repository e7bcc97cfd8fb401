#pragma once
// A parent window for list and combo box tests: it writes down the
// notifications and owner-drawing requests it gets, with the colours the
// device context was prepared with, and answers measuring and colour
// requests as a test sets them.
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::testing {

struct HostEvent {
  win::UINT message = 0;
  win::WORD code = 0;  // WM_COMMAND's notification
  int id = 0;          // and the sender's identifier
  int item = 0;        // WM_DRAWITEM's item
  win::UINT state = 0;
  win::COLORREF back = 0, text = 0;
  win::RECT rect;
  std::string controlText;  // the sender's text when it notified
  win::HWND window = 0;     // WM_CTLCOLOR's control
};

class ListHost {
 public:
  ListHost() {
    win::WNDCLASS existing;
    if (!win::GetClassInfo(0, "ListHost", &existing)) {
      win::WNDCLASS wc;
      wc.lpfnWndProc = Proc;
      wc.hbrBackground = 15 + 1;  // the button face
      wc.lpszClassName = "ListHost";
      win::RegisterClass(wc);
    }
    Current() = this;
    hwnd = win::CreateWindowEx(0, "ListHost", "Host", win::WS_OVERLAPPED | win::WS_VISIBLE, 10, 10, 400, 300, 0, 0, 0,
                               nullptr);
  }
  ~ListHost() {
    if (win::IsWindow(hwnd)) win::DestroyWindow(hwnd);
    Current() = nullptr;
  }

  win::HWND Child(const char* cls, win::DWORD style, win::RECT r, int id = 100, win::DWORD exStyle = 0) {
    return win::CreateWindowEx(exStyle, cls, "", style | win::WS_CHILD | win::WS_VISIBLE, r.left, r.top, r.Width(),
                               r.Height(), hwnd, static_cast<win::HMENU>(id), 0, nullptr);
  }

  // Notification codes only, in order.
  std::vector<win::WORD> Codes() const {
    std::vector<win::WORD> out;
    for (const HostEvent& e : events)
      if (e.message == win::WM_COMMAND) out.push_back(e.code);
    return out;
  }
  std::vector<HostEvent> Commands() const {
    std::vector<HostEvent> out;
    for (const HostEvent& e : events)
      if (e.message == win::WM_COMMAND) out.push_back(e);
    return out;
  }
  std::vector<HostEvent> Draws() const {
    std::vector<HostEvent> out;
    for (const HostEvent& e : events)
      if (e.message == win::WM_DRAWITEM) out.push_back(e);
    return out;
  }

  // Writes down a message that reached another window (a subclassed child).
  static void Note(win::UINT message, win::WPARAM wParam) {
    if (!Current()) return;
    HostEvent e;
    e.message = message;
    e.code = static_cast<win::WORD>(wParam);
    Current()->events.push_back(e);
  }

  win::HWND hwnd = 0;
  std::vector<HostEvent> events;
  // Heights answered to WM_MEASUREITEM by item (-1: the combo box field).
  std::function<int(int item)> measure;
  // Colours answered to WM_CTLCOLOR; 0 brush leaves the defaults.
  win::HBRUSH ctlBrush = 0;
  win::COLORREF ctlText = 0, ctlBack = 0;
  std::function<void(win::WORD code)> onCommand;
  // Answers to WM_VKEYTOITEM and WM_CHARTOITEM (key, caret): -2 taken, -1
  // as usual, or an item to go to.
  std::function<win::LRESULT(win::UINT msg, int key, int caret)> onKeyToItem;

 private:
  static ListHost*& Current() {
    static ListHost* host = nullptr;
    return host;
  }
  static win::LRESULT Proc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    ListHost* host = Current();
    if (!host) return win::DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
      case win::WM_COMMAND: {
        HostEvent e;
        e.message = msg;
        e.code = win::HIWORD(wParam);
        e.id = win::LOWORD(wParam);
        e.controlText = win::GetWindowText(static_cast<win::HWND>(lParam));
        host->events.push_back(e);
        if (host->onCommand) host->onCommand(e.code);
        return 0;
      }
      case win::WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
        HostEvent e;
        e.message = msg;
        e.item = static_cast<int>(d->itemID);
        e.state = d->itemState;
        e.back = gdi::GetBkColor(d->hDC);
        e.text = gdi::GetTextColor(d->hDC);
        e.rect = d->rcItem;
        host->events.push_back(e);
        return win::TRUE;
      }
      case win::WM_DELETEITEM: {
        HostEvent e;
        e.message = msg;
        e.item = static_cast<int>(reinterpret_cast<const win::DELETEITEMSTRUCT*>(lParam)->itemID);
        host->events.push_back(e);
        return win::TRUE;
      }
      case win::WM_VKEYTOITEM:
      case win::WM_CHARTOITEM:
        if (!host->onKeyToItem) return -1;
        return host->onKeyToItem(msg, win::LOWORD(wParam), win::HIWORD(wParam));
      case win::WM_COMPAREITEM: {
        // Items without strings order by their data here.
        const auto* c = reinterpret_cast<const win::COMPAREITEMSTRUCT*>(lParam);
        return c->itemData1 < c->itemData2 ? -1 : (c->itemData1 > c->itemData2 ? 1 : 0);
      }
      case win::WM_MEASUREITEM: {
        auto* m = reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam);
        if (host->measure) m->itemHeight = static_cast<win::UINT>(host->measure(static_cast<int>(m->itemID)));
        return win::TRUE;
      }
      case win::WM_CTLCOLOR: {
        HostEvent e;
        e.message = msg;
        e.window = win::CtlColorWindow(lParam);
        e.item = static_cast<int>(win::CtlColorKind(lParam));
        host->events.push_back(e);
        if (!host->ctlBrush) break;
        gdi::SetTextColor(static_cast<win::HDC>(wParam), host->ctlText);
        gdi::SetBkColor(static_cast<win::HDC>(wParam), host->ctlBack);
        return static_cast<win::LRESULT>(host->ctlBrush);
      }
      default: break;
    }
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
};

}  // namespace brevan::testing
