/*
 * Runs a row of slanted tabs that hang from the page above: it measures, places, paints, scrolls
 * and selects them. Layout is the centre: starting at firstIndex_ it fills places_ with the tabs
 * that fit, and painting, hit tests and VisibleTabs read that list. The list is a cache, so a
 * change that affects the widths or the room must clear layoutValid_. Selecting goes through
 * SetTabIndex, which asks OnChange first, then scrolls the tab into view and calls Click; only a
 * shrinking tab list moves the index without asking.
 */
#include "platform/widgets/tabs.h"

#include <algorithm>

#include "platform/gdi/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/fontmetrics.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

const TTypeInfo TypeInfoTabChangeEvent{.Kind = TTypeKind::Method, .Name = "TTabChangeEvent"};
const TTypeInfo TypeInfoDrawTabEvent{.Kind = TTypeKind::Method, .Name = "TDrawTabEvent"};
const TTypeInfo TypeInfoMeasureTabEvent{.Kind = TTypeKind::Method, .Name = "TMeasureTabEvent"};

BREVAN_PUBLISHED(TTabSet) {
  pub::Align(p);
  p.Property<&TTabSet::AutoScroll, &TTabSet::SetAutoScroll>("AutoScroll").Default(true);
  p.Property<&TTabSet::BackgroundColor, &TTabSet::SetBackgroundColor>("BackgroundColor")
      .Default(clBtnFace);
  p.Property<&TTabSet::DitherBackground, &TTabSet::SetDitherBackground>("DitherBackground")
      .Default(true);
  p.Property<&TTabSet::DragMode, &TTabSet::SetDragMode>("DragMode").Default(dmManual);
  pub::Enabled(p);
  p.Property<&TTabSet::EndMargin, &TTabSet::SetEndMargin>("EndMargin").Default(5);
  pub::Font(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  p.Property<&TTabSet::StartMargin, &TTabSet::SetStartMargin>("StartMargin").Default(5);
  p.Property<&TTabSet::SelectedColor, &TTabSet::SetSelectedColor>("SelectedColor").Default(clBtnFace);
  p.Property<&TTabSet::Style, &TTabSet::SetStyle>("Style").Default(tsStandard);
  p.Property<&TTabSet::TabHeight, &TTabSet::SetTabHeight>("TabHeight").Default(20);
  p.Property<&TTabSet::Tabs, &TTabSet::SetTabs>("Tabs");
  // Stands after Tabs: a stream in this order fills the list before SetTabIndex checks the index
  // against it.
  p.Property<&TTabSet::TabIndex, &TTabSet::SetTabIndex>("TabIndex").Default(-1);
  p.Property<&TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor>("UnselectedColor")
      .Default(clWindow);
  pub::Visible(p);
  p.Event<&TTabSet::OnClick>("OnClick");
  p.Event<&TTabSet::OnChange>("OnChange", TypeInfoTabChangeEvent);
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event<&TTabSet::OnDrawTab>("OnDrawTab", TypeInfoDrawTabEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  pub::FocusEvents(p);
  p.Event<&TTabSet::OnMeasureTab>("OnMeasureTab", TypeInfoMeasureTabEvent);
}

TTabSet::TTabSet(TComponent* AOwner) : TCustomControl(AOwner), tabs_(std::make_unique<TNotifyingStrings>()) {
  ControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque};
  tabs_->OnChange = [this] { TabsChanged(); };
  SetBounds(0, 0, 185, 21);
}

// The list is destroyed after this body, and must not call back into a tab set that is being taken
// down.
TTabSet::~TTabSet() { tabs_->OnChange = nullptr; }

void TTabSet::TabsChanged() {
  // Removing tabs may take the selected one away; the index then stays
  // in range without asking anyone.
  if (tabIndex_ >= tabs_->Count()) tabIndex_ = tabs_->Count() - 1;
  // With no tabs left tabIndex_ becomes -1, for none selected, but firstIndex_ stays at 0 because
  // loops start from it.
  if (firstIndex_ >= tabs_->Count()) firstIndex_ = std::max(0, tabs_->Count() - 1);
  layoutValid_ = false;
  Invalidate();
}

void TTabSet::SetTabIndex(int value) {
  // Choosing the selected tab again asks nobody and causes no click.
  if (value == tabIndex_) return;
  if (value < -1 || value >= tabs_->Count()) {
    // A stream may set the index before it sets the tabs of a subclass
    // that fills them in Loaded; anywhere else it is the program's mistake.
    if (ComponentState().Contains(csReading)) return;
    throw EListError(Format("List index out of bounds (%d)", {value}));
  }
  // Nothing has changed yet, so a refusal leaves selection and row as they were.
  if (!CanChange(value)) return;
  tabIndex_ = value;
  // The selected tab is brought into the row.
  if (tabIndex_ >= 0 && !ComponentState().Contains(csLoading)) {
    if (tabIndex_ < firstIndex_) {
      SetFirstIndex(tabIndex_);
    } else if (tabIndex_ >= firstIndex_ + VisibleTabs()) {
      // How many tabs fit depends on their widths, so the row moves one tab at a time and is laid
      // out again for each test. With three fitting and tab 4 chosen, the first index goes from 0
      // to 1 to 2. It stops at the latest when the chosen tab is the first.
      while (firstIndex_ < tabIndex_ && tabIndex_ >= firstIndex_ + VisibleTabs()) {
        ++firstIndex_;
        layoutValid_ = false;
      }
    }
  }
  Invalidate();
  // Comes last, so a handler finds the new index in place. It also runs when the program sets the
  // index.
  Click();
}

bool TTabSet::CanChange(int NewIndex) {
  bool allow = true;
  // Without a handler the change is allowed; a handler refuses by setting allow to false.
  if (OnChange) OnChange(this, NewIndex, allow);
  return allow;
}

void TTabSet::SetFirstIndex(int value) {
  // Callers may pass an index one too low: the scroller asks for -1 when the row is at its start,
  // and nothing moves.
  value = std::clamp(value, 0, std::max(0, tabs_->Count() - 1));
  if (value == firstIndex_) return;
  firstIndex_ = value;
  layoutValid_ = false;
  Invalidate();
}

void TTabSet::SelectNext(bool Direction) {
  const int count = tabs_->Count();
  if (count < 2) return;
  const int from = std::max(tabIndex_, 0);
  // Wraps at both ends: of three tabs, 2 goes on to 0 and 0 goes back to 2. Adding count keeps the
  // remainder from being negative. With none selected it counts from tab 0.
  SetTabIndex(Direction ? (from + 1) % count : (from + count - 1) % count);
}

void TTabSet::SetAutoScroll(bool value) {
  autoScroll_ = value;
  // The scroller takes room from the row, so the tabs that fit may change.
  layoutValid_ = false;
  Invalidate();
}

void TTabSet::SetBackgroundColor(TColor value) {
  backgroundColor_ = value;
  // Colours do not move the tabs, so repainting is enough.
  Invalidate();
}

void TTabSet::SetDitherBackground(bool value) {
  ditherBackground_ = value;
  Invalidate();
}

void TTabSet::SetStartMargin(int value) {
  startMargin_ = value;
  layoutValid_ = false;
  Invalidate();
}

void TTabSet::SetEndMargin(int value) {
  endMargin_ = value;
  layoutValid_ = false;
  Invalidate();
}

void TTabSet::SetSelectedColor(TColor value) {
  selectedColor_ = value;
  Invalidate();
}

void TTabSet::SetUnselectedColor(TColor value) {
  unselectedColor_ = value;
  Invalidate();
}

void TTabSet::SetStyle(TTabStyle value) {
  style_ = value;
  layoutValid_ = false;
  Invalidate();
}

void TTabSet::SetTabHeight(int value) {
  tabHeight_ = value;
  // The cached places hold only left and right; the height is read afresh when used, so the layout
  // stays valid.
  Invalidate();
}

void TTabSet::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  layoutValid_ = false;
  Invalidate();
}

