#pragma once
// Inside the "BUTTON" class: its state and its painting.
#include "platform/rtl/wintypes.h"

namespace brevan::win {

struct ButtonState {
  WPARAM check = 0;       // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
  bool pushed = false;    // drawn pressed (mouse held inside it, Space held, BM_SETSTATE)
  bool focused = false;
  bool tracking = false;  // the left button went down on it and it holds the capture
  bool spaceDown = false;
};

DWORD ButtonType(HWND button);
// Draws the whole button as its type, state and look ask.
void PaintButton(HWND button, HDC dc, const ButtonState& state);

}  // namespace brevan::win
