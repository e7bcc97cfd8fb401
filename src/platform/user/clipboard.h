#pragma once
// The clipboard: one owner at a time, CF_TEXT in global blocks, mirrored to
// and from the desktop's clipboard as UTF-8.
#include "platform/rtl/sysutils.h"
#include "platform/rtl/wintypes.h"

namespace brevan::win {

// Fails while the clipboard is open, whoever opened it.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Takes the clipboard for the window that opened it; the old owner gets
// WM_DESTROYCLIPBOARD.
BOOL EmptyClipboard();
// The block becomes the clipboard's; CF_TEXT reaches the desktop's
// clipboard when the clipboard is closed.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block (not the caller's to free); CF_TEXT put there by
// another program is converted from the desktop's clipboard.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// What the CF_TEXT converted from the desktop's clipboard lost, as '?' in
// its text; nothing for text put there by this program.
Utf8Loss GetClipboardTextLoss();
int CountClipboardFormats();
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

}  // namespace brevan::win
