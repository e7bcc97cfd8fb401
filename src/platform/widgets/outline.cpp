/*
 * Keeps a tree as plain indented lines and works out levels, parents and subtrees from the indents
 * whenever they are asked for. Changing the lines calls Rebuild, which sizes expanded_ and makes
 * new nodes, then UpdateRows, which lists in rows_ the items not hidden in a closed one. Painting,
 * mouse and keys go from a grid row through rows_ to an item. Item numbers start at 1 but the
 * lines and vectors at 0, hence the many index - 1. Between BeginUpdate and EndUpdate the lines
 * run ahead of these vectors.
 */
#include "platform/widgets/outline.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/syscontrols/common.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

const TTypeInfo TypeInfoOutlineEvent{.Kind = TTypeKind::Method, .Name = "TOutlineEvent"};
const TTypeInfo TypeInfoOutlineDrawItemEvent{.Kind = TTypeKind::Method, .Name = "TDrawItemEvent"};

// The defaults for OutlineStyle, Options, Style and ItemHeight repeat what the fields and the
// constructor start with, so a change on one side needs the same change on the other.
BREVAN_PUBLISHED(TOutline) {
  p.Property<&TOutline::Lines, &TOutline::SetLines>("Lines");
  p.Property<&TOutline::OutlineStyle, &TOutline::SetOutlineStyle>("OutlineStyle").Default(osTreePictureText);
  p.Property<&TOutline::OutlineOptions, &TOutline::SetOutlineOptions>("Options")
      .Default(TOutlineOptions{ooDrawTreeRoot, ooDrawFocusRect}.Bits);
  p.Property<&TOutline::Style, &TOutline::SetStyle>("Style").Default(otStandard);
  p.Property<&TOutline::ItemHeight, &TOutline::SetItemHeight>("ItemHeight").Default(16);
  pub::Align(p);
  p.Property<&TOutline::BorderStyle, &TOutline::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  pub::Color(p, clWindow);
  pub::Ctl3D(p);
  pub::Drag(p);
  pub::Enabled(p);
  pub::Font(p);
  p.Property<&TOutline::ItemSeparator, &TOutline::SetItemSeparator>("ItemSeparator")
      .Stored<&TOutline::IsItemSeparatorStored>();
  pub::ParentColor(p, false);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  p.Property<&TOutline::ScrollBars, &TOutline::SetScrollBars>("ScrollBars").Default(ssBoth);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, true);
  pub::Visible(p);
  p.Event<&TOutline::OnClick>("OnClick");
  p.Event<&TOutline::OnCollapse>("OnCollapse", TypeInfoOutlineEvent);
  p.Event<&TOutline::OnDblClick>("OnDblClick");
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event<&TOutline::OnDrawItem>("OnDrawItem", TypeInfoOutlineDrawItemEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  pub::FocusEvents(p);
  p.Event<&TOutline::OnExpand>("OnExpand", TypeInfoOutlineEvent);
  pub::KeyEvents(p);
  pub::MouseButtonEvents(p);
}

namespace {

// A tab and a space count the same, one step each: two tabs give 2, which LevelOf turns into level
// 3.
size_t IndentOf(const std::string& line) {
  size_t n = 0;
  while (n < line.size() && (line[n] == '\t' || line[n] == ' ')) ++n;
  return n;
}

}  // namespace

// --- nodes ---

std::string TOutlineNode::Text() const {
  const std::string line = outline_->lines_->Get(index_ - 1);
  return line.substr(IndentOf(line));
}

void TOutlineNode::SetText(const std::string& value) {
  const std::string line = outline_->lines_->Get(index_ - 1);
  // The old indent goes back in front of the new text, which keeps the item's level. Outside an
  // update the Put leads to Rebuild, which destroys this node, so no member may be used after it.
  outline_->lines_->Put(index_ - 1, line.substr(0, IndentOf(line)) + value);
}

int TOutlineNode::Level() const { return outline_->LevelOf(index_); }