// The width between the slants. Text gets 4 pixels on either side, matching the indent in DrawTab;
// an owner-drawn set without a measuring handler is measured as text too.
int TTabSet::MeasureTab(int Index) {
  int width = 0;
  if (style_ == tsOwnerDraw && OnMeasureTab) {
    OnMeasureTab(this, Index, width);
    return std::max(width, 0);
  }
  return MeasureText(Font(), tabs_->Get(Index)).cx + 2 * 4;
}

// Adds up the widths itself instead of using Layout, which needs this answer through RowRight and
// would call itself without end. Neighbours share a slant, so two tabs 30 and 40 wide take 70 plus
// three slants. A row that has been scrolled counts as overflowing even if the rest fits, or the
// way back would vanish.
bool TTabSet::Overflows() {
  int right = startMargin_;
  for (int i = firstIndex_; i < tabs_->Count(); ++i) right += EdgeWidth + MeasureTab(i);
  return firstIndex_ > 0 || right + EdgeWidth > Width() - endMargin_;
}

// Where the tabs must end and, when there is a scroller, where it begins. Painting and mouse
// handling both rely on it.
int TTabSet::RowRight() {
  const bool scroller = autoScroll_ && Overflows();
  return Width() - endMargin_ - (scroller ? ScrollerWidth : 0);
}

