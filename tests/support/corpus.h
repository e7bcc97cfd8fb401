#pragma once
// The real form files some tests read live beside the project
// (../shared/corpus); a clone of the project alone has none, and those tests
// skip saying so.
#include <gtest/gtest.h>

#include <filesystem>

#define BREVAN_REQUIRE_CORPUS()                                                \
  do {                                                                         \
    if (!std::filesystem::is_directory(BREVAN_CORPUS_DIR))                     \
      GTEST_SKIP() << "the form corpus ../shared/corpus is not there";          \
  } while (0)
