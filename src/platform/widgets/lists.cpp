/*
 * Implements the item list behind list controls, the drawing and measuring of owner-drawn items,
 * and the list box itself. The items live in the window while it exists and in a kept string list
 * otherwise, so nearly every item method first asks which of the two holds them. DestroyWnd moves
 * items, selection and scroll position out of the window and CreateWnd puts them back, which lets
 * a setter change a creation style by having the window made again. Notifications come in through
 * Dispatch: commands become clicks, and draw and measure requests pass through the shared helpers
 * to the virtual DrawItem and MeasureItem.
 */
#include "platform/widgets/lists.h"

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/sysutils.h"
#include "platform/syscontrols/common.h"
#include "platform/user/user.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/listdrawing.h"
#include "platform/widgets/publishing.h"

namespace brevan {

// The extern declarations in lists.h give these constants external linkage; without that header a
// const at namespace scope would be visible in this source only.
const TTypeInfo TypeInfoDrawItemEvent{.Kind = TTypeKind::Method, .Name = "TDrawItemEvent"};
const TTypeInfo TypeInfoMeasureItemEvent{.Kind = TTypeKind::Method, .Name = "TMeasureItemEvent"};

BREVAN_CLASS_INFO(TListControlStrings)
BREVAN_ABSTRACT_CLASS_INFO(TCustomListBox)

BREVAN_PUBLISHED(TListBox) {
  publishing::Align(p);
  // The defaults stated here repeat the initial values of the members in lists.h, so a change to
  // one must be made to the other.
  p.Property<&TListBox::BorderStyle, &TListBox::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  publishing::Color(p, clWindow);
  p.Property<&TListBox::Columns, &TListBox::SetColumns>("Columns").Default(0);
  publishing::Ctl3D(p);
  publishing::Drag(p);
  publishing::Enabled(p);
  p.Property<&TListBox::ExtendedSelect, &TListBox::SetExtendedSelect>("ExtendedSelect").Default(true);
  publishing::Font(p);
  p.Property<&TListBox::IntegralHeight, &TListBox::SetIntegralHeight>("IntegralHeight").Default(false);
  p.Property<&TListBox::ItemHeight, &TListBox::SetItemHeight>("ItemHeight");
  // Setting this property copies the contents with Assign; the list object itself stays the one
  // the control made.
  p.Property<&TListBox::Items, &TListBox::SetItems>("Items");
  p.Property<&TListBox::MultiSelect, &TListBox::SetMultiSelect>("MultiSelect").Default(false);
  publishing::ParentColor(p, false);
  publishing::ParentCtl3D(p);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  publishing::ShowHint(p);
  p.Property<&TListBox::Sorted, &TListBox::SetSorted>("Sorted").Default(false);
  p.Property<&TListBox::Style, &TListBox::SetStyle>("Style").Default(lbStandard);
  publishing::TabOrderAndStop(p, true);
  publishing::Visible(p);
  p.Event<&TListBox::OnClick>("OnClick");
  p.Event<&TListBox::OnDblClick>("OnDblClick");
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event<&TListBox::OnDrawItem>("OnDrawItem", TypeInfoDrawItemEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  p.Event<&TListBox::OnEnter>("OnEnter");
  p.Event<&TListBox::OnExit>("OnExit");
  p.Event<&TListBox::OnKeyDown>("OnKeyDown", TypeInfoKeyEvent);
  p.Event<&TListBox::OnKeyPress>("OnKeyPress", TypeInfoKeyPressEvent);
  p.Event<&TListBox::OnKeyUp>("OnKeyUp", TypeInfoKeyEvent);
  p.Event<&TListBox::OnMeasureItem>("OnMeasureItem", TypeInfoMeasureItemEvent);
  p.Event<&TListBox::OnMouseDown>("OnMouseDown", TypeInfoMouseEvent);
  p.Event<&TListBox::OnMouseMove>("OnMouseMove", TypeInfoMouseMoveEvent);
  p.Event<&TListBox::OnMouseUp>("OnMouseUp", TypeInfoMouseEvent);
}

namespace {
// The values must stand in the field order of TListMessages. The items keep a pointer to this
// table, so it has to outlive them, which its static storage ensures.
const TListMessages ListBoxMessages{win::LB_ADDSTRING,  win::LB_INSERTSTRING, win::LB_DELETESTRING,
                                    win::LB_RESETCONTENT, win::LB_GETCOUNT,   win::LB_GETTEXT,
                                    win::LB_GETTEXTLEN, win::LB_GETITEMDATA,  win::LB_SETITEMDATA};
}  // namespace

// Items.

bool TListControlStrings::InWindow() const { return control_ && control_->HandleAllocated(); }

// Talks to the control's window, so callers check InWindow first or run while the window is known
// to exist.
win::LRESULT TListControlStrings::Send(win::UINT msg, win::WPARAM w, win::LPARAM l) const {
  return win::SendMessage(control_->Handle(), msg, w, l);
}

// Accepts 0 to Count() - 1; an empty list therefore refuses every index.
void TListControlStrings::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
}

int TListControlStrings::Count() const {
  return InWindow() ? static_cast<int>(Send(messages_->Count, 0, 0)) : saved_.Count();
}

// The window's text length leaves out the terminating null that it writes all the same, hence one
// extra byte in the buffer. For "abc" the length is 3, the buffer 4, and the result is cut back to
// the 3 characters copied.
std::string TListControlStrings::Get(int index) const {
  if (!InWindow()) return saved_.Get(index);
  CheckIndex(index);
  const auto length = Send(messages_->GetTextLen, static_cast<win::WPARAM>(index), 0);
  std::string text(static_cast<size_t>(std::max<win::LRESULT>(length, 0)) + 1, '\0');
  const auto copied = Send(messages_->GetText, static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::clamp<win::LRESULT>(copied, 0, length)));
  return text;
}

