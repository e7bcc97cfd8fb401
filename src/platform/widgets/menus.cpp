/*
 * Keeps trees of menu items and builds window-system menus from them, making each handle only when
 * it is first asked for. A change to an item makes its parent's entries again from the items, so
 * the tree is the source and the window-system menu a copy. Choices come back as command numbers,
 * which a map shared by all menus turns into items to click. Popup menus share one hidden window,
 * which offers each message to the live popup menus in turn. An item frees the items under it, and
 * a menu frees its root item.
 */
#include "platform/widgets/menus.h"

#include <algorithm>
#include <unordered_map>

#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"

namespace brevan {

BREVAN_PUBLISHED(TMenuItem) {
  p.Property<&TMenuItem::Break, &TMenuItem::SetBreak>("Break").Default(mbNone);
  p.Property<&TMenuItem::Caption, &TMenuItem::SetCaption>("Caption").OfType(TypeInfoCaption);
  p.Property<&TMenuItem::Checked, &TMenuItem::SetChecked>("Checked").Default(false);
  p.Property<&TMenuItem::Enabled, &TMenuItem::SetEnabled>("Enabled").Default(true);
  p.Property<&TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex>("GroupIndex").Default(0);
  p.Property<&TMenuItem::HelpContext, &TMenuItem::SetHelpContext>("HelpContext").Default(0);
  p.Property<&TMenuItem::Hint, &TMenuItem::SetHint>("Hint");
  p.Property<&TMenuItem::RadioItem, &TMenuItem::SetRadioItem>("RadioItem").Default(false);
  // Stored by its text (ShortCutText, below), as the classic forms hold it,
  // or as the number a later writer's file gave.
  p.Property<&TMenuItem::GetShortCut, &TMenuItem::SetShortCut>("ShortCut")
      .OfType(TypeInfoShortCut)
      .Stored<&TMenuItem::IsShortCutNumberStored>();
  p.Property<&TMenuItem::Visible, &TMenuItem::SetVisible>("Visible").Default(true);
  p.Event<&TMenuItem::OnClick>("OnClick");
}

BREVAN_PUBLISHED(TMenu) {
  // The inspector's row for the menu's items; the items themselves are
  // written as the menu's children.
  p.Property<&TMenu::Items>("Items").Stored(false);
}

BREVAN_CLASS_INFO(TMainMenu)

BREVAN_PUBLISHED(TPopupMenu) {
  p.Property<&TPopupMenu::Alignment, &TPopupMenu::SetAlignment>("Alignment").Default(paLeft);
  p.Property<&TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup>("AutoPopup").Default(true);
  p.Property<&TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext>("HelpContext").Default(0);
  p.Event<&TPopupMenu::OnPopup>("OnPopup");
}

namespace {

// Every item's command, so that a chosen command finds its item.
std::unordered_map<win::WORD, TMenuItem*>& Commands() {
  static std::unordered_map<win::WORD, TMenuItem*> commands;
  return commands;
}

// The counter wraps from 65535 to 0, which is skipped because separators are added with 0. Numbers
// still held by live items are skipped too, so a number is reused only after its item has gone.
win::WORD NewCommand(TMenuItem* item) {
  static win::WORD next = 0;
  auto& commands = Commands();
  do {
    ++next;
  } while (next == 0 || commands.contains(next));
  commands[next] = item;
  return next;
}

// The live popup menus, asked in turn about the commands of the list window.
std::vector<TPopupMenu*>& PopupMenus() {
  static std::vector<TPopupMenu*> menus;
  return menus;
}

constexpr const char* PopupListClassName = "BrevanPopupList";

}  // namespace

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) { command_ = NewCommand(this); }

// Marking the item as destroying first keeps Remove from rebuilding our entries as each sub-item
// goes. Leaving the parent comes next, so that its entries no longer refer to our handle when that
// is destroyed. Each deleted sub-item takes itself out of items_, which is what ends the second
// loop.
TMenuItem::~TMenuItem() {
  SetState(csDestroying, true);
  if (parent_) parent_->Remove(this);
  // The entries go first, so that freeing a sub-item's menu leaves none behind in ours.
  if (handle_)
    while (win::GetMenuItemCount(handle_) > 0) win::RemoveMenu(handle_, 0, win::MF_BYPOSITION);
  while (!items_.empty()) delete items_.back();
  if (handle_) win::DestroyMenu(handle_);
  // The map holds plain pointers, so an entry left behind would lead a later command to a freed
  // item.
  Commands().erase(command_);
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EMenuError("Menu index out of range");
  return items_[Index];
}

