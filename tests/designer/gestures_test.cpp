#include "designertesting.h"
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
    driver.Click(p.x, p.y, ButtonLeft, modifiers);
    Pump();
  }
  void Drag(win::POINT from, win::POINT to, int steps = 4) {
    driver.Drag(At(from.x, from.y), At(to.x, to.y), steps);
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

TEST_F(GesturesTest, SizingThroughTheBottomRightHandle) {
  Open(ThreeEdits);
  Click(20, 20);
  // The bottom-right handle lies at (87, 37).
  Drag({90, 40}, {106, 48});
  EXPECT_EQ(Find("Edit1")->Width(), 91);
  EXPECT_EQ(Find("Edit1")->Height(), 33);
}

}  // namespace
}  // namespace brevan::designertest
