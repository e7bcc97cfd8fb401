#pragma once
// Global memory blocks, as the clipboard and its text measuring use them.
#include <cstddef>

#include "platform/rtl/wintypes.h"

namespace brevan::win {

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);      // 0 on failure
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL mem);                      // nullptr for a bad handle
BOOL GlobalUnlock(HGLOBAL mem);                     // TRUE while still locked
DWORD GlobalSize(HGLOBAL mem);                      // 0 for a bad handle
HGLOBAL GlobalFree(HGLOBAL mem);                    // 0 on success, mem on failure
UINT GlobalFlags(HGLOBAL mem);                      // lock count in the low byte

}  // namespace brevan::win
