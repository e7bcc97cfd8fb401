// The real program, headless, driven by scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display/png.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("startup_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Runs brevan with the arguments and the script's lines; answers its
  // exit code, its error output in errors_.
  int Run(const std::string& arguments, const std::string& script) {
    std::ofstream(Path("script.txt")) << script;
    const std::string command = std::string(BREVAN_BINARY_DIR) + "/brevan --headless --screen 640x480 --script " +
                                Path("script.txt") + " " + arguments + " 2> " + Path("errors.txt");
    const int status = std::system(command.c_str());
    std::ifstream in(Path("errors.txt"));
    std::ostringstream text;
    text << in.rdbuf();
    errors_ = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string errors_;
};

TEST_F(Program, TheAboutBoxComesFirstThenTheBarWithItsFileMenu) {
  const std::string about = Path("about.png");
  const std::string menu = Path("menu.png");
  ASSERT_EQ(Run("", "shot " + about + "\nkey Enter\nclick 20 30\nshot " + menu + "\nkey Escape\nquit\n"), 0) << errors_;
  Surface aboutPicture, picture;
  ASSERT_TRUE(LoadPng(about, aboutPicture));
  ASSERT_TRUE(LoadPng(menu, picture));
  EXPECT_EQ(picture.Width(), 640);
  // The About box is an active dialog in the middle of the desktop, gone afterwards.
  EXPECT_EQ(aboutPicture.At(400, 92) & 0xFFFFFF, 0x000080u);
  EXPECT_EQ(picture.At(400, 92) & 0xFFFFFF, 0xC0C0C0u);

  const std::string golden = std::string(BREVAN_SOURCE_DIR) + "/tests/golden/designcentre.png";
  if (const char* update = std::getenv("BREVAN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(SavePng(picture, golden));
    GTEST_SKIP() << "wrote " << golden;
  }
  Surface expected;
  std::string error;
  ASSERT_TRUE(LoadPng(golden, expected, &error)) << error;
  ASSERT_EQ(picture.Width(), expected.Width());
  ASSERT_EQ(picture.Height(), expected.Height());
  int differences = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) differences += picture.At(x, y) != expected.At(x, y);
  EXPECT_EQ(differences, 0) << "this run's picture is " << menu;
}

TEST_F(Program, ABadScriptLineIsNamedAndNothingRuns) {
  EXPECT_EQ(Run("", "key Enter\n\nclick here\nquit\n"), 2);
  EXPECT_NE(errors_.find("line 3: bad x 'here'"), std::string::npos) << errors_;
}

TEST_F(Program, AFormThatCannotBeOpenedIsReportedAndTheRestStillRun) {
  std::ofstream(Path("PUMP.TXT")) << "object Pump: TPump\n  Caption = 'Pump'\n  ClientHeight = 80\n"
                                     "  ClientWidth = 160\nend\n";
  // The error box for the missing file comes first and is answered; the
  // pump runs, and the script ends the program.
  const std::string shot = Path("run.png");
  ASSERT_EQ(Run(Path("MISSING.TXT") + " " + Path("PUMP.TXT"), "key Enter\nkey Enter\nshot " + shot + "\nquit\n"), 0)
      << errors_;
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
}  // namespace brevan
