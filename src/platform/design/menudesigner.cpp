/*
 * Lets a menu be edited in place, in the shape it is drawn. The view keeps path_, one place number
 * per level ending with the chosen one, and looks items up in the live menu along it. Keys and
 * clicks change that path, while typed text waits in typed_ until Commit makes it a caption or a
 * new item. Changes end in Changed, which brings the path into range, repaints and reports the
 * selection. Layout computes the rectangles that both Paint and MouseDown use. The window around
 * the view ties it to a menu and its form, and a shared list lets ShowMenuDesigner find open
 * windows again.
 */
#include "platform/design/menudesigner.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/display/keys.h"
#include "platform/gdi/gdi.h"
#include "platform/syscontrols/common.h"
#include "platform/user/user.h"
#include "platform/classes/registry.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace {

constexpr int kBarHeight = 20;
constexpr int kRowHeight = 18;
constexpr int kLineHeight = 8;
constexpr int kEmptyWidth = 40;

// Windows enter at the end of their constructor and leave in their destructor, so the pointers
// stay valid.
std::vector<TMenuDesigner*>& OpenDesigners() {
  static std::vector<TMenuDesigner*> list;
  return list;
}

// Starts with the component itself and climbs its owners; null when no form is met.
TCustomForm* FormOf(TComponent* component) {
  while (component && !Is<TCustomForm>(component)) component = component->Owner();
  return As<TCustomForm>(component);
}

bool IdentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// ------------------------------------------------------------------ the view

BREVAN_PUBLISHED(TMenuDesignerView) {
  publishing::Align(p);
  publishing::TabOrderAndStop(p, true);
}

TMenuDesignerView::TMenuDesignerView(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csCaptureMouse, csOpaque, csClickEvents};
  SetBounds(0, 0, 200, 150);
  SetTabStop(true);
  SetColor(clWindow);
}

TMenuDesigner* TMenuDesignerView::Owner() const {
  return As<TMenuDesigner>(TCustomControl::Owner());
}

// Null once the menu or its form has gone, so the path queries come out empty instead of touching
// a dead menu.
TMenuItem* TMenuDesignerView::Root() const {
  TMenuDesigner* owner = Owner();
  return owner && owner->MenuAlive() ? owner->Menu()->Items() : nullptr;
}

// Follows path_ down from the root. This and ItemAt call each other, but with a smaller level each
// time, so it ends. The level may be at most path_.size(), which asks for the chosen item's own
// sub-menu.
TMenuItem* TMenuDesignerView::LevelParent(int level) const {
  TMenuItem* parent = Root();
  for (int k = 0; k < level && parent; ++k) parent = ItemAt(k, path_[k]);
  return parent;
}

// A level of three items has 4 places, the last one empty, and 5 while a place is opened in it. A
// count of 0 tells Normalize to cut the path here.
int TMenuDesignerView::PlaceCount(int level) const {
  TMenuItem* parent = LevelParent(level);
  if (!parent) return 0;
  return parent->Count() + 1 + (opened_ && level == Level() ? 1 : 0);
}

TMenuItem* TMenuDesignerView::ItemAt(int level, int place) const {
  TMenuItem* parent = LevelParent(level);
  if (!parent) return nullptr;
  // The opened place stands before the chosen item and moves the rest on.
  if (opened_ && level == Level()) {
    // With three items and place 1 opened, place 0 is item 0, place 1 is empty, places 2 and 3 are
    // items 1 and 2, and place 4 is the empty end.
    if (place == path_.back()) return nullptr;
    if (place > path_.back()) --place;
  }
  return place >= 0 && place < parent->Count() ? parent->Items(place) : nullptr;
}

TMenuItem* TMenuDesignerView::Selected() const { return ItemAt(Level(), Place()); }

// Works from the bar downwards, since the places of a level depend on those chosen above it.
// Afterwards path_ has at least one entry, which Place() needs, and nothing hangs below an empty
// place. With path {1, 7} and two items in the column, the 7 becomes 2, the empty end.
void TMenuDesignerView::Normalize() {
  for (int level = 0; level < static_cast<int>(path_.size()); ++level) {
    const int count = PlaceCount(level);
    if (count == 0) {
      path_.resize(std::max(level, 1));
      break;
    }
    path_[level] = std::clamp(path_[level], 0, count - 1);
    if (level + 1 < static_cast<int>(path_.size()) && !ItemAt(level, path_[level])) {
      path_.resize(level + 1);
      break;
    }
  }
}

