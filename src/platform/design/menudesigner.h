#pragma once
// The menu designer: a window showing one menu of a designed form as its
// bar with the open item's column (and the columns of open sub-menus).
// Typing a caption makes an item; Insert opens a place before the chosen
// item and Delete removes it; Right opens a sub-menu. The items chosen are
// reported through the designer selection hook.
#include <string>
#include <vector>

#include "platform/design/designintf.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menus.h"

namespace brevan {

class TMenuDesigner;

// The drawing and the keyboard of the menu designer.
class TMenuDesignerView : public TCustomControl {
  BREVAN_CLASS(TMenuDesignerView, TCustomControl)
  explicit TMenuDesignerView(TComponent* AOwner);

  // The item chosen, null on an empty place.
  TMenuItem* Selected() const;
  // The menu level (0 the bar) and place chosen in it.
  int Level() const { return static_cast<int>(path_.size()) - 1; }
  int Place() const { return path_.back(); }
  // The caption being typed, not yet given to an item.
  const std::string& Typed() const { return typed_; }
  // Chooses an item shown; false when it is not in the menu.
  bool Select(TMenuItem* Item);

 protected:
  void Paint() override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Dispatch(TMessage& Message) override;

 private:
  friend class TMenuDesigner;
  struct TSlot {
    int level;
    int place;
    win::RECT rect;
    TMenuItem* item;  // null for an empty place
  };
  TMenuDesigner* Owner() const;
  TMenuItem* Root() const;
  // The items of a level of the chosen path; null below an empty place.
  TMenuItem* LevelParent(int level) const;
  // How many places a level shows: its items, the opened place, the empty end.
  int PlaceCount(int level) const;
  TMenuItem* ItemAt(int level, int place) const;
  std::vector<TSlot> Layout();
  void Normalize();
  void Changed(bool reselected);
  // Gives the typed caption to the chosen item, or makes one of it.
  void Commit();
  void DeleteSelected();
  void Move(int level, int place);
  std::string ItemName(const std::string& caption) const;

  std::vector<int> path_{0};
  bool opened_ = false;  // an empty place is open before path_.back()
  std::string typed_;
};

class TMenuDesigner : public TForm {
  BREVAN_CLASS(TMenuDesigner, TForm)
  TMenuDesigner(TComponent* AOwner, TMenu* AMenu, TFormDesigner* ADesigner);
  // Reports an empty selection as it goes.
  ~TMenuDesigner() override;

  TMenu* Menu() const { return menu_; }
  TFormDesigner* Designer() const { return designer_; }
  TMenuDesignerView* View = nullptr;

  // The form the menu is on, whose components the new items become.
  TCustomForm* MenuForm() const { return form_; }
  // The menu and its designed form are still there.
  bool MenuAlive() const;
  // Reports the chosen item (or none) through the selection hook.
  void ReportSelection();

 protected:
  void DoClose(TCloseAction& Action) override;

 private:
  TMenu* menu_;
  TFormDesigner* designer_;
  TCustomForm* form_;  // the form the menu is on
  TLifeGuard formLife_;
};

// Shows the menu designer of the menu, made when the menu has none open;
// the menu must be on a form.
TMenuDesigner* ShowMenuDesigner(TMenu* Menu, TFormDesigner* Designer);

// Registers the menu designer's classes for its stored layout.
void RegisterMenuDesignerClasses();

}  // namespace brevan
