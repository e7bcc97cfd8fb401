#pragma once
// Group boxes (a framed, captioned container) and radio groups (a group box
// of radio buttons made from a list of captions).
#include <memory>
#include <vector>

#include "platform/widgets/buttons.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/notifyingstrings.h"

namespace brevan {

class TCustomGroupBox : public TCustomControl {
  BREVAN_CLASS(TCustomGroupBox, TCustomControl)
  explicit TCustomGroupBox(TComponent* AOwner);

  // Children go inside the frame, under the caption.
  void AlignControls(TControl* AControl, win::RECT& Rect) override;

 protected:
  void Paint() override;
  void CMDialogChar(TWMKey& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  // The height of a line of the caption's font.
  int CaptionHeight() const;
};

class TGroupBox : public TCustomGroupBox {
  BREVAN_CLASS(TGroupBox, TCustomGroupBox)
  using TCustomGroupBox::TCustomGroupBox;
};

class TCustomRadioGroup;

// One radio button of a radio group: made and laid out by the group and
// never stored; its click is the group's choice.
class TGroupButton : public TRadioButton {
  BREVAN_CLASS(TGroupButton, TRadioButton)
  explicit TGroupButton(TCustomRadioGroup* group);
  ~TGroupButton() override;

 protected:
  void KeyPress(char& Key) override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;

 private:
  TCustomRadioGroup* group_;
};

class TCustomRadioGroup : public TCustomGroupBox {
  BREVAN_CLASS(TCustomRadioGroup, TCustomGroupBox)
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  int Columns() const { return columns_; }
  void SetColumns(int value);
  // The chosen button, -1 for none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  TNotifyingStrings* Items() const { return items_.get(); }
  void SetItems(TNotifyingStrings* value) { items_->Assign(value); }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  TGroupButton* Buttons(int index) const { return buttons_.at(static_cast<size_t>(index)); }

  void Loaded() override;
  void SetEnabled(bool value) override;

 protected:
  void Dispatch(TMessage& Message) override;

 private:
  friend class TGroupButton;
  void ArrangeButtons();
  void UpdateButtons();
  void ButtonClick(TGroupButton* button);

  std::unique_ptr<TNotifyingStrings> items_;
  std::vector<TGroupButton*> buttons_;
  int columns_ = 1;
  int itemIndex_ = -1;
  bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup {
  BREVAN_CLASS(TRadioGroup, TCustomRadioGroup)
  using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace brevan
