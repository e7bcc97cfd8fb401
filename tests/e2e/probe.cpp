// The program on the X server in the end-to-end test: the window system on
// the SDL display with one captioned window. It reports on its output, a
// line at a time: "ready <x> <y>" (the window's client origin on the
// desktop), "down <x> <y>" (a WM_LBUTTONDOWN in client coordinates) and
// "clipboard <hex bytes>" (the clipboard's CF_TEXT). Commands come on its
// input: "clipboard" asks for the clipboard, "cursors" shows every cursor
// shape in turn (answered by "cursors shown"), "quit" ends it.
// With --scale N each desktop pixel is N x N on the X server; with
// --set-clipboard TEXT it only owns the desktop clipboard with TEXT.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display/sdl_display.h"
#include "platform/gdi/syscolors.h"
#include "platform/rtl/globalmem.h"
#include "platform/user/user.h"

namespace {

using namespace brevan;
using namespace brevan::win;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Hex(const char* bytes) {
  std::string out;
  char digits[4];
  for (const char* p = bytes; *p; ++p) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(*p));
    out += digits;
  }
  return out;
}

std::string ReadCommand() {
  pollfd p{0, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return "";
  char buffer[256];
  ssize_t n = read(0, buffer, sizeof buffer - 1);
  if (n <= 0) return "quit";
  buffer[n] = 0;
  std::string command(buffer);
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
  return command;
}

void ReportClipboard(HWND hwnd) {
  std::string text;
  if (OpenClipboard(hwnd)) {
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      const char* bytes = static_cast<const char*>(GlobalLock(data));
      if (bytes) text = Hex(bytes);
      GlobalUnlock(data);
    }
    CloseClipboard();
  }
  Say("clipboard " + text);
}

void ShowEveryCursor() {
  DisplayBackend* display = CurrentDisplay();
  CursorImage custom;
  custom.width = custom.height = 2;
  custom.argb = {0xFF000000u, 0, 0, 0xFFFFFFFFu};
  display->SetCustomCursor(custom);
  for (int shape = 0; shape <= static_cast<int>(CursorShape::Custom); ++shape)
    display->SetCursorShape(static_cast<CursorShape>(shape));
  display->SetCursorShape(CursorShape::Arrow);
  Say("cursors shown");
}

LRESULT ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      Say("down " + std::to_string(static_cast<int16_t>(LOWORD(lParam))) + " " +
          std::to_string(static_cast<int16_t>(HIWORD(lParam))));
      return 0;
    case WM_TIMER: {
      // Commands are looked at between messages, on a short timer.
      std::string command = ReadCommand();
      if (command == "clipboard") ReportClipboard(hwnd);
      if (command == "cursors") ShowEveryCursor();
      if (command == "quit") DestroyWindow(hwnd);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// The desktop clipboard's owner answers the X server's requests as SDL
// takes its events, so it keeps taking them until told to stop.
int OwnClipboard(const char* text) {
  std::unique_ptr<DisplayBackend> display = CreateSdlDisplay(SdlOptions{{160, 120}, 1, "Owner"});
  display->SetClipboardText(text);
  Say("set");
  DisplayEvent event;
  while (ReadCommand() != "quit") display->WaitEvent(event, 20);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "--set-clipboard") == 0) return OwnClipboard(argv[2]);
    int scale = 1;
    if (argc == 3 && std::strcmp(argv[1], "--scale") == 0 && !ParseScale(argv[2], scale)) return 2;
    StartWindowSystem(CreateSdlDisplay(SdlOptions{{320, 240}, scale, "Brevan"}));
  } catch (const DisplayUnavailable& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = ProbeProc;
  wc.hbrBackground = static_cast<HBRUSH>(gdi::COLOR_WINDOW + 1);
  wc.lpszClassName = "Probe";
  RegisterClass(wc);
  HWND hwnd = CreateWindow("Probe", "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 16, 240, 180, 0, 0, 0, nullptr);
  SetTimer(hwnd, 1, 20, nullptr);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  Say("ready " + std::to_string(origin.x) + " " + std::to_string(origin.y));
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  StopWindowSystem();
  return 0;
}