bool TOutlineNode::HasItems() const { return outline_->HasChildren(index_); }

bool TOutlineNode::Expanded() const { return outline_->expanded_[index_ - 1]; }

void TOutlineNode::Expand() { outline_->SetExpanded(index_, true); }

void TOutlineNode::Collapse() { outline_->SetExpanded(index_, false); }

// Goes through SetExpanded item by item, so OnExpand is raised for each closed item with children
// in the subtree.
void TOutlineNode::FullExpand() {
  const int end = outline_->SubtreeEnd(index_);
  for (int i = index_; i <= end; ++i)
    if (outline_->HasChildren(i)) outline_->SetExpanded(i, true);
}

TOutlineNode* TOutlineNode::Parent() const {
  const int parent = outline_->ParentOf(index_);
  return parent ? outline_->Items(parent) : nullptr;
}

std::string TOutlineNode::FullPath() const {
  const TOutlineNode* parent = Parent();
  return parent ? parent->FullPath() + outline_->itemSeparator_ + Text() : Text();
}

// --- the outline ---

TOutline::TOutline(TComponent* AOwner) : TCustomGrid(AOwner), lines_(std::make_unique<TNotifyingStrings>()) {
  lines_->OnChange = [this] { Rebuild(); };
  SetFixedCols(0);
  SetFixedRows(0);
  SetColCount(1);
  SetRowCount(1);
  SetDefaultRowHeight(16);
  // The outline draws its own focus around the text.
  SetOptions({goDrawFocusSelected});
  SetBounds(0, 0, 121, 97);
  SetColWidths(0, Width());
}

// Members are destroyed in reverse order, so rows_, expanded_ and nodes_ are gone before lines_.
// With the handler cleared, nothing the list does as it goes can call Rebuild on them.
TOutline::~TOutline() { lines_->OnChange = nullptr; }