// Only a root item has menu_ set, so the answer lies at the top of the tree; it is null for a tree
// that belongs to no menu.
TMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  return root->menu_;
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  // From the end: items are freed last first, so taking each out stays cheap.
  auto it = std::find(items_.rbegin(), items_.rend(), Item);
  // Turns the reverse position into a forward index: for the last of three items the distance to
  // rend is 3, which gives 2.
  return it == items_.rend() ? -1 : static_cast<int>(items_.rend() - it) - 1;
}

// A null item is ignored. All the checks come before the first change, so a throw leaves both
// trees as they were. Once inserted, the item is freed along with this one.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) return;
  if (Item->parent_ || Item->menu_) throw EMenuError("Menu inserted twice");
  // A topmost ancestor has no parent and may have no menu, so it passes the test above. Inserting
  // it here would close a loop that the walks up and down the tree would never leave.
  for (const TMenuItem* up = this; up; up = up->parent_)
    if (up == Item) throw EMenuError("Menu inserted twice");
  if (Index < 0 || Index > Count()) throw EMenuError("Menu index out of range");
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
  RebuildHandle();
  // The first item makes this one a sub-menu in its parent's entries.
  if (Count() == 1) Changed();
}

void TMenuItem::Remove(TMenuItem* Item) {
  const int index = IndexOf(Item);
  if (index < 0) throw EMenuError("Sub-menu is not in menu");
  items_.erase(items_.begin() + index);
  Item->parent_ = nullptr;
  // An item on its way out needs no fresh entries.
  if (ComponentState().Contains(csDestroying)) return;
  RebuildHandle();
  // Without sub-items this one goes back from a sub-menu to a plain entry with a command.
  if (Count() == 0) Changed();
}

// The item's destructor takes it out of items_ through Remove; a bad index throws in Items before
// anything is freed.
void TMenuItem::Delete(int Index) { delete Items(Index); }

// Looks only at the items directly under this one and returns the first match, so "open" finds
// "&Open".
TMenuItem* TMenuItem::Find(std::string_view ACaption) const {
  const std::string wanted = StripHotkey(ACaption);
  for (TMenuItem* item : items_)
    if (SameText(StripHotkey(item->caption_), wanted)) return item;
  return nullptr;
}

void TMenuItem::SetMenuIndex(int Value) {
  if (!parent_) return;
  TMenuItem* parent = parent_;
  const int count = parent->Count();
  // The range is valid because this item is itself in the parent, so count is at least 1.
  Value = std::clamp(Value, 0, count - 1);
  if (Value == MenuIndex()) return;
  parent->items_.erase(parent->items_.begin() + MenuIndex());
  // Value is the final index, counted with the item already out: moving A to 2 in A, B, C leaves
  // B, C and then gives B, C, A.
  parent->items_.insert(parent->items_.begin() + Value, this);
  parent->RebuildHandle();
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  Changed();
}

void TMenuItem::SetChecked(bool Value) {
  if (checked_ == Value) return;
  checked_ = Value;
  // The others are unchecked through SetChecked(false), which does not come back here, so the
  // calls end after one level.
  if (Value && radioItem_) UncheckGroup();
  Changed();
}

void TMenuItem::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  enabled_ = Value;
  Changed();
}

void TMenuItem::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  Changed();
}

void TMenuItem::SetBreak(TMenuBreak Value) {
  if (break_ == Value) return;
  break_ = Value;
  Changed();
}

void TMenuItem::SetRadioItem(bool Value) {
  if (radioItem_ == Value) return;
  radioItem_ = Value;
  if (Value && checked_) UncheckGroup();
  Changed();
}

void TMenuItem::UncheckGroup() {
  // While loading, the siblings and group indexes may not all be in place yet; Loaded makes the
  // call again.
  if (!parent_ || ComponentState().Contains(csLoading)) return;
  for (TMenuItem* item : parent_->items_)
    if (item != this && item->radioItem_ && item->groupIndex_ == groupIndex_) item->SetChecked(false);
}

void TMenuItem::SetShortCut(TShortCut Value) {
  // Noted before the early return: reading the number 0 into a new item changes nothing else, yet
  // the item must still be written back as a number.
  if (ComponentState().Contains(csReading)) shortCutAsNumber_ = true;
  // The text is compared too, because SetShortCutText may have left another spelling of the same
  // key.
  if (shortCut_ == Value && shortCutText_ == ShortCutToText(Value)) return;
  shortCut_ = Value;
  shortCutText_ = ShortCutToText(Value);
  Changed();
}

// The text is kept, and shown in the entry, even when it names no key and the short cut becomes
// scNone.
void TMenuItem::SetShortCutText(const std::string& Value) {
  shortCutText_ = Value;
  shortCut_ = TextToShortCut(Value);
  Changed();
}

