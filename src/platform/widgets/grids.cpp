#include "platform/widgets/grids.h"

#include <algorithm>
#include <utility>

#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/gdi/draw.h"
#include "platform/rtl/exceptions.h"
#include "platform/syscontrols/common.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/widgets/publishing.h"
#include "platform/widgets/screen.h"

namespace brevan {

namespace pub = publishing;

const TTypeInfo TypeInfoGetEditEvent{.Kind = TTypeKind::Method, .Name = "TGetEditEvent"};
const TTypeInfo TypeInfoSetEditEvent{.Kind = TTypeKind::Method, .Name = "TSetEditEvent"};
const TTypeInfo TypeInfoDrawCellEvent{.Kind = TTypeKind::Method, .Name = "TDrawCellEvent"};
const TTypeInfo TypeInfoSelectCellEvent{.Kind = TTypeKind::Method, .Name = "TSelectCellEvent"};

BREVAN_ABSTRACT_CLASS_INFO(TCustomGrid)

BREVAN_PUBLISHED(TDrawGrid) {
  pub::Align(p);
  p.Property<&TDrawGrid::BorderStyle, &TDrawGrid::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  p.Property<&TDrawGrid::ColCount, &TDrawGrid::SetColCount>("ColCount").Default(5);
  pub::Color(p, clWindow);
  pub::Ctl3D(p);
  p.Property<&TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth>("DefaultColWidth").Default(64);
  p.Property<&TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight>("DefaultRowHeight").Default(24);
  p.Property<&TDrawGrid::DefaultDrawing, &TDrawGrid::SetDefaultDrawing>("DefaultDrawing").Default(true);
  pub::Drag(p);
  pub::Enabled(p);
  p.Property<&TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor>("FixedColor").Default(clBtnFace);
  p.Property<&TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols>("FixedCols").Default(1);
  p.Property<&TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows>("FixedRows").Default(1);
  pub::Font(p);
  p.Property<&TDrawGrid::GridLineWidth, &TDrawGrid::SetGridLineWidth>("GridLineWidth").Default(1);
  p.Property<&TDrawGrid::Options, &TDrawGrid::SetOptions>("Options")
      .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}.Bits);
  pub::ParentColor(p, false);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  p.Property<&TDrawGrid::RowCount, &TDrawGrid::SetRowCount>("RowCount").Default(5);
  p.Property<&TDrawGrid::ScrollBars, &TDrawGrid::SetScrollBars>("ScrollBars").Default(ssBoth);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, true);
  pub::Visible(p);
  p.Event<&TDrawGrid::OnClick>("OnClick");
  p.Event("OnColumnMoved");
  p.Event<&TDrawGrid::OnDblClick>("OnDblClick");
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event<&TDrawGrid::OnDrawCell>("OnDrawCell", TypeInfoDrawCellEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  pub::FocusEvents(p);
  p.Event("OnGetEditMask");
  p.Event<&TDrawGrid::OnGetEditText>("OnGetEditText", TypeInfoGetEditEvent);
  pub::KeyEvents(p);
  pub::MouseButtonEvents(p);
  p.Event("OnRowMoved");
  p.Event<&TDrawGrid::OnSelectCell>("OnSelectCell", TypeInfoSelectCellEvent);
  p.Event<&TDrawGrid::OnSetEditText>("OnSetEditText", TypeInfoSetEditEvent);
  p.Event<&TDrawGrid::OnTopLeftChanged>("OnTopLeftChanged");
}

BREVAN_CLASS_INFO(TStringGrid)

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  colWidths_.assign(5, defaultColWidth_);
  rowHeights_.assign(5, defaultRowHeight_);
  SetBounds(0, 0, 320, 120);
}

// --- geometry ---

int TCustomGrid::LineWidth(TGridOption fixedOption, TGridOption option, bool fixed) const {
  return options_.Contains(fixed ? fixedOption : option) ? gridLineWidth_ : 0;
}

