// The grids: streaming as the files hold them, the current cell moved by
// mouse and keys with the owner asked, scrolling, drawing, string cells.
#include <gtest/gtest.h>

#include <map>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

class Grids : public WidgetsTest {
 protected:
  Grids() { RegisterStandardClasses(); }

  TStringGrid* MakeGrid(TForm* form) {
    auto* grid = new TStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 200, 120);
    grid->SetDefaultColWidth(40);
    grid->SetDefaultRowHeight(20);
    grid->SetColCount(10);
    grid->SetRowCount(20);
    Pump();
    return grid;
  }
};

TEST_F(Grids, GridsReadAndWriteAsTheFilesHoldThem) {
  // Row count after the fixed rows, as the writer put them.
  const std::string text =
      "object Icons: TForm\n"
      "  Left = 10\n"
      "  Top = 10\n"
      "  AutoScroll = False\n"
      "  ClientHeight = 180\n"
      "  ClientWidth = 300\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Grid: TDrawGrid\n"
      "    Left = 8\n"
      "    Top = 74\n"
      "    Width = 282\n"
      "    Height = 58\n"
      "    ColCount = 6\n"
      "    DefaultColWidth = 40\n"
      "    DefaultRowHeight = 40\n"
      "    FixedCols = 0\n"
      "    FixedRows = 0\n"
      "    Options = [goDrawFocusSelected, goThumbTracking]\n"
      "    RowCount = 1\n"
      "    ScrollBars = ssHorizontal\n"
      "    TabOrder = 0\n"
      "    OnDblClick = GridDblClick\n"
      "    OnDrawCell = GridDrawCell\n"
      "    OnSelectCell = GridSelectCell\n"
      "  end\n"
      "  object Strings: TStringGrid\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 200\n"
      "    Height = 60\n"
      "    TabOrder = 1\n"
      "  end\n"
      "end\n";
  const std::string binary = Binary(text);
  auto* form = ReadBinary(binary);
  auto* grid = As<TDrawGrid>(form->FindComponent("Grid"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->ColCount(), 6);
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->Row(), 0);
  EXPECT_TRUE(grid->Options().Contains(goThumbTracking));
  EXPECT_FALSE(grid->Options().Contains(goVertLine));
  EXPECT_EQ(WriteBinary(form), binary);
  delete form;

  // A stream asking for no scrollable row is refused with a message.
  std::string bad;
  TextToBinary("object F: TForm\n  object G: TDrawGrid\n    RowCount = 1\n  end\nend\n", bad);
  auto* other = new TForm(app);
  TReadOnlyMemoryStream badStream(bad.data(), static_cast<int64_t>(bad.size()));
  EXPECT_THROW(other->ReadFrom(badStream), EInvalidOperation);
  delete other;

  // Fixed counts stand before the counts in the file: more fixed rows and
  // columns than the default counts read back once the counts are read.
  const std::string many = Binary(
      "object F: TForm\n  object Many: TStringGrid\n    ColCount = 10\n    FixedCols = 7\n"
      "    FixedRows = 52\n    RowCount = 119\n  end\nend\n");
  auto* read = ReadBinary(many);
  auto* big = As<TStringGrid>(read->FindComponent("Many"));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->FixedCols(), 7);
  EXPECT_EQ(big->FixedRows(), 52);
  EXPECT_EQ(big->RowCount(), 119);
  // Written back in the same order, it reads again.
  const std::string written = WriteBinary(read);
  delete read;
  auto* again = ReadBinary(written);
  EXPECT_EQ(As<TStringGrid>(again->FindComponent("Many"))->FixedRows(), 52);
  EXPECT_EQ(WriteBinary(again), written);
  delete again;
}

TEST_F(Grids, CellsAndPointsAgree) {
  auto* form = MakeForm(300, 200);
  auto* grid = MakeGrid(form);
  // Fixed row and column, then the scrollable cells from the top left.
  const win::RECT fixed = grid->CellRect(0, 0);
  EXPECT_EQ(fixed.left, 0);
  EXPECT_EQ(fixed.right, 40);
  const win::RECT cell = grid->CellRect(2, 3);
  EXPECT_EQ(cell.left, 2 * 41);
  EXPECT_EQ(cell.top, 3 * 21);
  int col = 0, row = 0;
  grid->MouseToCell(cell.left + 5, cell.top + 5, col, row);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 3);
  grid->MouseToCell(cell.right, cell.top + 5, col, row);  // on a grid line
  EXPECT_EQ(col, -1);
  // Scrolled, a row above the top is out of view and the fixed row stays.
  grid->SetTopRow(5);
  EXPECT_TRUE(grid->CellRect(2, 3).IsEmpty());
  EXPECT_EQ(grid->CellRect(2, 5).top, 21);
  EXPECT_EQ(grid->CellRect(2, 0).top, 0);
}

