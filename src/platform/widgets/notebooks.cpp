/*
 * Keeps an ordered list of page controls and an index that says which one is shown. Changes made
 * through the page list, by reading a form or by a page's own destruction all end in the same
 * list, after which the layout, the visible page and the tabs are brought into line with it. Pages
 * report back to their notebook when they are renamed or destroyed, so deleting a page is enough
 * to remove it. The tabbed kind works out its tab places from the index each time instead of
 * storing them, and drawing, hit testing and page layout all rest on that arithmetic.
 */
#include "platform/widgets/notebooks.h"

#include <algorithm>

#include "platform/display/keys.h"
#include "platform/gdi/draw.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/syscontrols/common.h"
#include "platform/widgets/fontmetrics.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

// TNotebookBase takes the abstract form because NewPage is pure virtual, so no object of that
// class itself can be made.
BREVAN_CLASS_INFO(TPageList)
BREVAN_ABSTRACT_CLASS_INFO(TNotebookBase)

BREVAN_PUBLISHED(TPage) {
  p.Property<&TPage::Caption, &TPage::SetCaption>("Caption").OfType(TypeInfoCaption);
}

BREVAN_CLASS_INFO(TTabPage)

BREVAN_PUBLISHED(TNotebook) {
  // Not stored, because it is only another way of naming the page that PageIndex already selects.
  p.Property<&TNotebook::ActivePage, &TNotebook::SetActivePage>("ActivePage").Stored(false);
  pub::Align(p);
  pub::Color(p, clWindow);
  pub::Ctl3D(p);
  pub::Drag(p);
  pub::Font(p);
  pub::Enabled(p);
  p.Property<&TNotebook::PageIndex, &TNotebook::SetPageIndex>("PageIndex").Default(0);
  // Not stored as strings: the pages are written as child components through GetChildren, with
  // everything on them.
  p.Property<&TNotebook::Pages, &TNotebook::SetPages>("Pages").Stored(false);
  pub::ParentColor(p, true);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, false);
  pub::Visible(p);
  pub::MouseEvents(p, true);
  pub::FocusEvents(p);
  pub::MouseButtonEvents(p);
  p.Event<&TNotebook::OnPageChanged>("OnPageChanged");
}

// OnChange takes an index and a reference to the answer besides the sender, so it is published
// with a method type of its own.
const TTypeInfo TypeInfoPageChangeEvent{.Kind = TTypeKind::Method, .Name = "TPageChangeEvent"};

BREVAN_PUBLISHED(TTabbedNotebook) {
  p.Property<&TTabbedNotebook::ActivePage, &TTabbedNotebook::SetActivePage>("ActivePage").Stored(false);
  pub::Align(p);
  pub::Enabled(p);
  p.Property<&TTabbedNotebook::PageIndex, &TTabbedNotebook::SetPageIndex>("PageIndex").Default(0);
  p.Property<&TTabbedNotebook::Pages, &TTabbedNotebook::SetPages>("Pages").Stored(false);
  pub::Font(p);
  p.Property<&TTabbedNotebook::TabsPerRow, &TTabbedNotebook::SetTabsPerRow>("TabsPerRow").Default(3);
  p.Property<&TTabbedNotebook::TabFont, &TTabbedNotebook::SetTabFont>("TabFont");
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, true);
  pub::Visible(p);
  p.Event<&TTabbedNotebook::OnClick>("OnClick");
  // OnPageChanged is not published for this class, though it is inherited and still called after a
  // change.
  p.Event<&TTabbedNotebook::OnChange>("OnChange", TypeInfoPageChangeEvent);
  pub::FocusEvents(p);
}

// --- the page list ---

int TPageList::Count() const { return notebook_ ? notebook_->PageCount() : 0; }

// Without a notebook Count is 0, so each index is refused before notebook_ is used.
std::string TPageList::Get(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return notebook_->Page(index)->Caption();
}

void TPageList::Put(int index, const std::string& s) {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  // The new caption comes back to the notebook through CMTextChanged, which lets the tabs follow.
  notebook_->Page(index)->SetCaption(s);
}

void* TPageList::GetObject(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  // The pointer goes out as void* made from a TPage*, so cast it back to TPage* and to no other
  // class directly.
  return notebook_->Page(index);
}

void TPageList::Insert(int index, const std::string& s) {
  // An index equal to Count is allowed here and appends; Add relies on that.
  if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  notebook_->InsertPage(index, s);
}

int TPageList::Add(const std::string& s) {
  Insert(Count(), s);
  return Count() - 1;
}

void TPageList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  notebook_->DeletePage(index);
}

