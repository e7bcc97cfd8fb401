#pragma once
// Messages: the one queue, sending, posting, the message loop and the
// default window procedure.
#include "platform/rtl/wintypes.h"
#include "platform/user/window.h"

namespace brevan::win {

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// Posted messages arrive in the order they were posted; hwnd 0 posts to the
// queue itself (DispatchMessage then does nothing with it).
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window procedure at once, nested inside the current message.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Depth of SendMessage calls in progress.
BOOL InSendMessage();

// Order of retrieval: posted messages, the quit request, input, WM_PAINT,
// WM_TIMER. A filter of 0, 0 takes every message; hwnd 0 every window.
// GetMessage waits for a message and answers FALSE for WM_QUIT; when no
// message could ever come (a headless display whose script is used up, with
// no timer set) it answers WM_QUIT rather than wait for ever, and WaitMessage
// posts the quit request.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL WaitMessage();
// Key messages of keys that type no text (Enter, Esc, Backspace, Tab,
// control letters) post their WM_CHAR; Alt combinations post WM_SYSCHAR.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
DWORD GetMessageTime();
LONG GetMessagePos();  // screen x in the low word, y in the high word

// The same name (without regard to case) gives the same number, from $C000;
// 0 for an empty name or when the range is used up.
UINT RegisterWindowMessage(const char* name);

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace brevan::win
