/*
 * Drives the form editor with mouse and keys as a user would and checks the selection, bounds and
 * gesture state that result. Click and Drag turn a point on the form into a screen point, move the
 * clock on and pump as they go, so the editor handles the input in steps. What a press leads to
 * depends on where it lands, on the class picked in the centre, and on LiveDrag and FullIntersect.
 * Tests that change those two put them back to 0.
 */
#include "designertesting.h"
#include "designer/handles.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/edits.h"

namespace brevan::designertest {
namespace {

const std::string ThreeEdits = FormText(
    "  object Edit1: TEdit\n    Left = 16\n    Top = 16\n    Width = 75\n    Height = 25\n  end\n"
    "  object Edit2: TEdit\n    Left = 16\n    Top = 64\n    Width = 75\n    Height = 25\n  end\n"
    "  object Edit3: TEdit\n    Left = 160\n    Top = 64\n    Width = 75\n    Height = 25\n  end\n");

class GesturesTest : public DesignerTest {
 protected:
  void Click(int x, int y, uint8_t modifiers = 0) {
    const win::POINT p = At(x, y);
    // A second without input keeps two clicks near each other from counting as a double click.
    driver.AdvanceTime(1000);
    driver.Click(p.x, p.y, ButtonLeft, modifiers);
    Pump();
  }
  // Each step is seen on its own, as a hand gives them, and the hand rests
  // a moment at the end: the move that starts a move is not itself moved.
  void Drag(win::POINT from, win::POINT to, int steps = 4) {
    const win::POINT a = At(from.x, from.y), b = At(to.x, to.y);
    driver.AdvanceTime(1000);  // not a double click of the press before
    driver.MoveTo(a.x, a.y);
    driver.Press();
    Pump();
    for (int i = 1; i <= steps; ++i) {
      driver.MoveTo(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
      Pump();
    }
    driver.MoveTo(b.x, b.y);
    Pump();
    driver.Release();
    Pump();
  }
};

TEST_F(GesturesTest, ClickShiftClickAndTheEmptyForm) {
  Open(ThreeEdits);
  Click(20, 20);
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit1"});
  Click(170, 70, ModShift);
  EXPECT_EQ(Names(editor->Selection()), (std::vector<std::string>{"Edit1", "Edit3"}));
  Click(20, 20, ModShift);
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit3"});
  Click(300, 200);
  EXPECT_TRUE(editor->Selection().empty());
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"Form1"});
}

TEST_F(GesturesTest, RubberBandInBothIntersectModes) {
  Open(ThreeEdits);
  // The band touches Edit1, at 16 to 91 by 16 to 41, and Edit2, from 64 down, but holds neither
  // whole. So touching selects both, and full intersection selects none.
  Drag({8, 8}, {40, 80});
  EXPECT_EQ(Names(editor->Selection()), (std::vector<std::string>{"Edit1", "Edit2"}));
  FullIntersect = 1;
  Drag({8, 8}, {40, 80});
  EXPECT_TRUE(editor->Selection().empty());
  Drag({8, 8}, {100, 50});
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit1"});
  FullIntersect = 0;
}

TEST_F(GesturesTest, ABandLeavesOutControlsOnHiddenPages) {
  Open(FormText("  object Notebook1: TNotebook\n    Left = 16\n    Top = 16\n    Width = 200\n    Height = 120\n"
                "    object TPage\n      Caption = 'One'\n"
                "      object Edit1: TEdit\n        Left = 8\n        Top = 8\n        Width = 75\n        Height = 25\n"
                "      end\n    end\n"
                "    object TPage\n      Caption = 'Two'\n"
                "      object Edit2: TEdit\n        Left = 8\n        Top = 8\n        Width = 75\n        Height = 25\n"
                "      end\n    end\n  end\n"));
  // Both edits have the same bounds within their pages; page One is the one in view, so only Edit1
  // joins the notebook.
  Drag({4, 4}, {120, 60});
  EXPECT_EQ(Names(editor->Selection()), (std::vector<std::string>{"Notebook1", "Edit1"}));
}

TEST_F(GesturesTest, AMoveStartsOnlyOnceTheSnappedTravelIsNotZero) {
  Open(ThreeEdits);
  TControl* edit = Find("Edit1");
  // On an 8 grid: 3 right is no travel, 4 right a step of 8; 11 left none, 12 left one.
  const struct {
    int dx, dy, left, top;
  } cases[] = {{3, 0, 16, 16}, {0, -3, 16, 16}, {4, 0, 24, 16}, {0, 4, 24, 24},
               {-11, 0, 24, 24}, {0, -11, 24, 24}, {-12, 0, 16, 24}, {0, -12, 16, 16}};
  for (const auto& c : cases) {
    // Pressed in the middle, away from the handles, which take what passes over them.
    const win::POINT from{edit->Left() + 20, edit->Top() + 12};
    Drag(from, {from.x + c.dx, from.y + c.dy}, 2);
    EXPECT_EQ(edit->Left(), c.left) << c.dx << "," << c.dy;
    EXPECT_EQ(edit->Top(), c.top) << c.dx << "," << c.dy;
  }
}

TEST_F(GesturesTest, APressReleasedOffTheFormStartsNoMoveWhenTheMouseComesBack) {
  Open(ThreeEdits);
  const win::POINT on = At(40, 28);
  driver.AdvanceTime(1000);
  driver.MoveTo(on.x, on.y);
  driver.Press();
  Pump();
  // The first move the form would see is already past its edge.
  driver.MoveTo(620, 460);
  driver.Release();
  Pump();
  // Forty pixels each way would be five grid steps, enough to move the edit if the press still
  // counted.
  driver.MoveTo(on.x + 40, on.y + 40);
  Pump();
  EXPECT_EQ(editor->MouseState, msIdle);
  EXPECT_EQ(win::GetCapture(), 0u);
  EXPECT_EQ(Find("Edit1")->Left(), 16);
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit1"});
}

TEST_F(GesturesTest, LiveAndOutlineMovesOfASelection) {
  Open(ThreeEdits);
  Click(20, 20);
  Click(20, 70, ModShift);
  for (uint8_t live : {0, 1}) {
    LiveDrag = live;
    // Both turns press at (40, 36), which is still on Edit1 after the first has moved it to (32,
    // 32). Each adds 16 both ways, so Edit1's left goes 16, 32, 48 and Edit2's top 64, 80, 96.
    Drag({40, 36}, {56, 52});
    EXPECT_EQ(Find("Edit1")->Left(), live ? 48 : 32);
    EXPECT_EQ(Find("Edit2")->Top(), live ? 96 : 80);
    EXPECT_EQ(Find("Edit3")->Left(), 160);
  }
  LiveDrag = 0;
  // Two moves leave 1, so this is a flag and not a count.
  EXPECT_EQ(editor->FormChanged, 1);
}

TEST_F(GesturesTest, SizingThroughTheBottomRightHandle) {
  Open(ThreeEdits);
  Click(20, 20);
  // The bottom-right handle lies at (87, 37).
  Drag({90, 40}, {106, 48});
  EXPECT_EQ(Find("Edit1")->Width(), 91);
  EXPECT_EQ(Find("Edit1")->Height(), 33);
}

TEST_F(GesturesTest, SizingPastTheOppositeEdgeFlipsTheHandle) {
  Open(ThreeEdits);
  Click(20, 20);
  LiveDrag = 1;
  // The right handle (87, 25) dragged 88 left, a snapped 80: the right
  // edge at 91 - 80 = 11 passes the left edge at 16, and the left handle
  // drags on.
  Drag({90, 28}, {2, 28}, 8);
  LiveDrag = 0;
  TControl* edit = Find("Edit1");
  // The old left edge at 16 becomes the right one, so the width is 16 - 11 = 5; the edges
  // themselves are not snapped, just the travel.
  EXPECT_EQ(edit->Left(), 11);
  EXPECT_EQ(edit->Width(), 5);
  EXPECT_EQ(editor->HandleIndex, hpLeft);
}

TEST_F(GesturesTest, PlacingByClickTakesTheClassSizeSnapped) {
  Open(FormText(""));
  centre.Picked = TEdit::StaticClass();
  Click(37, 35);
  TControl* edit = Find("Edit1");
  ASSERT_NE(edit, nullptr);
  const TEdit fresh(nullptr);
  // The press at (37, 35) snaps to the nearest crossing, (40, 32), and becomes the top left
  // corner.
  EXPECT_EQ(edit->BoundsRect(), (win::RECT{40, 32, 40 + fresh.Width(), 32 + fresh.Height()}));
  EXPECT_EQ(edit->Parent(), form);
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit1"});
  EXPECT_EQ(centre.Picked, nullptr);  // the pick is released
  EXPECT_EQ(editor->FormChanged, 1);
}

TEST_F(GesturesTest, PlacingByDragTakesTheDrawnSizeInTheContainerUnderThePress) {
  Open(FormText("  object Panel1: TPanel\n    Left = 100\n    Top = 20\n    Width = 200\n"
                "    Height = 150\n  end\n"));
  centre.Picked = TEdit::StaticClass();
  // Both ends snap in form coordinates, (117, 43) to (120, 40) and (197, 83) to (200, 80), before
  // the panel's own corner is taken off.
  Drag({117, 43}, {197, 83});
  TControl* edit = Find("Edit1");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Parent(), Find("Panel1"));
  // (120, 40) to (200, 80) on the form is (20, 20) in the panel.
  EXPECT_EQ(edit->BoundsRect(), (win::RECT{20, 20, 100, 60}));
  // Placing used up the pick, so it is set again. The point (20, 200) is below and left of the
  // panel, and the number 2 shows that Edit1 inside the panel counts.
  centre.Picked = TEdit::StaticClass();
  Click(20, 200);
  EXPECT_EQ(Find("Edit2")->Parent(), form);
}