// A list window has no message for changing an item's text, so the item is deleted and inserted
// anew. Its object is read first, because it goes with the deleted item.
void TListControlStrings::Put(int index, const std::string& s) {
  CheckIndex(index);
  void* object = GetObject(index);
  Delete(index);
  Insert(index, s);
  PutObject(index, object);
}

void* TListControlStrings::GetObject(int index) const {
  if (!InWindow()) return saved_.GetObject(index);
  CheckIndex(index);
  return reinterpret_cast<void*>(Send(messages_->GetData, static_cast<win::WPARAM>(index), 0));
}

// The object travels as the item's data, a bare pointer value; the window neither uses nor frees
// what it points to.
void TListControlStrings::PutObject(int index, void* object) {
  if (!InWindow()) return saved_.PutObject(index, object);
  CheckIndex(index);
  Send(messages_->SetData, static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(object));
}

void TListControlStrings::Insert(int index, const std::string& s) {
  if (!InWindow()) {
    // While the kept list is sorted, or waits to be sorted by EndUpdate, the index is ignored
    // because order decides the place.
    if (saved_.Sorted() || sortPending_)
      saved_.Add(s);
    else
      saved_.Insert(index, s);
    return;
  }
  // An index equal to Count() is allowed and appends. The check also keeps out -1, which the
  // window would take to mean the end of the list.
  if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  if (Send(messages_->Insert, static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(s.c_str())) < 0)
    throw EOutOfMemory("Unable to insert a line");
}

void TListControlStrings::Delete(int index) {
  if (!InWindow()) return saved_.Delete(index);
  CheckIndex(index);
  Send(messages_->Delete, static_cast<win::WPARAM>(index), 0);
}

void TListControlStrings::Clear() {
  saved_.Clear();
  if (InWindow()) Send(messages_->Reset, 0, 0);
}

