#pragma once
// A fixture for the support controls: the window system on a headless
// display, an application, a visible form, and pixels read back in a
// control's own coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/msgbox.h"
#include "platform/widgets/application.h"
#include "platform/widgets/form.h"
#include "support/driver.h"

namespace brevan::controlstest {

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest();
  ~ControlsTest() override;

  void Pump();
  TForm* MakeForm(int width = 300, int height = 200);
  // The screen's pixel at a point of the control's client area, as 0xRRGGBB.
  uint32_t Pixel(const TControl* control, int x, int y);
  static uint32_t Rgb(TColor color);
  void Drag(const TControl* control, win::POINT from, win::POINT to);

  testing::Driver driver;
  TApplication* app;
  std::vector<std::string> boxes;

 private:
  MessageBoxHandler previousBox_;
};

}  // namespace brevan::controlstest