// Each deletion shortens the list through ForgetPage, which is what ends the loop. Going from the
// end means no page behind has to move up. The notebook may be left with no pages at all.
void TPageList::Clear() {
  while (Count() > 0) notebook_->DeletePage(Count() - 1);
}

// Captions are compared without regard to case, and the first of several equal ones wins.
int TPageList::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(notebook_->Page(i)->Caption(), s)) return i;
  return -1;
}

// --- pages ---

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
  // Hidden pages stay hidden while designing: only the page shown is edited.
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks,
                  csNoDesignVisible};
  // A page starts hidden; ShowActivePage alone decides which one is seen.
  SetVisible(false);
  SetBounds(0, 0, 100, 100);
}

TPage::~TPage() {
  // Parent is still set here, since the inherited destructor has yet to run. This call is what
  // keeps a freed page out of pages_, whoever deletes it.
  if (auto* notebook = As<TNotebookBase>(Parent())) notebook->ForgetPage(this);
}

// A reader hands over the parent this way. A notebook has to enter the page in its own list as
// well, so it goes through AdoptPage; any other parent gets the usual treatment.
void TPage::SetParentComponent(TComponent* value) {
  if (auto* notebook = As<TNotebookBase>(value))
    notebook->AdoptPage(this);
  else
    TCustomControl::SetParentComponent(value);
}

void TPage::Paint() {
  // A page shows its notebook's face; while designing its outline shows
  // where it ends.
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
  if (ComponentState().Contains(csDesigning)) {
    Canvas()->Pen()->SetStyle(psDot);
    Canvas()->Pen()->SetColor(clBtnShadow);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Rectangle(ClientRect());
    Canvas()->Pen()->SetStyle(psSolid);
  }
}

void TPage::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  // A caption of another length changes the look of its tab. During InsertPage no parent is set
  // yet, so the first caption causes no extra work.
  if (auto* notebook = As<TNotebookBase>(Parent())) notebook->PagesChanged();
}

void TPage::CMVisibleChanged(TMessage& Message) {
  TCustomControl::CMVisibleChanged(Message);
  // A page that goes out of sight gives its windows up; they are made
  // again, with their state, when it is shown.
  if (!Visible() && HandleAllocated() && !ComponentState().Contains(csDestroying)) DestroyHandle();
}

TTabPage::TTabPage(TComponent* AOwner) : TPage(AOwner) {}

// --- the notebooks' common part ---

TNotebookBase::TNotebookBase(TComponent* AOwner)
    : TCustomControl(AOwner), pageList_(std::make_unique<TPageList>(this)) {
  ControlStyle = {csClickEvents, csOpaque, csDoubleClicks};
}

TNotebookBase::~TNotebookBase() {
  // Going: the pages need not tell each other of each one's end.
  SetState(csDestroying, true);
  // The list is emptied before the first delete, so each page's ForgetPage finds nothing to erase
  // and the loop walks a vector that no one else changes.
  std::vector<TPage*> pages;
  pages.swap(pages_);
  // From the last, which is where the child lists find them first.
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) delete *it;
}

// Makes a page, lists it and keeps the same page in view. The page must be in pages_ before
// SetParent, because laying out children goes by that list. The index is not checked here;
// TPageList::Insert does so for its callers.
TPage* TNotebookBase::InsertPage(int index, const std::string& caption) {
  TPage* page = NewPage();
  page->SetCaption(caption);
  pages_.insert(pages_.begin() + index, page);
  page->SetParent(this);
  // The first page becomes the active one. Otherwise a page put at or before the active one pushes
  // it along: with index 1 active, inserting at 0 makes the index 2, still the same page.
  if (pages_.size() == 1) pageIndex_ = 0;
  else if (index <= pageIndex_ && pages_.size() > 1) ++pageIndex_;
  Realign();
  ShowActivePage();
  PagesChanged();
  return page;
}

void TNotebookBase::DeletePage(int index) {
  // A bad index makes at() throw before anything is deleted.
  delete pages_.at(index);  // the page takes itself out of the list
}

// Called from the page's destructor, so the page may only be compared by address, not used. A page
// that is no longer listed is ignored, which the destructor and AdoptPage count on when they empty
// the list first.
void TNotebookBase::ForgetPage(TPage* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  const int index = static_cast<int>(it - pages_.begin());
  pages_.erase(it);
  if (ComponentState().Contains(csDestroying)) return;
  // Of three pages with index 2 active, removing page 0 gives 1, the same page. Removing page 2
  // itself also gives 1, now its neighbour. Removing an active page 1 leaves the index at 1, so
  // the following page comes up. With no pages left it rests at 0.
  if (index < pageIndex_ || pageIndex_ >= PageCount()) pageIndex_ = std::max(0, pageIndex_ - 1);
  ShowActivePage();
  PagesChanged();
}

