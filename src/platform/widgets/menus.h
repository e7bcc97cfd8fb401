#pragma once
// Menus: TMenuItem (a tree of items, each with a caption, a short cut and a
// click), TMenu (the tree's root and the window-system menu made from it),
// TMainMenu (a form's menu bar) and TPopupMenu (shown at a point, and on a
// right click of the controls that name it). Short cuts as key codes and
// as their classic texts ("Ctrl+S", "Ctrl+Del", "F12").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/widgets/form.h"

namespace brevan {

BREVAN_EXCEPTION_CLASS(EMenuError, Exception)

// A key with its shift keys: the virtual key in the low byte.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
extern const TTypeInfo TypeInfoShortCut;

TShortCut ShortCut(win::WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, win::WORD& Key, TShiftState& Shift);
// "Shift+Ctrl+Alt+" before the key's name; empty for none.
std::string ShortCutToText(TShortCut ShortCut);
// The other way round, without regard to case; scNone for a text that names no key.
TShortCut TextToShortCut(std::string_view Text);
// The caption without its "&" marks ("&&" stays one "&").
std::string StripHotkey(std::string_view Text);

enum TMenuBreak : uint8_t { mbNone, mbBreak, mbBarBreak };
BREVAN_ENUM_TYPE(TMenuBreak, "mbNone", "mbBreak", "mbBarBreak")

class TMenu;

class TMenuItem : public TComponent {
  BREVAN_CLASS(TMenuItem, TComponent)
  explicit TMenuItem(TComponent* AOwner);
  // Frees the items under it, whoever owns them.
  ~TMenuItem() override;

  int Count() const { return static_cast<int>(items_.size()); }
  // EMenuError "Menu index out of range" for a bad index.
  TMenuItem* Items(int Index) const;
  TMenuItem* Parent() const { return parent_; }
  // The menu whose tree this item is in (null while in none).
  TMenu* Menu() const;
  int IndexOf(const TMenuItem* Item) const;
  // Raises EMenuError "Menu inserted twice" for an item that has a parent.
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  void Insert(int Index, TMenuItem* Item);
  // Takes the item out without freeing it.
  void Remove(TMenuItem* Item);
  // Takes the item at Index out and frees it.
  void Delete(int Index);
  // The item under this one whose caption is the text, "&" marks and case aside.
  TMenuItem* Find(std::string_view ACaption) const;
  int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
  void SetMenuIndex(int Value);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  bool IsLine() const { return caption_ == "-"; }
  bool Checked() const { return checked_; }
  void SetChecked(bool Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  TMenuBreak Break() const { return break_; }
  void SetBreak(TMenuBreak Value);
  uint8_t GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(uint8_t Value) { groupIndex_ = Value; }
  // Checking an item of a radio group unchecks the others of its group index.
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool Value);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int Value) { helpContext_ = Value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& Value) { hint_ = Value; }
  TShortCut GetShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut Value);
  // The short cut's text as stored: kept as read, so that a file gives back
  // what it held.
  const std::string& ShortCutText() const { return shortCutText_; }
  void SetShortCutText(const std::string& Value);
  // Files of later writers hold the short cut as a number, none too; an item
  // read from one writes it back so.
  bool IsShortCutNumberStored() const { return shortCutAsNumber_; }

  // The window-system menu of the items under this one (made when first asked for).
  win::HMENU Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  // The command the window system reports when this item is chosen.
  win::WORD Command() const { return command_; }

  // Runs OnClick when the item is enabled.
  virtual void Click();
  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void DefineProperties(TFiler& Filer) override;
  void Loaded() override;

 private:
  friend class TMenu;
  // The window-system menu's entries, made again from the items.
  void RebuildHandle();
  // This item's look changed: its parent's entries are made again.
  void Changed();
  void UncheckGroup();

  TMenu* menu_ = nullptr;  // set on the root item of a menu
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  win::HMENU handle_ = 0;
  win::WORD command_ = 0;
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  TMenuBreak break_ = mbNone;
  uint8_t groupIndex_ = 0;
  bool radioItem_ = false;
  int helpContext_ = 0;
  std::string hint_;
  TShortCut shortCut_ = scNone;
  std::string shortCutText_;
  bool shortCutAsNumber_ = false;
};

enum TFindItemKind : uint8_t { fkCommand, fkHandle, fkShortCut };

class TMenu : public TComponent, public TMenuHooks {
  BREVAN_CLASS(TMenu, TComponent)
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root of the tree: its items are the menu's.
  TMenuItem* Items() const { return items_; }
  win::HMENU Handle() { return items_->Handle(); }
  // The item with the command, the popup handle or the short cut, or null.
  TMenuItem* FindItem(uintptr_t Value, TFindItemKind Kind) const;

  bool IsShortCut(const TWMKey& Message) override;
  bool DispatchCommand(win::WORD Command) override;
  bool DispatchPopup(win::HMENU Menu) override;
  win::HMENU MenuHandle() override { return 0; }
  void Popup(int, int) override {}

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 protected:
  friend class TMenuItem;
  // The kind of window-system menu the root's items go into.
  virtual win::HMENU CreateMenuHandle();
  // The root's entries were made again.
  virtual void MenuChanged() {}

 private:
  TMenuItem* items_;
};

class TMainMenu : public TMenu {
  BREVAN_CLASS(TMainMenu, TMenu)
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}
  // Takes the bar off the form's window before it goes.
  ~TMainMenu() override;

  win::HMENU MenuHandle() override { return Handle(); }

 protected:
  win::HMENU CreateMenuHandle() override;
  void MenuChanged() override;

 private:
  // The window of the form showing this menu as its bar, or 0.
  win::HWND FormWindow() const;
};

enum TPopupAlignment : uint8_t { paLeft, paRight, paCenter };
BREVAN_ENUM_TYPE(TPopupAlignment, "paLeft", "paRight", "paCenter")

class TPopupMenu : public TMenu {
  BREVAN_CLASS(TPopupMenu, TMenu)
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // Runs OnPopup and shows the menu at a screen point; the chosen item's
  // click comes after this returns, from the message loop.
  void Popup(int X, int Y) override;
  bool AutoPopup() const override { return autoPopup_; }
  void SetAutoPopup(bool Value) { autoPopup_ = Value; }
  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment Value) { alignment_ = Value; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int Value) { helpContext_ = Value; }

  TNotifyEvent OnPopup;

 private:
  // The hidden window that receives the choices of every popup menu.
  static win::HWND ListWindow();
  static win::LRESULT ListWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

  bool autoPopup_ = true;
  TPopupAlignment alignment_ = paLeft;
  int helpContext_ = 0;
};

// Registers the menu classes for streaming.
void RegisterMenuClasses();

}  // namespace brevan
