#pragma once
// The dialog manager's walks through a dialog's controls and the default
// handling of a window built directly on the control classes (the message
// box, raw dialogs). IsDialogMessage is declared with the classes.
#include "platform/rtl/wintypes.h"

namespace brevan::win {

// The next (or previous) visible, enabled WS_TABSTOP child of the dialog
// after control, wrapping round; control 0 starts from the first child.
// Answers control itself when no other takes the focus.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of control's group: the
// children from a WS_GROUP child up to the next one, wrapping round inside it.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Checks the radio button `check` and unchecks the others from first to last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// Answers DM_GETDEFID and DM_SETDEFID (the default push button's
// identifier, DC_HASDEFID in the high word; IDOK until one is set or a child
// has BS_DEFPUSHBUTTON), gives the focus back to the control that last had it
// when the dialog is activated, and hands everything else to DefWindowProc.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace brevan::win
