#pragma once
// Golden pictures: a picture is compared with tests/golden/<name>.png pixel
// for pixel. BREVAN_UPDATE_GOLDEN=1 writes the golden picture again instead
// (then look at it). A picture that differs is kept as <name>.actual.png in
// the build's tests folder, to be looked at beside the golden one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/png.h"
#include "platform/display/surface.h"

namespace brevan::testing {

inline void ExpectGolden(const Surface& picture, const std::string& name) {
  const std::string golden = std::string(BREVAN_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  const std::string actual = std::string(BREVAN_BINARY_DIR) + "/tests/" + name + ".actual.png";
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
  std::string first;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.At(x, y) != expected.At(x, y) && differences++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  if (differences) SavePng(picture, actual);
  else std::filesystem::remove(actual);
  EXPECT_EQ(differences, 0) << "the first at " << first << "; this run's picture is " << actual;
}

}  // namespace brevan::testing
