#pragma once
// Window classes and windows: creation, destruction, relations, window words.
#include <functional>
#include <string>

#include "platform/rtl/wintypes.h"
#include "platform/user/constants.h"

namespace brevan::win {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;  // a brush handle, or a COLOR_ index + 1
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  int cy = 0, cx = 0, y = 0, x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// Registering a class name twice fails (ERROR_CLASS_ALREADY_EXISTS).
BOOL RegisterClass(const WNDCLASS& wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
int GetClassName(HWND hwnd, char* buffer, int size);
std::string GetClassName(HWND hwnd);
WORD GetClassWord(HWND hwnd, int offset);
WORD SetClassWord(HWND hwnd, int offset, WORD value);
LONG GetClassLong(HWND hwnd, int offset);
LONG SetClassLong(HWND hwnd, int offset, LONG value);

// For a child, hwndParent is its parent; for a top-level window, its owner.
// hMenu is a child's identifier, or a top-level window's menu bar.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param);
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width, int height,
                  HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param);
// Owned windows first, then WM_DESTROY to the window and then to each child
// as it goes, WM_NCDESTROY children first; the handle is stale afterwards.
BOOL DestroyWindow(HWND hwnd);

BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);  // a child's parent, or a top-level window's owner
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetDesktopWindow();
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
// Enumerations stop when the callback answers FALSE; windows made or
// destroyed by the callback do not disturb them.
using WindowEnumerator = std::function<BOOL(HWND)>;
BOOL EnumChildWindows(HWND parent, const WindowEnumerator& callback);  // all descendants
BOOL EnumWindows(const WindowEnumerator& callback);                     // top-level windows, top first
HWND FindWindow(const char* className, const char* windowName);

// Window words and longs at byte offsets into the window's extra bytes, or
// the system's fields at negative offsets; a bad offset answers 0 with
// ERROR_INVALID_INDEX.
WORD GetWindowWord(HWND hwnd, int offset);
WORD SetWindowWord(HWND hwnd, int offset, WORD value);
LONG GetWindowLong(HWND hwnd, int offset);
LONG SetWindowLong(HWND hwnd, int offset, LONG value);
// Pointer-wide fields (GWL_WNDPROC, GWL_USERDATA, GWL_HWNDPARENT) and extra bytes.
LPARAM GetWindowLongPtr(HWND hwnd, int offset);
LPARAM SetWindowLongPtr(HWND hwnd, int offset, LPARAM value);

int GetWindowText(HWND hwnd, char* buffer, int size);
std::string GetWindowText(HWND hwnd);
int GetWindowTextLength(HWND hwnd);
BOOL SetWindowText(HWND hwnd, const char* text);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);

DWORD GetLastError();
void SetLastError(DWORD error);

}  // namespace brevan::win
