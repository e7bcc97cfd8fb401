/*
 * Runs the window system's edit control from component properties. Setters keep their value in a
 * field, then send a message to the live window or, for a creation style, make the window again;
 * CreateParams and CreateWnd put the fields into each new window. TMemoStrings is a cache over the
 * memo's text: Split fills it when valid_ is false, and a changed line goes back through Store,
 * which joins the lines into the text. Changes of the text from elsewhere reach TextChanged, which
 * makes the cache stale.
 */
#include "platform/widgets/edits.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/publishing.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TCustomEdit)
BREVAN_CLASS_INFO(TMemoStrings)
BREVAN_ABSTRACT_CLASS_INFO(TCustomMemo)

BREVAN_PUBLISHED(TEdit) {
  // The defaults given here equal the starting values of the fields in edits.h; keep the two in
  // step.
  p.Property<&TEdit::AutoSelect, &TEdit::SetAutoSelect>("AutoSelect").Default(true);
  p.Property<&TEdit::AutoSize, &TEdit::SetAutoSize>("AutoSize").Default(true);
  p.Property<&TEdit::BorderStyle, &TEdit::SetBorderStyle>("BorderStyle").OfType(TypeInfoBorderStyle).Default(bsSingle);
  p.Property<&TEdit::CharCase, &TEdit::SetCharCase>("CharCase").Default(ecNormal);
  publishing::Color(p, clWindow);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  publishing::Font(p);
  p.Property<&TEdit::HideSelection, &TEdit::SetHideSelection>("HideSelection").Default(true);
  p.Property<&TEdit::MaxLength, &TEdit::SetMaxLength>("MaxLength").Default(0);
  p.Property<&TEdit::OEMConvert, &TEdit::SetOEMConvert>("OEMConvert").Default(false);
  publishing::ParentColor(p, false);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  p.Property<&TEdit::PasswordChar, &TEdit::SetPasswordChar>("PasswordChar").Default(0);
  publishing::PopupMenu(p);
  p.Property<&TEdit::ReadOnly, &TEdit::SetReadOnly>("ReadOnly").Default(false);
  publishing::ShowHint(p);
  publishing::TabOrderAndStop(p, true);
  p.Property<&TEdit::Text, &TEdit::SetText>("Text").OfType(TypeInfoCaption);
  publishing::Visible(p);
  p.Event<&TEdit::OnChange>("OnChange");
  p.Event<&TEdit::OnClick>("OnClick");
  p.Event<&TEdit::OnDblClick>("OnDblClick");
  publishing::InputEvents(p);
}

