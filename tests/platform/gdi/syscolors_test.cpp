/*
 * Checks the system colour table and the system metrics against fixed figures. Both settings are
 * changed through calls that name no device context, so the colour test puts its entry back at the
 * end, while the metrics test leaves the screen at 800 by 600.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace brevan::gdi {
namespace {

TEST(SystemColours, ClassicSchemeAndBrushesThatFollowChanges) {
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {
      {COLOR_BTNFACE, RGB(192, 192, 192)},   {COLOR_BTNSHADOW, RGB(128, 128, 128)},
      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_WINDOWFRAME, RGB(0, 0, 0)},     {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
      {COLOR_ACTIVECAPTION, RGB(0, 0, 128)}, {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
  // An index just below or just past the table gives 0, the same value as the black
  // COLOR_WINDOWFRAME entry.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(COLOR_COUNT), 0u);

  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  EXPECT_TRUE(DeleteObject(face));  // stock: nothing happens
  int index = COLOR_BTNFACE;
  COLORREF red = RGB(255, 0, 0), grey = RGB(192, 192, 192);
  SetSysColors(1, &index, &red);
  LOGBRUSH log;
  // The handle was fetched before the change, so red here means the brush follows the table.
  ASSERT_EQ(GetObject(face, sizeof log, &log), static_cast<int>(sizeof log));
  EXPECT_EQ(log.lbColor, red);
  SetSysColors(1, &index, &grey);
}

TEST(SystemMetrics, ClassicFigures) {
  // The constants themselves are pinned because indexes 20 and 21 both give 17, so the metric
  // checks would not notice if they were swapped.
  EXPECT_EQ(SM_CYVSCROLL, 20);
  EXPECT_EQ(SM_CXHSCROLL, 21);
  EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
  SetScreenSize({800, 600});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(9999), 0);
}

}  // namespace
}  // namespace brevan::gdi