int TListControlStrings::Add(const std::string& s) {
  if (!InWindow()) return saved_.Add(s);
  const auto index = Send(messages_->Add, 0, reinterpret_cast<win::LPARAM>(s.c_str()));
  if (index < 0) throw EOutOfMemory("Unable to insert a line");
  return static_cast<int>(index);
}

// The kept list is empty while the window has the items, so the search then has to go through the
// inherited method.
int TListControlStrings::IndexOf(std::string_view s) const {
  if (!InWindow()) return saved_.IndexOf(s);
  return TStrings::IndexOf(s);
}

// Calls nest, and just the outermost one has an effect. With a window it stops repainting; without
// one it suspends sorting.
void TListControlStrings::BeginUpdate() {
  if (updating_++ > 0) return;
  if (InWindow()) {
    Send(win::WM_SETREDRAW, 0, 0);
  } else if (saved_.Sorted()) {
    // Many items kept at once (a form being read) are sorted once at the end.
    saved_.SetSorted(false);
    sortPending_ = true;
  }
}

void TListControlStrings::EndUpdate() {
  // An EndUpdate without its BeginUpdate is ignored, so the count never drops below zero.
  if (updating_ == 0 || --updating_ > 0) return;
  if (sortPending_) {
    sortPending_ = false;
    saved_.SetSorted(true);
  }
  if (!InWindow()) return;
  Send(win::WM_SETREDRAW, 1, 0);
  // Changes made while redrawing was off were not painted, so the whole window is marked for
  // repainting.
  win::InvalidateRect(control_->Handle(), nullptr, true);
}

void TListControlStrings::MoveToWindow() {
  // Added, not inserted: a sorted window puts them in its own order.
  for (int i = 0; i < saved_.Count(); ++i) {
    // The returned index is where the window really put the item, and the object must follow it
    // there. In a sorted window "pear" lands at 0, and "apple", added next, is also answered with
    // 0 and pushes "pear" to 1.
    const auto index = Send(messages_->Add, 0, reinterpret_cast<win::LPARAM>(saved_.Get(i).c_str()));
    if (index >= 0)
      Send(messages_->SetData, static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(saved_.GetObject(i)));
  }
  saved_.Clear();
}

void TListControlStrings::MoveFromWindow() {
  // Sorting is switched off during the copy so that each item can be inserted at exactly its
  // window index, with its object set at that same index. Restoring the setting afterwards puts
  // the items in order if they are to be sorted.
  const bool sorted = saved_.Sorted();
  saved_.SetSorted(false);
  saved_.Clear();
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    saved_.Insert(i, Get(i));
    saved_.PutObject(i, GetObject(i));
  }
  saved_.SetSorted(sorted);
}

// Owner-drawn items of list and combo boxes.

void DrawListItem(TCanvas* canvas, TFont* font, TColor color, TWMDrawItem& Message,
                  const std::function<void(int, win::RECT, TOwnerDrawState)>& draw) {
  win::DRAWITEMSTRUCT* item = Message.DrawItemStruct();
  if (!item) return;
  // The low five bits match the five members of TOwnerDrawStateItem in order; a state of 0x11
  // means selected and focused. Higher bits have no member and are dropped.
  const TOwnerDrawState state(item->itemState & 0x1F);
  // For an empty list the window sends an item number with all bits set, which becomes -1 here and
  // leads to the plain fill below.
  const int index = static_cast<int>(item->itemID);
  canvas->SetHandle(item->hDC);
  try {
    canvas->SetFont(font);
    canvas->Brush()->SetColor(color);
    canvas->Brush()->SetStyle(bsSolid);
    if (index >= 0 && state.Contains(odSelected)) {
      canvas->Brush()->SetColor(clHighlight);
      canvas->Font()->SetColor(clHighlightText);
    }
    // The drawing code finds the item's colours in the device context itself.
    gdi::SetBkColor(item->hDC, ColorToRGB(canvas->Brush()->Color()));
    // Both colours are set after the highlight choice above, so that code drawing straight on the
    // device context sees the same colours as the canvas.
    gdi::SetTextColor(item->hDC, ColorToRGB(canvas->Font()->Color()));
    if (index >= 0)
      draw(index, item->rcItem, state);
    else
      canvas->FillRect(item->rcItem);
    // Drawn last, since the item's own background would cover it. The rectangle is drawn by
    // inverting pixels, so a handler drawing it again at the same place would erase it.
    if (state.Contains(odFocused)) win::DrawFocusRect(item->hDC, &item->rcItem);
  } catch (...) {
    // The device context is on loan for this message, so the canvas must let go of it even when a
    // handler throws.
    canvas->SetHandle(0);
    throw;
  }
  canvas->SetHandle(0);
  Message.Result = 1;
}

