/*
 * Sets up the application the control tests run in, answers its message boxes with OK while
 * keeping their text, and offers forms, pixel reads and mouse drags in a control's own
 * coordinates. Showing a form and dragging both end in Pump, so a test sees the settled state.
 */
#include "controlstesting.h"

#include "platform/graphics/colors.h"

namespace brevan::controlstest {

ControlsTest::ControlsTest() {
  app = new TApplication(nullptr);
  app->SetTitle("Controls");
  previousBox_ = SetPlatformMessageBoxHandler([this](const std::string& text, const std::string& caption, unsigned) {
    boxes.push_back(caption + ": " + text);
    return win::IDOK;
  });
}

ControlsTest::~ControlsTest() {
  // Goes before the handler is restored, so a box shown while the application closes is still
  // answered.
  delete app;
  SetPlatformMessageBoxHandler(previousBox_);
}

void ControlsTest::Pump() {
  app->ProcessMessages();
  driver.RunUntilIdle();
}

TForm* ControlsTest::MakeForm(int width, int height) {
  auto* form = new TForm(app);
  form->SetBounds(40, 30, 100, 100);
  form->SetClientWidth(width);
  form->SetClientHeight(height);
  form->Show();
  Pump();
  return form;
}

uint32_t ControlsTest::Pixel(const TControl* control, int x, int y) {
  const win::POINT p = control->ClientToScreen({x, y});
  return driver.PixelAt(p.x, p.y) & 0xFFFFFF;
}

// A COLORREF keeps red in its low byte, so red and blue trade places to match Pixel: 0x0000FF
// becomes 0xFF0000.
uint32_t ControlsTest::Rgb(TColor color) {
  const win::COLORREF c = ColorToRGB(color);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void ControlsTest::Drag(const TControl* control, win::POINT from, win::POINT to) {
  const win::POINT a = control->ClientToScreen(from);
  const win::POINT b = control->ClientToScreen(to);
  driver.Drag(a, b);
  Pump();
}

}  // namespace brevan::controlstest
