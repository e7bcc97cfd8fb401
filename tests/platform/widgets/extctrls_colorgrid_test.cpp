// The colour grid: its cells in each ordering, choosing by mouse and keys.
#include "platform/widgets/colorgrid.h"

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// Covers the sixteen-cell colour grid: how an ordering places the cells, how mouse and keys choose
// among them, how the choices are drawn and what is written to a form. The grid holds a foreground
// and a background index, each of which can be switched off. The fixture counts OnChange calls in
// changes, and ClickCell turns a cell index into a real click, so the mouse tests depend on
// CellRect matching what the grid hit-tests.
class ColorGrids : public WidgetsTest {
 protected:
  ColorGrids() {
    RegisterStandardClasses();
    form = MakeForm(300, 200);
    grid = new TColorGrid(form);
    grid->SetParent(form);
    grid->OnChange = [this](TObject*) { ++changes; };
  }
  // Clicks the middle of the cell, well away from its edges, then pumps so that the choice is made
  // before the caller looks.
  void ClickCell(int index, int button = ButtonLeft) {
    const win::RECT r = grid->CellRect(index);
    const win::POINT p = grid->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    driver.Click(p.x, p.y, button);
    Pump();
  }

  TForm* form;
  TColorGrid* grid;
  int changes = 0;
};

TEST_F(ColorGrids, ANewGridIsFourByFourAndATabStop) {
  EXPECT_EQ(grid->Width(), 100);
  EXPECT_EQ(grid->Height(), 100);
  EXPECT_EQ(grid->GridOrdering(), go4x4);
  EXPECT_TRUE(grid->TabStop());
  EXPECT_EQ(grid->ForegroundColor(), clBlack);
}

TEST_F(ColorGrids, EachOrderingLaysTheSixteenCellsOut) {
  grid->SetBounds(0, 0, 160, 80);
  // Cells are numbered along the rows. With go8x2 in 160 by 80 a cell is 20 by 40, so (70, 50) is
  // column 3 of row 1: 8 + 3 = 11. With go2x8 a cell is 80 by 10, so (100, 75) is column 1 of row
  // 7: 7 * 2 + 1 = 15.
  struct Case {
    TGridOrdering ordering;
    int columns, rows;
    int x, y, cell;
  } cases[] = {
      {go16x1, 16, 1, 155, 40, 15}, {go8x2, 8, 2, 70, 50, 11}, {go4x4, 4, 4, 50, 30, 5},
      {go2x8, 2, 8, 100, 75, 15},   {go1x16, 1, 16, 150, 12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ordering));
    grid->SetGridOrdering(c.ordering);
    EXPECT_EQ(grid->Columns(), c.columns);
    EXPECT_EQ(grid->Rows(), c.rows);
    EXPECT_EQ(grid->CellAt(c.x, c.y), c.cell);
  }
  EXPECT_EQ(grid->CellAt(-1, 5), -1);
  // A y of 80 equals the height and is already outside, as the last row ends at 79.
  EXPECT_EQ(grid->CellAt(5, 80), -1);
}

TEST_F(ColorGrids, TheLeftButtonChoosesTheForegroundAndTheRightTheBackground) {
  grid->SetGridOrdering(go8x2);
  grid->SetBounds(0, 0, 160, 40);
  Pump();
  ClickCell(11);
  EXPECT_EQ(grid->ForegroundIndex(), 11);
  EXPECT_EQ(grid->ForegroundColor(), clYellow);
  ClickCell(4, ButtonRight);
  EXPECT_EQ(grid->BackgroundIndex(), 4);
  EXPECT_EQ(grid->BackgroundColor(), clNavy);
  EXPECT_EQ(changes, 2);
  ClickCell(11);
  EXPECT_EQ(changes, 2) << "the same cell again is no change";

  grid->SetBackgroundEnabled(false);
  // With the background off, a right click changes nothing. Once ClickEnablesColor is set, the
  // same click switches the background on and chooses the cell.
  ClickCell(6, ButtonRight);
  EXPECT_EQ(grid->BackgroundIndex(), 4);
  grid->SetClickEnablesColor(true);
  ClickCell(6, ButtonRight);
  EXPECT_TRUE(grid->BackgroundEnabled());
  EXPECT_EQ(grid->BackgroundIndex(), 6);
}

