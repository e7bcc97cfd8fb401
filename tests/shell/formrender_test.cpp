/*
 * Writes small dialogs as form text, has them rendered to PNG and reads the pictures back to check
 * their size, colours and centring. The last test goes through the command entry instead and
 * checks its exit code, its message on stderr and that no picture is left behind. The tests share
 * no files: each works in a temporary directory of its own, removed afterwards.
 */
#include "shell/formrender.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/display/png.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

class FormRender : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("formrender_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string Form(const char* name, const std::string& text) const {
    // The unnamed stream closes at the end of this statement, so the text is written out before a
    // renderer opens the path.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  // The client area is 200 wide and 120 high; the size limits in the first test rest on these
  // numbers, so change both together.
  static std::string DialogText(int left, int top, const char* position) {
    return "object Box: TBox\n  Left = " + std::to_string(left) + "\n  Top = " + std::to_string(top) +
           "\n  BorderStyle = bsDialog\n  Caption = 'Box'\n  ClientHeight = 120\n  ClientWidth = 200\n"
           "  Color = clWhite\n  Position = " + position + "\n  TextHeight = 16\nend\n";
  }

  fs::path dir_;
};

TEST_F(FormRender, ThePictureIsTheWholeWindowOfTheRunningForm) {
  const std::string form = Form("box.TXT", DialogText(10, 20, "poDesigned"));
  RenderFormFile(form, Path("box.png"), DefaultRenderDesktop);
  Surface picture;
  ASSERT_TRUE(LoadPng(Path("box.png"), picture));
  // The frame and the caption bar around the client area.
  EXPECT_GT(picture.Width(), 200);
  EXPECT_GT(picture.Height(), 120 + 15);
  EXPECT_LT(picture.Width(), 200 + 20);
  // With 120 client rows near the foot of the picture, 60 rows up is about the middle of them. The
  // mask drops the top byte and leaves the colour.
  EXPECT_EQ(picture.At(picture.Width() / 2, picture.Height() - 60) & 0xFFFFFF, 0xFFFFFFu);  // client colour
  EXPECT_EQ(picture.At(picture.Width() / 4, 6) & 0xFFFFFF, 0x000080u);  // an active caption
  EXPECT_EQ(picture.At(0, 0) & 0xFFFFFF, picture.At(picture.Width() - 1, picture.Height() - 1) & 0xFFFFFF);
}

TEST_F(FormRender, TheDesktopSizeCentresTheFormAndCutsWhatDoesNotFit) {
  const std::string form = Form("box.TXT", DialogText(0, 0, "poScreenCenter"));
  RenderFormFile(form, Path("wide.png"), win::SIZE{800, 600});
  RenderFormFile(form, Path("small.png"), win::SIZE{150, 100});
  Surface wide, small;
  ASSERT_TRUE(LoadPng(Path("wide.png"), wide));
  ASSERT_TRUE(LoadPng(Path("small.png"), small));
  // Centred on a desktop smaller than itself, the form shows its middle part.
  EXPECT_EQ(small.Width(), 150);
  EXPECT_EQ(small.Height(), 100);
  const int dx = (wide.Width() - 150) / 2, dy = (wide.Height() - 100) / 2;
  // For a whole window 206 wide, dx would be 28, and column 75 of the small picture would have to
  // match column 103 of the wide one.
  EXPECT_EQ(small.At(75, 50), wide.At(dx + 75, dy + 50));
}

TEST_F(FormRender, AFormThatCannotBeReadOrShownIsAnErrorWithItsMessage) {
  struct Case {
    std::string form;
    std::string message;
  } cases[] = {
      {Form("unknown.TXT", "object F: TForm\n  object B: TNoSuchButton\n  end\nend\n"),
       "brevan: Class TNoSuchButton not found\n"},
      {Path("missing.BVX"), "brevan: Cannot open file " + Path("missing.BVX") + "\n"},
      {Form("away.TXT", DialogText(3000, 3000, "poDesigned")),
       "brevan: The form " + Path("away.TXT") + " is not on the desktop\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RenderCommand(c.form, Path("out.png"), DefaultRenderDesktop), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_FALSE(fs::exists(Path("out.png")));
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(RenderCommand(Form("box.TXT", DialogText(0, 0, "poDesigned")), Path("no/such/dir/out.png"),
                          DefaultRenderDesktop),
            1);
  // A search back from position 0 can match only at the start, so 0 means the message begins this
  // way, whatever follows the path.
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("brevan: Cannot write " + Path("no/such/dir/out.png"), 0),
            0u);
}

}  // namespace
}  // namespace brevan