int TCustomGrid::CellStart(const std::vector<int>& sizes, int fixed, int first, int index) const {
  const bool columns = &sizes == &colWidths_;
  const TGridOption fixedLine = columns ? goFixedVertLine : goFixedHorzLine;
  const TGridOption line = columns ? goVertLine : goHorzLine;
  if (index >= fixed && index < first) return -1;
  int pos = 0;
  for (int i = 0; i < std::min(index, fixed); ++i) pos += sizes[i] + LineWidth(fixedLine, line, true);
  for (int i = first; i < index; ++i) pos += sizes[i] + LineWidth(fixedLine, line, false);
  return pos;
}

win::RECT TCustomGrid::CellRect(int ACol, int ARow) {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return {0, 0, 0, 0};
  const int x = CellStart(colWidths_, fixedCols_, leftCol_, ACol);
  const int y = CellStart(rowHeights_, fixedRows_, topRow_, ARow);
  if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return {0, 0, 0, 0};
  return {x, y, x + colWidths_[ACol], y + rowHeights_[ARow]};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  auto find = [this](const std::vector<int>& sizes, int fixed, int first, int pos, int limit) {
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
      if (i >= fixed && i < first) continue;
      const int start = CellStart(sizes, fixed, first, i);
      if (start >= limit) break;
      if (pos >= start && pos < start + sizes[i]) return i;
    }
    return -1;
  };
  ACol = find(colWidths_, fixedCols_, leftCol_, X, ClientWidth());
  ARow = find(rowHeights_, fixedRows_, topRow_, Y, ClientHeight());
  if (ACol < 0 || ARow < 0) ACol = ARow = -1;
}

int TCustomGrid::VisibleColCount() {
  int count = 0;
  for (int i = leftCol_; i < ColCount(); ++i, ++count)
    if (CellStart(colWidths_, fixedCols_, leftCol_, i) + colWidths_[i] > ClientWidth()) break;
  return count;
}

int TCustomGrid::VisibleRowCount() {
  int count = 0;
  for (int i = topRow_; i < RowCount(); ++i, ++count)
    if (CellStart(rowHeights_, fixedRows_, topRow_, i) + rowHeights_[i] > ClientHeight()) break;
  return count;
}

int TCustomGrid::MaxTop() {
  const int room = ClientHeight() - CellStart(rowHeights_, fixedRows_, fixedRows_, fixedRows_);
  int used = 0, top = RowCount();
  while (top > fixedRows_ && used + rowHeights_[top - 1] <= room) {
    used += rowHeights_[top - 1] + LineWidth(goFixedHorzLine, goHorzLine, false);
    --top;
  }
  return std::max(fixedRows_, std::min(top, RowCount() - 1));
}

int TCustomGrid::MaxLeft() {
  const int room = ClientWidth() - CellStart(colWidths_, fixedCols_, fixedCols_, fixedCols_);
  int used = 0, left = ColCount();
  while (left > fixedCols_ && used + colWidths_[left - 1] <= room) {
    used += colWidths_[left - 1] + LineWidth(goFixedVertLine, goVertLine, false);
    --left;
  }
  return std::max(fixedCols_, std::min(left, ColCount() - 1));
}

// --- sizes and counts ---

void TCustomGrid::SetColCount(int value) {
  if (value == ColCount()) return;
  if (value <= fixedCols_) throw EInvalidOperation("Fixed column count must be less than column count");
  colWidths_.resize(value, defaultColWidth_);
  ClampCurrent();
  SizeChanged();
}

void TCustomGrid::SetRowCount(int value) {
  if (value == RowCount()) return;
  if (value <= fixedRows_) throw EInvalidOperation("Fixed row count must be less than row count");
  rowHeights_.resize(value, defaultRowHeight_);
  ClampCurrent();
  SizeChanged();
}

void TCustomGrid::SetFixedCols(int value) {
  // Files keep FixedCols before ColCount: while reading, the count may come later.
  if (ComponentState().Contains(csReading) && value >= ColCount()) {
    pendingFixedCols_ = value;
    return;
  }
  if (value < 0 || value >= ColCount()) throw EInvalidOperation("Fixed column count must be less than column count");
  // The current cell and the view start again at the first scrollable column.
  fixedCols_ = col_ = leftCol_ = anchorCol_ = value;
  ClampCurrent();
}

