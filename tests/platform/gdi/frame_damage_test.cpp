// Composing before drawing on the frame, and showing what was drawn on it
// without composing it away.
#include <gtest/gtest.h>

#include "platform/display/null_display.h"
#include "platform/gdi/compositor.h"

namespace brevan::gdi {
namespace {

using win::RECT;

TEST(FrameDamage, ComposedPartsWaitToBeShownWithWhatWasDrawn) {
  FrameDamage damage;
  EXPECT_FALSE(damage.HasWork());
  damage.Invalidate({0, 0, 4, 4});
  damage.Drawn({2, 2, 6, 6});
  damage.Drawn({});  // nothing drawn: nothing to show
  EXPECT_TRUE(damage.IsStale());

  EXPECT_EQ(damage.TakeStale(), Region(RECT{0, 0, 4, 4}));  // only what the layers changed is composed
  EXPECT_FALSE(damage.IsStale());
  EXPECT_TRUE(damage.HasWork());
  const std::vector<RECT> shown = damage.TakeUnshown();
  Region all;
  for (const RECT& r : shown) all.Union(r);
  EXPECT_EQ(all, Region::FromRects({{0, 0, 4, 4}, {2, 2, 6, 6}}));
  EXPECT_FALSE(damage.HasWork());
}

class ScreenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    compositor.Compose(layers);
    window.Fill(0x222222);
  }
  static std::string Row(const Surface& s, int y) {
    std::string out;
    for (int x = 0; x < s.Width(); ++x) out += static_cast<char>('0' + (s.At(x, y) & 0xF));
    return out;
  }
  // What the frame shows once something was drawn straight onto row 0.
  void DrawOnFrame(int left, int right) {
    for (int x = left; x < right; ++x) compositor.DrawableFrame().Row(0)[x] = 0x999999;
    compositor.FrameDrawn({left, 0, right, 1});
  }

  std::unique_ptr<NullDisplay> display = CreateNullDisplay({8, 2});
  Compositor compositor{*display};
  Surface desktop = [] {
    Surface s(8, 2);
    s.Fill(0x111111);
    return s;
  }();
  Surface window{4, 2};
  std::vector<Layer> layers = {{&desktop, {0, 0, 8, 2}}, {&window, {2, 0, 6, 2}}};
};

TEST_F(ScreenDrawingTest, UpdatingTheFrameComposesWithoutPresenting) {
  const int presents = display->PresentCount();
  compositor.Invalidate({0, 0, 8, 2});
  compositor.UpdateFrame(layers);
  EXPECT_EQ(Row(compositor.Frame(), 0), "11222211");
  EXPECT_EQ(display->PresentCount(), presents);
  EXPECT_TRUE(compositor.HasDirty());  // composed, not shown yet
  compositor.Compose(layers);
  EXPECT_EQ(Row(display->LastFrame(), 1), "11222211");
}

TEST_F(ScreenDrawingTest, DrawingIsShownAsDrawnUntilComposedOver) {
  compositor.Invalidate({0, 0, 8, 2});
  compositor.UpdateFrame(layers);
  DrawOnFrame(1, 7);
  compositor.Compose(layers);
  EXPECT_EQ(Row(display->LastFrame(), 0), "19999991");  // not composed away by the pass that shows it
  EXPECT_EQ(Row(display->LastFrame(), 1), "11222211");

  compositor.Invalidate({3, 0, 5, 1});  // the window repaints part of it
  compositor.Compose(layers);
  EXPECT_EQ(Row(display->LastFrame(), 0), "19922991");
  ASSERT_EQ(display->LastDirty().size(), 1u);
  EXPECT_EQ(display->LastDirty()[0], (RECT{3, 0, 5, 1}));

  compositor.PresentAllAgain();  // the display lost its picture: shown again, not composed
  compositor.Compose(layers);
  EXPECT_EQ(compositor.Frame().At(1, 0), 0x999999u);
  ASSERT_EQ(display->LastDirty().size(), 1u);
  EXPECT_EQ(display->LastDirty()[0], (RECT{0, 0, 8, 2}));
}

TEST_F(ScreenDrawingTest, DrawingOffTheScreenIsIgnored) {
  const int presents = display->PresentCount();
  compositor.FrameDrawn({-5, -5, 0, 10});
  compositor.FrameDrawn({8, 0, 20, 2});
  EXPECT_FALSE(compositor.HasDirty());
  compositor.Compose(layers);
  EXPECT_EQ(display->PresentCount(), presents);
}

}  // namespace
}  // namespace brevan::gdi
