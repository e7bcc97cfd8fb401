// The menu loop and the popup menu windows it opens.
#include "platform/user/menutrack.h"

#include <algorithm>
#include <cctype>

#include "platform/display/keys.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/user/focus.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/inputstate.h"
#include "platform/user/menubar.h"
#include "platform/user/menuobject.h"
#include "platform/user/message.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"

namespace brevan::win {

namespace {

// Runs the modal loops for a menu bar, the system menu and free popups, and draws the popup
// windows. An entry point sends its notices to the owner, builds a MenuTracker on the stack,
// selects or opens the starting menu and calls Run, which reads the message queue itself until a
// choice or a cancel. Open popups form a stack, levels_, with the deepest last, which the mouse
// and key handlers change through Select, Activate, OpenPopup and CloseFrom. During Run,
// activeTracker points at the tracker, and through it the popup window procedure finds what to
// draw. The choice comes back as a command id, 0 for none.
constexpr const char* PopupClassName = "#32768";
constexpr int CheckMargin = 16;
constexpr int SeparatorHeight = 8;

// One open popup. selected is an index into the menu's items, -1 for none. window stays 0 from the
// push in OpenPopup until the window has been created.
struct Level {
  HMENU menu = 0;
  HWND window = 0;
  int selected = -1;
};

// State of one menu loop. It keeps handles rather than pointers, because messages sent during the
// loop may destroy windows or change menus; each use looks the object up again. bar_ is 0 for the
// system menu and for TrackPopupMenu, and then closing the last popup with Esc ends the loop.
class MenuTracker {
 public:
  MenuTracker(Window* owner, HMENU bar, bool system) : owner_(owner->handle), bar_(bar), system_(system) {}

  // Runs until a choice or a cancel; answers the chosen command (0: none).
  UINT Run(bool mouseDown);
  void SelectBarItem(int index, bool open);
  void OpenPopup(HMENU menu, POINT at);
  // Keyboard use starts on the first item of the open popup.
  void SelectFirst();
  const std::vector<Level>& Levels() const { return levels_; }

 private:
  bool HandleMouse(const MSG& msg);
  bool HandleKey(const MSG& msg);
  bool HandleChar(char c);
  void CloseFrom(size_t level);
  void Select(size_t level, int index);
  bool Activate(size_t level, int index);  // true when the loop ends
  void MoveInPopup(int step);
  void MoveInBar(int step);
  int LevelAt(POINT screen) const;
  int ItemAt(size_t level, POINT screen) const;
  POINT BelowBarItem(int index) const;