TEST_F(Grids, TheCurrentCellMovesByMouseAndKeysWhenTheOwnerAgrees) {
  auto* form = MakeForm(300, 200);
  auto* grid = MakeGrid(form);
  std::vector<std::pair<int, int>> asked;
  bool allow = true;
  grid->OnSelectCell = [&](TObject*, int c, int r, bool& can) {
    asked.push_back({c, r});
    can = allow;
  };
  int topLeftChanges = 0;
  grid->OnTopLeftChanged = [&](TObject*) { ++topLeftChanges; };

  const win::RECT cell = grid->CellRect(3, 2);
  driver.ClickClient(grid->Handle(), cell.left + 5, cell.top + 5);
  Pump();
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_TRUE(grid->Focused());
  // A click on a fixed cell moves nothing.
  driver.AdvanceTime(1000);
  driver.ClickClient(grid->Handle(), 5, 5);
  Pump();
  EXPECT_EQ(grid->Col(), 3);

  driver.PressKey(win::VK_RIGHT);
  driver.PressKey(win::VK_DOWN);
  Pump();
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(asked.back(), std::make_pair(4, 3));

  // Moving past the bottom brings the cell into view.
  driver.PressKey(win::VK_END, ModCtrl);
  Pump();
  EXPECT_EQ(grid->Row(), 19);
  EXPECT_EQ(grid->Col(), 9);
  EXPECT_GT(grid->TopRow(), 1);
  EXPECT_GT(topLeftChanges, 0);
  const win::RECT last = grid->CellRect(9, 19);
  EXPECT_FALSE(last.IsEmpty());
  EXPECT_LE(last.bottom, grid->ClientHeight());

  allow = false;
  driver.PressKey(win::VK_HOME, ModCtrl);
  Pump();
  EXPECT_EQ(grid->Row(), 19);

  // Whole rows with row select: the column stays.
  allow = true;
  TGridOptions options = grid->Options();
  options.Include(goRowSelect);
  grid->SetOptions(options);
  driver.PressKey(win::VK_LEFT);
  driver.PressKey(win::VK_UP);
  Pump();
  EXPECT_EQ(grid->Col(), 9);
  EXPECT_EQ(grid->Row(), 18);
}

TEST_F(Grids, TheScrollBarsMoveTheView) {
  auto* form = MakeForm(300, 200);
  auto* grid = MakeGrid(form);
  grid->Perform(win::WM_VSCROLL, win::SB_LINEDOWN, 0);
  EXPECT_EQ(grid->TopRow(), 2);
  grid->Perform(win::WM_VSCROLL, win::SB_BOTTOM, 0);
  const int bottom = grid->TopRow();
  EXPECT_GT(bottom, 2);
  grid->Perform(win::WM_VSCROLL, win::SB_LINEDOWN, 0);
  EXPECT_EQ(grid->TopRow(), bottom);  // not beyond the last full view
  // Dragging the thumb scrolls only with thumb tracking.
  grid->Perform(win::WM_HSCROLL, win::MAKELONG(win::SB_THUMBTRACK, 3), 0);
  EXPECT_EQ(grid->LeftCol(), 1);
  grid->Perform(win::WM_HSCROLL, win::MAKELONG(win::SB_THUMBPOSITION, 3), 0);
  EXPECT_EQ(grid->LeftCol(), 3);
  win::SCROLLINFO info{};
  info.fMask = win::SIF_POS;
  win::GetScrollInfo(grid->Handle(), win::SB_HORZ, &info);
  EXPECT_EQ(info.nPos, 3);
}

