#pragma once
// TNewtabs: a list box whose items are drawn as index-card tabs stacked one
// under the other, a column of categories for a narrow tool window.
#include "platform/widgets/lists.h"

namespace brevan {

class TNewtabs : public TCustomListBox {
  BREVAN_CLASS(TNewtabs, TCustomListBox)
  explicit TNewtabs(TComponent* AOwner);

  // The items under the name the tabs go by.
  TListControlStrings* Tabs() const { return Items(); }
  void SetTabs(TListControlStrings* value) { SetItems(value); }

 protected:
  // Drawn with the item's top-left corner as the origin: OnDrawItem when
  // assigned, DrawTab otherwise.
  void DrawItem(int Index, win::RECT Rect, TOwnerDrawState State) override;
  // One item as a tab; Rect's top-left corner is (0, 0).
  virtual void DrawTab(int Index, win::RECT Rect, TOwnerDrawState State);
};

}  // namespace brevan