  HWND owner_;
  HMENU bar_;
  bool system_;
  int barSelected_ = -1;
  std::vector<Level> levels_;
  UINT chosen_ = 0;
  bool done_ = false;
  bool buttonDown_ = false;
  // Taken when the tracker is built, so that HandleMouse can tell whether a press follows closely
  // on the opening of the system menu.
  DWORD openedAt_ = GetTickCount();
};

// The tracker whose Run is innermost, or nullptr. Run saves the previous value and puts it back,
// so loops may nest.
MenuTracker* activeTracker = nullptr;

// Grayed items count as selectable: they can be highlighted, and Activate is what refuses them.
bool Selectable(const MenuItem& item) { return !(item.flags & MF_SEPARATOR); }

int ItemHeight(const MenuItem& item) {
  return (item.flags & MF_SEPARATOR) ? SeparatorHeight : gdi::GetSystemMetrics(gdi::SM_CYMENU);
}

// Lays a popup's items out; answers the window size.
SIZE LayOutPopup(Menu& m) {
  const HDC dc = MenuMeasureDC();
  int width = 0, shortcut = 0;
  for (const MenuItem& item : m.items) {
    const size_t tab = item.text.find('\t');
    width = std::max(width, MenuTextWidth(dc, item.text.substr(0, tab)));
    if (tab != std::string::npos) shortcut = std::max(shortcut, MenuTextWidth(dc, item.text.substr(tab + 1)));
  }
  gdi::DeleteDC(dc);
  // Columns from the left: check margin, widest label, widest shortcut with a gap (if there is
  // one), right margin. Labels up to 50 and shortcuts up to 30 give 16 + 50 + 46 + 16 = 128, and a
  // window 130 wide with the one-pixel frame on both sides.
  const int total = CheckMargin + width + (shortcut ? shortcut + CheckMargin : 0) + CheckMargin;
  // Items start below the frame's top pixel. Two items of 20 and a separator of 8 bring y to 49,
  // so the window is 50 high.
  int y = 1;
  for (MenuItem& item : m.items) {
    item.rect = RECT{1, y, 1 + total, y + ItemHeight(item)};
    y += ItemHeight(item);
  }
  return SIZE{total + 2, y + 1};
}

void PaintPopup(HWND hwnd, HDC dc) {
  const Level* level = nullptr;
  if (activeTracker)
    for (const Level& l : activeTracker->Levels())
      if (l.window == hwnd) level = &l;
  // A window that is not a level of the innermost tracker has no selection or menu to draw from.
  if (!level) return;
  Menu* m = FindMenu(level->menu);
  if (!m) return;
  RECT all;
  GetClientRect(hwnd, &all);
  gdi::FillRect(dc, &all, gdi::GetSysColorBrush(gdi::COLOR_MENU));
  gdi::FrameRect(dc, &all, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  const HGDIOBJ oldFont = gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    RECT r = item.rect;
    if (item.flags & MF_SEPARATOR) {
      const RECT line{r.left, (r.top + r.bottom) / 2, r.right, (r.top + r.bottom) / 2 + 1};
      gdi::FillRect(dc, &line, gdi::GetSysColorBrush(gdi::COLOR_MENUTEXT));
      continue;
    }
    const bool selected = static_cast<int>(i) == level->selected;
    if (selected) gdi::FillRect(dc, &r, gdi::GetSysColorBrush(gdi::COLOR_HIGHLIGHT));
    const int color = (item.flags & MF_GRAYED) ? gdi::COLOR_GRAYTEXT
                      : selected               ? gdi::COLOR_HIGHLIGHTTEXT
                                               : gdi::COLOR_MENUTEXT;
    gdi::SetTextColor(dc, gdi::GetSysColor(color));
    const size_t tab = item.text.find('\t');
    RECT text{r.left + CheckMargin, r.top, r.right - CheckMargin, r.bottom};
    // Label and shortcut share one rectangle, aligned left and right; LayOutPopup made it wide
    // enough for both with a gap. DT_NOPREFIX below prints an "&" in the shortcut as it is.
    gdi::DrawText(dc, item.text.substr(0, tab), &text, gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    if (tab != std::string::npos)
      gdi::DrawText(dc, item.text.substr(tab + 1), &text,
                    gdi::DT_RIGHT | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
    if (item.flags & MF_CHECKED) {
      const int cx = r.left + CheckMargin / 2, cy = (r.top + r.bottom) / 2;
      const HBRUSH ink = gdi::GetSysColorBrush(color);
      // The check mark is made of columns one pixel wide and two high: three go down from cx - 3
      // to cx - 1, then five climb from cx to cx + 4.
      for (int k = 0; k < 3; ++k) {
        const RECT a{cx - 3 + k, cy + k - 1, cx - 2 + k, cy + k + 1};
        gdi::FillRect(dc, &a, ink);
      }
      for (int k = 0; k < 5; ++k) {
        const RECT b{cx + k, cy + 1 - k, cx + k + 1, cy + 3 - k};
        gdi::FillRect(dc, &b, ink);
      }
    }
    if (item.popup) {
      const int cx = r.right - CheckMargin / 2, cy = (r.top + r.bottom) / 2;
      // The submenu arrow points right: four columns of heights 7, 5, 3 and 1.
      for (int k = 0; k < 4; ++k) {
        const RECT a{cx - 2 + k, cy - 3 + k, cx - 1 + k, cy + 4 - k};
        gdi::FillRect(dc, &a, gdi::GetSysColorBrush(color));
      }
    }
  }
  gdi::SelectObject(dc, oldFont);
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      PaintPopup(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Reports the background as erased, because PaintPopup fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    // A click on a popup must not activate it, so that the owner stays the active window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void RegisterPopupClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, PopupClassName, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = PopupClassName;
  RegisterClass(wc);
}

// Searches from the given index, which itself counts, in steps of 1 or -1 with wrap-around. With a
// separator at 1 among three items, starting at 1 finds 2 going forward and 0 going back. Adding n
// keeps the remainder from going negative: from 0 back is (0 - 1 + 3) % 3 = 2. Answers -1 for an
// empty menu or one of separators alone.
int FirstSelectable(const Menu& m, int from, int step) {
  const int n = static_cast<int>(m.items.size());
  for (int k = 0, i = from; k < n; ++k, i = (i + step + n) % n)
    if (i >= 0 && i < n && Selectable(m.items[i])) return i;
  return -1;
}

// The item at a position, or nullptr when the menu is gone or shorter now
// (a handler may change menus while they are tracked).
MenuItem* ItemAtIndex(HMENU menu, int index) {
  Menu* m = FindMenu(menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return nullptr;
  return &m->items[index];
}

// Tells the owner what is highlighted. A popup item is named by its position, a command by its id;
// the high word carries the item's flags. An index of -1 sends nothing.
void MenuSelectNotice(HWND owner, HMENU menu, int index, bool system) {
  Menu* m = FindMenu(menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
  const MenuItem& item = m->items[index];
  const UINT flags = (item.flags & 0xFFFF) | (item.popup ? MF_POPUP : 0) | (system ? MF_SYSMENU : 0);
  const WPARAM id = item.popup ? static_cast<WPARAM>(index) : item.id;
  SendMessage(owner, WM_MENUSELECT, MAKELONG(static_cast<WORD>(id), static_cast<WORD>(flags)), menu);
}

}  // namespace

void MenuTracker::SelectFirst() {
  if (levels_.empty()) return;
  if (Menu* m = FindMenu(levels_.back().menu)) Select(levels_.size() - 1, FirstSelectable(*m, 0, 1));
}

void MenuTracker::Select(size_t level, int index) {
  Level& l = levels_[level];
  // Pointer moves within one item stop here, without a repaint or another notice to the owner.
  if (l.selected == index) return;
  l.selected = index;
  InvalidateRect(l.window, nullptr, FALSE);
  MenuSelectNotice(owner_, l.menu, index, system_);
}

// Moves the highlight to another bar item. The old item loses MF_HILITE and all popups close
// before the new one is marked, so a popup never hangs below the wrong item. An index of -1 clears
// the selection.
void MenuTracker::SelectBarItem(int index, bool open) {
  Menu* bar = FindMenu(bar_);
  if (!bar) return;
  // The menu may have become shorter since the item was selected, so the old index is checked
  // before use.
  if (barSelected_ >= 0 && static_cast<size_t>(barSelected_) < bar->items.size())
    bar->items[barSelected_].flags &= ~MF_HILITE;
  CloseFrom(0);
  barSelected_ = index;
  if (index < 0 || static_cast<size_t>(index) >= bar->items.size()) {
    DrawMenuBar(owner_);
    return;
  }
  bar->items[index].flags |= MF_HILITE;
  DrawMenuBar(owner_);
  UpdateWindow(owner_);
  MenuSelectNotice(owner_, bar_, index, false);
  if (open && bar->items[index].popup) OpenPopup(bar->items[index].popup, BelowBarItem(index));
}

POINT MenuTracker::BelowBarItem(int index) const {
  Menu* bar = FindMenu(bar_);
  Window* w = FindWindowObject(owner_);
  if (!bar || !w) return POINT{};
  const POINT origin = WindowOrigin(w);
  const RECT& r = bar->items[index].rect;
  // From window to screen coordinates: with the window at (100, 50), an item whose left is 56 and
  // bottom 44 opens its popup at (156, 94).
  return POINT{origin.x + r.left, origin.y + r.bottom};
}

void MenuTracker::OpenPopup(HMENU menu, POINT at) {
  Menu* m = FindMenu(menu);
  if (!m) return;
  // Sent before the layout, so that the owner can still change the items of the popup about to
  // open.
  SendMessage(owner_, WM_INITMENUPOPUP, menu, MAKELPARAM(static_cast<WORD>(levels_.size()), system_ ? 1 : 0));
  // The handler may have destroyed the menu, so the old pointer is not used again.
  if (!(m = FindMenu(menu))) return;
  const SIZE size = LayOutPopup(*m);
  const RECT screen = DesktopWindow()->rect;
  // Shifts the popup back onto the screen: on a screen 640 wide, a popup of 130 asked for at 600
  // opens at 510. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow, when the popup is larger than the screen.
  at.x = std::clamp<LONG>(at.x, screen.left, std::max<LONG>(screen.left, screen.right - size.cx));
  at.y = std::clamp<LONG>(at.y, screen.top, std::max<LONG>(screen.top, screen.bottom - size.cy));
  RegisterPopupClass();
  levels_.push_back(Level{menu, 0, -1});
  const HWND popup = CreateWindowEx(WS_EX_TOPMOST, PopupClassName, "", WS_POPUP, at.x, at.y, size.cx, size.cy,
                                    owner_, 0, 0, nullptr);
  levels_.back().window = popup;
  // Shown without activation, so the owner keeps its active look. The zeros are ignored because of
  // SWP_NOMOVE and SWP_NOSIZE.
  SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Closes the given level and the deeper ones, deepest first. CloseFrom(0) closes all of them;
// CloseFrom(level + 1) leaves that level as the last.
void MenuTracker::CloseFrom(size_t level) {
  while (levels_.size() > level) {
    DestroyWindow(levels_.back().window);
    levels_.pop_back();
  }
}

int MenuTracker::LevelAt(POINT screen) const {
  // Starts at the deepest level, because a submenu overlaps its parent and lies above it.
  for (int i = static_cast<int>(levels_.size()) - 1; i >= 0; --i) {
    RECT r;
    if (GetWindowRect(levels_[i].window, &r) && r.Contains(screen)) return i;
  }
  return -1;
}

int MenuTracker::ItemAt(size_t level, POINT screen) const {
  Menu* m = FindMenu(levels_[level].menu);
  if (!m) return -1;
  ScreenToClient(levels_[level].window, &screen);
  for (size_t i = 0; i < m->items.size(); ++i)
    if (Selectable(m->items[i]) && m->items[i].rect.Contains(screen)) return static_cast<int>(i);
  return -1;
}

// Carries out an item: a submenu opens and the loop goes on, while a command is stored in chosen_
// and ends it. An index of -1 and grayed or disabled items do nothing and leave the menu open.
bool MenuTracker::Activate(size_t level, int index) {
  const MenuItem* item = ItemAtIndex(levels_[level].menu, index);
  if (!item || (item->flags & (MF_GRAYED | MF_DISABLED))) return false;
  if (item->popup) {
    // Copied before any window closes, since item points into the menu's vector and a handler may
    // change that.
    const HMENU popup = item->popup;
    const int top = item->rect.top;
    CloseFrom(level + 1);
    RECT r;
    GetWindowRect(levels_[level].window, &r);
    // The submenu overlaps its parent by 4 pixels and is level with the item's top: a parent
    // ending at 300 puts it at 296.
    OpenPopup(popup, POINT{r.right - 4, r.top + top});
    SelectFirst();
    return false;
  }
  chosen_ = item->id;
  return true;
}

// Needs at least one open level. With nothing selected, Down starts at the first item and Up at
// the last. Otherwise the search starts one step on and wraps: from item 3 of 4, Down gives (3 + 1
// + 4) % 4 = 0.
void MenuTracker::MoveInPopup(int step) {
  const size_t top = levels_.size() - 1;
  Menu* m = FindMenu(levels_[top].menu);
  if (!m || m->items.empty()) return;
  const int n = static_cast<int>(m->items.size());
  const int from = levels_[top].selected < 0 ? (step > 0 ? 0 : n - 1) : (levels_[top].selected + step + n) % n;
  Select(top, FirstSelectable(*m, from, step));
}

void MenuTracker::MoveInBar(int step) {
  Menu* bar = FindMenu(bar_);
  if (!bar || bar->items.empty()) return;
  const int n = static_cast<int>(bar->items.size());
  // Read before SelectBarItem closes the popups, so that an open menu leads to an open neighbour
  // and a closed one to a highlight alone.
  const bool wasOpen = !levels_.empty();
  const int next = FirstSelectable(*bar, (barSelected_ + step + n) % n, step);
  SelectBarItem(next, wasOpen);
  if (wasOpen) SelectFirst();
}

// Handles a press, release or move given in screen coordinates; true ends the loop. Popups are
// tested first, then the bar, then the space outside both.
bool MenuTracker::HandleMouse(const MSG& msg) {
  const POINT pt = msg.pt;
  const int level = LevelAt(pt);
  Window* w = FindWindowObject(owner_);
  if (!w) return true;
  const POINT origin = WindowOrigin(w);
  // The bar is tested only where no popup covers the point, in the window coordinates that LayOut
  // used.
  const int barItem = bar_ && level < 0 ? MenuBarItemAt(w, POINT{pt.x - origin.x, pt.y - origin.y}) : -1;
  const bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN;
  const bool up = msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP;
  // A second press soon after the first, on the system-menu box, closes the
  // window; on an icon, it restores it.
  if (down && system_ && !bar_ && msg.time - openedAt_ <= GetDoubleClickTime()) {
    const LRESULT hit = NonClientHitTest(w, pt);
    const bool iconic = w->style & WS_MINIMIZE;
    if (hit == HTSYSMENU || (iconic && hit == HTCAPTION)) {
      chosen_ = iconic ? SC_RESTORE : SC_CLOSE;
      return true;
    }
  }
  if (down) buttonDown_ = true;
  if (up) buttonDown_ = false;

  if (level >= 0) {
    const int item = ItemAt(level, pt);
    Menu* m = FindMenu(levels_[level].menu);
    const bool opensSub = item >= 0 && m && m->items[item].popup;
    // The submenu of the item under the pointer stays open; deeper ones close.
    const bool subShown = opensSub && item == levels_[level].selected && levels_.size() > static_cast<size_t>(level) + 1;
    // Moving to another item closes the submenus of the old one, and a point on no item clears the
    // selection. While the pointer rests on an item whose submenu is showing, nothing is closed or
    // reopened.
    if (!subShown) {
      CloseFrom(level + 1);
      Select(level, item);
      if (opensSub) Activate(level, item);
    }
    // The choice falls on the release, so both press-drag-release and two separate clicks work.
    // Releasing on a submenu item leaves its submenu open.
    if (up && item >= 0 && !opensSub) return Activate(level, item);
    return false;
  }
  if (barItem >= 0) {
    // Reaching another bar item opens its popup. A press on the current item opens it when nothing
    // is open; otherwise it clears the selection, which ends the loop just below.
    if (barItem != barSelected_ || (down && levels_.empty())) SelectBarItem(barItem, true);
    else if (down) SelectBarItem(-1, false);
    return !bar_ || (down && barSelected_ < 0);
  }
  // A press outside every menu cancels the loop.
  if (down) return true;
  // With a popup open, a release outside does not cancel, so a menu opened by a click stays up.
  if (up && levels_.empty()) return true;
  return false;
}

bool MenuTracker::HandleKey(const MSG& msg) {
  const bool inPopup = !levels_.empty();
  switch (msg.wParam) {
    case VK_ESCAPE:
      // Esc steps back one level. A submenu closes alone; the last popup of a bar closes but
      // leaves its item highlighted, and a further Esc ends the loop. Without a bar, closing the
      // last popup ends it.
      if (levels_.size() > 1 || (inPopup && !bar_)) {
        CloseFrom(levels_.size() - 1);
        return levels_.empty();
      }
      if (inPopup) {
        CloseFrom(0);
        return false;
      }
      return true;
    case VK_MENU:
    case VK_F10: return true;
    case VK_UP:
    case VK_DOWN:
      if (inPopup) {
        MoveInPopup(msg.wParam == VK_DOWN ? 1 : -1);
      } else if (barSelected_ >= 0) {
        SelectBarItem(barSelected_, true);
        SelectFirst();
      }
      return false;
    case VK_LEFT:
      // Left leaves a submenu for its parent; from the first level it goes to the previous bar
      // item.
      if (levels_.size() > 1) {
        CloseFrom(levels_.size() - 1);
      } else {
        MoveInBar(-1);
      }
      return false;
    case VK_RIGHT: {
      if (inPopup) {
        const Level& top = levels_.back();
        const MenuItem* item = ItemAtIndex(top.menu, top.selected);
        // Right enters the submenu of the selected item if it has one; otherwise it goes on to the
        // next bar item.
        if (item && item->popup) {
          Activate(levels_.size() - 1, top.selected);
          return false;
        }
      }
      MoveInBar(1);
      return false;
    }
    case VK_RETURN:
      if (inPopup) return Activate(levels_.size() - 1, levels_.back().selected);
      if (const MenuItem* item = ItemAtIndex(bar_, barSelected_)) {
        if (item->popup) {
          SelectBarItem(barSelected_, true);
          SelectFirst();
          return false;
        }
        if (!(item->flags & (MF_GRAYED | MF_DISABLED))) {
          chosen_ = item->id;
          return true;
        }
      }
      return false;
    default: return false;
  }
}

bool MenuTracker::HandleChar(char c) {
  // The cast matters because std::tolower is undefined for negative values other than EOF, which a
  // plain char above 127 may be. MnemonicOf answers lower case too.
  const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!levels_.empty()) {
    const size_t top = levels_.size() - 1;
    Menu* m = FindMenu(levels_[top].menu);
    for (size_t i = 0; m && i < m->items.size(); ++i) {
      // The first match wins. Run passes no character below a space, so key is not 0 and cannot
      // match the 0 that MnemonicOf gives for an item without a mnemonic.
      if (MnemonicOf(m->items[i].text) != key) continue;
      Select(top, static_cast<int>(i));
      return Activate(top, static_cast<int>(i));
    }
    MessageBeep(0);
    return false;
  }
  Menu* bar = FindMenu(bar_);
  for (size_t i = 0; bar && i < bar->items.size(); ++i) {
    if (MnemonicOf(bar->items[i].text) != key) continue;
    if (!bar->items[i].popup) {
      chosen_ = bar->items[i].id;
      return true;
    }
    SelectBarItem(static_cast<int>(i), true);
    SelectFirst();
    return false;
  }
  MessageBeep(0);
  return false;
}

UINT MenuTracker::Run(bool mouseDown) {
  buttonDown_ = mouseDown;
  MenuTracker* outer = activeTracker;
  activeTracker = this;
  // With the capture, the owner receives the mouse wherever the pointer is, so presses outside the
  // menus reach the loop and can cancel it.
  SetCapture(owner_);
  MSG msg;
  // Reads messages for all windows, so that those the loop has no use for are still dispatched and
  // windows go on painting. The owner is checked on each pass because a handler may have destroyed
  // it.
  while (!done_ && IsWindow(owner_) && GetMessage(&msg, 0, 0, 0)) {
    const UINT m = msg.message;
    if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)) {
      if (m == WM_MOUSEMOVE && !buttonDown_ && levels_.empty() && barSelected_ < 0) continue;
      MSG mouse = msg;
      // The nonclient mouse messages run in the same order as the client ones, so a shift is
      // enough: WM_NCLBUTTONDOWN (0xA1) becomes WM_LBUTTONDOWN (0x201).
      if (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) mouse.message = m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
      // The second of two quick clicks arrives as a double click and has to count as a press.
      if (mouse.message == WM_LBUTTONDBLCLK) mouse.message = WM_LBUTTONDOWN;
      done_ = HandleMouse(mouse);
      if (GetCapture() != owner_ && !done_) SetCapture(owner_);
      continue;
    }
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
      // Puts the character at the front of the queue, so a letter typed with Alt reaches
      // HandleChar on a following pass.
      TranslateMessage(&msg);
      done_ = HandleKey(msg);
      continue;
    }
    if (m == WM_CHAR || m == WM_SYSCHAR) {
      // Control characters such as 13 from Enter are dropped, since HandleKey has already acted on
      // the key.
      if (static_cast<unsigned char>(msg.wParam) >= ' ') done_ = HandleChar(static_cast<char>(msg.wParam));
      continue;
    }
    if (m == WM_KEYUP || m == WM_SYSKEYUP) continue;
    if (m == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchMessage(&msg);
  }
  CloseFrom(0);
  if (bar_) SelectBarItem(-1, false);
  // Released only if the owner still has it, so a capture taken by another window is left alone.
  if (GetCapture() == owner_) ReleaseCapture();
  activeTracker = outer;
  return chosen_;
}

HWND OpenPopupWindow() {
  return activeTracker && !activeTracker->Levels().empty() ? activeTracker->Levels().back().window : 0;
}

bool MenuKeyAlone() { return Input().altAlone; }

namespace {

// Posts the command instead of sending it, so that it runs after the menu loop has returned.
// Nothing is posted for 0 or when the owner is gone.
void FinishChoice(HWND owner, UINT chosen, bool system) {
  if (!chosen || !IsWindow(owner)) return;
  if (system) PostMessage(owner, WM_SYSCOMMAND, chosen, 0);
  else PostMessage(owner, WM_COMMAND, chosen, 0);
}

// The system menu drops down below its box, with the commands the window's
// state allows.
void TrackSystemMenu(Window* w, bool mouseDown) {
  const HWND hwnd = w->handle;
  const HMENU menu = GetSystemMenu(hwnd, FALSE);
  const bool iconic = w->style & WS_MINIMIZE, zoomed = w->style & WS_MAXIMIZE;
  // For a maximized window this leaves Restore on and grays Move, Size and Maximize; Minimize
  // still depends on WS_MINIMIZEBOX.
  EnableMenuItem(menu, SC_RESTORE, (iconic || zoomed) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MOVE, zoomed ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, SC_SIZE, (iconic || zoomed || !(w->style & WS_THICKFRAME)) ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, SC_MINIMIZE, (iconic || !(w->style & WS_MINIMIZEBOX)) ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, SC_MAXIMIZE, (zoomed || !(w->style & WS_MAXIMIZEBOX)) ? MF_GRAYED : MF_ENABLED);
  const NonClientLayout l = LayOutNonClient(w);
  const POINT origin = WindowOrigin(w);
  const POINT at = iconic ? POINT{origin.x, origin.y - 1} : POINT{origin.x + l.sysMenuBox.left, origin.y + l.sysMenuBox.bottom};
  SendMessage(hwnd, WM_ENTERMENULOOP, 0, 0);
  // Sent after the items are set, so the window's handler has the last word on their state.
  SendMessage(hwnd, WM_INITMENU, menu, 0);
  MenuTracker tracker(w, 0, true);
  tracker.OpenPopup(menu, at);
  // From the keyboard the first item starts selected; with the mouse the pointer decides.
  if (!mouseDown) tracker.SelectFirst();
  const UINT chosen = tracker.Run(mouseDown);
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITMENULOOP, 0, 0);
  FinishChoice(hwnd, chosen, true);
}

UINT TrackBar(Window* w, int open, bool mouseDown, bool selectFirst) {
  const HWND hwnd = w->handle;
  SendMessage(hwnd, WM_ENTERMENULOOP, 0, 0);
  SendMessage(hwnd, WM_INITMENU, w->menu, 0);
  // The handlers of the two notices may have destroyed the window, so it is looked up again by its
  // handle.
  if (!(w = FindWindowObject(hwnd))) return 0;
  MenuTracker tracker(w, w->menu, false);
  // Alt alone just highlights the item; a press or a mnemonic also opens its popup.
  tracker.SelectBarItem(open, !selectFirst);
  const UINT chosen = tracker.Run(mouseDown);
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITMENULOOP, 0, 0);
  return chosen;
}

}  // namespace

void TrackMenuBarWithMouse(Window* w, POINT screen) {
  const POINT origin = WindowOrigin(w);
  const POINT inWindow{screen.x - origin.x, screen.y - origin.y};
  if (NonClientHitTest(w, screen) == HTSYSMENU || (w->style & WS_MINIMIZE)) {
    TrackSystemMenu(w, true);
    return;
  }
  const int item = MenuBarItemAt(w, inWindow);
  if (item < 0) return;
  // Kept because w may no longer be valid once the loop has returned.
  const HWND hwnd = w->handle;
  FinishChoice(hwnd, TrackBar(w, item, true, false), false);
}

void TrackMenuBarWithKeyboard(Window* w, char key) {
  const HWND hwnd = w->handle;
  Menu* bar = FindMenu(w->menu);
  if (key == ' ' || (!bar && key == 0)) {
    if (w->style & WS_SYSMENU) TrackSystemMenu(w, false);
    return;
  }
  if (!bar) {
    MessageBeep(0);
    return;
  }
  if (key == 0) {
    FinishChoice(hwnd, TrackBar(w, 0, false, true), false);
    return;
  }
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
  for (size_t i = 0; i < bar->items.size(); ++i) {
    if (MnemonicOf(bar->items[i].text) != lower) continue;
    if (!bar->items[i].popup) {
      // A bar item without a popup is carried out at once, with no menu loop. A grayed one is
      // matched but ignored, without a beep.
      if (!(bar->items[i].flags & (MF_GRAYED | MF_DISABLED))) FinishChoice(hwnd, bar->items[i].id, false);
      return;
    }
    FinishChoice(hwnd, TrackBar(w, static_cast<int>(i), false, false), false);
    return;
  }
  MessageBeep(0);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  Window* w = FindWindowObject(owner);
  Menu* m = FindMenu(menu);
  if (!w || !m) return FALSE;
  // Laid out here for the width that the alignment needs; OpenPopup does it again, as the owner
  // may change the items in between. At x = 400 a popup 130 wide starts at 335 when centered and
  // at 270 when right-aligned.
  const SIZE size = LayOutPopup(*m);
  if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  else if (flags & TPM_RIGHTALIGN) x -= size.cx;
  SendMessage(owner, WM_INITMENU, menu, 0);
  if (!(w = FindWindowObject(owner))) return FALSE;
  MenuTracker tracker(w, 0, false);
  tracker.OpenPopup(menu, POINT{x, y});
  // GetKeyState answers a negative value for a key that is down, and the OR of the two is negative
  // if either is.
  const bool buttonHeld = (GetKeyState(VK_LBUTTON) | GetKeyState(VK_RBUTTON)) < 0;
  const UINT chosen = tracker.Run(buttonHeld);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && !(flags & TPM_NONOTIFY) && IsWindow(owner)) PostMessage(owner, WM_COMMAND, chosen, 0);
  return chosen ? TRUE : FALSE;
}

}  // namespace brevan::win