void TTabSet::Layout() {
  // Comparing the width here catches a resize without a handler for it.
  if (layoutValid_ && layoutWidth_ == Width()) return;
  layoutWidth_ = Width();
  places_.clear();
  const int right = RowRight();
  int x = startMargin_;
  for (int i = firstIndex_; i < tabs_->Count(); ++i) {
    const int width = 2 * EdgeWidth + MeasureTab(i);
    // The first tab is placed even when it is too wide, so a set with tabs shows at least one.
    if (x + width > right && !places_.empty()) break;
    places_.push_back({i, x, x + width});
    x += width - EdgeWidth;  // neighbours share a slant
  }
  layoutValid_ = true;
}

int TTabSet::VisibleTabs() {
  Layout();
  return static_cast<int>(places_.size());
}

win::RECT TTabSet::ItemRect(int index) {
  Layout();
  for (const TabPlace& place : places_)
    if (place.index == index) return {place.left, 0, place.right, tabHeight_};
  // An empty rectangle stands for a tab that is scrolled away or did not fit.
  return {0, 0, 0, 0};
}

int TTabSet::ItemAtPos(win::POINT pos) {
  Layout();
  // Below the tabs there is nothing to hit, however tall the control is. The outer halves of the
  // slants at the two ends of the row belong to no tab either.
  if (pos.y < 0 || pos.y >= tabHeight_) return -1;
  // Where two tabs share a slant, the half nearer each one's middle is its.
  for (const TabPlace& place : places_)
    if (pos.x >= place.left + EdgeWidth / 2 && pos.x < place.right - EdgeWidth / 2) return place.index;
  return -1;
}

void TTabSet::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // Tested before the tabs, so a click on the scroller does not select. The row moves on only
  // while a tab is still hidden on the right.
  if (autoScroll_ && Overflows() && X >= RowRight() && X < RowRight() + ScrollerWidth) {
    // The scroller: its left half moves the row back, its right half on.
    if (X < RowRight() + ScrollerWidth / 2)
      SetFirstIndex(firstIndex_ - 1);
    else if (firstIndex_ + VisibleTabs() < tabs_->Count())
      SetFirstIndex(firstIndex_ + 1);
    return;
  }
  const int index = ItemAtPos({X, Y});
  if (index >= 0 && index != tabIndex_) SetTabIndex(index);
}

void TTabSet::DrawTab(TCanvas* TabCanvas, const win::RECT& R, int Index, bool Selected) {
  // The handler draws only the inside; Paint has already drawn the tab's shape and chosen its
  // colours.
  if (style_ == tsOwnerDraw && OnDrawTab) {
    OnDrawTab(this, TabCanvas, R, Index, Selected);
    return;
  }
  // A clear brush keeps the text from painting over the tab's own colour.
  TabCanvas->Brush()->SetStyle(bsClear);
  TabCanvas->SetFont(Font());
  // Measuring one fixed sample puts the captions of all tabs at the same height.
  const int textHeight = TabCanvas->TextHeight("Wg");
  TabCanvas->TextRect(R, R.left + 4, R.top + (R.Height() - textHeight) / 2, tabs_->Get(Index));
}

