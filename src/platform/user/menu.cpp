// Menu handles and their items.
#include "platform/user/menu.h"

#include <algorithm>
#include <cctype>

#include "platform/user/geometry.h"
#include "platform/user/menuobject.h"
#include "platform/user/paint.h"
#include "platform/user/textbuffer.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// Keeps menus in a handle table and lets callers build, search, change and destroy them by handle.
// A menu's items either carry a command id or refer to a popup by its handle, so a menu tree is
// linked by handles rather than pointers. Lookups by command descend into popups, while lookups by
// position stay in the given menu; most editing calls start from such a lookup. State changes then
// redraw the menu bars of windows that show the changed menu. Windows hold only menu handles,
// which are checked again when used.
constexpr UINT NoItem = 0xFFFFFFFF;

// The first menu gets index 0 and generation 1, so its handle is 0x100001. After it is destroyed,
// the slot's next menu gets 0x200001, and the old handle finds nothing.
HandleTable<Menu>& Menus() {
  static HandleTable<Menu> menus;
  return menus;
}

HMENU NewMenu(bool popup) {
  auto menu = std::make_unique<Menu>();
  menu->popup = popup;
  const HMENU handle = Menus().Add(std::move(menu));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

Menu* CheckedMenu(HMENU menu) {
  Menu* m = FindMenu(menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

// The item argument is a popup handle with MF_POPUP and a command id otherwise. MF_BYPOSITION is
// dropped because it says how to find an item, not what the item is.
MenuItem MakeItem(UINT flags, uintptr_t item, const char* text) {
  MenuItem entry;
  entry.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    entry.popup = static_cast<HMENU>(item);
  } else {
    entry.id = static_cast<UINT>(item);
  }
  if (!(flags & MF_SEPARATOR) && text) entry.text = text;
  return entry;
}

// Index of the item in menu itself (not its popups), or -1.
int IndexOf(const Menu& m, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < m.items.size() ? static_cast<int>(item) : -1;
  // Popup entries are passed over, so they can be reached by position only.
  for (size_t i = 0; i < m.items.size(); ++i)
    if (!m.items[i].popup && m.items[i].id == item) return static_cast<int>(i);
  return -1;
}

// The menu holding a command id, searching popups depth first.
HMENU HolderOf(HMENU menu, UINT item, UINT flags, int depth = 0) {
  Menu* m = FindMenu(menu);
  // The depth limit ends the search even if a popup has been linked into its own tree.
  if (!m || depth > 16) return 0;
  if (IndexOf(*m, item, flags) >= 0) return menu;
  if (flags & MF_BYPOSITION) return 0;
  for (const MenuItem& entry : m->items)
    if (entry.popup)
      if (HMENU found = HolderOf(entry.popup, item, flags, depth + 1)) return found;
  return 0;
}

void RedrawBarsShowing(HMENU menu) {
  Windows().windows.ForEach([&](HWND hwnd, const Window& w) {
    if (w.menu == menu && !w.IsChild()) DrawMenuBar(hwnd);
  });
}

// The flags argument both says how to find the item and gives its new state; only bits in mask are
// written, so passing none of them clears them all. The result is the state before the change.
UINT ChangeState(HMENU menu, UINT item, UINT flags, UINT mask) {
  HMENU holder = 0;
  MenuItem* entry = FindMenuItem(menu, item, flags, &holder);
  if (!entry) return NoItem;
  const UINT old = entry->flags & mask;
  entry->flags = (entry->flags & ~mask) | (flags & mask);
  // The holder is passed, not the menu the caller named: an item found inside a popup does not
  // appear on the bar.
  RedrawBarsShowing(holder);
  return old;
}

}  // namespace

Menu* FindMenu(HMENU menu) { return Menus().Find(menu); }

// The pointer leads into the holder's item list, so it must not be used after an insertion or
// removal there. IndexOf cannot give -1 here, since HolderOf has just found the item.
MenuItem* FindMenuItem(HMENU menu, UINT item, UINT flags, HMENU* menuOut) {
  const HMENU holder = HolderOf(menu, item, flags);
  Menu* m = FindMenu(holder);
  if (!m) return nullptr;
  if (menuOut) *menuOut = holder;
  return &m->items[IndexOf(*m, item, flags)];
}

// A doubled ampersand is a literal one and is skipped as a pair: "Save && E&xit" gives 'x'. An
// ampersand at the very end marks nothing, and 0 means no mnemonic.
char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  Menu* m = CheckedMenu(menu);
  if (!m) return FALSE;
  // Popup handles are collected first because Remove frees the item list. Removing the menu before
  // its popups also ends the recursion if one of them leads back to it.
  std::vector<HMENU> popups;
  for (const MenuItem& entry : m->items)
    if (entry.popup) popups.push_back(entry.popup);
  Menus().Remove(menu);
  for (HMENU popup : popups) DestroyMenu(popup);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr; }

BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t item, const char* text) {
  Menu* m = CheckedMenu(menu);
  if (!m) return FALSE;
  if ((flags & MF_POPUP) && !FindMenu(static_cast<HMENU>(item))) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  m->items.push_back(MakeItem(flags, item, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, uintptr_t item, const char* text) {
  if (position == NoItem) return AppendMenu(menu, flags, item, text);
  if ((flags & MF_POPUP) && !FindMenu(static_cast<HMENU>(item))) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  HMENU holder = menu;
  Menu* m = nullptr;
  int index;
  if (flags & MF_BYPOSITION) {
    m = CheckedMenu(menu);
    if (!m) return FALSE;
    // A position past the end appends: 9 in a menu of three items becomes index 3.
    index = static_cast<int>(std::min<size_t>(position, m->items.size()));
  } else {
    // By command, the new item goes in front of the one found, in whichever popup holds it.
    holder = HolderOf(menu, position, flags);
    m = FindMenu(holder);
    if (!m) return FALSE;
    index = IndexOf(*m, position, flags);
  }
  m->items.insert(m->items.begin() + index, MakeItem(flags, item, text));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, uintptr_t item, const char* text) {
  MenuItem* entry = FindMenuItem(menu, position, flags);
  if (!entry) return FALSE;
  *entry = MakeItem(flags, item, text);
  return TRUE;
}

// A popup attached to the item survives with its handle still valid; DeleteMenu is the call that
// destroys it as well.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  const HMENU holder = HolderOf(menu, position, flags);
  Menu* m = FindMenu(holder);
  if (!m) return FALSE;
  m->items.erase(m->items.begin() + IndexOf(*m, position, flags));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  MenuItem* entry = FindMenuItem(menu, position, flags);
  if (!entry) return FALSE;
  // The popup handle is saved first, as RemoveMenu erases the entry.
  const HMENU popup = entry->popup;
  RemoveMenu(menu, position, flags);
  if (popup) DestroyMenu(popup);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = CheckedMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = CheckedMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return NoItem;
  const MenuItem& entry = m->items[position];
  return entry.popup ? NoItem : entry.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = CheckedMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0;
  return m->items[position].popup;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = FindMenuItem(menu, item, flags);
  return entry ? entry->text : std::string();
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  const std::string text = GetMenuString(menu, item, flags);
  // Without a usable buffer the full text length is returned, so a caller can measure first.
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  return static_cast<int>(CopyToBuffer(text, buffer, static_cast<size_t>(size)));
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = FindMenuItem(menu, item, flags);
  if (!entry) return NoItem;
  if (entry->popup) {
    const int count = GetMenuItemCount(entry->popup);
    // For a popup the item count sits above the low byte of flags: three items with flags 0x10
    // give 0x310.
    return (static_cast<UINT>(count) << 8) | (entry->flags & 0xFF);
  }
  return entry->flags;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  return ChangeState(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) { return ChangeState(menu, item, flags, MF_CHECKED); }

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags) {
  if (ChangeState(menu, item, flags, MF_HILITE) == NoItem) return FALSE;
  DrawMenuBar(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && !w->IsChild() ? w->menu : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsChild()) return FALSE;
  if (menu && !CheckedMenu(menu)) return FALSE;
  w->menu = menu;
  // Position, size and z-order stay as they are; the call is made for SWP_FRAMECHANGED, since
  // gaining or losing a bar alters the frame. The previous menu is not destroyed and remains the
  // caller's.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsChild()) return FALSE;
  // The bar lies outside the client area, hence RDW_FRAME.
  return RedrawWindow(hwnd, nullptr, 0, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  if (revert) {
    if (w->sysMenu) DestroyMenu(w->sysMenu);
    w->sysMenu = 0;
    return 0;
  }
  // The menu is built on first request and kept. A program may have destroyed it through the
  // handle it was given, so a stale one is replaced.
  if (!w->sysMenu || !IsMenu(w->sysMenu)) {
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    w->sysMenu = menu;
  }
  return w->sysMenu;
}

}  // namespace brevan::win
