/*
 * Registers the standard classes whenever the fixture is constructed, and counts matching pixels
 * on the screen by asking for them one at a time.
 */
#include "stdctrls_testing.h"

#include "platform/widgets/standardclasses.h"

namespace brevan::widgetstest {

StdCtrlsTest::StdCtrlsTest() { RegisterStandardClasses(); }

// The right and bottom edges are excluded, so an empty rectangle gives 0.
int StdCtrlsTest::CountColor(TControl* control, const win::RECT& r, uint32_t rgb) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += Pixel(control, x, y) == rgb;
  return n;
}

}  // namespace brevan::widgetstest
