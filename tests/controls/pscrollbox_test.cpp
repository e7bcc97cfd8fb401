// The palette scroll box: ranges from the children, clamped positions,
// children brought into view, and thumbs through the call bridge.
#include "controls/pscrollbox.h"

#include "controls/bridge32.h"
#include "controlstesting.h"
#include "platform/widgets/extctrls.h"

namespace brevan::controlstest {
namespace {

class PScrollBox : public ControlsTest {
 protected:
  explicit PScrollBox(bool scrollInfo = false) {
    // The services must be chosen before DecideUseScrollInfo asks about them, and both before the
    // box exists. With null the scroll info functions cannot be declared and the bars fall back to
    // the classic calls.
    SelectBridgeServices(scrollInfo ? &SystemBridgeServices() : nullptr);
    DecideUseScrollInfo();
    form = MakeForm(300, 300);
    box = new TPScrollBox(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 102, 102);
    Pump();
    box->SetClientWidth(100);
    box->SetClientHeight(100);
    Pump();
  }
  // The choice is global, so it is made again with the system services for the tests that follow.
  ~PScrollBox() override {
    SelectBridgeServices(&SystemBridgeServices());
    DecideUseScrollInfo();
  }
  TPanel* Child(int left, int top, int width, int height, TAlign align = alNone) {
    auto* child = new TPanel(form);
    child->SetParent(box);
    child->SetBounds(left, top, width, height);
    child->SetAlign(align);
    Pump();
    return child;
  }
  // Reads the window style, which tells whether the system shows the bar, whatever the scroll bar
  // object reports.
  bool ShowsBar(win::DWORD bar) const {
    return (static_cast<win::DWORD>(win::GetWindowLong(box->Handle(), win::GWL_STYLE)) & bar) != 0;
  }

