#pragma once
// A fixture for the support controls: the application fixture, titled for them.
#include "support/appfixture.h"

namespace brevan::controlstest {

class ControlsTest : public testing::AppTest {
 protected:
  ControlsTest() : AppTest("Controls") {}
};

}  // namespace brevan::controlstest