bool TMenuDesignerView::Select(TMenuItem* Item) {
  std::vector<int> path;
  TMenuItem* root = Root();
  for (TMenuItem* i = Item; i && i != root; i = i->Parent()) path.insert(path.begin(), i->MenuIndex());
  // Null, the root itself and an item of another menu are refused before anything changes.
  if (!root || !Item || path.empty() || Item->Menu() != Owner()->Menu()) return false;
  Commit();
  opened_ = false;
  path_ = path;
  Changed(true);
  return true;
}

// Normalize comes first because what is painted and reported is read through path_.
void TMenuDesignerView::Changed(bool reselected) {
  Normalize();
  Invalidate();
  if (reselected && Owner()) Owner()->ReportSelection();
}

// Adds to the usable characters the first number from 1 that is free on the form. "E&xit" gives
// Exit1, or Exit2 if that is taken; "2nd" gives N2nd1, as an identifier cannot start with a digit,
// and "-" gives N1.
std::string TMenuDesignerView::ItemName(const std::string& caption) const {
  std::string base;
  for (char c : caption)
    if (IdentChar(c)) base += c;
  if (base.empty() || (base[0] >= '0' && base[0] <= '9')) base = "N" + base;
  TCustomForm* form = Owner()->MenuForm();
  for (int n = 1;; ++n) {
    const std::string name = base + IntToStr(n);
    if (!form->FindComponent(name)) return name;
  }
}

// A chosen item gets only a new caption and keeps its name; an empty place gets a new item. If the
// menu has gone there is no parent and the text is dropped.
void TMenuDesignerView::Commit() {
  if (typed_.empty()) return;
  const std::string caption = typed_;
  typed_.clear();
  TMenuItem* parent = LevelParent(Level());
  if (!parent) return;
  if (TMenuItem* item = Selected()) {
    item->SetCaption(caption);
  } else {
    const int index = std::min(Place(), parent->Count());
    // The form owns the item, but until Insert has succeeded a failure must delete it here, or a
    // half-made component would stay on the form.
    auto* made = new TMenuItem(Owner()->MenuForm());
    try {
      made->SetName(ItemName(caption));
      made->SetCaption(caption);
      parent->Insert(index, made);
    } catch (...) {
      delete made;
      throw;
    }
    // The new item fills the opened place; left open, the extra place would push the item one
    // further on.
    opened_ = false;
    path_.back() = index;
  }
  if (Owner()->Designer()) Owner()->Designer()->Modified();
  Changed(true);
}

void TMenuDesignerView::DeleteSelected() {
  TMenuItem* item = Selected();
  if (!item) {
    // Delete on an opened place closes it again.
    if (opened_) {
      opened_ = false;
      Changed(true);
    }
    return;
  }
  // What was reported loses the item before the item goes.
  ReportDesignerSelection(Owner(), std::make_unique<TComponentList>());
  delete item;
  path_.resize(Level() + 1);
  if (Owner()->Designer()) Owner()->Designer()->Modified();
  // The path still holds the old place, so this reports whatever stands there now.
  Changed(true);
}

// Typed text belongs to the place being left, so it is committed before the path changes. The
// place may be out of range, as Changed clamps it: -1 ends at 0. A deeper level is entered at its
// first place, whatever place was asked for.
void TMenuDesignerView::Move(int level, int place) {
  Commit();
  if (level < 0) return;
  opened_ = false;
  if (level > Level()) {
    if (!Selected()) return;  // an empty place has no sub-menu
    path_.push_back(0);
  } else {
    path_.resize(level + 1);
    path_.back() = place;
  }
  Changed(true);
}

