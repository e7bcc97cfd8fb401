#pragma once
// The grids: TCustomGrid, rows and columns of cells with fixed rows and
// columns at the top and left, a current cell moved by mouse and keys, and
// scrolling; TDrawGrid, whose cells its owner draws; TStringGrid, which
// holds a string and an object per cell and draws the strings.
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"

namespace brevan {

enum TGridOption : uint8_t {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking,
};
BREVAN_ENUM_TYPE(TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                 "goRangeSelect", "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving",
                 "goColMoving", "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor",
                 "goThumbTracking")
BREVAN_SET_TYPE(TGridOptions, TGridOption)

// A block of cells, inclusive: columns Left to Right, rows Top to Bottom.
struct TGridRect {
  int Left, Top, Right, Bottom;
  bool Contains(int ACol, int ARow) const { return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom; }
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

enum TGridDrawStateItem : uint8_t { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

using TDrawCellEvent =
    std::function<void(TObject* Sender, int Col, int Row, win::RECT Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int Col, int Row, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
extern const TTypeInfo TypeInfoGetEditEvent;
extern const TTypeInfo TypeInfoSetEditEvent;
extern const TTypeInfo TypeInfoDrawCellEvent;
extern const TTypeInfo TypeInfoSelectCellEvent;

class TCustomGrid;

// The edit box over the current cell while it is edited.
class TInplaceEdit : public TWinControl {
  BREVAN_CLASS(TInplaceEdit, TWinControl)
  explicit TInplaceEdit(TCustomGrid* grid);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void DoExit() override;

 private:
  TCustomGrid* grid_;
};

class TCustomGrid : public TCustomControl {
  BREVAN_CLASS(TCustomGrid, TCustomControl)
  explicit TCustomGrid(TComponent* AOwner);

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  void SetColCount(int value);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetRowCount(int value);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int value);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int value);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int value);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int value);
  int ColWidths(int index) const { return colWidths_.at(index); }
  void SetColWidths(int index, int value);
  int RowHeights(int index) const { return rowHeights_.at(index); }
  void SetRowHeights(int index, int value);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int value);
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions value);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor value);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool value);

  // The current cell; moving it asks OnSelectCell and keeps it in view.
  int Col() const { return col_; }
  void SetCol(int value) { MoveCurrent(value, row_); }
  int Row() const { return row_; }
  void SetRow(int value) { MoveCurrent(col_, value); }
  // The selected block: from the anchor to the current cell with
  // goRangeSelect (extended by Shift with the keys or mouse, or by dragging),
  // whole rows with goRowSelect, otherwise the current cell.
  TGridRect Selection() const;
  // The first scrollable row and column shown.
  int TopRow() const { return topRow_; }
  void SetTopRow(int value) { MoveTopLeft(leftCol_, value); }
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int value) { MoveTopLeft(value, topRow_); }
  // Scrollable columns and rows wholly in view.
  int VisibleColCount();
  int VisibleRowCount();
  // Where a cell is in the client area (empty when out of view).
  win::RECT CellRect(int ACol, int ARow);
  // The cell under a point of the client area; -1 and -1 off the cells.
  void MouseToCell(int X, int Y, int& ACol, int& ARow);

  // Column widths and row heights that differ from the defaults are
  // stored as lists of numbers.
  void DefineProperties(TFiler& filer) override;

  // With goEditing: the current cell's text in an edit box over it, from
  // F2, Enter or a typed character until Enter (kept) or Escape (dropped).
  bool EditorMode() const { return editor_ && editor_->Visible(); }
  void ShowEditor();
  void HideEditor(bool Keep);
  TInplaceEdit* InplaceEditor() const { return editor_; }

  TDrawCellEvent OnDrawCell;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Loaded() override;
  void Paint() override;
  void Dispatch(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMSetCursor(TWMSetCursor& Message) override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void WMHScroll(TWMScroll& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void WMSize(TWMSize& Message) override;
  virtual void DrawCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState);
  virtual bool SelectCell(int ACol, int ARow);
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  // The column or row count changed.
  virtual void SizeChanged() {}
  void InvalidateCell(int ACol, int ARow);

 private:
  friend class TInplaceEdit;
  bool CanEditShow() const;
  // The keys that move the current cell; false for any other key.
  bool MoveByKey(win::WORD Key, TShiftState Shift);
  // Extending keeps the anchor, so the selection grows to the new cell.
  void MoveCurrent(int ACol, int ARow, bool Extend = false);
  void MoveTopLeft(int ALeft, int ATop);
  void ClampCurrent();
  void UpdateScrollRanges();
  int Scroll(int pos, int first, int last, int page, const TWMScroll& Message) const;
  // How far along the axis a cell starts, or -1 when out of view.
  int CellStart(const std::vector<int>& sizes, int fixed, int first, int index) const;
  int LineWidth(TGridOption fixedOption, TGridOption option, bool fixed) const;
  // The column (or row) whose far edge is under a point of the fixed
  // cells, when sizing by mouse is allowed; -1 otherwise.
  int SizingColAt(int X, int Y);
  int SizingRowAt(int X, int Y);
  // The last first row or column that still fills the view.
  int MaxTop();
  int MaxLeft();

  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int fixedCols_ = 1, fixedRows_ = 1;
  // Read before the count that makes them valid; applied once reading ends.
  int pendingFixedCols_ = -1, pendingFixedRows_ = -1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
  TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TScrollStyle scrollBars_ = ssBoth;
  TFormBorderStyle borderStyle_ = bsSingle;
  TColor fixedColor_ = clBtnFace;
  bool defaultDrawing_ = true;
  int col_ = 1, row_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  int sizingCol_ = -1, sizingRow_ = -1;
  int anchorCol_ = 1, anchorRow_ = 1;
  bool selecting_ = false;  // dragging out a block
  TInplaceEdit* editor_ = nullptr;
};

// The owner draws the cells.
class TDrawGrid : public TCustomGrid {
  BREVAN_CLASS(TDrawGrid, TCustomGrid)
  explicit TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
};

class TStringGrid : public TDrawGrid {
  BREVAN_CLASS(TStringGrid, TDrawGrid)
  explicit TStringGrid(TComponent* AOwner);

  std::string Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const std::string& value);
  void* Objects(int ACol, int ARow) const;
  void SetObjects(int ACol, int ARow, void* value);

 protected:
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  void DrawCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) override;
  void SizeChanged() override;

 private:
  struct Cell {
    std::string text;
    void* object = nullptr;
  };
  const Cell* Find(int ACol, int ARow) const;
  Cell& At(int ACol, int ARow);
  // Row by row; a row is made when a cell of it is first set.
  std::vector<std::vector<Cell>> cells_;
};

}  // namespace brevan
