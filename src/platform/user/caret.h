#pragma once
// The caret: one per queue, an inverted block that blinks in its window.
#include "platform/rtl/wintypes.h"

namespace brevan::win {

// bitmap 0 makes a solid caret of width x height (0: a thin line).
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// Hide counts nest: ShowCaret undoes one HideCaret.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);  // client coordinates of the caret's window
BOOL GetCaretPos(POINT* point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT ms);

// Painting and scrolling take the caret off the window and put it back.
void HideCaretWhilePainting(HWND hwnd);
void ShowCaretAfterPainting(HWND hwnd);

}  // namespace brevan::win
