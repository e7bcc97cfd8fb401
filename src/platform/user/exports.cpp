// The window-system functions the call bridge finds in the executable by
// name, with the 32-bit calling convention's plain C types.
#include <cstdint>

#include "platform/user/input.h"
#include "platform/user/scrollbar.h"
#include "platform/user/window.h"

extern "C" {

int SetScrollInfo(uint32_t hwnd, int bar, const void* info, int redraw) {
  return brevan::win::SetScrollInfo(hwnd, bar, static_cast<const brevan::win::SCROLLINFO*>(info), redraw);
}

int GetScrollInfo(uint32_t hwnd, int bar, void* info) {
  return brevan::win::GetScrollInfo(hwnd, bar, static_cast<brevan::win::SCROLLINFO*>(info));
}

uint32_t GetCapture() { return brevan::win::GetCapture(); }

uint32_t GetLastError() { return brevan::win::GetLastError(); }

}  // extern "C"
