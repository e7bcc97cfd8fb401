#pragma once
// The menu loop: a window's menu bar and its popups, the system menu and
// TrackPopupMenu, with the mouse and with the keyboard (Alt, mnemonics,
// arrows, Enter, Esc).
#include "platform/user/windowobject.h"

namespace brevan::win {

// A press on the menu bar (HTMENU) or the system-menu box (HTSYSMENU).
void TrackMenuBarWithMouse(Window* w, POINT screen);
// Alt alone (key 0) selects the bar's first item; Alt+letter opens the item
// with that mnemonic; Alt+space the system menu.
void TrackMenuBarWithKeyboard(Window* w, char key);
// True when the Alt key now released was pressed with no key between.
bool MenuKeyAlone();

}  // namespace brevan::win
