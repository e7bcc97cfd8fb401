/*
 * Draws a captioned frame that holds child controls, and builds on it a group of radio buttons
 * driven by a list of strings. A change to the strings runs UpdateButtons, which matches the
 * buttons to the list and then has ArrangeButtons place them in columns. A click travels from a
 * button's OnClick to ButtonClick, which records the index and calls Click. The updating_ flag
 * mutes that path while code sets the checks itself. During reading from a stream, index and
 * strings are just stored, and Loaded builds the buttons afterwards.
 */
#include "platform/widgets/groups.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/colors.h"
#include "platform/user/user.h"
#include "platform/widgets/fontmetrics.h"
#include "platform/widgets/publishing.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TCustomGroupBox)
BREVAN_ABSTRACT_CLASS_INFO(TCustomRadioGroup)
BREVAN_ABSTRACT_CLASS_INFO(TGroupButton)

BREVAN_PUBLISHED(TGroupBox) {
  publishing::Align(p);
  p.Property<&TGroupBox::Caption, &TGroupBox::SetCaption>("Caption").OfType(TypeInfoCaption);
  publishing::Color(p, clWindow);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  publishing::Font(p);
  publishing::ParentColor(p, true);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  publishing::ShowHint(p);
  publishing::TabOrderAndStop(p, false);
  publishing::Visible(p);
  publishing::MouseEvents(p, true);
  publishing::FocusEvents(p);
  publishing::MouseButtonEvents(p);
}

BREVAN_PUBLISHED(TRadioGroup) {
  publishing::Align(p);
  p.Property<&TRadioGroup::Caption, &TRadioGroup::SetCaption>("Caption").OfType(TypeInfoCaption);
  publishing::Color(p, clWindow);
  p.Property<&TRadioGroup::Columns, &TRadioGroup::SetColumns>("Columns").Default(1);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  publishing::Font(p);
  // The index stands before the strings here, so it can arrive while there are no buttons yet;
  // SetItemIndex therefore stores it unclamped during reading.
  p.Property<&TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex>("ItemIndex").Default(-1);
  p.Property<&TRadioGroup::Items, &TRadioGroup::SetItems>("Items");
  publishing::ParentColor(p, true);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  publishing::ShowHint(p);
  publishing::TabOrderAndStop(p, false);
  publishing::Visible(p);
  publishing::MouseEvents(p, true, false);
  publishing::FocusEvents(p);
}

// Group boxes.

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 185, 105);
}

// Measured without the box's window: a box is named and captioned, and its
// children aligned, before it has a parent to make that window in.
int TCustomGroupBox::CaptionHeight() const { return MeasureText(Font(), "0").cy; }

void TCustomGroupBox::AlignControls(TControl* AControl, win::RECT& Rect) {
  const int inset = Ctl3D() ? 2 : 1;
  // Rect belongs to the caller and is narrowed in place. With a caption height of 13 and Ctl3D on,
  // {0, 0, 185, 105} becomes {2, 15, 183, 103}.
  Rect = {Rect.left + inset, Rect.top + CaptionHeight() + inset, Rect.right - inset, Rect.bottom - inset};
  TCustomControl::AlignControls(AControl, Rect);
}

void TCustomGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const int h = canvas->TextHeight("0");
  // The frame's top line runs through the middle of the caption: with h = 13 it starts at y = 5.
  win::RECT r{0, h / 2 - 1, Width(), Height()};
  if (Ctl3D()) {
    // An etched frame: a light line below and right of the shadow.
    r = {r.left + 1, r.top + 1, r.right, r.bottom};
    canvas->Brush()->SetColor(clBtnHighlight);
    canvas->FrameRect(r);
    r = {r.left - 1, r.top - 1, r.right - 1, r.bottom - 1};
    canvas->Brush()->SetColor(clBtnShadow);
  } else {
    canvas->Brush()->SetColor(clWindowFrame);
  }
  canvas->FrameRect(r);
  const std::string text = Caption();
  if (text.empty()) return;
  win::RECT t{8, 0, 0, h};
  // This call draws nothing: it sets t to the size of the text, so the fill below cuts just that
  // much out of the frame line before the caption is drawn there.
  gdi::DrawText(canvas->Handle(), text, &t, gdi::DT_LEFT | gdi::DT_SINGLELINE | gdi::DT_CALCRECT);
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(t);
  gdi::SetBkColor(canvas->Handle(), ColorToRGB(Color()));
  gdi::DrawText(canvas->Handle(), text, &t, gdi::DT_LEFT | gdi::DT_SINGLELINE);
}

void TCustomGroupBox::CMDialogChar(TWMKey& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    // The first control inside takes the focus.
    if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
    // The key counts as handled even if no control inside could take the focus.
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogChar(Message);
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
  // The children are laid out below a caption line, so they are aligned again along with the
  // repaint.
  Realign();
}

void TCustomGroupBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  // A new font changes CaptionHeight, and with it the top of the area left to the children.
  Realign();
}

// The buttons of a radio group.

TGroupButton::TGroupButton(TCustomRadioGroup* group) : TRadioButton(group), group_(group) {
  // The button enters the list at once, and its place there is its index in the group. It stays
  // hidden until ArrangeButtons has given it bounds.
  group->buttons_.push_back(this);
  SetVisible(false);
  SetEnabled(group->Enabled());
  SetParentShowHint(false);
  OnClick = [this](TObject*) { group_->ButtonClick(this); };
  SetParent(group);
}