void TCustomGrid::SetFixedRows(int value) {
  // Files keep FixedRows before RowCount: while reading, the count may come later.
  if (ComponentState().Contains(csReading) && value >= RowCount()) {
    pendingFixedRows_ = value;
    return;
  }
  if (value < 0 || value >= RowCount()) throw EInvalidOperation("Fixed row count must be less than row count");
  fixedRows_ = row_ = topRow_ = anchorRow_ = value;
  ClampCurrent();
}

void TCustomGrid::Loaded() {
  TCustomControl::Loaded();
  const int cols = std::exchange(pendingFixedCols_, -1), rows = std::exchange(pendingFixedRows_, -1);
  if (cols >= 0) SetFixedCols(cols);
  if (rows >= 0) SetFixedRows(rows);
}

void TCustomGrid::SetDefaultColWidth(int value) {
  defaultColWidth_ = value;
  colWidths_.assign(colWidths_.size(), value);
  ClampCurrent();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
  defaultRowHeight_ = value;
  rowHeights_.assign(rowHeights_.size(), value);
  ClampCurrent();
}

void TCustomGrid::SetColWidths(int index, int value) {
  colWidths_.at(index) = std::max(value, 0);
  ClampCurrent();
}

void TCustomGrid::SetRowHeights(int index, int value) {
  rowHeights_.at(index) = std::max(value, 0);
  ClampCurrent();
}

void TCustomGrid::SetGridLineWidth(int value) {
  gridLineWidth_ = std::max(value, 0);
  ClampCurrent();
}

void TCustomGrid::SetOptions(TGridOptions value) {
  options_ = value;
  ClampCurrent();
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomGrid::SetFixedColor(TColor value) {
  fixedColor_ = value;
  Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool value) {
  defaultDrawing_ = value;
  Invalidate();
}

// Counts, sizes and the view changed: the current cell and the first cells
// shown stay where they can be.
void TCustomGrid::ClampCurrent() {
  col_ = std::clamp(col_, fixedCols_, ColCount() - 1);
  row_ = std::clamp(row_, fixedRows_, RowCount() - 1);
  anchorCol_ = std::clamp(anchorCol_, fixedCols_, ColCount() - 1);
  anchorRow_ = std::clamp(anchorRow_, fixedRows_, RowCount() - 1);
  leftCol_ = std::clamp(leftCol_, fixedCols_, MaxLeft());
  topRow_ = std::clamp(topRow_, fixedRows_, MaxTop());
  UpdateScrollRanges();
  Invalidate();
}

// --- the current cell and the view ---

bool TCustomGrid::SelectCell(int ACol, int ARow) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!HandleAllocated()) return;
  win::RECT r = CellRect(ACol, ARow);
  if (options_.Contains(goRowSelect)) r = {0, r.top, ClientWidth(), r.bottom};
  win::InvalidateRect(Handle(), &r, false);
}

