#pragma once
// A fixture for components' tests: the window system on a headless display,
// an application whose message boxes are recorded instead of shown, visible
// forms at a known place, and the screen read back in a control's own
// coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/rtl/msgbox.h"
#include "platform/widgets/application.h"
#include "platform/widgets/form.h"
#include "support/driver.h"

namespace brevan::testing {

class AppTest : public ::testing::Test {
 protected:
  // Boxes are recorded as "caption: text"; with markStop a stop box's gets " [stop]" behind.
  explicit AppTest(const char* title, bool markStop = false) : app(new TApplication(nullptr)) {
    app->SetTitle(title);
    previousBox_ = SetPlatformMessageBoxHandler(
        [this, markStop](const std::string& text, const std::string& caption, unsigned flags) {
          const bool stop = markStop && (flags & win::MB_ICONMASK) == win::MB_ICONSTOP;
          boxes.push_back(caption + ": " + text + (stop ? " [stop]" : ""));
          return win::IDOK;
        });
  }
  ~AppTest() override {
    delete app;
    SetPlatformMessageBoxHandler(previousBox_);
  }

  // Every waiting message through the application's loop, then the frame.
  void Pump() {
    app->ProcessMessages();
    driver.RunUntilIdle();
  }
  // A visible form of the given client size at a known place.
  TForm* MakeForm(int width = 300, int height = 200) {
    auto* form = new TForm(app);
    form->SetBounds(40, 30, 100, 100);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    form->Show();
    Pump();
    return form;
  }
  // The screen's pixel at a point of the control's client area, as 0xRRGGBB.
  uint32_t Pixel(const TControl* control, int x, int y) {
    const win::POINT p = control->ClientToScreen({x, y});
    return driver.PixelAt(p.x, p.y) & 0xFFFFFF;
  }
  // The colour a TColor shows as, 0xRRGGBB.
  static uint32_t Rgb(TColor color) {
    const win::COLORREF c = ColorToRGB(color);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  void Drag(const TControl* control, win::POINT from, win::POINT to) {
    driver.Drag(control->ClientToScreen(from), control->ClientToScreen(to));
    Pump();
  }

  Driver driver;
  TApplication* app;
  std::vector<std::string> boxes;  // texts of the message boxes shown

 private:
  MessageBoxHandler previousBox_;
};

}  // namespace brevan::testing
