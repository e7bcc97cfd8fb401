#pragma once
// TTabSet: a row of tabs hanging from the bottom edge of the page above it,
// one of them selected. Tabs that do not fit are reached by a small
// scroller at the right end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/customcontrol.h"
#include "platform/widgets/notifyingstrings.h"

namespace brevan {

enum TTabStyle : uint8_t { tsStandard, tsOwnerDraw };
BREVAN_ENUM_TYPE(TTabStyle, "tsStandard", "tsOwnerDraw")

using TTabChangeEvent = std::function<void(TObject* Sender, int NewTab, bool& AllowChange)>;
using TDrawTabEvent =
    std::function<void(TObject* Sender, TCanvas* TabCanvas, win::RECT R, int Index, bool Selected)>;
using TMeasureTabEvent = std::function<void(TObject* Sender, int Index, int& TabWidth)>;
extern const TTypeInfo TypeInfoTabChangeEvent;
extern const TTypeInfo TypeInfoDrawTabEvent;
extern const TTypeInfo TypeInfoMeasureTabEvent;

class TTabSet : public TCustomControl {
  BREVAN_CLASS(TTabSet, TCustomControl)
  explicit TTabSet(TComponent* AOwner);
  ~TTabSet() override;

  TPersistentStrings* Tabs() const { return tabs_.get(); }
  void SetTabs(TPersistentStrings* value) { tabs_->Assign(value); }
  // -1 for none. Setting it asks OnChange first, then clicks.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int value);
  // The first tab shown at the left end.
  int FirstIndex() const { return firstIndex_; }
  void SetFirstIndex(int value);
  // How many tabs fit from FirstIndex on.
  int VisibleTabs();
  // The tab under a point of the client area, or -1.
  int ItemAtPos(win::POINT pos);
  win::RECT ItemRect(int index);
  void SelectNext(bool Direction);

  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor value);
  bool DitherBackground() const { return ditherBackground_; }
  void SetDitherBackground(bool value);
  int StartMargin() const { return startMargin_; }
  void SetStartMargin(int value);
  int EndMargin() const { return endMargin_; }
  void SetEndMargin(int value);
  TColor SelectedColor() const { return selectedColor_; }
  void SetSelectedColor(TColor value);
  TColor UnselectedColor() const { return unselectedColor_; }
  void SetUnselectedColor(TColor value);
  TTabStyle Style() const { return style_; }
  void SetStyle(TTabStyle value);
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int value);

  TTabChangeEvent OnChange;
  TDrawTabEvent OnDrawTab;
  TMeasureTabEvent OnMeasureTab;

  // The slant of a tab's sides.
  static constexpr int EdgeWidth = 9;
  static constexpr int ScrollerWidth = 25;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMFontChanged(TMessage& Message) override;
  virtual bool CanChange(int NewIndex);
  virtual void DrawTab(TCanvas* TabCanvas, const win::RECT& R, int Index, bool Selected);
  virtual int MeasureTab(int Index);

 private:
  struct TabPlace {
    int index, left, right;
  };
  // Where each tab from FirstIndex on goes, as far as the row reaches.
  void Layout();
  bool Overflows();
  int RowRight();
  void PaintScroller(win::HDC dc);
  void TabsChanged();

  std::unique_ptr<TNotifyingStrings> tabs_;
  std::vector<TabPlace> places_;
  bool layoutValid_ = false;
  int layoutWidth_ = 0;
  int tabIndex_ = -1;
  int firstIndex_ = 0;
  bool autoScroll_ = true;
  TColor backgroundColor_ = clBtnFace;
  bool ditherBackground_ = true;
  int startMargin_ = 5;
  int endMargin_ = 5;
  TColor selectedColor_ = clBtnFace;
  TColor unselectedColor_ = clWindow;
  TTabStyle style_ = tsStandard;
  int tabHeight_ = 20;
};

}  // namespace brevan
