/*
 * Stacks three flat-coloured surfaces and checks that later layers cover earlier ones and that
 * only dirty parts are presented. The first Compose fills the whole frame with no Invalidate
 * before it; after that, new layer contents reach the frame only where a rectangle was invalidated
 * before Compose.
 */
#include <gtest/gtest.h>

#include "platform/display/null_display.h"
#include "platform/gdi/compositor.h"

namespace brevan::gdi {
namespace {

TEST(Compositor, ComposesOnlyDirtyPartsByZOrder) {
  auto display = CreateNullDisplay({8, 4});
  Compositor compositor(*display);
  Surface desktop(8, 4), lower(4, 3), upper(3, 3);
  desktop.Fill(0x111111);
  lower.Fill(0x222222);
  upper.Fill(0x333333);
  std::vector<Layer> layers = {{&desktop, {0, 0, 8, 4}}, {&lower, {1, 0, 5, 3}}, {&upper, {3, 1, 6, 4}}};
  compositor.Compose(layers);
  EXPECT_EQ(display->PresentCount(), 1);
  const Surface& f = display->LastFrame();
  std::string rows;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) rows += static_cast<char>('0' + (f.At(x, y) & 0xF));
    rows += '\n';
  }
  EXPECT_EQ(rows, "12222111\n12233311\n12233311\n11133311\n");

  compositor.Compose(layers);  // nothing dirty: nothing presented
  EXPECT_EQ(display->PresentCount(), 1);

  lower.Fill(0x444444);
  // Filling a surface marks nothing dirty by itself. This rectangle holds one desktop pixel,
  // (0,0), and one of the lower layer, (1,0).
  compositor.Invalidate({0, 0, 2, 1});
  compositor.Compose(layers);
  EXPECT_EQ(display->PresentCount(), 2);
  ASSERT_EQ(display->LastDirty().size(), 1u);
  EXPECT_EQ(display->LastDirty()[0], (win::RECT{0, 0, 2, 1}));
  EXPECT_EQ(f.At(1, 0), 0x444444u);
  EXPECT_EQ(f.At(2, 0), 0x222222u);  // not invalidated, not redrawn
}

}  // namespace
}  // namespace brevan::gdi