  TForm* form;
  TPScrollBox* box;
};

class PScrollBoxWithScrollInfo : public PScrollBox {
 protected:
  PScrollBoxWithScrollInfo() : PScrollBox(true) {}
};

TEST_F(PScrollBox, ANewBox) {
  EXPECT_FALSE(UseScrollInfo()) << "without the call services the bars are classic";
  auto* fresh = new TPScrollBox(form);
  EXPECT_EQ(fresh->Width(), 185);
  EXPECT_EQ(fresh->Height(), 41);
  EXPECT_EQ(fresh->BorderStyle(), bsSingle);
  EXPECT_TRUE(fresh->AutoScroll());
  EXPECT_EQ(fresh->VertScrollBar()->Increment(), 8);
  EXPECT_TRUE(fresh->VertScrollBar()->Visible());
}

// A range reaches to the far edge of the outermost child: 10 + 50 is 60, and after the move 150 +
// 50 is 200. Setting one range by hand turns AutoScroll off for the box but leaves the other bar's
// range alone.
TEST_F(PScrollBox, RangesFromTheChildren) {
  ASSERT_EQ(box->ClientWidth(), 100);
  TPanel* inside = Child(10, 10, 50, 50);
  EXPECT_FALSE(ShowsBar(win::WS_VSCROLL));
  EXPECT_FALSE(ShowsBar(win::WS_HSCROLL)) << "children that fit show no bars";
  EXPECT_EQ(box->VertScrollBar()->Range(), 60);

  inside->SetTop(150);
  Pump();
  EXPECT_EQ(box->VertScrollBar()->Range(), 200);
  EXPECT_TRUE(ShowsBar(win::WS_VSCROLL));
  EXPECT_EQ(box->VertScrollBar()->CalcRange(), 200 - box->ClientHeight());

  Child(0, 0, 30, 10, alRight);
  EXPECT_EQ(box->HorzScrollBar()->Range(), 60 + 30) << "a right-aligned child adds its width";

  box->HorzScrollBar()->SetRange(400);
  EXPECT_FALSE(box->AutoScroll()) << "a range set by hand";
  EXPECT_EQ(box->VertScrollBar()->Range(), 200);
  box->SetAutoScroll(true);
  EXPECT_EQ(box->HorzScrollBar()->Range(), 90) << "recomputed from the children";
}

// The children move against the position, so a child placed at 20 stands at 20 less the position.
// Values outside 0 to CalcRange are pulled back to the nearer end, and a line step is the
// increment of 8.
TEST_F(PScrollBox, PositionsAreClampedAndMoveTheChildren) {
  TPanel* child = Child(0, 20, 50, 280);
  const int calc = box->VertScrollBar()->CalcRange();
  ASSERT_GT(calc, 0);
  box->VertScrollBar()->SetPosition(10000);
  EXPECT_EQ(box->VertScrollBar()->Position(), calc);
  EXPECT_EQ(child->Top(), 20 - calc);
  EXPECT_EQ(win::GetScrollPos(box->Handle(), win::SB_VERT), calc);
  box->VertScrollBar()->SetPosition(-5);
  EXPECT_EQ(box->VertScrollBar()->Position(), 0);
  EXPECT_EQ(child->Top(), 20);

  box->Perform(win::WM_VSCROLL, win::SB_LINEDOWN, 0);
  EXPECT_EQ(box->VertScrollBar()->Position(), 8);
  box->Perform(win::WM_VSCROLL, win::SB_BOTTOM, 0);
  EXPECT_EQ(box->VertScrollBar()->Position(), calc);
}

TEST_F(PScrollBox, BringChildIntoView) {
  box->VertScrollBar()->SetMargin(5);
  TPanel* tall = Child(0, 40, 50, 300);
  box->BringChildIntoView(tall);
  EXPECT_EQ(tall->Top(), 5) << "a child taller than the box: its top, less the margin, at the top";
  // Approaches from the far end, to show that the result does not depend on where the box was
  // scrolled before.
  box->VertScrollBar()->SetPosition(box->VertScrollBar()->CalcRange());
  box->BringChildIntoView(tall);
  EXPECT_EQ(tall->Top(), 5);
  // Null is accepted and ignored.
  box->BringChildIntoView(nullptr);

  // The box is scrolled by 35 here (40 less the margin of 5) and children are placed relative to
  // that, so this child stands at 155 once the position is 0. Its bottom edge and the margin end
  // at 180, so a client height of 100 needs a position of 80.
  TPanel* small = Child(0, 120, 20, 20);
  box->VertScrollBar()->SetPosition(0);
  box->BringChildIntoView(small);
  EXPECT_EQ(small->Top() + small->Height() + 5, box->ClientHeight()) << "its bottom edge comes into view";
}

// The assigned range counts as one set by hand, so AutoScroll goes off. The child of 250 gives the
// horizontal bar a range that a mistaken copy would change.
TEST_F(PScrollBox, AssigningAScrollBarChangesOnlyThatBar) {
  Child(0, 0, 250, 250);
  auto* other = new TPScrollBox(form);
  other->VertScrollBar()->SetRange(500);
  other->VertScrollBar()->SetIncrement(3);
  const int horzRange = box->HorzScrollBar()->Range();
  box->SetVertScrollBar(other->VertScrollBar());
  EXPECT_EQ(box->VertScrollBar()->Range(), 500);
  EXPECT_EQ(box->VertScrollBar()->Increment(), 3);
  EXPECT_FALSE(box->AutoScroll());
  EXPECT_EQ(box->HorzScrollBar()->Range(), horzRange);
}

// The system bar counts from 0 to 400 inclusive, so the page is one more than the client height.
// With a height of 100 the page is 101 and the last position 400 - 101 + 1 = 300, the same end as
// with classic bars.
TEST_F(PScrollBoxWithScrollInfo, ThumbsAreProportionalThroughTheBridge) {
  ASSERT_TRUE(UseScrollInfo());
  Child(0, 0, 50, 400);
  TPControlScrollBar* bar = box->VertScrollBar();
  EXPECT_EQ(bar->Range(), 400);
  EXPECT_EQ(bar->Page(), box->ClientHeight() + 1);
  EXPECT_EQ(bar->CalcRange(), 400 - bar->Page() + 1);
  win::SCROLLINFO info;
  info.fMask = 0x17;  // range, page, position
  ASSERT_TRUE(win::GetScrollInfo(box->Handle(), win::SB_VERT, &info));
  EXPECT_EQ(info.nMax, 400) << "the system bar covers the whole range";
  EXPECT_EQ(static_cast<int>(info.nPage), bar->Page());
  bar->SetPosition(10000);
  EXPECT_EQ(bar->Position(), bar->CalcRange());
}

}  // namespace
}  // namespace brevan::controlstest
