#pragma once
// The records behind menu handles, for the menu files of this module.
#include <string>
#include <vector>

#include "platform/user/handletable.h"
#include "platform/user/menu.h"

namespace brevan::win {

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  HMENU popup = 0;
  std::string text;  // with "&" marks and an optional tab before the shortcut
  RECT rect;         // laid out: bar items in window coordinates, popup items in the popup's
};

struct Menu {
  std::vector<MenuItem> items;
  bool popup = false;
};

Menu* FindMenu(HMENU menu);
// The item at position (MF_BYPOSITION) or with the command id (searching
// popups too); menuOut receives the menu holding it.
MenuItem* FindMenuItem(HMENU menu, UINT item, UINT flags, HMENU* menuOut = nullptr);
// The letter after "&" (lower case), or 0.
char MnemonicOf(const std::string& text);

}  // namespace brevan::win