TGridRect TCustomGrid::Selection() const {
  if (!options_.Contains(goRangeSelect) && !options_.Contains(goRowSelect)) return {col_, row_, col_, row_};
  const int top = std::min(row_, anchorRow_), bottom = std::max(row_, anchorRow_);
  if (options_.Contains(goRowSelect)) return {fixedCols_, top, ColCount() - 1, bottom};
  return {std::min(col_, anchorCol_), top, std::max(col_, anchorCol_), bottom};
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool Extend) {
  ACol = std::clamp(ACol, fixedCols_, ColCount() - 1);
  ARow = std::clamp(ARow, fixedRows_, RowCount() - 1);
  const bool keepAnchor = Extend && options_.Contains(goRangeSelect);
  if (ACol == col_ && ARow == row_) {
    if (!keepAnchor && (anchorCol_ != col_ || anchorRow_ != row_)) {
      anchorCol_ = col_;
      anchorRow_ = row_;
      Invalidate();
    }
    return;
  }
  TLifeGuard guard = Guard();
  if (!SelectCell(ACol, ARow) || guard.Gone()) return;
  const bool editing = EditorMode() && !keepAnchor;
  HideEditor(true);
  if (guard.Gone()) return;
  // A block selected before, or one growing, is drawn again whole.
  const TGridRect before = Selection();
  if (before.Left != before.Right || before.Top != before.Bottom || keepAnchor) Invalidate();
  InvalidateCell(col_, row_);
  col_ = ACol;
  row_ = ARow;
  if (!keepAnchor) {
    anchorCol_ = col_;
    anchorRow_ = row_;
  }
  // The current cell comes into view.
  int left = leftCol_, top = topRow_;
  if (col_ < left) left = col_;
  if (row_ < top) top = row_;
  while (left < col_ && CellStart(colWidths_, fixedCols_, left, col_) + colWidths_[col_] > ClientWidth()) ++left;
  while (top < row_ && CellStart(rowHeights_, fixedRows_, top, row_) + rowHeights_[row_] > ClientHeight()) ++top;
  MoveTopLeft(left, top);
  InvalidateCell(col_, row_);
  if (editing || options_.Contains(goAlwaysShowEditor)) ShowEditor();
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  ALeft = std::clamp(ALeft, fixedCols_, MaxLeft());
  ATop = std::clamp(ATop, fixedRows_, MaxTop());
  if (ALeft == leftCol_ && ATop == topRow_) return;
  leftCol_ = ALeft;
  topRow_ = ATop;
  // The edit box follows its cell, or goes with it out of view.
  if (EditorMode()) {
    const win::RECT cell = CellRect(col_, row_);
    if (cell.IsEmpty()) HideEditor(true);
    else editor_->SetBoundsRect(cell);
  }
  UpdateScrollRanges();
  Invalidate();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomGrid::UpdateScrollRanges() {
  if (!HandleAllocated() || ComponentState().Contains(csLoading)) return;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) {
    win::SetScrollRange(handle_, win::SB_HORZ, fixedCols_, MaxLeft(), false);
    win::SetScrollPos(handle_, win::SB_HORZ, leftCol_, true);
  }
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) {
    win::SetScrollRange(handle_, win::SB_VERT, fixedRows_, MaxTop(), false);
    win::SetScrollPos(handle_, win::SB_VERT, topRow_, true);
  }
}

int TCustomGrid::Scroll(int pos, int first, int last, int page, const TWMScroll& Message) const {
  switch (Message.ScrollCode()) {
    case win::SB_LINEUP: return pos - 1;
    case win::SB_LINEDOWN: return pos + 1;
    case win::SB_PAGEUP: return pos - std::max(page, 1);
    case win::SB_PAGEDOWN: return pos + std::max(page, 1);
    case win::SB_TOP: return first;
    case win::SB_BOTTOM: return last;
    case win::SB_THUMBPOSITION: return Message.Pos();
    case win::SB_THUMBTRACK: return options_.Contains(goThumbTracking) ? Message.Pos() : pos;
    default: return pos;
  }
}

void TCustomGrid::WMHScroll(TWMScroll& Message) {
  if (Message.ScrollBar() != 0) {
    TCustomControl::WMHScroll(Message);
    return;
  }
  MoveTopLeft(Scroll(leftCol_, fixedCols_, MaxLeft(), VisibleColCount(), Message), topRow_);
}

void TCustomGrid::WMVScroll(TWMScroll& Message) {
  if (Message.ScrollBar() != 0) {
    TCustomControl::WMVScroll(Message);
    return;
  }
  MoveTopLeft(leftCol_, Scroll(topRow_, fixedRows_, MaxTop(), VisibleRowCount(), Message));
}

void TCustomGrid::WMSize(TWMSize& Message) {
  TCustomControl::WMSize(Message);
  ClampCurrent();
}

void TCustomGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (borderStyle_ == bsSingle) Params.Style |= win::WS_BORDER;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) Params.Style |= win::WS_HSCROLL;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) Params.Style |= win::WS_VSCROLL;
}

void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollRanges();
}

void TCustomGrid::Dispatch(TMessage& Message) {
  if (Message.Msg == win::WM_GETDLGCODE) {
    // An editable grid takes typing and Enter for its cells.
    Message.Result = win::DLGC_WANTARROWS | (options_.Contains(goTabs) ? win::DLGC_WANTTAB : 0) |
                     (CanEditShow() ? win::DLGC_WANTCHARS | win::DLGC_WANTALLKEYS : 0);
    return;
  }
  TCustomControl::Dispatch(Message);
  // The current cell shows whether the grid has the focus.
  if (Message.Msg == win::WM_SETFOCUS || Message.Msg == win::WM_KILLFOCUS) InvalidateCell(col_, row_);
}

// --- stored sizes ---

void TCustomGrid::DefineProperties(TFiler& filer) {
  TCustomControl::DefineProperties(filer);
  auto define = [&filer](const char* name, std::vector<int>& sizes, int def) {
    const bool differs = std::any_of(sizes.begin(), sizes.end(), [def](int v) { return v != def; });
    filer.DefineProperty(
        name,
        [&sizes](TReader& reader) {
          reader.ReadListBegin();
          // A list longer than the grid is read to its end; the rest is dropped.
          for (size_t i = 0; !reader.EndOfList(); ++i) {
            const int value = reader.ReadInteger();
            if (i < sizes.size()) sizes[i] = std::max(value, 0);
          }
          reader.ReadListEnd();
        },
        [&sizes](TWriter& writer) {
          writer.WriteListBegin();
          for (int v : sizes) writer.WriteInteger(v);
          writer.WriteListEnd();
        },
        differs);
  };
  define("ColWidths", colWidths_, defaultColWidth_);
  define("RowHeights", rowHeights_, defaultRowHeight_);
}

// --- mouse and keys ---

int TCustomGrid::SizingColAt(int X, int Y) {
  if (!options_.Contains(goColSizing) || Y < 0 ||
      Y >= CellStart(rowHeights_, fixedRows_, topRow_, fixedRows_))
    return -1;
  for (int col = 0; col < ColCount(); ++col) {
    if (col >= fixedCols_ && col < leftCol_) continue;
    const int right = CellStart(colWidths_, fixedCols_, leftCol_, col) + colWidths_[col];
    if (right - 2 > ClientWidth()) break;
    if (X >= right - 2 && X <= right + 2) return col;
  }
  return -1;
}

