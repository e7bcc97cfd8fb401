/*
 * Looks up the system control classes by names in mixed case once a Driver has started, and checks
 * that each takes double clicks.
 */
#include <gtest/gtest.h>

#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "support/driver.h"

namespace brevan::win {
namespace {

TEST(SystemControls, EveryClassIsThereAfterTheStartWhateverItsCase) {
  testing::Driver driver;
  for (const char* name : {"BUTTON", "Edit", "listbox", "ComboBox", "STATIC", "ScrollBar"}) {
    WNDCLASS wc;
    EXPECT_TRUE(GetClassInfo(0, name, &wc)) << name;
    EXPECT_TRUE(wc.style & CS_DBLCLKS) << name;
  }
}

}  // namespace
}  // namespace brevan::win