void DrawListItemText(TCanvas* canvas, win::RECT rect, const std::string& text) {
  canvas->FillRect(rect);
  canvas->TextOut(rect.left + 2, rect.top, text);
}

// The height starts as the control's own and keeps that value if measure leaves it alone. A
// negative result becomes 0, as -3 turned into an unsigned number would be enormous.
void MeasureListItem(TWMMeasureItem& Message, int itemHeight, bool variable,
                     const std::function<void(int, int&)>& measure) {
  win::MEASUREITEMSTRUCT* item = Message.MeasureItemStruct();
  if (!item) return;
  int height = itemHeight;
  if (variable) measure(static_cast<int>(item->itemID), height);
  item->itemHeight = static_cast<win::UINT>(std::max(height, 0));
  Message.Result = 1;
}

// List boxes.

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TListControlStrings>(this, ListBoxMessages)),
      canvas_(std::make_unique<TCanvas>()) {
  // The window reports its own clicks, as selection changes.
  ControlStyle = {csSetCaption, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() = default;

// The border is a style given at creation, so the window is made again and CreateParams reads the
// new value. The other setters that call RecreateWnd work the same way.
void TCustomListBox::SetBorderStyle(TFormBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomListBox::SetColumns(int value) {
  if (columns_ == value || value < 0) return;
  // Only going between zero and some columns alters the window style. From 2 to 3 columns a new
  // width is enough: 300 pixels of client width give columns of 100. The divisor can't be zero
  // there, as both the old and the new count are positive.
  const bool styleChanges = (columns_ == 0) != (value == 0);
  columns_ = value;
  if (styleChanges)
    RecreateWnd();
  else if (HandleAllocated())
    win::SendMessage(handle_, win::LB_SETCOLUMNWIDTH, static_cast<win::WPARAM>(ClientWidth() / columns_), 0);
}

void TCustomListBox::SetExtendedSelect(bool value) {
  if (extendedSelect_ == value) return;
  extendedSelect_ = value;
  RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool value) {
  if (integralHeight_ == value) return;
  integralHeight_ = value;
  RecreateWnd();
}

void TCustomListBox::SetItemHeight(int value) {
  if (itemHeight_ == value || value <= 0) return;
  itemHeight_ = value;
  RecreateWnd();
}

void TCustomListBox::SetMultiSelect(bool value) {
  if (multiSelect_ == value) return;
  multiSelect_ = value;
  RecreateWnd();
}

void TCustomListBox::SetSorted(bool value) {
  if (sorted_ == value) return;
  sorted_ = value;
  // Set before the window is made again, because MoveFromWindow restores this setting after
  // copying and so sorts the items it brings back.
  items_->SetSorted(value);
  RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
  if (style_ == value) return;
  style_ = value;
  RecreateWnd();
}

int TCustomListBox::ItemIndex() const {
  if (!HandleAllocated()) return savedIndex_;
  // With multiple selection there is no single selected item, so the focused one is reported,
  // whether or not it is selected.
  return static_cast<int>(win::SendMessage(handle_, multiSelect_ ? win::LB_GETCARETINDEX : win::LB_GETCURSEL, 0, 0));
}

// With multiple selection this moves the focus and leaves the selection alone. Otherwise it
// selects the item, and -1 clears the selection. Without a window the value waits for CreateWnd.
void TCustomListBox::SetItemIndex(int value) {
  if (!HandleAllocated()) {
    savedIndex_ = value;
    return;
  }
  if (ItemIndex() == value) return;
  if (multiSelect_)
    win::SendMessage(handle_, win::LB_SETCARETINDEX, static_cast<win::WPARAM>(value), 0);
  else
    win::SendMessage(handle_, win::LB_SETCURSEL, static_cast<win::WPARAM>(value), 0);
}

int TCustomListBox::SelCount() const {
  // The -1 is what the window itself answers for a single-selection list, so callers get the same
  // result with or without a window.
  if (!HandleAllocated()) return multiSelect_ ? static_cast<int>(savedSelection_.size()) : -1;
  return static_cast<int>(win::SendMessage(handle_, win::LB_GETSELCOUNT, 0, 0));
}

bool TCustomListBox::Selected(int index) {
  const auto answer = win::SendMessage(Handle(), win::LB_GETSEL, static_cast<win::WPARAM>(index), 0);
  if (answer < 0) throw EListError(Format("List index out of bounds (%d)", {index}));
  return answer != 0;
}

// The window accepts LB_SETSEL for multiple selection only, so a single selection goes through the
// item index. Clearing an item that isn't the selected one then changes nothing.
void TCustomListBox::SetSelected(int index, bool value) {
  if (multiSelect_) {
    if (win::SendMessage(Handle(), win::LB_SETSEL, value, index) < 0)
      throw EListError(Format("List index out of bounds (%d)", {index}));
  } else if (value) {
    SetItemIndex(index);
  } else if (ItemIndex() == index) {
    SetItemIndex(-1);
  }
}

int TCustomListBox::TopIndex() const {
  if (!HandleAllocated()) return savedTop_;
  return static_cast<int>(win::SendMessage(handle_, win::LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int value) {
  if (!HandleAllocated()) {
    savedTop_ = value;
    return;
  }
  win::SendMessage(handle_, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(value), 0);
}

// Walks the items from the first visible one. With three rows of 16 pixels at the top of the list,
// a point at height 20 gives item 1; one at height 60, below the rows but inside the client area,
// gives 3, or -1 when Existing is set.
int TCustomListBox::ItemAtPos(win::POINT Pos, bool Existing) {
  const win::RECT client = ClientRect();
  if (client.Contains(Pos)) {
    const int count = items_->Count();
    for (int i = TopIndex(); i < count; ++i) {
      const win::RECT r = ItemRect(i);
      // The early end holds for one column only; with several, the next column starts at the top
      // again.
      if (r.top > client.bottom && columns_ == 0) break;
      if (r.Contains(Pos)) return i;
    }
    if (!Existing) return count;
  }
  return -1;
}

win::RECT TCustomListBox::ItemRect(int Index) {
  win::RECT r;
  win::SendMessage(Handle(), win::LB_GETITEMRECT, static_cast<win::WPARAM>(Index), reinterpret_cast<win::LPARAM>(&r));
  return r;
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, win::ListBoxClassName);
  // LBS_HASSTRINGS makes owner-drawn lists store their texts too, which Get relies on. LBS_NOTIFY
  // makes the window report the selection changes and double clicks that CNCommand handles.
  Params.Style |= win::WS_VSCROLL | win::LBS_HASSTRINGS | win::LBS_NOTIFY;
  if (multiSelect_) Params.Style |= extendedSelect_ ? win::LBS_EXTENDEDSEL : win::LBS_MULTIPLESEL;
  // The window rounds its height to whole rows unless told not to, hence the inverted test.
  if (!integralHeight_) Params.Style |= win::LBS_NOINTEGRALHEIGHT;
  if (sorted_) Params.Style |= win::LBS_SORT;
  if (style_ == lbOwnerDrawFixed) Params.Style |= win::LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) Params.Style |= win::LBS_OWNERDRAWVARIABLE;
  if (borderStyle_ == bsSingle) Params.Style |= win::WS_BORDER;
  if (columns_ > 0) Params.Style |= win::LBS_MULTICOLUMN | win::WS_HSCROLL;
  // Without these class styles a change of size no longer repaints the entire list.
  Params.WindowClass.style &= ~(win::CS_HREDRAW | win::CS_VREDRAW);
}

void TCustomListBox::CreateWnd() {
  // A list keeping whole rows took rows of the font it was made with; with
  // its own font in place it is sized again from the bounds it was given.
  const int width = Width(), height = Height();
  TWinControl::CreateWnd();
  if (integralHeight_)
    win::SetWindowPos(handle_, 0, 0, 0, width, height, win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  // A list made again may keep whole rows no longer: aligned, it takes back
  // the size its edge gives, as it would when read from a file.
  if (Align() != alNone) RequestAlign();
  // Follows the resizing and aligning above, since the column width depends on the final client
  // width.
  if (columns_ > 0) win::SendMessage(handle_, win::LB_SETCOLUMNWIDTH, static_cast<win::WPARAM>(ClientWidth() / columns_), 0);
  // The items must be in the window before the selection, focus and scroll position, which refer
  // to them by index.
  items_->MoveToWindow();
  if (multiSelect_)
    for (int index : savedSelection_) win::SendMessage(handle_, win::LB_SETSEL, 1, index);
  savedSelection_.clear();
  if (savedIndex_ >= 0) SetItemIndex(savedIndex_);
  // Comes after the item index, because setting that can scroll the list to bring the item into
  // view.
  if (savedTop_ > 0) win::SendMessage(handle_, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(savedTop_), 0);
  savedIndex_ = -1;
  savedTop_ = 0;
}

// Everything is read while the window still exists, so the inherited method runs last.
void TCustomListBox::DestroyWnd() {
  savedIndex_ = ItemIndex();
  savedTop_ = TopIndex();
  savedSelection_.clear();
  if (multiSelect_)
    for (int i = 0; i < items_->Count(); ++i)
      if (win::SendMessage(handle_, win::LB_GETSEL, static_cast<win::WPARAM>(i), 0) > 0) savedSelection_.push_back(i);
  items_->MoveFromWindow();
  TWinControl::DestroyWnd();
}

// A handler replaces the default drawing entirely. Index is a real item here, as DrawListItem
// fills the focus row of an empty list itself, and the canvas has a device context just for the
// duration of the call.
void TCustomListBox::DrawItem(int Index, win::RECT Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  DrawListItemText(canvas_.get(), Rect, items_->Get(Index));
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: return DispatchTo(this, &TCustomListBox::CNCommand, Message);
    case CN_DRAWITEM: return DispatchTo(this, &TCustomListBox::CNDrawItem, Message);
    case CN_MEASUREITEM: return DispatchTo(this, &TCustomListBox::CNMeasureItem, Message);
    default: TWinControl::Dispatch(Message);
  }
}

// The window sends these codes for the user's actions, not for selection messages, so SetItemIndex
// doesn't lead to Click.
void TCustomListBox::CNCommand(TWMCommand& Message) {
  switch (Message.NotifyCode()) {
    case win::LBN_SELCHANGE: Click(); break;
    case win::LBN_DBLCLK: DblClick(); break;
  }
}

void TCustomListBox::CNDrawItem(TWMDrawItem& Message) {
  DrawListItem(canvas_.get(), Font(), Color(), Message,
               [this](int index, win::RECT rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
}

// Only the variable style asks MeasureItem; otherwise the answer is itemHeight_ unchanged.
void TCustomListBox::CNMeasureItem(TWMMeasureItem& Message) {
  MeasureListItem(Message, itemHeight_, style_ == lbOwnerDrawVariable,
                  [this](int index, int& height) { MeasureItem(index, height); });
}

}  // namespace brevan
