#pragma once
// A fixture for the standard controls' tests: the standard classes
// registered, and a look at what the screen shows.
#include "platform/widgets/stdctrls.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {

class StdCtrlsTest : public WidgetsTest {
 protected:
  StdCtrlsTest();

  // The number of pixels of a colour in a client rectangle of a control.
  int CountColor(TControl* control, const win::RECT& r, uint32_t rgb);
};

}  // namespace brevan::widgetstest