void TNotebookBase::AdoptPage(TPage* page) {
  // Only the first page read clears the notebook's own pages; readingPages_ stays set until
  // Loaded. Swapping them out first keeps ForgetPage from altering pageIndex_, which may already
  // hold the value read from the form.
  if (ComponentState().Contains(csReading) && !readingPages_) {
    readingPages_ = true;
    std::vector<TPage*> own;
    own.swap(pages_);
    for (TPage* p : own) delete p;
  }
  if (page->Owner() != this) {
    // Marks the page only for the length of InsertComponent, so that Notification passes over it
    // and over nothing else.
    adopting_ = page;
    InsertComponent(page);
    adopting_ = nullptr;
  }
  pages_.push_back(page);
  page->SetParent(this);
  // Read pages are laid out once, when the notebook is loaded.
  if (!ComponentState().Contains(csReading)) Realign();
}

void TNotebookBase::Notification(TComponent* AComponent, TOperation Operation) {
  // A page moving in from the reader's owner is news to no one here; telling
  // every page already read of each one would make reading quadratic.
  if (AComponent == adopting_) return;
  TCustomControl::Notification(AComponent, Operation);
}

void TNotebookBase::Loaded() {
  readingPages_ = false;
  TCustomControl::Loaded();
  // The index was taken unchecked during loading, so one past the end is brought back to the last
  // page. This and the calls below come after the inherited Loaded, as ShowActivePage does nothing
  // while csLoading is set.
  if (pageIndex_ >= PageCount()) pageIndex_ = std::max(0, PageCount() - 1);
  Realign();
  ShowActivePage();
  PagesChanged();
}

void TNotebookBase::GetChildren(const TGetChildProc& proc, TComponent*) {
  // The pages are the notebook's own, written whoever the root is.
  for (TPage* page : pages_) proc(page);
}

void TNotebookBase::SetPageIndex(int value) {
  if (ComponentState().Contains(csLoading)) {
    // The pages are read after the index; Loaded shows the right one.
    pageIndex_ = value;
    return;
  }
  // An index out of range or already active is ignored without an error, and OnPageChanged does
  // not fire.
  if (value < 0 || value >= PageCount() || value == pageIndex_) return;
  pageIndex_ = value;
  ShowActivePage();
  PageChanged();
}

std::string TNotebookBase::ActivePage() const {
  if (pageIndex_ < 0 || pageIndex_ >= PageCount()) return {};
  return pages_[pageIndex_]->Caption();
}

void TNotebookBase::SetActivePage(const std::string& value) {
  const int index = pageList_->IndexOf(value);
  // An unknown caption leaves the shown page as it is.
  if (index >= 0) SetPageIndex(index);
}

void TNotebookBase::PageChanged() {
  if (OnPageChanged) OnPageChanged(this);
}

// Brings the windows in line with pageIndex_. With no valid index every page is hidden.
void TNotebookBase::ShowActivePage() {
  if (ComponentState().Contains(csLoading)) return;
  TPage* active = pageIndex_ >= 0 && pageIndex_ < PageCount() ? pages_[pageIndex_] : nullptr;
  // The new page is shown before the old one is hidden, so the notebook's bare face does not flash
  // between them.
  if (active) {
    active->BringToFront();
    active->Show();
  }
  for (TPage* page : pages_)
    if (page != active) page->Hide();
  Invalidate();
}

win::RECT TNotebookBase::PageRect() { return ClientRect(); }

void TNotebookBase::AlignControls(TControl* AControl, win::RECT& Rect) {
  // Pages being read are laid out once, when the notebook is loaded.
  if (ComponentState().Contains(csReading)) return;
  const win::RECT r = PageRect();
  // Hidden pages are sized too, so a page already fits when it is turned to.
  for (TPage* page : pages_) page->SetBoundsRect(r);
  TCustomControl::AlignControls(AControl, Rect);
}

// --- TNotebook ---

TNotebook::TNotebook(TComponent* AOwner) : TNotebookBase(AOwner) {
  SetBounds(0, 0, 150, 150);
  // Done here and not in the base constructor, where the call to NewPage would reach a pure
  // virtual function.
  InsertPage(0, "Default");
}

TPage* TNotebook::NewPage() { return new TPage(this); }