void TTabSet::Paint() {
  TCanvas* canvas = Canvas();
  const win::RECT client = ClientRect();
  const win::HDC dc = canvas->Handle();
  // The background, dithered with white as the classic tab strip is.
  if (ditherBackground_) {
    static const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // CreateBitmap wants each row padded to 16 bits, so every second byte stays zero.
    uint8_t rows[16] = {};
    for (int i = 0; i < 8; ++i) rows[i * 2] = checker[i];
    const win::HBITMAP pattern = gdi::CreateBitmap(8, 8, 1, 1, rows);
    const win::HBRUSH brush = gdi::CreatePatternBrush(pattern);
    // A brush made from a one-bit bitmap takes the text colour for its 0 bits and the background
    // colour for its 1 bits.
    gdi::SetTextColor(dc, ColorToRGB(backgroundColor_));
    gdi::SetBkColor(dc, ColorToRGB(clWhite));
    gdi::FillRect(dc, &client, brush);
    // Both objects are made anew at each paint and must be freed here. The brush was never
    // selected into the device context, so it can go at once.
    gdi::DeleteObject(brush);
    gdi::DeleteObject(pattern);
    // The colours were set behind the canvas's back; it selects its own again.
    canvas->Refresh();
  } else {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(backgroundColor_);
    canvas->FillRect(client);
  }

  Layout();
  const int bottom = std::min(tabHeight_, Height()) - 1;
  // Stays at -1 when no tab is selected or the selected one is out of view.
  int selectedLeft = -1, selectedRight = -1;
  // Unselected tabs from the right, so each overlaps the one after it;
  // the selected tab last, on top of its neighbours.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = places_.rbegin(); it != places_.rend(); ++it) {
      const bool selected = it->index == tabIndex_;
      if (selected != (pass == 1)) continue;
      // The stored right edge is exclusive; r is the last pixel of the tab.
      const int l = it->left, r = it->right - 1;
      // Wide at the top and narrow at the bottom, since the tab hangs from the page.
      const win::POINT shape[4] = {{l, 0}, {l + EdgeWidth, bottom}, {r - EdgeWidth, bottom}, {r, 0}};
      canvas->Pen()->SetColor(clBlack);
      canvas->Pen()->SetStyle(psSolid);
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(selected ? selectedColor_ : unselectedColor_);
      canvas->Polygon(shape, 4);
      if (selected) {
        selectedLeft = l;
        selectedRight = r;
        // The raised edge down the left slant and along the bottom.
        canvas->Pen()->SetColor(clBtnHighlight);
        canvas->MoveTo(l + 1, 0);
        canvas->LineTo(l + EdgeWidth, bottom - 1);
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(l + EdgeWidth + 1, bottom - 1);
        canvas->LineTo(r - EdgeWidth, bottom - 1);
        canvas->LineTo(r - 1, 0);
      }
      // The space between the slants, exactly as wide as MeasureTab said. The 1 added makes the
      // right edge exclusive again.
      const win::RECT text{l + EdgeWidth, 1, r - EdgeWidth + 1, bottom};
      DrawTab(canvas, text, it->index, selected);
    }
  }
  // The edge of the page above, open over the selected tab.
  canvas->Pen()->SetColor(clBlack);
  canvas->MoveTo(0, 0);
  // The line runs in the selected tab's colour across its top, so tab and page look joined.
  // Without a selected tab in view it is black from end to end.
  if (selectedLeft >= 0) {
    canvas->LineTo(selectedLeft + 1, 0);
    canvas->Pen()->SetColor(selectedColor_);
    canvas->LineTo(selectedRight, 0);
    canvas->Pen()->SetColor(clBlack);
  }
  canvas->LineTo(client.right, 0);
  // The same test as in RowRight and MouseDown, so the scroller is drawn just where room is kept
  // and clicks are taken.
  if (autoScroll_ && Overflows()) PaintScroller(dc);
}

void TTabSet::PaintScroller(win::HDC dc) {
  TCanvas* canvas = Canvas();
  const int left = RowRight();
  // Leaves one pixel free above and below: tabs 20 high give buttons from 1 up to, not including,
  // 19.
  const int height = std::min(tabHeight_, Height()) - 2;
  const int half = ScrollerWidth / 2;
  for (int part = 0; part < 2; ++part) {
    win::RECT r{left + part * half, 1, left + (part + 1) * half, 1 + height};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    gdi::DrawEdge(dc, &r, gdi::EDGE_RAISED, gdi::BF_RECT);
    // An arrow is grey when there is nothing further on its side; the right one uses the test that
    // MouseDown makes before moving on.
    const bool enabled = part == 0 ? firstIndex_ > 0 : firstIndex_ + VisibleTabs() < tabs_->Count();
    canvas->Pen()->SetColor(enabled ? clBlack : clBtnShadow);
    canvas->Brush()->SetColor(enabled ? clBlack : clBtnShadow);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    if (part == 0)
      canvas->Polygon({{cx + 1, cy - 3}, {cx - 2, cy}, {cx + 1, cy + 3}});
    else
      canvas->Polygon({{cx - 1, cy - 3}, {cx + 2, cy}, {cx - 1, cy + 3}});
  }
}

}  // namespace brevan
