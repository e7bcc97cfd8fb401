#pragma once
// Inside the module: the list box's state and the parts of it that its
// files and the combo box (whose list is a list box) share.
#include "platform/rtl/wintypes.h"
#include "platform/syscontrols/listitems.h"

namespace brevan::win {

struct ListBoxState {
  HWND hwnd = 0;
  DWORD style = 0;  // the LBS_ bits it was made with
  bool vScroll = false, hScroll = false;  // asked for; the window system hides them when not needed
  ListItems items;
  int selected = -1;  // the one selected item of a single-selection list
  int caret = 0;      // the item with the focus rectangle
  int anchor = 0;     // where a shift-extended selection starts
  int top = 0;
  int itemHeight = 0;
  int columnWidth = 0;  // multi-column lists; 0 until set
  int averageCharWidth = 1;
  int horizontalExtent = 0;
  int horizontalOffset = 0;
  bool redraw = true;
  bool focused = false;
  bool tracking = false;  // the left button went down inside and is held
  bool sizing = false;    // inside our own integral-height resize
  bool framePending = false;  // the scroll bars wait for the frame to be drawn

  // A combo box's list: notifications and owner-drawing go through the
  // combo box; a drop-down list also closes it on a choice or a click outside.
  HWND combo = 0;
  bool dropDown = false;
  bool chooseOnRelease = false;  // the press was on the list, so its release makes a choice
};

// The state of a list box or combo list window; nullptr for any other window.
ListBoxState* ListBoxOf(HWND hwnd);
// Creates a combo box's list: a pop-up (hidden until dropped down) or, for a
// simple combo box, a child always shown; style holds LBS_ bits.
HWND CreateComboList(HWND combo, DWORD style, bool popup, const RECT& rect);
// A dropped list takes the mouse: the button may still be held from the
// press on the combo box that dropped it.
void BeginDropDownTracking(ListBoxState& s, bool buttonHeld);

// Kinds of list: single or multiple selection, text or owner-drawn.
bool IsMultiSelect(const ListBoxState& s);
bool HasStrings(const ListBoxState& s);
bool IsOwnerDrawn(const ListBoxState& s);
bool IsVariableHeight(const ListBoxState& s);
bool IsMultiColumn(const ListBoxState& s);

// Selection (listbox.cpp). notify sends LBN_SELCHANGE when the selection
// changed and the list notifies.
bool IsSelected(const ListBoxState& s, int index);
void SelectOnly(ListBoxState& s, int index, bool notify);
bool SetItemSelected(ListBoxState& s, int index, bool selected);  // true when it changed
void SelectRange(ListBoxState& s, int first, int last, bool selected);
void SetCaret(ListBoxState& s, int index);
// WM_COMMAND with the code to the owner (the combo box for its list).
void NotifyOwner(ListBoxState& s, WORD code);
// The first item after start (wrapping) whose text begins with (exact:
// equals) text, case-insensitive; LB_ERR when none.
int FindItem(ListBoxState& s, int start, const char* text, bool exact);

// Layout and painting (listboxview.cpp), in client coordinates.
int ItemHeightOf(ListBoxState& s, int index);
int RowsPerColumn(ListBoxState& s);
// Items wholly shown from the top item down (at least one).
int PageSize(ListBoxState& s);
RECT ItemRect(ListBoxState& s, int index);
// The item under a client point, clamped to the nearest one; inside says
// whether the point lies on that item. -1 for an empty list.
int ItemFromPoint(ListBoxState& s, POINT p, bool* inside);
void SetTopIndex(ListBoxState& s, int top);
void ScrollIntoView(ListBoxState& s, int index);
void UpdateScrollBars(ListBoxState& s);
void InvalidateItem(ListBoxState& s, int index);
void InvalidateFrom(ListBoxState& s, int index);
void PaintListBox(ListBoxState& s);
// The item height a text list takes from its font, and the owner's answer
// for owner-drawn items.
void MeasureFixedHeight(ListBoxState& s);
int MeasureItem(ListBoxState& s, int index, uintptr_t data);
// Keeps a list of fixed-height rows to whole rows after a resize.
void KeepIntegralHeight(ListBoxState& s);
LRESULT HandleScroll(ListBoxState& s, UINT msg, WPARAM wParam);

// Mouse and keyboard (listboxinput.cpp). While a held button is dragged
// past an edge, this timer keeps scrolling.
constexpr WPARAM DragScrollTimer = 1;
LRESULT HandleListMouse(ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT HandleListKey(ListBoxState& s, UINT msg, WPARAM wParam);

}  // namespace brevan::win