TOutlineNode* TOutline::Items(int index) const {
  if (index < 1 || index > ItemCount()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return nodes_[index - 1].get();
}

int TOutline::LevelOf(int index) const {
  return static_cast<int>(IndentOf(lines_->Get(index - 1))) + 1;
}

// The nearest earlier line with a smaller indent is the parent, even where levels are skipped.
// With levels 1, 2, 3, 2, item 4 passes items 3 and 2 and stops at item 1.
int TOutline::ParentOf(int index) const {
  const int level = LevelOf(index);
  for (int i = index - 1; i >= 1; --i)
    if (LevelOf(i) < level) return i;
  return 0;
}

// Line order keeps a subtree in one run, so the scan ends at the first line that is not deeper:
// with levels 1, 2, 3, 2, item 2 ends at 3, and a leaf ends at itself.
int TOutline::SubtreeEnd(int index) const {
  const int level = LevelOf(index);
  int end = index;
  while (end < ItemCount() && LevelOf(end + 1) > level) ++end;
  return end;
}

bool TOutline::HasChildren(int index) const {
  return index < ItemCount() && LevelOf(index + 1) > LevelOf(index);
}

bool TOutline::HasNextSibling(int index) const {
  const int next = SubtreeEnd(index) + 1;
  return next <= ItemCount() && LevelOf(next) == LevelOf(index);
}

int TOutline::Add(int index, const std::string& text) {
  if (index < 0 || index > ItemCount()) throw EListError(Format("List index out of bounds (%d)", {index}));
  // Index 0 and top-level items both give parent 0; the text then goes to the very end with no
  // indent added, and its index is the new count.
  const int parent = index ? ParentOf(index) : 0;
  return parent ? AddChild(parent, text) : (lines_->Add(text), ItemCount());
}

int TOutline::AddChild(int index, const std::string& text) {
  if (index == 0) return Add(0, text);
  if (index < 1 || index > ItemCount()) throw EListError(Format("List index out of bounds (%d)", {index}));
  // The 1-based end of the subtree is also the 0-based place just after it. A level 1 parent whose
  // subtree ends at item 4 gets the child inserted at 4 with one tab, so at level 2, and the
  // answer is 5.
  const int at = SubtreeEnd(index);
  lines_->Insert(at, std::string(LevelOf(index), '\t') + text);
  return at + 1;
}

void TOutline::Delete(int index) {
  if (index < 1 || index > ItemCount()) throw EListError(Format("List index out of bounds (%d)", {index}));
  // An item goes with its children.
  const int end = SubtreeEnd(index);
  lines_->BeginUpdate();
  // Going backwards keeps the numbers of the lines still to be deleted; the update around the loop
  // gives one Rebuild instead of one for each line.
  for (int i = end; i >= index; --i) lines_->Delete(i - 1);
  lines_->EndUpdate();
}

void TOutline::Rebuild() {
  if (rebuilding_) return;
  rebuilding_ = true;
  const size_t count = static_cast<size_t>(ItemCount());
  // Items keep their open state where their position survives.
  expanded_.resize(count, false);
  nodes_.clear();
  for (size_t i = 0; i < count; ++i) nodes_.push_back(std::make_unique<TOutlineNode>(this, static_cast<int>(i) + 1));
  rebuilding_ = false;
  UpdateRows();
}

void TOutline::UpdateRows() {
  // Read first, because it looks the item up in the old rows_, which are cleared next.
  const int selected = SelectedItem();
  rows_.clear();
  int hiddenBelow = 0;  // items deeper than this level are inside a closed item
  // With levels 1, 2, 3, 1, item 1 open and item 2 closed, hiddenBelow becomes 2, item 3 is
  // skipped and item 4 ends the hiding, so rows_ is 1, 2, 4. A leaf also sets it, but nothing
  // deeper follows a leaf.
  for (int i = 1; i <= ItemCount(); ++i) {
    const int level = LevelOf(i);
    if (hiddenBelow && level > hiddenBelow) continue;
    hiddenBelow = 0;
    rows_.push_back(i);
    if (!expanded_[i - 1]) hiddenBelow = level;
  }
  // The grid keeps one row even for an empty list; the checks against rows_.size() elsewhere tell
  // that row from a real one.
  SetRowCount(std::max<int>(1, static_cast<int>(rows_.size())));
  // The selection stays on its item, or on the closed item hiding it.
  int item = selected;
  while (item && RowOfItem(item) < 0) item = ParentOf(item);
  if (item) SetRow(RowOfItem(item));
  Invalidate();
}

int TOutline::RowOfItem(int index) const {
  auto it = std::find(rows_.begin(), rows_.end(), index);
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

int TOutline::SelectedItem() const {
  return Row() < static_cast<int>(rows_.size()) ? rows_[Row()] : 0;
}

void TOutline::SetSelectedItem(int index) {
  if (index < 1 || index > ItemCount()) return;
  // Closed ancestors are opened first, or the item would have no row and RowOfItem would give -1.
  for (int parent = ParentOf(index); parent; parent = ParentOf(parent))
    if (!expanded_[parent - 1]) SetExpanded(parent, true);
  SetRow(RowOfItem(index));
}

void TOutline::SetExpanded(int index, bool value) {
  // Leaves and unchanged states end here, so DblClick and KeyPress need no test of their own. The
  // events come after UpdateRows, so a handler finds the rows already changed.
  if (expanded_[index - 1] == value || !HasChildren(index)) return;
  expanded_[index - 1] = value;
  UpdateRows();
  if (value && OnExpand) OnExpand(this, index);
  if (!value && OnCollapse) OnCollapse(this, index);
}

void TOutline::FullExpand() {
  // Sets the flags directly, so the rows are made once and OnExpand is not raised; leaves stay
  // marked closed.
  for (int i = 1; i <= ItemCount(); ++i) expanded_[i - 1] = HasChildren(i);
  UpdateRows();
}

void TOutline::FullCollapse() {
  std::fill(expanded_.begin(), expanded_.end(), false);
  UpdateRows();
}

int TOutline::GetItem(int X, int Y) {
  int col, row;
  MouseToCell(X, Y, col, row);
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : 0;
}

void TOutline::SetOutlineStyle(TOutlineStyle value) {
  outlineStyle_ = value;
  Invalidate();
}

void TOutline::SetOutlineOptions(TOutlineOptions value) {
  outlineOptions_ = value;
  Invalidate();
}

void TOutline::SetStyle(TOutlineType value) {
  style_ = value;
  Invalidate();
}

void TOutline::WMSize(TWMSize& Message) {
  TCustomGrid::WMSize(Message);
  // The one column is as wide as the outline.
  SetColWidths(0, std::max(ClientWidth(), 1));
}

bool TOutline::HasPlusMinus() const {
  return outlineStyle_ == osPlusMinusText || outlineStyle_ == osPlusMinusPictureText ||
         outlineStyle_ == osTreeText || outlineStyle_ == osTreePictureText;
}

bool TOutline::HasTree() const { return outlineStyle_ == osTreeText || outlineStyle_ == osTreePictureText; }

bool TOutline::HasPictures() const {
  return outlineStyle_ == osPictureText || outlineStyle_ == osPlusMinusPictureText ||
         outlineStyle_ == osTreePictureText;
}

int TOutline::TextLeft(int index) const {
  const int root = outlineOptions_.Contains(ooDrawTreeRoot) ? 1 : 0;
  // One indent of 16 for each level above, one for the root lines and one for a picture: level 2
  // with both gives 2 + 2 * 16 + 16 = 50. DrawGlyphs repeats the sum without the picture, so the
  // two must change together.
  int left = 2 + (LevelOf(index) - 1 + root) * IndentWidth;
  if (HasPictures()) left += IndentWidth;
  return left;
}

// --- mouse and keys ---

void TOutline::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TLifeGuard guard = Guard();
  TCustomGrid::MouseDown(Button, Shift, X, Y);
  // The guard is asked right after the inherited call, before any member of an outline that may be
  // gone is read.
  if (guard.Gone() || Button != mbLeft || !HasPlusMinus()) return;
  // A press on an item's box opens or closes it.
  const int item = GetItem(X, Y);
  if (!item || !HasChildren(item)) return;
  // Takes the picture off again to reach the column where DrawGlyphs puts the box: text at 50 with
  // a picture gives boxRight 34, and presses from 18 to 33 count.
  const int boxRight = TextLeft(item) - (HasPictures() ? IndentWidth : 0);
  if (X >= boxRight - IndentWidth && X < boxRight) SetExpanded(item, !expanded_[item - 1]);
}

void TOutline::DblClick() {
  TLifeGuard guard = Guard();
  TCustomGrid::DblClick();
  if (guard.Gone()) return;
  if (const int item = SelectedItem()) SetExpanded(item, !expanded_[item - 1]);
}

void TOutline::KeyPress(char& Key) {
  TCustomGrid::KeyPress(Key);
  const int item = SelectedItem();
  if (!item) return;
  if (Key == '+') SetExpanded(item, true);
  else if (Key == '-') SetExpanded(item, false);
  else if (Key == '*') Items(item)->FullExpand();
}

// --- drawing ---

void TOutline::DrawGlyphs(int index, const win::RECT& rect) {
  TCanvas* canvas = Canvas();
  const int level = LevelOf(index);
  const int root = outlineOptions_.Contains(ooDrawTreeRoot) ? 1 : 0;
  const int cy = (rect.top + rect.bottom) / 2;
  const int x0 = rect.left + 2 + (level - 1 + root) * IndentWidth;  // the item's picture or text
  const bool children = HasChildren(index);
  // Without root lines a top-level item has no column to its left, so it gets neither lines nor a
  // box.
  if (HasTree() && (root || level > 1)) {
    // Dotted lines from the parent down and across to the item.
    canvas->Pen()->SetStyle(psDot);
    canvas->Pen()->SetColor(clBtnShadow);
    const int across = x0 - IndentWidth / 2;
    canvas->MoveTo(across, rect.top);
    // The line runs to the bottom only when a sibling follows; for a last child it stops halfway,
    // as a corner.
    canvas->LineTo(across, HasNextSibling(index) ? rect.bottom : cy);
    canvas->MoveTo(across, cy);
    canvas->LineTo(x0, cy);
    // The lines of ancestors whose later siblings are further down pass by.
    for (int ancestor = ParentOf(index); ancestor; ancestor = ParentOf(ancestor)) {
      if (!HasNextSibling(ancestor) || (!root && LevelOf(ancestor) == 1)) continue;
      const int x = rect.left + 2 + (LevelOf(ancestor) - 1 + root) * IndentWidth - IndentWidth / 2;
      canvas->MoveTo(x, rect.top);
      canvas->LineTo(x, rect.bottom);
    }
    // The box and the picture below use this pen without setting a style, so the dots must not
    // stay on.
    canvas->Pen()->SetStyle(psSolid);
  }
  if (HasPlusMinus() && children && (root || level > 1)) {
    const int cx = x0 - IndentWidth / 2;
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Brush()->SetColor(clWindow);
    // Drawn after the tree lines, so its fill covers the point where they meet.
    canvas->Rectangle(cx - 4, cy - 4, cx + 5, cy + 5);
    canvas->Pen()->SetColor(clWindowText);
    canvas->MoveTo(cx - 2, cy);
    canvas->LineTo(cx + 3, cy);
    if (!expanded_[index - 1]) {
      canvas->MoveTo(cx, cy - 2);
      canvas->LineTo(cx, cy + 3);
    }
  }
  if (HasPictures()) {
    // A folder for an item with children, a page for a leaf.
    canvas->Pen()->SetColor(clBlack);
    if (children) {
      canvas->Brush()->SetColor(expanded_[index - 1] ? clWhite : clYellow);
      canvas->Polygon({{x0 + 1, cy - 4}, {x0 + 5, cy - 4}, {x0 + 6, cy - 3}, {x0 + 13, cy - 3},
                       {x0 + 13, cy + 5}, {x0 + 1, cy + 5}});
    } else {
      canvas->Brush()->SetColor(clWhite);
      canvas->Polygon({{x0 + 3, cy - 6}, {x0 + 9, cy - 6}, {x0 + 12, cy - 3}, {x0 + 12, cy + 6},
                       {x0 + 3, cy + 6}});
    }
  }
}

void TOutline::DrawCell(int, int ARow, const win::RECT& ARect, TGridDrawState AState) {
  if (ARow >= static_cast<int>(rows_.size())) return;
  const int item = rows_[ARow];
  // An owner-drawn cell is left wholly to the handler: no background, tree or focus comes from
  // here.
  if (style_ == otOwnerDraw) {
    if (OnDrawItem) OnDrawItem(this, item, ARect, AState);
    return;
  }
  TCanvas* canvas = Canvas();
  const bool selected = AState.Contains(gdSelected);
  // Only the text is highlighted, the tree beside it keeps the window colour.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ARect);
  DrawGlyphs(item, ARect);
  const std::string text = Items(item)->Text();
  canvas->SetFont(Font());
  const int left = ARect.left + TextLeft(item);
  // Leaves two pixels on either side of the text and stops at the cell's edge: a text 40 wide at
  // 50 gives 50 to 94, with the text starting at 52.
  const win::RECT textRect{left, ARect.top, std::min<int>(ARect.right, left + canvas->TextWidth(text) + 4),
                           ARect.bottom};
  canvas->Brush()->SetColor(selected ? TColor(clHighlight) : Color());
  if (selected) canvas->Font()->SetColor(clHighlightText);
  canvas->TextRect(textRect, left + 2, (ARect.top + ARect.bottom - canvas->TextHeight("Wg")) / 2, text);
  if (AState.Contains(gdFocused) && outlineOptions_.Contains(ooDrawFocusRect))
    win::DrawFocusRect(canvas->Handle(), &textRect);
}

}  // namespace brevan