int TCustomGrid::SizingRowAt(int X, int Y) {
  if (!options_.Contains(goRowSizing) || X < 0 ||
      X >= CellStart(colWidths_, fixedCols_, leftCol_, fixedCols_))
    return -1;
  for (int row = 0; row < RowCount(); ++row) {
    if (row >= fixedRows_ && row < topRow_) continue;
    const int bottom = CellStart(rowHeights_, fixedRows_, topRow_, row) + rowHeights_[row];
    if (bottom - 2 > ClientHeight()) break;
    if (Y >= bottom - 2 && Y <= bottom + 2) return row;
  }
  return -1;
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  if (selecting_) {
    // Dragging grows the block to the cell under the mouse.
    int col, row;
    MouseToCell(X, Y, col, row);
    if (col >= fixedCols_ && row >= fixedRows_) MoveCurrent(options_.Contains(goRowSelect) ? col_ : col, row, true);
  } else if (sizingCol_ >= 0 && sizingCol_ < ColCount())
    SetColWidths(sizingCol_, X - CellStart(colWidths_, fixedCols_, leftCol_, sizingCol_));
  else if (sizingRow_ >= 0 && sizingRow_ < RowCount())
    SetRowHeights(sizingRow_, Y - CellStart(rowHeights_, fixedRows_, topRow_, sizingRow_));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  selecting_ = false;
  if (sizingCol_ >= 0 || sizingRow_ >= 0) {
    sizingCol_ = sizingRow_ = -1;
    SetMouseCapture(false);
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::WMSetCursor(TWMSetCursor& Message) {
  if (Message.CursorWnd() == handle_ && Message.HitTest() == win::HTCLIENT) {
    win::POINT p;
    win::GetCursorPos(&p);
    p = ScreenToClient(p);
    const bool col = sizingCol_ >= 0 || (sizingRow_ < 0 && SizingColAt(p.x, p.y) >= 0);
    if (col || sizingRow_ >= 0 || SizingRowAt(p.x, p.y) >= 0) {
      win::SetCursor(CursorHandle(col ? crHSplit : crVSplit));
      Message.Result = 1;
      return;
    }
  }
  TCustomControl::WMSetCursor(Message);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TLifeGuard guard = Guard();
  if (Button == mbLeft && CanFocus()) SetFocus();
  if (guard.Gone()) return;
  // A press on the edge of a fixed cell sizes its column or row.
  if (Button == mbLeft) {
    sizingCol_ = SizingColAt(X, Y);
    sizingRow_ = sizingCol_ < 0 ? SizingRowAt(X, Y) : -1;
  }
  if (sizingCol_ >= 0 || sizingRow_ >= 0) {
    SetMouseCapture(true);
  } else if (Button == mbLeft) {
    int col, row;
    MouseToCell(X, Y, col, row);
    if (col >= fixedCols_ && row >= fixedRows_) {
      MoveCurrent(options_.Contains(goRowSelect) ? col_ : col, row, Shift.Contains(ssShift));
      if (guard.Gone()) return;
      selecting_ = options_.Contains(goRangeSelect) && !Shift.Contains(ssDouble);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::KeyDown(win::WORD& Key, TShiftState Shift) {
  TLifeGuard guard = Guard();
  TCustomControl::KeyDown(Key, Shift);
  if (guard.Gone() || Key == 0) return;
  if (CanEditShow() && (Key == win::VK_F2 || Key == win::VK_RETURN)) {
    ShowEditor();
    return;
  }
  MoveByKey(Key, Shift);
}

void TCustomGrid::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  // A typed character starts editing the cell with that character.
  if (Key == 0 || static_cast<unsigned char>(Key) < ' ' || !CanEditShow()) return;
  ShowEditor();
  if (!EditorMode()) return;
  editor_->SetText(std::string(1, Key));
  editor_->Perform(win::EM_SETSEL, 1, 1);
  Key = 0;
}

bool TCustomGrid::MoveByKey(win::WORD Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  int col = col_, row = row_;
  switch (Key) {
    case win::VK_UP: --row; break;
    case win::VK_DOWN: ++row; break;
    case win::VK_LEFT: --col; break;
    case win::VK_RIGHT: ++col; break;
    case win::VK_PRIOR: row -= std::max(VisibleRowCount(), 1); break;
    case win::VK_NEXT: row += std::max(VisibleRowCount(), 1); break;
    case win::VK_HOME:
      if (ctrl) row = fixedRows_;
      col = fixedCols_;
      break;
    case win::VK_END:
      if (ctrl) row = RowCount() - 1;
      col = ColCount() - 1;
      break;
    case win::VK_TAB:
      if (!options_.Contains(goTabs)) return false;
      col += Shift.Contains(ssShift) ? -1 : 1;
      break;
    default: return false;
  }
  if (options_.Contains(goRowSelect)) col = col_;
  MoveCurrent(col, row, Shift.Contains(ssShift) && Key != win::VK_TAB);
  return true;
}

// --- painting ---

void TCustomGrid::Paint() {
  TCanvas* canvas = Canvas();
  const win::RECT client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
  const bool focused = Focused();
  const TGridRect selection = Selection();
  for (int row = 0; row < RowCount(); ++row) {
    if (row >= fixedRows_ && row < topRow_) continue;
    const int y = CellStart(rowHeights_, fixedRows_, topRow_, row);
    if (y >= client.bottom) break;
    const int lineH = LineWidth(goFixedHorzLine, goHorzLine, row < fixedRows_);
    for (int col = 0; col < ColCount(); ++col) {
      if (col >= fixedCols_ && col < leftCol_) continue;
      const int x = CellStart(colWidths_, fixedCols_, leftCol_, col);
      if (x >= client.right) break;
      const bool fixed = row < fixedRows_ || col < fixedCols_;
      const int lineW = LineWidth(goFixedVertLine, goVertLine, fixed);
      const win::RECT cell{x, y, x + colWidths_[col], y + rowHeights_[row]};
      // The lines after the cell: black between fixed cells, grey between the others.
      canvas->Brush()->SetColor(fixed ? clBlack : clBtnFace);
      if (lineW > 0) canvas->FillRect({cell.right, cell.top, cell.right + lineW, cell.bottom + lineH});
      if (lineH > 0) canvas->FillRect({cell.left, cell.bottom, cell.right + lineW, cell.bottom + lineH});

      TGridDrawState state;
      if (fixed) state.Include(gdFixed);
      if (!fixed && selection.Contains(col, row)) state.Include(gdSelected);
      if (!fixed && focused && col == col_ && row == row_) state.Include(gdFocused);
      if (defaultDrawing_) {
        const bool highlight = state.Contains(gdSelected) &&
                               (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) ||
                                options_.Contains(goRowSelect));
        canvas->Brush()->SetColor(fixed ? fixedColor_ : highlight ? TColor(clHighlight) : Color());
        canvas->FillRect(cell);
        if (fixed && Ctl3D()) {
          win::RECT edge = cell;
          gdi::DrawEdge(canvas->Handle(), &edge, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
        }
        canvas->SetFont(Font());
        if (highlight) canvas->Font()->SetColor(clHighlightText);
      }
      DrawCell(col, row, cell, state);
      if (defaultDrawing_ && state.Contains(gdFocused) && !options_.Contains(goDrawFocusSelected) &&
          !options_.Contains(goRowSelect))
        win::DrawFocusRect(canvas->Handle(), &cell);
    }
  }
}

void TCustomGrid::DrawCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

// --- string grid ---

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

const TStringGrid::Cell* TStringGrid::Find(int ACol, int ARow) const {
  if (ARow < 0 || ARow >= static_cast<int>(cells_.size())) return nullptr;
  const std::vector<Cell>& row = cells_[ARow];
  if (ACol < 0 || ACol >= static_cast<int>(row.size())) return nullptr;
  return &row[ACol];
}

TStringGrid::Cell& TStringGrid::At(int ACol, int ARow) {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount())
    throw EInvalidOperation("Grid index out of range");
  if (ARow >= static_cast<int>(cells_.size())) cells_.resize(ARow + 1);
  std::vector<Cell>& row = cells_[ARow];
  if (ACol >= static_cast<int>(row.size())) row.resize(ColCount());
  return row[ACol];
}

std::string TStringGrid::Cells(int ACol, int ARow) const {
  const Cell* cell = Find(ACol, ARow);
  return cell ? cell->text : std::string();
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& value) {
  At(ACol, ARow).text = value;
  InvalidateCell(ACol, ARow);
}

void* TStringGrid::Objects(int ACol, int ARow) const {
  const Cell* cell = Find(ACol, ARow);
  return cell ? cell->object : nullptr;
}

void TStringGrid::SetObjects(int ACol, int ARow, void* value) { At(ACol, ARow).object = value; }

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string value = Cells(ACol, ARow);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::SizeChanged() {
  // Cells beyond the new counts are gone.
  if (static_cast<int>(cells_.size()) > RowCount()) cells_.resize(RowCount());
  for (std::vector<Cell>& row : cells_)
    if (static_cast<int>(row.size()) > ColCount()) row.resize(ColCount());
}

void TStringGrid::DrawCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->TextRect(ARect, ARect.left + 2, ARect.top + 2, Cells(ACol, ARow));
    Canvas()->Brush()->SetStyle(bsSolid);
  }
  TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

}  // namespace brevan