void TNotebook::Paint() {
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

// --- TTabbedNotebook ---

namespace {
constexpr int TabsTop = 2;     // the selected tab stands this much higher
constexpr int PageBorder = 4;  // between the notebook's edge and its pages
}  // namespace

TTabbedNotebook::TTabbedNotebook(TComponent* AOwner)
    : TNotebookBase(AOwner), tabFont_(std::make_unique<TFont>()) {
  // The tabs take the designer's rewritten right clicks, so pages can be
  // turned while the form is designed.
  ControlStyle.Include(csDesignInteractive);
  SetTabStop(true);
  tabFont_->SetColor(clBtnText);
  // Set after the colour above, so that first change does not trigger a layout. Any later change
  // of font drops the measured row height, as it may move the tabs and the page area.
  tabFont_->OnChange = [this](TObject*) {
    rowHeight_ = 0;
    Realign();
    Invalidate();
  };
  SetBounds(0, 0, 300, 250);
  InsertPage(0, "Default");
}

TPage* TTabbedNotebook::NewPage() { return new TTabPage(this); }

void TTabbedNotebook::SetTabsPerRow(int value) {
  // At least 1, because the row arithmetic divides by this value.
  tabsPerRow_ = std::max(value, 1);
  Realign();
  Invalidate();
}

void TTabbedNotebook::PagesChanged() {
  // One page more or less can add or remove a row of tabs, which moves the top of the page area.
  Realign();
  Invalidate();
}

int TTabbedNotebook::Rows() const {
  // Rounds up: 7 pages at 3 per row give (7 + 2) / 3 = 3 rows. An empty notebook still keeps one
  // row.
  return std::max(1, (PageCount() + tabsPerRow_ - 1) / tabsPerRow_);
}

int TTabbedNotebook::RowHeight() {
  // Zero means not yet measured. The height is the text's plus 5 pixels of room, kept until the
  // tab font changes.
  if (rowHeight_ == 0) rowHeight_ = MeasureText(tabFont_.get(), "Wg").cy + 5;
  return rowHeight_;
}

int TTabbedNotebook::VisualRow(int row) const {
  const int selected = pageIndex_ / tabsPerRow_;
  // Turns the rows round so that the selected one comes to 0, the bottom. Of 3 rows with row 1
  // selected, rows 0, 1 and 2 become 2, 0 and 1. Adding Rows() keeps the remainder from being
  // negative.
  return (row - selected + Rows()) % Rows();
}

win::RECT TTabbedNotebook::PageRect() {
  const win::RECT client = ClientRect();
  const int top = TabsTop + Rows() * RowHeight() + PageBorder;
  // The limits keep the rectangle from turning inside out when the notebook is smaller than its
  // tabs and borders.
  return {PageBorder, std::min(top, client.bottom), std::max(PageBorder, client.right - PageBorder),
          std::max(top, client.bottom - PageBorder)};
}

// Works out a tab's place afresh from the index and the client width. At a width of 300 with 3 per
// row, a bottom tab is (300 - 2 - 2) / 3 = 98 wide; one row further back starts at 6 and is 97
// wide.
win::RECT TTabbedNotebook::TabRect(int index) {
  if (index < 0 || index >= PageCount()) return {0, 0, 0, 0};
  const int rowHeight = RowHeight();
  const int row = index / tabsPerRow_, column = index % tabsPerRow_;
  // Rows behind the bottom one stand a little to the right, as the cards
  // of a card index do.
  const int fromBottom = VisualRow(row);
  const int left0 = 2 + fromBottom * 4;
  const int width = std::max(1, (ClientWidth() - 2 - left0) / tabsPerRow_);
  const int top = TabsTop + (Rows() - 1 - fromBottom) * rowHeight;
  const int left = left0 + column * width;
  // The last column runs to the edge and takes up the pixels lost in the division.
  const int right = column == tabsPerRow_ - 1 ? ClientWidth() - 2 : left + width;
  win::RECT r{left, top, right, top + rowHeight};
  // The selected tab grows over its neighbours and one pixel down onto the frame, so it seems to
  // open into its page.
  if (index == pageIndex_) r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
  return r;
}

int TTabbedNotebook::TabAtPos(win::POINT pos) {
  // The selected tab overlaps its neighbours by two pixels and is drawn on top, so it must be
  // asked first.
  if (pageIndex_ >= 0 && pageIndex_ < PageCount() && TabRect(pageIndex_).Contains(pos)) return pageIndex_;
  for (int i = 0; i < PageCount(); ++i)
    if (TabRect(i).Contains(pos)) return i;
  return -1;
}

void TTabbedNotebook::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TNotebookBase::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const int index = TabAtPos({X, Y});
  if (index < 0 || index == pageIndex_) return;
  // Turning the page runs the form's handlers, which may free the notebook, so the guard is taken
  // beforehand and asked before the focus is set.
  TLifeGuard guard = Guard();
  TurnTo(index);
  if (!guard.Gone() && CanFocus()) SetFocus();
}

