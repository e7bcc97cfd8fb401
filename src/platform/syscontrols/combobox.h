#pragma once
// Inside the module: the combo box's state, shared by its files, and what
// its dropped list tells it.
#include "platform/rtl/wintypes.h"
#include "platform/user/window.h"

namespace brevan::win {

struct ComboState {
  HWND hwnd = 0;
  DWORD style = 0;  // the CBS_ bits it was made with
  HWND edit = 0;    // simple and drop-down combo boxes
  HWND list = 0;
  WNDPROC editProc = nullptr;  // the edit's own procedure, under ours
  bool dropped = false;
  bool focused = false;       // the focus is on the combo box or its edit
  bool settingText = false;   // our own change of the edit's text: not the user's
  bool swallowChar = false;   // the key already acted on: its character goes nowhere
  bool extendedUI = false;
  HWND focusTo = 0;  // where the focus goes as the edit loses it
  bool sizing = false;
  int droppedHeight = 0;    // the field and its list when dropped
  int fieldItemHeight = 0;  // the text (or owner-drawn item) in the field
};

ComboState* ComboOf(HWND hwnd);
// Is a simple, drop-down or drop-down list combo box.
bool IsSimple(const ComboState& s);
bool IsDropDownList(const ComboState& s);

// The dropped list closes: with the item chosen (a click on it, Enter), or
// cancelled (Escape, a click outside it, the focus or the mouse taken away).
void CloseDropDown(HWND combo, bool chosen);

// Layout and drawing (comboboxview.cpp), in client coordinates.
int FieldHeight(const ComboState& s);
RECT ButtonRect(const ComboState& s);
RECT TextRect(const ComboState& s);
void LayOutCombo(ComboState& s);
void PaintCombo(ComboState& s);
// Where the dropped list goes on the screen: under the field, or above it
// when the screen ends first.
RECT DroppedListRect(ComboState& s);

}  // namespace brevan::win
