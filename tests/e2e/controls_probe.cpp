// The program on the X server in the control classes' end-to-end test: a
// drop-down list combo box and a list box on the SDL display. It reports on
// its output: "ready <bx> <by> <lx> <ly>" (desktop points of the combo
// box's button and of the list box's second item), "dropped <x> <y>" (the
// dropped list's third item), "cbn <code>" for each combo box
// notification, "text <t>" (the combo box's text once a selection change
// has been handled) and "list <i>" (the list box's selection after a
// change). "quit" on its input ends it.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/display/sdl_display.h"
#include "platform/gdi/syscolors.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace {

using namespace brevan;
using namespace brevan::win;

constexpr int ComboId = 10;
constexpr int ListId = 11;
constexpr UINT ReportDropped = WM_USER + 1;
constexpr UINT ReportText = WM_USER + 2;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

bool QuitAsked() {
  pollfd p{0, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char buffer[64];
  return read(0, buffer, sizeof buffer) <= 0 || std::string(buffer, 4) == "quit";
}

std::string PointText(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

POINT ItemCentre(HWND list, int index) {
  RECT r;
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return POINT{r.left + 10, (r.top + r.bottom) / 2};
}

LRESULT ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == ComboId) {
        Say("cbn " + std::to_string(HIWORD(wParam)));
        // Reported once the combo box has finished with the change.
        if (HIWORD(wParam) == CBN_DROPDOWN) PostMessage(hwnd, ReportDropped, 0, 0);
        if (HIWORD(wParam) == CBN_SELCHANGE) PostMessage(hwnd, ReportText, 0, 0);
      } else if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_SELCHANGE) {
        Say("list " + std::to_string(SendMessage(static_cast<HWND>(lParam), LB_GETCURSEL, 0, 0)));
      }
      return 0;
    case ReportDropped: {
      const HWND list = FindWindow(ComboLBoxClassName, nullptr);
      if (list) Say("dropped " + PointText(list, ItemCentre(list, 2)));
      return 0;
    }
    case ReportText: Say("text " + GetWindowText(GetDlgItem(hwnd, ComboId))); return 0;
    case WM_TIMER:
      if (QuitAsked()) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

int main() {
  try {
    StartWindowSystem(CreateSdlDisplay(SdlOptions{{400, 300}, 1, "Brevan"}));
  } catch (const DisplayUnavailable& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = ProbeProc;
  wc.hbrBackground = static_cast<HBRUSH>(gdi::COLOR_BTNFACE + 1);
  wc.lpszClassName = "Probe";
  RegisterClass(wc);
  const HWND hwnd = CreateWindow("Probe", "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 360, 260, 0, 0, 0, nullptr);
  const HWND combo = CreateWindowEx(WS_EX_CTL3D, ComboBoxClassName, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10,
                                    150, 150, hwnd, static_cast<HMENU>(ComboId), 0, nullptr);
  const HWND list = CreateWindowEx(WS_EX_CTL3D, ListBoxClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                                   180, 10, 150, 120, hwnd, static_cast<HMENU>(ListId), 0, nullptr);
  for (const char* item : {"apple", "banana", "cherry", "damson"}) {
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SetTimer(hwnd, 1, 20, nullptr);
  RECT field;
  GetClientRect(combo, &field);
  Say("ready " + PointText(combo, POINT{field.right - 6, field.bottom / 2}) + " " + PointText(list, ItemCentre(list, 1)));
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  StopWindowSystem();
  return 0;
}
