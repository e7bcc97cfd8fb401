// The picture of a form holding the visual classes, made as --render makes
// it, compared with tests/golden/components.png pixel for pixel. Run with
// BREVAN_UPDATE_GOLDEN=1 to write the picture again (then look at it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display/png.h"
#include "shell/formrender.h"

namespace brevan {
namespace {

TEST(ComponentsGolden, TheFormOfEveryVisualClassLooksAsItDid) {
  const std::string form = std::string(BREVAN_SOURCE_DIR) + "/tests/shell/forms/COMPONENTS.TXT";
  const std::string golden = std::string(BREVAN_SOURCE_DIR) + "/tests/golden/components.png";
  const std::string actual = std::string(BREVAN_BINARY_DIR) + "/tests/components.actual.png";
  RenderFormFile(form, actual, DefaultRenderDesktop);
  Surface picture;
  std::string error;
  ASSERT_TRUE(LoadPng(actual, picture, &error)) << error;
  if (const char* update = std::getenv("BREVAN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(SavePng(picture, golden));
    GTEST_SKIP() << "wrote " << golden;
  }
  Surface expected;
  ASSERT_TRUE(LoadPng(golden, expected, &error)) << error;
  ASSERT_EQ(picture.Width(), expected.Width());
  ASSERT_EQ(picture.Height(), expected.Height());
  int differences = 0;
  std::string first;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.At(x, y) != expected.At(x, y) && differences++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  EXPECT_EQ(differences, 0) << "the first at " << first << "; this run's picture is " << actual;
  if (!differences) std::filesystem::remove(actual);
}

}  // namespace
}  // namespace brevan