TEST_F(Grids, TheOwnerDrawsEachVisibleCellWithItsState) {
  auto* form = MakeForm(300, 200);
  auto* grid = new TDrawGrid(form);
  grid->SetParent(form);
  grid->SetBounds(10, 10, 200, 120);
  std::map<std::pair<int, int>, TGridDrawState> drawn;
  grid->OnDrawCell = [&](TObject*, int c, int r, win::RECT, TGridDrawState state) { drawn[{c, r}] = state; };
  Pump();
  grid->Repaint();
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(drawn[std::make_pair(0, 0)].Contains(gdFixed));
  EXPECT_TRUE(drawn[std::make_pair(0, 2)].Contains(gdFixed));
  EXPECT_TRUE(drawn[std::make_pair(1, 1)].Contains(gdSelected));
  EXPECT_FALSE(drawn[std::make_pair(1, 1)].Contains(gdFocused));
  EXPECT_FALSE(drawn[std::make_pair(2, 1)].Contains(gdSelected));
  // Only cells in view are drawn: 200 wide holds three columns and a part.
  EXPECT_EQ(drawn.count(std::make_pair(4, 1)), 0u);
  grid->SetFocus();
  drawn.clear();
  grid->Repaint();
  EXPECT_TRUE(drawn[std::make_pair(1, 1)].Contains(gdFocused));
}

TEST_F(Grids, AStringGridKeepsItsCellsWithinItsCounts) {
  auto* form = MakeForm(300, 200);
  auto* grid = MakeGrid(form);
  int marker = 0;
  grid->SetCells(3, 4, "three four");
  grid->SetObjects(3, 4, &marker);
  EXPECT_EQ(grid->Cells(3, 4), "three four");
  EXPECT_EQ(grid->Objects(3, 4), &marker);
  EXPECT_EQ(grid->Cells(5, 5), "");
  EXPECT_THROW(grid->SetCells(10, 0, "x"), EInvalidOperation);
  grid->SetRowCount(4);
  EXPECT_EQ(grid->Cells(3, 4), "");
  grid->SetRowCount(6);
  EXPECT_EQ(grid->Cells(3, 4), "");  // a cell dropped does not come back
  EXPECT_EQ(grid->Objects(3, 4), nullptr);
  EXPECT_THROW(grid->SetRowCount(1), EInvalidOperation);
  EXPECT_EQ(grid->RowCount(), 6);
}

TEST_F(Grids, ColumnsAndRowsAreSizedByTheirFixedEdgesAndStoredWhenChanged) {
  auto* form = MakeForm(300, 200);
  auto* grid = MakeGrid(form);
  grid->SetName("Grid");
  form->SetName("Sizes");
  // Without the options an edge is only a press on a fixed cell.
  const win::POINT edge = testing::Driver::ScreenPoint(grid->Handle(), 81, 10);
  driver.Drag(edge, {edge.x + 20, edge.y}, 2);
  Pump();
  EXPECT_EQ(grid->ColWidths(1), 40);

  TGridOptions options = grid->Options();
  options.Include(goColSizing);
  options.Include(goRowSizing);
  grid->SetOptions(options);
  driver.Drag(edge, {edge.x + 20, edge.y}, 2);
  Pump();
  EXPECT_EQ(grid->ColWidths(1), 60);
  EXPECT_EQ(grid->ColWidths(2), 40);
  const win::POINT rowEdge = testing::Driver::ScreenPoint(grid->Handle(), 10, 41);
  driver.AdvanceTime(1000);
  driver.Drag(rowEdge, {rowEdge.x, rowEdge.y - 8}, 2);
  Pump();
  EXPECT_EQ(grid->RowHeights(1), 12);
  EXPECT_EQ(grid->CellRect(1, 2).top, 21 + 13);

  // Changed sizes go to the stream after the published properties and come back.
  std::string binary;
  {
    TMemoryStream out;
    {
      TWriter writer(out);
      writer.WriteRootComponent(form);
    }
    binary.assign(reinterpret_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size()));
  }
  std::string text;
  BinaryToText(binary, text);
  EXPECT_NE(text.find("ColWidths = (\r\n      40\r\n      60\r\n      40"), std::string::npos) << text;
  EXPECT_NE(text.find("RowHeights = (\r\n      20\r\n      12\r\n      20"), std::string::npos) << text;
  auto* copy = new TForm(app);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  copy->ReadFrom(stream);
  auto* read = As<TStringGrid>(copy->FindComponent("Grid"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ColWidths(1), 60);
  EXPECT_EQ(read->RowHeights(1), 12);
  EXPECT_EQ(read->ColWidths(9), 40);
}