TEST_F(ColorGrids, ArrowKeysMoveTheForegroundWithinTheGrid) {
  grid->SetGridOrdering(go8x2);
  grid->SetBounds(0, 0, 160, 40);
  grid->SetFocus();
  Pump();
  // From cell 0 in two rows of eight, right gives 1 and down adds 8 for 9. The repeated down and
  // left stay where they are: an arrow neither leaves the grid nor wraps, so left from 8 does not
  // go to 7.
  const struct {
    int key;
    int index;
  } steps[] = {{win::VK_RIGHT, 1}, {win::VK_DOWN, 9}, {win::VK_DOWN, 9}, {win::VK_LEFT, 8}, {win::VK_LEFT, 8}, {win::VK_UP, 0}};
  for (const auto& step : steps) {
    driver.PressKey(step.key);
    Pump();
    EXPECT_EQ(grid->ForegroundIndex(), step.index) << step.key;
  }
}

// The grid options box looks a colour up this way and stays at the last
// cell when none has it.
TEST_F(ColorGrids, ChoosingCellsInTurnFindsAColourOrEndsAtTheLast) {
  // The search moves the real foreground choice as it goes, so a colour that is not found leaves
  // the index at 15. ColorToIndex answers the same question without a grid and gives -1 instead.
  auto find = [&](TColor colour) {
    for (int i = 0; i < 16; ++i) {
      grid->SetForegroundIndex(i);
      if (grid->ForegroundColor() == colour) break;
    }
    return grid->ForegroundIndex();
  };
  EXPECT_EQ(find(clTeal), 6);
  EXPECT_EQ(find(0x123456), 15);
  EXPECT_EQ(TColorGrid::ColorToIndex(clAqua), 14);
  EXPECT_EQ(TColorGrid::ColorToIndex(clBtnFace), -1);
}

TEST_F(ColorGrids, CellsShowTheirColoursAndTheChoicesAreMarked) {
  form->SetCtl3D(false);
  grid->SetGridOrdering(go8x2);
  grid->SetBounds(0, 0, 160, 40);
  grid->SetForegroundIndex(9);
  grid->SetBackgroundIndex(15);
  Pump();
  auto pixel = [&](int x, int y) {
    const win::POINT p = grid->ClientToScreen({x, y});
    return driver.PixelAt(p.x, p.y) & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(3, 3), 0x000000u);
  // Cells are 20 by 20 here, so x = 43 is three pixels into cell 2.
  EXPECT_EQ(pixel(20 * 2 + 3, 3), 0x008000u);
  // Counts the pixels that differ from the cell's own colour. Two pixels are left out on each
  // side, so the edges do not count as a mark and a 20 by 20 cell gives a 16 by 16 area.
  auto inked = [&](int cell, uint32_t ground) {
    const win::RECT r = grid->CellRect(cell);
    int ink = 0;
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
      for (int x = r.left + 2; x < r.right - 2; ++x) ink += pixel(x, y) != ground;
    return ink;
  };
  EXPECT_GT(inked(9, 0xFF0000u), 5) << "FG on red";
  EXPECT_GT(inked(15, 0xFFFFFFu), 5) << "BG on white";
  EXPECT_EQ(inked(10, 0x00FF00u), 0);
  grid->SetForegroundEnabled(false);
  Pump();
  EXPECT_EQ(inked(9, 0xFF0000u), 0) << "no mark for a choice that is off";
}

TEST_F(ColorGrids, AGridIsWrittenBackWithItsChoices) {
  grid->SetName("GridColor");
  grid->SetGridOrdering(go8x2);
  grid->SetBackgroundEnabled(false);
  grid->SetForegroundIndex(3);
  form->SetName("Holder");
  TMemoryStream binary;
  {
    // The writer's block ends before the stream is read, so whatever its destructor still has to
    // do is done by then.
    TWriter writer(binary);
    writer.WriteRootComponent(form);
  }
  std::string text;
  BinaryToText(std::string_view(reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size())),
               text);
  const size_t start = text.find("object GridColor: TColorGrid");
  ASSERT_NE(start, std::string::npos);
  // The cut runs from the object line to its closing end. Properties still at their defaults, such
  // as the background index, must be missing from it.
  EXPECT_EQ(text.substr(start, text.find("  end", start) - start),
            "object GridColor: TColorGrid\r\n"
            "    Left = 0\r\n"
            "    Top = 0\r\n"
            "    Width = 100\r\n"
            "    Height = 100\r\n"
            "    GridOrdering = go8x2\r\n"
            "    ForegroundIndex = 3\r\n"
            "    BackgroundEnabled = False\r\n"
            "    TabOrder = 0\r\n");
}

}  // namespace
}  // namespace brevan::widgetstest
