// The README's picture of the Design Centre is made by the script beside it
// in docs/; the program must still draw what the picture shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenarios/scenario.h"

namespace brevan::scenarios {
namespace {

namespace fs = std::filesystem;

class Documentation : public Scenario {};

TEST_F(Documentation, TheReadmePictureIsWhatItsScriptMakes) {
  // The script runs from the project's root and names its files from there.
  fs::create_directories(Path("docs"));
  Provide("../../docs/PUMPSTATION.TXT", "docs/PUMPSTATION.TXT");
  const TRun run = Play("../../docs/designcentre.script");
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  const Surface made = LoadPicture(Path("docs/designcentre.png"));
  const Surface kept = LoadPicture(std::string(BREVAN_SOURCE_DIR) + "/docs/designcentre.png");
  ASSERT_EQ(made.Width(), kept.Width());
  ASSERT_EQ(made.Height(), kept.Height());
  // Only the bar's current-form label may differ: it shows where the form
  // file was opened from. Anything else: make the picture again as
  // docs/designcentre.script says, and look at it.
  const win::RECT changed = Differences(made, kept);
  const win::RECT label{240, 36, made.Width(), 66};
  EXPECT_TRUE(changed.left >= changed.right ||
              (changed.left >= label.left && changed.top >= label.top && changed.bottom <= label.bottom))
      << "differs in (" << changed.left << "," << changed.top << ")-(" << changed.right << "," << changed.bottom
      << ")";
}

}  // namespace
}  // namespace brevan::scenarios
