// Forms opened for running: from the arguments, with "/p", run only, beside
// an edited copy, and rescaled with their width.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenarios/scenario.h"
#include "support/corpus.h"
#include "support/golden.h"

namespace brevan::scenarios {
namespace {

namespace fs = std::filesystem;

// Where RUNME.TXT stands and how large its window is at opening.
constexpr win::RECT RunMeWindow{300, 200, 508, 348};

class Running : public Scenario {};

TEST_F(Running, ARunTimeFormRescalesWithItsWidthAndBack) {
  Provide("RUNME.TXT");
  const TRun run = Play("rescale.script", {"RUNME.TXT"});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  // Half as wide again: everything in it half as large again, the height
  // too, whatever height the drag left.
  const win::RECT wide{RunMeWindow.left, RunMeWindow.top, RunMeWindow.left + 312, RunMeWindow.top + 222};
  brevan::testing::ExpectGolden(Crop(LoadPicture(Path("wide.png")), wide), "scenario-runform-wide");
  // Back at its opening width it is as it opened, to the pixel.
  const win::RECT changed = Differences(LoadPicture(Path("before.png")), LoadPicture(Path("back.png")));
  EXPECT_TRUE(changed.IsEmpty()) << "differs in " << changed.left << ", " << changed.top << " - " << changed.right
                                 << ", " << changed.bottom;
}

TEST_F(Running, FileArgumentsRunInTheDirectoryThatSlashPNames) {
  fs::create_directories(Dir() / "forms");
  fs::create_directories(Dir() / "other");
  Provide("RUNME.TXT", "forms/RUNME.TXT");
  Provide("SECOND.TXT", "other/SECOND.TXT");
  // The first is looked up in the /p directory, the second has a directory
  // part of its own.
  const TRun run = Play("arguments.script", {"/p", "forms", "RUNME.TXT", "other/SECOND.TXT"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(Read("first.txt"), "21.5");
  EXPECT_EQ(Read("second.txt"), "Second form");
}

TEST_F(Running, RunOnlyShowsTheFormAloneAndEndsWhenItCloses) {
  Provide("RUNME.TXT");
  const TRun run = Play("runonly.script", {"/rd", "RUNME.TXT"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(Read("running.txt"), "21.5");
  EXPECT_FALSE(Exists("still-running.txt"));
  // No Design Centre, no tool window: only the form on the desktop.
  const Surface screen = LoadPicture(Path("runonly.png"));
  ASSERT_GT(screen.Width(), 0);
  const uint32_t desktop = screen.At(0, screen.Height() - 1);
  int others = 0;
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x) {
      const bool inForm = x >= RunMeWindow.left && x < RunMeWindow.right && y >= RunMeWindow.top && y < RunMeWindow.bottom;
      others += !inForm && screen.At(x, y) != desktop;
    }
  EXPECT_EQ(others, 0);
}

TEST_F(Running, ACorpusFormRunsWhileTheSameFileIsEditedAndSaved) {
  BREVAN_REQUIRE_CORPUS();
  // A copy: the corpus is only read.
  const fs::path original = fs::path(BREVAN_CORPUS_DIR) / "binary" / "b01.BVX";
  fs::copy_file(original, Path("CORPUS.BVX"));
  const TRun run = Play("corpus.script", {"CORPUS.BVX"});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  // Saved through the editor's handle while the running copy had the file
  // open: the same form (not the help context editing shows), behind a
  // header that now names the file.
  const std::string saved = Read("CORPUS.BVX");
  EXPECT_EQ(saved.substr(0, 14), std::string("\xFF\x0A\x00" "CORPUS.BVX\x00", 14));
  fs::copy_file(original, Path("ORIGINAL.BVX"));
  EXPECT_EQ(AsText("CORPUS.BVX"), AsText("ORIGINAL.BVX"));
  // The running copy in front, as the program draws it on its own.
  ASSERT_EQ(Tool({"--render", Path("CORPUS.BVX"), Path("render.png"), "--size", ScreenSize}).ExitCode, 0);
  EXPECT_TRUE(FindPicture(Path("both.png"), Path("render.png")).Found());
}

}  // namespace
}  // namespace brevan::scenarios
