#pragma once
// List boxes and combo boxes: the window system's list controls as
// components, with items that live in the window while it exists and in the
// component while it does not, and items the program draws itself.
#include <functional>
#include <memory>

#include "platform/classes/persistent.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"

namespace brevan {

enum TOwnerDrawStateItem : uint8_t { odSelected, odGrayed, odDisabled, odChecked, odFocused };
BREVAN_ENUM_TYPE(TOwnerDrawStateItem, "odSelected", "odGrayed", "odDisabled", "odChecked", "odFocused")
BREVAN_SET_TYPE(TOwnerDrawState, TOwnerDrawStateItem)

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, win::RECT Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;
extern const TTypeInfo TypeInfoDrawItemEvent;
extern const TTypeInfo TypeInfoMeasureItemEvent;

// The messages of one kind of list control.
struct TListMessages {
  win::UINT Add, Insert, Delete, Reset, Count, GetText, GetTextLen, GetData, SetData;
};

// The items of a list or combo box: the window's while it has one, kept
// here (with their objects) while it has none.
class TListControlStrings : public TPersistentStrings {
  BREVAN_CLASS(TListControlStrings, TPersistentStrings)
  TListControlStrings() = default;
  TListControlStrings(TWinControl* control, const TListMessages& messages)
      : control_(control), messages_(&messages) {}

  int Count() const override;
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void* GetObject(int index) const override;
  void PutObject(int index, void* object) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  int Add(const std::string& s) override;
  int IndexOf(std::string_view s) const override;
  void BeginUpdate() override;
  void EndUpdate() override;

  // Sorted items go in order while they are kept here too.
  void SetSorted(bool value) {
    sortPending_ = false;
    saved_.SetSorted(value);
  }
  // The window is made: it takes the kept items. It goes: they are kept.
  void MoveToWindow();
  void MoveFromWindow();

 private:
  bool InWindow() const;
  win::LRESULT Send(win::UINT msg, win::WPARAM w, win::LPARAM l) const;
  void CheckIndex(int index) const;

  TWinControl* control_ = nullptr;
  const TListMessages* messages_ = nullptr;
  TStringList saved_;
  int updating_ = 0;
  bool sortPending_ = false;
};

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
BREVAN_ENUM_TYPE(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable")

class TCustomListBox : public TWinControl {
  BREVAN_CLASS(TCustomListBox, TWinControl)
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  int Columns() const { return columns_; }
  void SetColumns(int value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value);
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  TListControlStrings* Items() const { return items_.get(); }
  void SetItems(TListControlStrings* value) { items_->Assign(value); }
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle value);

  TCanvas* Canvas() const { return canvas_.get(); }
  // The selected item (the focused one when several may be selected); -1 for none.
  int ItemIndex() const;
  void SetItemIndex(int value);
  int SelCount() const;
  bool Selected(int index);
  void SetSelected(int index, bool value);
  int TopIndex() const;
  void SetTopIndex(int value);
  // The item at a client point: -1 when there is none there and Existing,
  // else the nearest one (or the count, past the last).
  int ItemAtPos(win::POINT Pos, bool Existing);
  win::RECT ItemRect(int Index);
  void Clear() { items_->Clear(); }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // Draws one item; the canvas's brush and font are prepared for it (the
  // highlight colours for a selected item), and the device context's
  // background colour is the brush's.
  virtual void DrawItem(int Index, win::RECT Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);
  void Dispatch(TMessage& Message) override;

 private:
  void CNCommand(TWMCommand& Message);
  void CNDrawItem(TWMDrawItem& Message);
  void CNMeasureItem(TWMMeasureItem& Message);

  std::unique_ptr<TListControlStrings> items_;
  std::unique_ptr<TCanvas> canvas_;
  TFormBorderStyle borderStyle_ = bsSingle;
  int columns_ = 0;
  bool extendedSelect_ = true;
  bool integralHeight_ = false;
  int itemHeight_ = 16;
  bool multiSelect_ = false;
  bool sorted_ = false;
  TListBoxStyle style_ = lbStandard;
  int savedIndex_ = -1;
  int savedTop_ = 0;
  std::vector<int> savedSelection_;
};

class TListBox : public TCustomListBox {
  BREVAN_CLASS(TListBox, TCustomListBox)
  using TCustomListBox::TCustomListBox;
};

enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
BREVAN_ENUM_TYPE(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                 "csOwnerDrawVariable")

class TCustomComboBox : public TWinControl {
  BREVAN_CLASS(TCustomComboBox, TWinControl)
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value) { dropDownCount_ = value; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  TListControlStrings* Items() const { return items_.get(); }
  void SetItems(TListControlStrings* value) { items_->Assign(value); }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle value);

  TCanvas* Canvas() const { return canvas_.get(); }
  bool DroppedDown() const;
  void SetDroppedDown(bool value);
  int ItemIndex() const;
  void SetItemIndex(int value);
  int SelStart();
  void SetSelStart(int value);
  int SelLength();
  void SetSelLength(int value);
  void SelectAll();
  void Clear();

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void Change();
  virtual void DropDown();
  virtual void DrawItem(int Index, win::RECT Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

 private:
  // The procedure of the combo box's own child windows (its edit, a simple
  // one's list): keys pass through the component's events, and while it is
  // designed the mouse goes to the component, in its coordinates.
  static win::LRESULT ChildWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
  win::LRESULT ChildMessage(win::HWND child, win::WNDPROC proc, TMessage& Message);
  void HookChildren();
  void UnhookChildren();
  void CNCommand(TWMCommand& Message);
  void CNDrawItem(TWMDrawItem& Message);
  void CNMeasureItem(TWMMeasureItem& Message);

  std::unique_ptr<TListControlStrings> items_;
  std::unique_ptr<TCanvas> canvas_;
  int dropDownCount_ = 8;
  int itemHeight_ = 16;
  int maxLength_ = 0;
  bool sorted_ = false;
  TComboBoxStyle style_ = csDropDown;
  int savedIndex_ = -1;
  win::HWND editHandle_ = 0;
  win::WNDPROC editProc_ = nullptr;
  win::HWND listHandle_ = 0;
  win::WNDPROC listProc_ = nullptr;
  // A key of the edit goes on to the edit, not to the combo box's own window.
  win::HWND keyTarget_ = 0;
  win::WNDPROC keyTargetProc_ = nullptr;
};

class TComboBox : public TCustomComboBox {
  BREVAN_CLASS(TComboBox, TCustomComboBox)
  using TCustomComboBox::TCustomComboBox;
};

}  // namespace brevan