win::HMENU TMenuItem::Handle() {
  if (!handle_) {
    // A root item lets its menu choose between a bar and a popup; other items get a popup. The
    // handle must be stored before RebuildHandle, which does nothing without one.
    handle_ = menu_ ? menu_->CreateMenuHandle() : win::CreatePopupMenu();
    RebuildHandle();
  }
  return handle_;
}

// Does nothing until a handle exists, so a tree can be filled without touching the window system.
// Old entries are removed rather than deleted, because deleting one would destroy the sub-menu
// whose handle its item still holds.
void TMenuItem::RebuildHandle() {
  if (!handle_ || ComponentState().Contains(csDestroying)) return;
  while (win::GetMenuItemCount(handle_) > 0) win::RemoveMenu(handle_, 0, win::MF_BYPOSITION);
  for (TMenuItem* item : items_) {
    // Hidden items get no entry, so an entry's position can differ from the item's index.
    if (!item->visible_) continue;
    win::UINT flags = 0;
    if (item->IsLine()) {
      win::AppendMenu(handle_, win::MF_SEPARATOR, 0, nullptr);
      continue;
    }
    if (!item->enabled_) flags |= win::MF_GRAYED;
    if (item->checked_) flags |= win::MF_CHECKED;
    if (item->break_ == mbBreak) flags |= win::MF_MENUBREAK;
    if (item->break_ == mbBarBreak) flags |= win::MF_MENUBARBREAK;
    std::string text = item->caption_;
    // The tab sets the short cut apart in its own column: "&Save" with "Ctrl+S" becomes "&Save", a
    // tab and "Ctrl+S".
    if (!item->shortCutText_.empty()) text += "\t" + item->shortCutText_;
    // Asking a sub-item for its handle builds its entries in turn, so the first call on a root
    // makes the whole visible tree. An entry for a sub-menu carries that handle in place of a
    // command.
    if (item->Count() > 0)
      win::AppendMenu(handle_, flags | win::MF_POPUP, item->Handle(), text.c_str());
    else
      win::AppendMenu(handle_, flags | win::MF_STRING, item->command_, text.c_str());
  }
  if (TMenu* menu = menu_) menu->MenuChanged();
}

void TMenuItem::Changed() {
  // The caption, marks and state are drawn by the entry in the parent's menu, not by our own
  // handle. A root or detached item has no such entry.
  if (parent_) parent_->RebuildHandle();
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (!parent_) return nullptr;
  // Items at the top level name the menu as their parent, not its root item, which has no owner.
  // SetParentComponent does the reverse and adds to the menu's root.
  if (parent_->menu_) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // Insert refuses an item that still has a parent, so the old one must let go first.
  if (parent_) parent_->Remove(this);
  if (auto* menu = As<TMenu>(Value)) menu->Items()->Add(this);
  else if (auto* item = As<TMenuItem>(Value)) item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TMenuItem* item : items_)
    if (item->Owner() == Root) Proc(item);
}

void TMenuItem::DefineProperties(TFiler& Filer) {
  TComponent::DefineProperties(Filer);
  // The text is written only when it is not empty and no number was read, so an item is not stored
  // in both forms.
  Filer.DefineProperty(
      "ShortCutText", [this](TReader& reader) { SetShortCutText(reader.ReadString()); },
      [this](TWriter& writer) { writer.WriteString(shortCutText_); },
      !shortCutAsNumber_ && !shortCutText_.empty());
}

void TMenuItem::Loaded() {
  // UncheckGroup returns at once while csLoading is set, so it is called only after the base class
  // has finished loading.
  TComponent::Loaded();
  if (checked_ && radioItem_) UncheckGroup();
}

// -------------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(nullptr)) { items_->menu_ = this; }

TMenu::~TMenu() {
  TMenuItem* items = items_;
  // While the tree is being freed, Menu() on its items then gives null instead of a menu that is
  // half destroyed.
  items->menu_ = nullptr;
  delete items;
}

win::HMENU TMenu::CreateMenuHandle() { return win::CreatePopupMenu(); }