// The inherited handler may destroy the view, so the guard is asked before members are used. Keys
// handled here are set to 0, others are left as they were.
void TMenuDesignerView::KeyDown(win::WORD& Key, TShiftState Shift) {
  TLifeGuard guard = Guard();
  TCustomControl::KeyDown(Key, Shift);
  if (guard.Gone() || !Root()) return;
  const bool bar = Level() == 0;
  switch (Key) {
    // From the first column Left goes to the previous bar item, from a deeper one to the item that
    // opened it: {2, 4} becomes {1}, but {2, 4, 0} becomes {2, 4}.
    case win::VK_LEFT:
      if (bar) Move(0, Place() - 1);
      else Move(Level() - 1, path_[Level() - 1] - (Level() == 1 ? 1 : 0));
      break;
    case win::VK_RIGHT:
      if (bar) Move(0, Place() + 1);
      else Move(Level() + 1, 0);
      break;
    // Up leaves the first column for the bar; at the top of a deeper column the clamp holds it
    // there.
    case win::VK_UP:
      if (Level() == 1 && Place() == 0) Move(0, path_[0]);
      else if (!bar) Move(Level(), Place() - 1);
      break;
    case win::VK_DOWN:
      if (bar) Move(1, 0);
      else Move(Level(), Place() + 1);
      break;
    case win::VK_INSERT:
      Commit();
      // An opened place has no item, so a second Insert does not open another.
      if (Selected()) {
        opened_ = true;
        Changed(true);
      }
      break;
    case win::VK_DELETE:
      // Left pending, the text would later go to whichever item takes this place.
      typed_.clear();
      DeleteSelected();
      break;
    default:
      return;
  }
  Key = 0;
}

// typed_ starts empty, so the first character replaces an existing caption rather than extending
// it; the item changes only at Commit.
void TMenuDesignerView::KeyPress(char& Key) {
  TLifeGuard guard = Guard();
  TCustomControl::KeyPress(Key);
  if (guard.Gone() || Key == 0 || !Root()) return;
  switch (Key) {
    case '\r':
      // On the bar Enter opens the item's column; in a column it goes on down.
      Commit();
      if (Level() == 0) Move(1, 0);
      else Move(Level(), Place() + 1);
      break;
    case '\x1b':
      if (!typed_.empty()) {
        typed_.clear();
        Invalidate();
      } else if (Owner()) {
        Owner()->Close();
      }
      break;
    case '\b':
      if (!typed_.empty()) typed_.pop_back();
      Invalidate();
      break;
    default:
      // Where char is signed, characters above 127 would be negative and pass for control
      // characters without the cast.
      if (static_cast<unsigned char>(Key) < ' ') return;
      if (typed_.size() < 255) typed_ += Key;
      Invalidate();
      break;
  }
  Key = 0;
}

void TMenuDesignerView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TLifeGuard guard = Guard();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (guard.Gone()) return;
  if (CanFocus()) SetFocus();
  // What was typed becomes an item first, so the places clicked are current.
  Commit();
  for (const TSlot& slot : Layout()) {
    if (X < slot.rect.left || X >= slot.rect.right || Y < slot.rect.top || Y >= slot.rect.bottom)
      continue;
    if (slot.item) {
      Select(slot.item);
    } else if (!(opened_ && slot.level == Level() && slot.place == Place())) {
      // The empty place at the end of a level.
      opened_ = false;
      // The slot may lie one level below the path, in the chosen item's open column; resize then
      // adds the entry set below.
      path_.resize(slot.level + 1);
      TMenuItem* parent = LevelParent(slot.level);
      path_.back() = parent ? parent->Count() : 0;
      Changed(true);
    }
    return;
  }
}

