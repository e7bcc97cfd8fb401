// The placeholder desktop session.
#include "platform/user/placeholder.h"

#include "platform/gdi/syscolors.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Runs a whole session around one window: it starts the window system, registers the window class
// if it is absent, creates the window and pumps messages until a quit arrives, then stops the
// system. Closing the window destroys it, and WM_DESTROY posts the quit that ends the loop.
constexpr const char* PlaceholderClassName = "BrevanPlaceholder";

LRESULT PlaceholderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int RunPlaceholderDesktop(std::unique_ptr<DisplayBackend> display) {
  StartWindowSystem(std::move(display));
  WNDCLASS existing;
  if (!GetClassInfo(0, PlaceholderClassName, &existing)) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = PlaceholderProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(gdi::COLOR_WINDOW + 1);
    wc.lpszClassName = PlaceholderClassName;
    RegisterClass(wc);
  }
  const HWND window = CreateWindowEx(0, PlaceholderClassName, "Brevan Design Centre", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CW_USEDEFAULT, CW_USEDEFAULT, 480, 320, 0, 0, 0, nullptr);
  // Without a window no quit could ever arrive, so the loop is skipped and the answer is 1.
  int exitCode = window ? 0 : 1;
  MSG msg;
  while (window && GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The message that ended GetMessage carries the exit code.
  if (window) exitCode = static_cast<int>(msg.wParam);
  StopWindowSystem();
  return exitCode;
}

}  // namespace brevan::win