// Text is not among these properties: the memo's text is published as Lines.
BREVAN_PUBLISHED(TMemo) {
  publishing::Align(p);
  p.Property<&TMemo::Alignment, &TMemo::SetAlignment>("Alignment").Default(taLeftJustify);
  p.Property<&TMemo::BorderStyle, &TMemo::SetBorderStyle>("BorderStyle").OfType(TypeInfoBorderStyle).Default(bsSingle);
  publishing::Color(p, clWindow);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  publishing::Font(p);
  p.Property<&TMemo::HideSelection, &TMemo::SetHideSelection>("HideSelection").Default(true);
  p.Property<&TMemo::Lines, &TMemo::SetLines>("Lines");
  p.Property<&TMemo::MaxLength, &TMemo::SetMaxLength>("MaxLength").Default(0);
  p.Property<&TMemo::OEMConvert, &TMemo::SetOEMConvert>("OEMConvert").Default(false);
  publishing::ParentColor(p, false);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  p.Property<&TMemo::ReadOnly, &TMemo::SetReadOnly>("ReadOnly").Default(false);
  p.Property<&TMemo::ScrollBars, &TMemo::SetScrollBars>("ScrollBars").Default(ssNone);
  publishing::ShowHint(p);
  publishing::TabOrderAndStop(p, true);
  publishing::Visible(p);
  p.Property<&TMemo::WantReturns, &TMemo::SetWantReturns>("WantReturns").Default(true);
  p.Property<&TMemo::WantTabs, &TMemo::SetWantTabs>("WantTabs").Default(false);
  p.Property<&TMemo::WordWrap, &TMemo::SetWordWrap>("WordWrap").Default(true);
  p.Event<&TMemo::OnChange>("OnChange");
  p.Event<&TMemo::OnClick>("OnClick");
  p.Event<&TMemo::OnDblClick>("OnDblClick");
  publishing::InputEvents(p);
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
  SetBounds(0, 0, 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

// For flags that are creation styles: CreateParams reads them, so the window has to be made again
// to show a change.
void TCustomEdit::SetStyleFlag(bool& field, bool value) {
  if (field == value) return;
  field = value;
  RecreateWnd();
}

// Turning it on fits the height at once; turning it off leaves the height as it stands.
void TCustomEdit::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  if (value) {
    ControlStyle.Include(csFixedHeight);
    AdjustHeight();
  } else {
    ControlStyle.Exclude(csFixedHeight);
  }
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
  // The border is part of the fitted height, so the height is worked out again.
  AdjustHeight();
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
  if (charCase_ == value) return;
  charCase_ = value;
  RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value) { SetStyleFlag(hideSelection_, value); }

void TCustomEdit::SetMaxLength(int value) {
  // Negative values become 0, which EM_LIMITTEXT takes as the control's largest limit, not as room
  // for no text.
  maxLength_ = std::max(value, 0);
  if (HandleAllocated()) win::SendMessage(handle_, win::EM_LIMITTEXT, static_cast<win::WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetOEMConvert(bool value) { SetStyleFlag(oemConvert_, value); }

void TCustomEdit::SetPasswordChar(char value) {
  if (passwordChar_ == value) return;
  passwordChar_ = value;
  if (HandleAllocated()) {
    // Through uint8_t because char may be signed: 0x95 would otherwise be widened to a huge
    // WPARAM.
    win::SendMessage(handle_, win::EM_SETPASSWORDCHAR, static_cast<uint8_t>(value), 0);
    win::InvalidateRect(handle_, nullptr, true);
  }
}

void TCustomEdit::SetReadOnly(bool value) {
  if (readOnly_ == value) return;
  readOnly_ = value;
  if (HandleAllocated()) win::SendMessage(handle_, win::EM_SETREADONLY, value, 0);
}

bool TCustomEdit::Modified() const {
  // While there is a window its flag is the true one, as typing sets it there; modified_ serves
  // only when there is none.
  if (!HandleAllocated()) return modified_;
  return win::SendMessage(handle_, win::EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool value) {
  modified_ = value;
  if (HandleAllocated()) win::SendMessage(handle_, win::EM_SETMODIFY, value, 0);
}

int TCustomEdit::SelStart() {
  win::DWORD start = 0;
  win::SendMessage(Handle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), 0);
  return static_cast<int>(start);
}

// Start and end are the same, so the caret moves and nothing stays selected. Set SelStart before
// SelLength, or the selection is lost.
void TCustomEdit::SetSelStart(int value) { win::SendMessage(Handle(), win::EM_SETSEL, value, value); }

int TCustomEdit::SelLength() {
  win::DWORD start = 0, end = 0;
  win::SendMessage(Handle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                   reinterpret_cast<win::LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int value) {
  const int start = SelStart();
  // With the start at 3 and a value of 4 this selects from 3 to 7. SelStart has already gone
  // through Handle(), so handle_ can be used directly.
  win::SendMessage(handle_, win::EM_SETSEL, start, start + value);
}

std::string TCustomEdit::SelText() const {
  if (!HandleAllocated()) return {};
  win::DWORD start = 0, end = 0;
  win::SendMessage(handle_, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                   reinterpret_cast<win::LPARAM>(&end));
  const std::string text = GetText();
  // The offsets come from the window and the text from GetText, so both are held within the text,
  // as substr throws on a start beyond the end. Offsets 8 and 12 in a text of 10 characters give
  // the last two.
  start = std::min<win::DWORD>(start, static_cast<win::DWORD>(text.size()));
  end = std::min<win::DWORD>(std::max(start, end), static_cast<win::DWORD>(text.size()));
  return text.substr(start, end - start);
}

void TCustomEdit::SetSelText(const std::string& value) {
  // With nothing selected the text goes in at the caret. The 0 means that the user can't undo the
  // replacement.
  win::SendMessage(Handle(), win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(value.c_str()));
}

void TCustomEdit::SelectAll() {
  // From 0 to -1 stands for the whole text, whatever its length.
  if (HandleAllocated()) win::SendMessage(handle_, win::EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() { win::SendMessage(Handle(), win::WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { win::SendMessage(Handle(), win::WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { win::SendMessage(Handle(), win::WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { win::SendMessage(Handle(), win::WM_PASTE, 0, 0); }

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, win::EditClassName);
  // TCustomMemo::CreateParams runs this first and takes ES_AUTOHSCROLL away again when it wraps
  // lines.
  Params.Style |= win::ES_AUTOHSCROLL | win::ES_AUTOVSCROLL;
  if (borderStyle_ == bsSingle) Params.Style |= win::WS_BORDER;
  if (charCase_ == ecUpperCase) Params.Style |= win::ES_UPPERCASE;
  if (charCase_ == ecLowerCase) Params.Style |= win::ES_LOWERCASE;
  // The style is the reverse of the property: an edit control hides its selection without focus
  // unless told not to.
  if (!hideSelection_) Params.Style |= win::ES_NOHIDESEL;
  if (oemConvert_) Params.Style |= win::ES_OEMCONVERT;
  if (readOnly_) Params.Style |= win::ES_READONLY;
}

void TCustomEdit::CreateWnd() {
  // While this is set CNCommand passes no EN_CHANGE on, so making the window doesn't fire
  // OnChange. It is cleared on failure too, or later typing would go unreported.
  creating_ = true;
  try {
    TWinControl::CreateWnd();
  } catch (...) {
    creating_ = false;
    throw;
  }
  creating_ = false;
  // These settings are not creation styles, so each new window is told them by message. modified_
  // holds what DestroyWnd saved from the window before.
  win::SendMessage(handle_, win::EM_LIMITTEXT, static_cast<win::WPARAM>(maxLength_), 0);
  if (passwordChar_) win::SendMessage(handle_, win::EM_SETPASSWORDCHAR, static_cast<uint8_t>(passwordChar_), 0);
  win::SendMessage(handle_, win::EM_SETMODIFY, modified_, 0);
}

void TCustomEdit::DestroyWnd() {
  // Asked before the window goes, since the flag lives in it; CreateWnd hands it to the next
  // window.
  modified_ = Modified();
  TWinControl::DestroyWnd();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) return DispatchTo(this, &TCustomEdit::CNCommand, Message);
  TWinControl::Dispatch(Message);
}

void TCustomEdit::CNCommand(TWMCommand& Message) {
  if (Message.NotifyCode() == win::EN_CHANGE && !creating_) Change();
}

void TCustomEdit::CMEnter(TMessage& Message) {
  // A click places the caret itself; the keyboard arriving selects everything.
  if (autoSelect_ && !ControlState.Contains(csLButtonDown)) SelectAll();
  TWinControl::CMEnter(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  AdjustHeight();
}

// Makes the height the font's height, plus a quarter of the smaller of the two measured heights,
// plus four border widths when there is a border. With both heights at 16 and a border width of 1
// that is 16 + 4 + 4 = 24.
void TCustomEdit::AdjustHeight() {
  // A stored edit keeps its stored height; its font or border changing later fits it again.
  if (!autoSize_ || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
  const win::HDC dc = win::GetDC(0);
  gdi::TEXTMETRIC system, metrics;
  // Measured before the edit's font is selected, so these are the metrics of the context's default
  // font.
  gdi::GetTextMetrics(dc, &system);
  const win::HGDIOBJ saved = gdi::SelectObject(dc, Font()->Handle());
  gdi::GetTextMetrics(dc, &metrics);
  // The old font goes back in before the release, so the context doesn't keep hold of the edit's
  // font.
  gdi::SelectObject(dc, saved);
  win::ReleaseDC(0, dc);
  const int leading = std::min(system.tmHeight, metrics.tmHeight) / 4;
  const int border = borderStyle_ == bsSingle ? gdi::GetSystemMetrics(gdi::SM_CYBORDER) * 4 : 0;
  SetHeight(metrics.tmHeight + leading + border);
}

// The lines of a memo, split from its text when first asked after a change.
void TMemoStrings::Split() const {
  // During an update the list is ahead of the memo's text, and splitting would throw the pending
  // lines away.
  if (valid_ || updating_) return;
  // The list's own operations ask the count again while the lines go in.
  valid_ = true;
  auto* self = const_cast<TMemoStrings*>(this);
  // The qualified calls go to the list itself; this class's own Clear and Insert would write
  // half-filled lines to the memo.
  self->TStringList::Clear();
  const std::string text = memo_ ? memo_->Text() : std::string();
  size_t start = 0;
  // CR, LF and the pair CR LF each end one line. An empty text has no lines, and a break at the
  // very end adds none: "a\r\nb\r\n" gives a and b, while "a\r\n\r\nb" gives a, an empty line and
  // b.
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    self->TStringList::Insert(TStringList::Count(), text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

// Puts a break between the lines and none after the last. Inside an update it does nothing; the
// last EndUpdate calls it once for all changes.
void TMemoStrings::Store() {
  if (updating_ || !memo_) return;
  std::string text;
  for (int i = 0; i < TStringList::Count(); ++i) {
    if (i) text += "\r\n";
    text += TStringList::Get(i);
  }
  memo_->SetText(text);
  // Setting the text splits nothing: the lines are the ones just joined.
  valid_ = true;
}

int TMemoStrings::Count() const {
  Split();
  return TStringList::Count();
}

std::string TMemoStrings::Get(int index) const {
  Split();
  return TStringList::Get(index);
}

void TMemoStrings::Put(int index, const std::string& s) {
  // Split comes first so that the index counts the lines of the present text, and so that Store
  // writes the others back unchanged.
  Split();
  TStringList::Put(index, s);
  Store();
}

void TMemoStrings::Insert(int index, const std::string& s) {
  Split();
  TStringList::Insert(index, s);
  Store();
}

void TMemoStrings::Delete(int index) {
  Split();
  TStringList::Delete(index);
  Store();
}

void TMemoStrings::Clear() {
  TStringList::Clear();
  // Store leaves early during an update or without a memo, so the emptied list is marked as
  // current here.
  valid_ = true;
  Store();
}

int TMemoStrings::Add(const std::string& s) {
  Split();
  const int index = TStringList::Count();
  TStringList::Insert(index, s);
  Store();
  return index;
}

void TMemoStrings::BeginUpdate() {
  // Must come before the count goes up, because Split does nothing while updating_ is above 0.
  Split();
  ++updating_;
}

void TMemoStrings::EndUpdate() {
  // Updates nest: after two BeginUpdate calls the first EndUpdate only counts down and the second
  // writes the text. One without a BeginUpdate is ignored.
  if (updating_ > 0 && --updating_ == 0) Store();
}

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), lines_(std::make_unique<TMemoStrings>(this)) {
  // Turns off the fitted height that the edit starts with, and csFixedHeight with it, before the
  // memo gets its own size.
  SetAutoSize(false);
  SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
  if (scrollBars_ == value) return;
  scrollBars_ = value;
  RecreateWnd();
}

void TCustomMemo::SetWantReturns(bool value) {
  if (wantReturns_ == value) return;
  wantReturns_ = value;
  RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  RecreateWnd();
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style |= win::ES_MULTILINE;
  // Wrapped lines never scroll sideways.
  if (wordWrap_) Params.Style &= ~win::ES_AUTOHSCROLL;
  if (wantReturns_) Params.Style |= win::ES_WANTRETURN;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) Params.Style |= win::WS_HSCROLL;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) Params.Style |= win::WS_VSCROLL;
  if (alignment_ == taRightJustify) Params.Style |= win::ES_RIGHT;
  if (alignment_ == taCenter) Params.Style |= win::ES_CENTER;
}

void TCustomMemo::SetTextBuf(const std::string& value) {
  // Marked before the new text goes in, so a handler run by the change splits the lines anew.
  lines_->TextChanged();
  TCustomEdit::SetTextBuf(value);
}

void TCustomMemo::Change() {
  // Comes before the base fires OnChange, so a handler that reads Lines sees the new text.
  lines_->TextChanged();
  TCustomEdit::Change();
}

void TCustomMemo::Dispatch(TMessage& Message) {
  // Marked here as well as in Change, because CNCommand doesn't call Change while the window is
  // being created.
  if (Message.Msg == CN_COMMAND && win::HIWORD(Message.WParam) == win::EN_CHANGE) lines_->TextChanged();
  TCustomEdit::Dispatch(Message);
  // The base has answered by now, and only its Result is corrected. DLGC_WANTALLKEYS would claim
  // Enter too, so it goes when returns are not wanted.
  if (Message.Msg == win::WM_GETDLGCODE) {
    // Tab and Enter go to the form unless the memo wants them.
    if (wantTabs_)
      Message.Result |= win::DLGC_WANTTAB;
    else
      Message.Result &= ~win::DLGC_WANTTAB;
    if (!wantReturns_) Message.Result &= ~win::DLGC_WANTALLKEYS;
  }
}

}  // namespace brevan