// Gives the slots level by level, bar first, an order Paint relies on. The font is set before
// measuring, since the widths depend on it.
std::vector<TMenuDesignerView::TSlot> TMenuDesignerView::Layout() {
  std::vector<TSlot> slots;
  if (!Root()) return slots;
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  auto text = [&](TMenuItem* item, int level, int place) {
    if (level == Level() && place == Place() && !typed_.empty()) return typed_;
    return item ? StripHotkey(item->Caption()) : std::string();
  };
  // The bar.
  int x = 0;
  for (int place = 0; place < PlaceCount(0); ++place) {
    TMenuItem* item = ItemAt(0, place);
    const std::string caption = text(item, 0, place);
    const int width = caption.empty() ? kEmptyWidth : canvas->TextWidth(caption) + 16;
    slots.push_back({0, place, {x, 0, x + width, kBarHeight}, item});
    x += width;
  }
  // The columns of the open items, each beside or below the item it opens.
  win::RECT opener = slots[std::min<size_t>(path_[0], slots.size() - 1)].rect;
  // The levels below path_.size() lie on the path; the one after them is the chosen item's
  // sub-menu, shown only if it has items. With path {1}, level 1 needs items to appear; with {1,
  // 0} it appears even when empty.
  for (int level = 1; level < static_cast<int>(path_.size()) + 1; ++level) {
    if (!LevelParent(level) || (level == static_cast<int>(path_.size()) && !Selected())) break;
    if (level == static_cast<int>(path_.size()) && Selected()->Count() == 0) break;
    int width = 80;
    for (int place = 0; place < PlaceCount(level); ++place) {
      TMenuItem* item = ItemAt(level, place);
      const std::string caption = text(item, level, place);
      std::string shortcut = item ? ShortCutToText(item->GetShortCut()) : std::string();
      width = std::max(width, canvas->TextWidth(caption) + canvas->TextWidth(shortcut) + 40);
    }
    const int left = level == 1 ? opener.left : opener.right;
    int top = level == 1 ? kBarHeight : opener.top;
    win::RECT next = opener;
    for (int place = 0; place < PlaceCount(level); ++place) {
      TMenuItem* item = ItemAt(level, place);
      // A chosen separator gets the full row height, so that text typed over it fits.
      const int height = item && item->IsLine() && !(level == Level() && place == Place())
                             ? kLineHeight
                             : kRowHeight;
      slots.push_back({level, place, {left, top, left + width, top + height}, item});
      // The level after the path has no entry in path_, so the size is tested before reading one.
      if (level < static_cast<int>(path_.size()) && place == path_[level]) next = slots.back().rect;
      top += height;
    }
    opener = next;
  }
  return slots;
}

void TMenuDesignerView::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(ClientRect());
  const std::vector<TSlot> slots = Layout();
  canvas->Brush()->SetColor(clMenu);
  canvas->FillRect({0, 0, ClientWidth(), kBarHeight});
  // Each open column framed as a dropped menu is.
  for (size_t i = 0; i < slots.size();) {
    // Slots i to j - 1 form one column; its frame lies one pixel outside them.
    win::RECT column = slots[i].rect;
    size_t j = i;
    for (; j < slots.size() && slots[j].level == slots[i].level; ++j) column.bottom = slots[j].rect.bottom;
    if (slots[i].level > 0) {
      canvas->Brush()->SetColor(clWindowFrame);
      canvas->FrameRect({column.left - 1, column.top - 1, column.right + 1, column.bottom + 1});
    }
    i = j;
  }
  for (const TSlot& slot : slots) {
    const bool chosen = slot.level == Level() && slot.place == Place();
    const bool onPath = slot.level < Level() && slot.place == path_[slot.level];
    canvas->Brush()->SetColor(chosen ? clHighlight : onPath ? clBtnFace : clMenu);
    canvas->FillRect(slot.rect);
    canvas->Font()->SetColor(chosen ? clHighlightText : clMenuText);
    canvas->Brush()->SetStyle(bsClear);
    const win::RECT& r = slot.rect;
    std::string caption;
    if (chosen && !typed_.empty()) caption = typed_;
    else if (slot.item) caption = slot.item->Caption();
    if (slot.item && slot.item->IsLine() && !(chosen && !typed_.empty())) {
      canvas->Pen()->SetColor(clBtnShadow);
      canvas->MoveTo(r.left + 2, (r.top + r.bottom) / 2);
      canvas->LineTo(r.right - 2, (r.top + r.bottom) / 2);
    } else if (!caption.empty()) {
      win::RECT text{r.left + 8, r.top, r.right, r.bottom};
      gdi::DrawText(canvas->Handle(), caption, &text, gdi::DT_SINGLELINE | gdi::DT_VCENTER);
      if (slot.level > 0 && slot.item) {
        // Ends 16 pixels from the right edge, clear of the sub-menu arrow at 6 to 9 pixels.
        const std::string shortcut = ShortCutToText(slot.item->GetShortCut());
        if (!shortcut.empty())
          canvas->TextOut(r.right - 16 - canvas->TextWidth(shortcut),
                          r.top + (r.bottom - r.top - canvas->TextHeight(shortcut)) / 2, shortcut);
      }
    }
    // FrameRect and Polygon fill with the brush, so it must be solid again after the text.
    canvas->Brush()->SetStyle(bsSolid);
    if (!slot.item) {
      // An empty place, where typing makes an item.
      canvas->Brush()->SetColor(chosen ? clHighlightText : clGray);
      canvas->FrameRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
    }
    if (slot.level > 0 && slot.item && slot.item->Count() > 0) {
      const int cy = (r.top + r.bottom) / 2;
      canvas->Brush()->SetColor(chosen ? clHighlightText : clMenuText);
      canvas->Pen()->SetColor(chosen ? clHighlightText : clMenuText);
      canvas->Polygon({{r.right - 9, cy - 3}, {r.right - 6, cy}, {r.right - 9, cy + 3}});
    }
  }
  if (Focused() && !slots.empty()) {
    for (const TSlot& slot : slots)
      if (slot.level == Level() && slot.place == Place()) {
        win::RECT focus = slot.rect;
        win::DrawFocusRect(canvas->Handle(), &focus);
      }
  }
}