// Only clicks and arrow keys come this way. Setting PageIndex from code does not ask OnChange.
void TTabbedNotebook::TurnTo(int index) {
  bool allow = true;
  if (OnChange) OnChange(this, index, allow);
  if (allow) SetPageIndex(index);
}

void TTabbedNotebook::Dispatch(TMessage& Message) {
  if (Message.Msg == win::WM_GETDLGCODE) {
    // Claims the arrow keys, which a dialog would otherwise use to move between controls, so that
    // they reach KeyDown.
    Message.Result = win::DLGC_WANTARROWS;
    return;
  }
  TNotebookBase::Dispatch(Message);
  // The focus shows around the selected tab's caption.
  if (Message.Msg == win::WM_SETFOCUS || Message.Msg == win::WM_KILLFOCUS) Invalidate();
}

void TTabbedNotebook::KeyDown(win::WORD& Key, TShiftState Shift) {
  TNotebookBase::KeyDown(Key, Shift);
  // With the focus on the tabs, the arrows move from tab to tab.
  if (PageCount() < 2) return;
  // Both directions wrap: of 5 pages, Right on page 4 gives 0 and Left on page 0 gives (0 + 4) % 5
  // = 4. The test above also keeps the divisor from being zero.
  if (Key == win::VK_RIGHT || Key == win::VK_DOWN) TurnTo((pageIndex_ + 1) % PageCount());
  else if (Key == win::VK_LEFT || Key == win::VK_UP) TurnTo((pageIndex_ + PageCount() - 1) % PageCount());
}

void TTabbedNotebook::Paint() {
  TCanvas* canvas = Canvas();
  const win::RECT client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);

  // The raised frame around the pages, from the bottom of the tabs down.
  const int frameTop = TabsTop + Rows() * RowHeight();
  win::RECT frame{0, frameTop, client.right, client.bottom};
  gdi::DrawEdge(canvas->Handle(), &frame, gdi::EDGE_RAISED, gdi::BF_RECT);

  canvas->SetFont(tabFont_.get());
  const int textHeight = canvas->TextHeight("Wg");
  // The first pass draws the other tabs and the second the selected one, so its larger outline
  // lies over its neighbours and the frame.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < PageCount(); ++i) {
      const bool selected = i == pageIndex_;
      if (selected != (pass == 1)) continue;
      const win::RECT r = TabRect(i);
      canvas->Brush()->SetColor(Color());
      // For the selected tab the fill goes one row further and wipes out the frame's lit top line
      // beneath it.
      canvas->FillRect({r.left, r.top, r.right, selected ? r.bottom + 1 : r.bottom});
      // Left and top lit, with a cut corner; right in shadow.
      canvas->Pen()->SetColor(clBtnHighlight);
      canvas->MoveTo(r.left, r.bottom);
      canvas->LineTo(r.left, r.top + 2);
      canvas->LineTo(r.left + 2, r.top);
      canvas->LineTo(r.right - 2, r.top);
      canvas->Pen()->SetColor(clBtnShadow);
      canvas->MoveTo(r.right - 2, r.top + 1);
      canvas->LineTo(r.right - 2, r.bottom);
      canvas->Pen()->SetColor(clBlack);
      canvas->MoveTo(r.right - 2, r.top + 1);
      canvas->LineTo(r.right - 1, r.top + 2);
      canvas->LineTo(r.right - 1, r.bottom);
      // With a clear brush the caption is drawn without a background of its own; the brush is made
      // solid again for the next tab's fill.
      canvas->Brush()->SetStyle(bsClear);
      canvas->Font()->SetColor(tabFont_->Color());
      const std::string caption = pages_[i]->Caption();
      const int x = (r.left + r.right - canvas->TextWidth(caption)) / 2;
      const int y = (r.top + r.bottom - textHeight) / 2;
      // The text is clipped to the tab, so a caption that is too long loses both ends, being
      // centred.
      canvas->TextRect({r.left + 2, r.top + 1, r.right - 2, r.bottom}, x, y, caption);
      canvas->Brush()->SetStyle(bsSolid);
      if (selected && Focused()) {
        win::RECT focus{x - 2, y - 1, x + canvas->TextWidth(caption) + 2, y + textHeight + 1};
        win::DrawFocusRect(canvas->Handle(), &focus);
      }
    }
  }
}

}  // namespace brevan