TEST_F(GesturesTest, DeleteAloneDeletesAndEscapeEndsTheGestureAndThePick) {
  Open(ThreeEdits);
  Click(20, 20);
  Click(170, 70, ModShift);
  driver.PressKey(win::VK_DELETE);
  Pump();
  EXPECT_EQ(Find("Edit1"), nullptr);
  EXPECT_EQ(Find("Edit3"), nullptr);
  EXPECT_NE(Find("Edit2"), nullptr);
  EXPECT_EQ(editor->FormChanged, 1);
  // A move given up half-way leaves the control where it was.
  const win::POINT from = At(20, 70), to = At(60, 100);
  driver.AdvanceTime(1000);
  driver.MoveTo(from.x, from.y);
  driver.Press();
  Pump();
  for (int i = 1; i <= 3; ++i) {
    driver.MoveTo(from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3);
    Pump();
  }
  EXPECT_EQ(editor->MouseState, msMoving);
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  EXPECT_EQ(editor->MouseState, msIdle);
  EXPECT_EQ(win::GetCapture(), 0u);
  // The button comes up after the gesture is over and must change nothing.
  driver.Release();
  Pump();
  EXPECT_EQ(Find("Edit2")->Left(), 16);
  centre.Picked = TEdit::StaticClass();
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  EXPECT_EQ(centre.Picked, nullptr);
}

}  // namespace
}  // namespace brevan::designertest