void TMenuDesignerView::Dispatch(TMessage& Message) {
  if (Message.Msg == win::WM_GETDLGCODE) {
    // Otherwise dialog keyboard handling could take the arrows, Enter and Escape before the view
    // sees them.
    Message.Result = win::DLGC_WANTARROWS | win::DLGC_WANTCHARS | win::DLGC_WANTALLKEYS;
    return;
  }
  if (Message.Msg == win::WM_SETFOCUS || Message.Msg == win::WM_KILLFOCUS) Invalidate();
  TCustomControl::Dispatch(Message);
}

// ---------------------------------------------------------------- the window

BREVAN_ABSTRACT_PUBLISHED(TMenuDesigner) {
  p.Property<&TMenuDesigner::View>("View").Stored(false);
}

// The guard is built before the body can refuse a missing form, hence the fallback to the window's
// own. It reads form_, which is declared earlier and so already set.
TMenuDesigner::TMenuDesigner(TComponent* AOwner, TMenu* AMenu, TFormDesigner* ADesigner)
    : TForm(AOwner),
      menu_(AMenu),
      designer_(ADesigner),
      form_(FormOf(AMenu)),
      formLife_(form_ ? form_->Guard() : Guard()) {
  if (!form_) throw EInvalidOperation("A menu designed must be on a form");
  RegisterMenuDesignerClasses();
  ReadLayout();
  SetCaption(form_->Name() + "." + menu_->Name());
  // Done last: if the constructor throws, no destructor runs to take the pointer out again.
  OpenDesigners().push_back(this);
}

TMenuDesigner::~TMenuDesigner() {
  std::erase(OpenDesigners(), this);
  ReportDesignerSelection(this, std::make_unique<TComponentList>());
}

// The guard is asked first because form_ may dangle. menu_ is only compared, never read, so it may
// already be deleted.
bool TMenuDesigner::MenuAlive() const {
  if (formLife_.Gone()) return false;
  for (int i = 0; i < form_->ComponentCount(); ++i)
    if (form_->Components(i) == menu_) return true;
  return false;
}

void TMenuDesigner::ReportSelection() {
  auto list = std::make_unique<TComponentList>();
  if (TMenuItem* item = View ? View->Selected() : nullptr) list->Add(item);
  ReportDesignerSelection(this, std::move(list));
}

void TMenuDesigner::DoClose(TCloseAction& Action) {
  // Keeps text still being typed when the window closes.
  if (View) View->Commit();
  Action = caFree;
  TForm::DoClose(Action);
}

TMenuDesigner* ShowMenuDesigner(TMenu* Menu, TFormDesigner* Designer) {
  for (TMenuDesigner* open : OpenDesigners())
    if (open->Menu() == Menu && open->MenuAlive()) {
      open->Show();
      return open;
    }
  auto* designer = new TMenuDesigner(Application, Menu, Designer);
  designer->Show();
  if (designer->View && designer->View->CanFocus()) designer->View->SetFocus();
  // The constructor reports no selection, so the first one is announced here.
  designer->ReportSelection();
  return designer;
}

void RegisterMenuDesignerClasses() {
  RegisterClass(TMenuDesignerView::StaticClass());
}

}  // namespace brevan
