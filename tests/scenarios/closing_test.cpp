// The save question when the program is ended with a changed form, and a
// damaged form file opened for editing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenarios/scenario.h"
#include "support/golden.h"

namespace brevan::scenarios {
namespace {

class Closing : public Scenario {
 protected:
  // The one label the new form got, as the saved file holds it.
  void ExpectTheLabelIn(const std::string& file) {
    ASSERT_TRUE(Exists(file)) << file;
    const std::vector<TComponentText> saved = Components(AsText(file), true);
    EXPECT_EQ(saved, (std::vector<TComponentText>{{"Label1", "TLabel", "", "Label1", {}}}));
  }
  int FormFiles() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Dir()))
      n += entry.path().extension() == ".BVX" || entry.path().extension() == ".TXT";
    return n;
  }
};

TEST_F(Closing, ExitAnsweredYesSavesTheFormThenEnds) {
  const TRun run = Play("exit-yes.script");
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  ExpectTheLabelIn("ANSWERED.BVX");
  EXPECT_FALSE(Exists("still-running.txt"));
}

TEST_F(Closing, ExitAnsweredNoEndsWithoutWriting) {
  const TRun run = Play("exit-no.script");
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(FormFiles(), 0);
  EXPECT_FALSE(Exists("still-running.txt"));
}

TEST_F(Closing, ExitCancelledGoesOnWithTheFormUntilItIsSaved) {
  const TRun run = Play("exit-cancel.script");
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_TRUE(Exists("still-running.txt"));
  ExpectTheLabelIn("KEPT.BVX");
  EXPECT_EQ(FormFiles(), 1);
}

TEST_F(Closing, ADamagedFileIsReportedAndNothingOpens) {
  // A binary form file cut off in the middle of its stream.
  Provide("RUNME.TXT");
  ASSERT_EQ(Tool({"--convert", Path("RUNME.TXT"), Path("WHOLE.BVX")}).ExitCode, 0);
  const std::string whole = Read("WHOLE.BVX");
  std::ofstream(Path("DAMAGED.BVX"), std::ios::binary).write(whole.data(), static_cast<std::streamsize>(whole.size() / 2));
  const std::string damaged = Read("DAMAGED.BVX");

  const TRun run = Play("damaged.script");
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  // Under the Design Centre's bar (whose caption the box makes inactive)
  // the box with the reading error's message is all that came.
  const Surface before = LoadPicture(Path("before.png"));
  const win::RECT below{0, 80, before.Width(), before.Height()};
  const Surface error = Crop(LoadPicture(Path("error.png")), below);
  const win::RECT box = Differences(Crop(before, below), error);
  ASSERT_FALSE(box.IsEmpty());
  brevan::testing::ExpectGolden(Crop(error, box), "scenario-damaged-form");
  // Once it is answered, the desktop there is as it was: no form, no tool
  // windows. (The bar's label of the current form showed the half-read form
  // for a moment, and has its text's width now.)
  const win::RECT left = Differences(Crop(before, below), Crop(LoadPicture(Path("after.png")), below));
  EXPECT_TRUE(left.IsEmpty()) << "differs in " << left.left << ", " << left.top << " - " << left.right << ", "
                              << left.bottom;
  EXPECT_EQ(Read("DAMAGED.BVX"), damaged);
}

}  // namespace
}  // namespace brevan::scenarios