TEST_F(Grids, BlocksAreSelectedByDraggingAndByShiftWithTheKeys) {
  auto* form = MakeForm(300, 200);
  auto* grid = MakeGrid(form);
  const win::RECT from = grid->CellRect(1, 1), to = grid->CellRect(3, 2);
  driver.Drag(testing::Driver::ScreenPoint(grid->Handle(), from.left + 5, from.top + 5),
              testing::Driver::ScreenPoint(grid->Handle(), to.left + 5, to.top + 5), 4);
  Pump();
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 2}));
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
  std::map<std::pair<int, int>, TGridDrawState> drawn;
  grid->OnDrawCell = [&](TObject*, int c, int r, win::RECT, TGridDrawState state) { drawn[{c, r}] = state; };
  grid->Repaint();
  EXPECT_TRUE(drawn[std::make_pair(2, 1)].Contains(gdSelected));
  EXPECT_FALSE(drawn[std::make_pair(4, 1)].Contains(gdSelected));
  EXPECT_TRUE(drawn[std::make_pair(3, 2)].Contains(gdFocused));

  // Shift with an arrow grows the block from the same anchor; an arrow alone
  // leaves a single cell.
  driver.PressKey(win::VK_DOWN, ModShift);
  Pump();
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 3}));
  driver.PressKey(win::VK_LEFT);
  Pump();
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 2, 3}));
  // Shift with a click selects from the current cell to the clicked one.
  const win::RECT far = grid->CellRect(3, 4);
  driver.AdvanceTime(1000);
  driver.ClickClient(grid->Handle(), far.left + 5, far.top + 5, ButtonLeft, ModShift);
  Pump();
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 3, 4}));

  // Without goRangeSelect the selection is the current cell; with row select, rows.
  TGridOptions options = grid->Options();
  options.Exclude(goRangeSelect);
  grid->SetOptions(options);
  EXPECT_EQ(grid->Selection(), (TGridRect{3, 4, 3, 4}));
  driver.PressKey(win::VK_DOWN, ModShift);
  Pump();
  EXPECT_EQ(grid->Selection(), (TGridRect{3, 5, 3, 5}));
  options.Include(goRowSelect);
  grid->SetOptions(options);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 5, 9, 5}));
}

TEST_F(Grids, CellsAreEditedInPlaceAndKeptByEnterOrDroppedByEscape) {
  auto* form = MakeForm(300, 200);
  auto* grid = MakeGrid(form);
  auto* other = new TTestEdit(form);
  other->SetParent(form);
  other->SetBounds(10, 150, 80, 22);
  grid->SetCells(1, 1, "old");
  std::vector<std::string> set;
  grid->OnSetEditText = [&](TObject*, int c, int r, const std::string& v) {
    set.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + v);
  };
  grid->SetFocus();
  Pump();
  // Without goEditing F2 and typing do nothing.
  driver.PressKey(win::VK_F2);
  Pump();
  EXPECT_FALSE(grid->EditorMode());

  TGridOptions options = grid->Options();
  options.Include(goEditing);
  grid->SetOptions(options);
  driver.PressKey(win::VK_F2);
  Pump();
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), "old");
  EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(1, 1));
  driver.Type("new");  // the whole text was selected
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), "new");
  EXPECT_TRUE(grid->Focused());

  driver.PressKey(win::VK_F2);
  driver.Type("dropped");
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  EXPECT_EQ(grid->Cells(1, 1), "new");
  EXPECT_EQ(set, std::vector<std::string>{"1,1=new"});

  // A typed character starts with that character; Down keeps the text and
  // goes on editing the cell below.
  driver.Type("ab");
  Pump();
  ASSERT_TRUE(grid->EditorMode());
  driver.PressKey(win::VK_DOWN);
  Pump();
  EXPECT_EQ(grid->Cells(1, 1), "ab");
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_TRUE(grid->EditorMode());
  driver.Type("x");
  Pump();
  // The focus leaving keeps what was typed.
  other->SetFocus();
  Pump();
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 2), "x");

  // The edit box is the grid's own and is never written with the form.
  form->SetName("Edited");
  grid->SetName("Grid");
  other->SetName("Other");
  std::string text;
  TMemoryStream out;
  {
    TWriter writer(out);
    writer.WriteRootComponent(form);
  }
  BinaryToText(std::string(reinterpret_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size())), text);
  EXPECT_EQ(text.find("TInplaceEdit"), std::string::npos) << text;
}

}  // namespace
}  // namespace brevan::widgetstest