// The loops that delete buttons_.back() rely on this removal: without it they would never end and
// would delete the same button twice.
TGroupButton::~TGroupButton() { std::erase(group_->buttons_, this); }

void TGroupButton::KeyPress(char& Key) {
  TRadioButton::KeyPress(Key);
  // The inherited handler can set Key to zero to swallow it; otherwise the group gets the
  // character too. The cast to uint8_t keeps characters above 127 positive: 0xE9 goes on as 233,
  // not as -23 where char is signed.
  if (Key) group_->Perform(win::WM_CHAR, static_cast<uint8_t>(Key), 0);
}

void TGroupButton::KeyDown(win::WORD& Key, TShiftState Shift) {
  TRadioButton::KeyDown(Key, Shift);
  if (Key) group_->KeyDown(Key, Shift);
}

// Radio groups.

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), items_(std::make_unique<TNotifyingStrings>()) {
  ControlStyle = {csAcceptsControls, csSetCaption, csDoubleClicks};
  items_->OnChange = [this] {
    if (ComponentState().Contains(csReading)) return;
    // Shortening the list pulls the choice back to the last item: index 2 with one string left
    // becomes 0, and with none left -1. This happens without a Click.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    UpdateButtons();
  };
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The buttons are deleted here, while buttons_ still exists, because each one's destructor
  // erases itself from that list.
  updating_ = true;
  while (!buttons_.empty()) delete buttons_.back();
}

void TCustomRadioGroup::SetColumns(int value) {
  // At least one column is kept because ArrangeButtons divides by this number.
  value = std::clamp(value, 1, 16);
  if (columns_ == value) return;
  columns_ = value;
  ArrangeButtons();
}

void TCustomRadioGroup::SetItemIndex(int value) {
  if (ComponentState().Contains(csReading)) {
    itemIndex_ = value;
    return;
  }
  // Without buttons both limits are -1, so any value becomes "none".
  value = std::clamp(value, -1, ButtonCount() - 1);
  if (itemIndex_ == value) return;
  // Changing the checks can fire the buttons' OnClick; the flag makes ButtonClick ignore it, so a
  // choice made by code doesn't call Click.
  updating_ = true;
  // The old index may come unclamped from a stream, hence the range test before Buttons, whose
  // at() throws on a bad index.
  if (itemIndex_ >= 0 && itemIndex_ < ButtonCount()) Buttons(itemIndex_)->SetChecked(false);
  itemIndex_ = value;
  if (itemIndex_ >= 0) Buttons(itemIndex_)->SetChecked(true);
  updating_ = false;
}

void TCustomRadioGroup::SetEnabled(bool value) {
  TCustomGroupBox::SetEnabled(value);
  // Buttons made later copy the group's state in their constructor.
  for (TGroupButton* button : buttons_) button->SetEnabled(value);
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  UpdateButtons();
}

// Existing buttons are reused: just the difference in number is created or deleted, at the end of
// the list, and then captions and checks are set again for the whole list.
void TCustomRadioGroup::UpdateButtons() {
  updating_ = true;
  const int count = items_->Count();
  while (ButtonCount() < count) new TGroupButton(this);
  while (ButtonCount() > count) delete buttons_.back();
  for (int i = 0; i < count; ++i) {
    Buttons(i)->SetCaption(items_->Get(i));
    Buttons(i)->SetChecked(i == itemIndex_);
  }
  updating_ = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  // With no buttons perColumn would be zero and the divisions below would fail.
  if (buttons_.empty() || ComponentState().Contains(csReading)) return;
  // The screen's device context serves for measuring, so the group needs no window of its own. The
  // old font is selected back before the context is released.
  const win::HDC dc = win::GetDC(0);
  const win::HGDIOBJ saved = gdi::SelectObject(dc, Font()->Handle());
  gdi::TEXTMETRIC metrics;
  gdi::GetTextMetrics(dc, &metrics);
  gdi::SelectObject(dc, saved);
  win::ReleaseDC(0, dc);
  const int count = ButtonCount();
  // Rounded up, and filled column by column. Five buttons in two columns give 3 per column; at 185
  // by 105 with tmHeight 13 each is 87 by 29, and button 4 lands in column 1, row 1, at x = 95, y
  // = 43.
  const int perColumn = (count + columns_ - 1) / columns_;
  const int buttonWidth = (Width() - 10) / columns_;
  const int space = Height() - metrics.tmHeight - 5;
  const int buttonHeight = space / perColumn;
  // Half of the pixels left over by the division go above the first row.
  const int topMargin = metrics.tmHeight + 1 + (space % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    Buttons(i)->SetBounds((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                          buttonWidth, buttonHeight);
    Buttons(i)->SetVisible(true);
  }
}

void TCustomRadioGroup::ButtonClick(TGroupButton* button) {
  if (updating_) return;
  // The index is stored before Click, so a handler already reads the new choice.
  itemIndex_ = static_cast<int>(std::find(buttons_.begin(), buttons_.end(), button) - buttons_.begin());
  Click();
}

void TCustomRadioGroup::Dispatch(TMessage& Message) {
  TCustomGroupBox::Dispatch(Message);
  if (Message.Msg == win::WM_SIZE) ArrangeButtons();
}

}  // namespace brevan