namespace {
// Goes depth first, testing an item before those under it, so the first match in menu order wins.
TMenuItem* FindIn(TMenuItem* item, uintptr_t value, TFindItemKind kind) {
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* child = item->Items(i);
    switch (kind) {
      case fkCommand:
        if (child->Command() == value) return child;
        break;
      case fkHandle:
        // Handle() would make a missing handle, so HandleAllocated is asked first and a search
        // creates nothing.
        if (child->HandleAllocated() && child->Handle() == value) return child;
        break;
      case fkShortCut:
        if (child->GetShortCut() != scNone && child->GetShortCut() == value) return child;
        break;
    }
    if (TMenuItem* found = FindIn(child, value, kind)) return found;
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenu::FindItem(uintptr_t Value, TFindItemKind Kind) const {
  // FindIn tests only what lies under the item it is given, so the root is compared here. A popup
  // menu needs this, as its own opening is reported with the root's handle.
  if (Kind == fkHandle && items_->HandleAllocated() && items_->Handle() == Value) return items_;
  return FindIn(items_, Value, Kind);
}

bool TMenu::IsShortCut(const TWMKey& Message) {
  const TShortCut shortCut = ShortCut(Message.CharCode(), KeyboardShiftState());
  if (shortCut == scNone) return false;
  TMenuItem* item = FindItem(shortCut, fkShortCut);
  // For a disabled item the answer is false, so the key counts as not handled.
  if (!item || !item->Enabled()) return false;
  item->Click();
  return true;
}

bool TMenu::DispatchCommand(win::WORD Command) {
  auto it = Commands().find(Command);
  // The map covers the items of every menu, so the item's root must lead back to this one. A
  // disabled item's command still returns true, though Click then does nothing.
  if (it == Commands().end() || it->second->Menu() != this) return false;
  it->second->Click();
  return true;
}

bool TMenu::DispatchPopup(win::HMENU Menu) {
  TMenuItem* item = FindItem(Menu, fkHandle);
  if (!item) return false;
  // A sub-menu's item is clicked as it opens, so that it can set up its items.
  item->Click();
  return true;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) { items_->GetChildren(Proc, Root); }

// ---------------------------------------------------------------- TMainMenu

TMainMenu::~TMainMenu() {
  // Has to happen here, while the root item still exists: the base destructor frees it and
  // destroys the handle the window is using.
  if (win::HWND window = FormWindow()) win::SetMenu(window, 0);
}

win::HMENU TMainMenu::CreateMenuHandle() { return win::CreateMenu(); }

win::HWND TMainMenu::FormWindow() const {
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  // Both handles are tested before use, so that asking does not create a window or a menu.
  if (!form || !form->HandleAllocated() || !Items()->HandleAllocated()) return 0;
  win::HWND window = form->Handle();
  return win::GetMenu(window) == Items()->Handle() ? window : 0;
}

void TMainMenu::MenuChanged() {
  // The window system does not redraw a bar by itself when its entries change. Only a rebuild of
  // the root's entries leads here; those of sub-menus do not show in the bar.
  if (win::HWND window = FormWindow()) win::DrawMenuBar(window);
}

// --------------------------------------------------------------- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) { PopupMenus().push_back(this); }

// The list holds plain pointers, and ListWndProc calls through each of them.
TPopupMenu::~TPopupMenu() { std::erase(PopupMenus(), this); }

void TPopupMenu::Popup(int X, int Y) {
  // Runs before the count is tested, so a handler can fill an empty menu just before it is shown.
  if (OnPopup) OnPopup(this);
  if (Items()->Count() == 0) return;
  // Indexed by TPopupAlignment, so the order must stay left, right, center as in the enum.
  static constexpr win::UINT alignments[] = {win::TPM_LEFTALIGN, win::TPM_RIGHTALIGN, win::TPM_CENTERALIGN};
  win::TrackPopupMenu(Handle(), alignments[alignment_] | win::TPM_RIGHTBUTTON, X, Y, 0, ListWindow(), nullptr);
}

win::HWND TPopupMenu::ListWindow() {
  static win::HWND window = 0;
  // One window serves all calls and is made again if it has been destroyed in the meantime. The
  // class may already be registered then, hence the lookup below.
  if (window && win::IsWindow(window)) return window;
  win::WNDCLASS wc;
  if (!win::GetClassInfo(0, PopupListClassName, &wc)) {
    wc = {};
    wc.lpfnWndProc = &TPopupMenu::ListWndProc;
    wc.lpszClassName = PopupListClassName;
    win::RegisterClass(wc);
  }
  window = win::CreateWindow(PopupListClassName, "", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  return window;
}

win::LRESULT TPopupMenu::ListWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  switch (msg) {
    case win::WM_COMMAND:
      // At most one menu owns a command. Returning straight after a hit matters, since the click
      // may create or free popup menus and so change the list being walked.
      for (TPopupMenu* menu : PopupMenus())
        if (menu->DispatchCommand(win::LOWORD(wParam))) return 0;
      return 0;
    case win::WM_INITMENUPOPUP:
      // The same early return applies here, as a click on an opening sub-menu runs a handler as
      // well.
      for (TPopupMenu* menu : PopupMenus())
        if (menu->DispatchPopup(static_cast<win::HMENU>(wParam))) return 0;
      return 0;
    default: return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void RegisterMenuClasses() {
  // TMenu itself is not registered, only the two kinds of menu built on it.
  RegisterClasses({TMenuItem::StaticClass(), TMainMenu::StaticClass(), TPopupMenu::StaticClass()});
}

}  // namespace brevan
