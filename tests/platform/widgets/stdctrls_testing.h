#pragma once
// A fixture for the standard controls' tests: forms read from text through
// live objects and written back, and a look at what the screen shows.
#include <string>

#include "platform/widgets/stdctrls.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {

class StdCtrlsTest : public WidgetsTest {
 protected:
  StdCtrlsTest();

  // A form read from a text form (LF line ends), shown unless told not to.
  TForm* ReadForm(const std::string& text, bool show = true);
  // The form written back as a text form with LF line ends.
  static std::string WriteForm(TComponent* form);
  // The number of pixels of a colour in a client rectangle of a control.
  int CountColor(TControl* control, const win::RECT& r, uint32_t rgb);
};

}  // namespace brevan::widgetstest
