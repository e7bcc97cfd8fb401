#pragma once
// A fresh directory of its own for one test, removed with everything in it
// afterwards. Tests run side by side (ctest starts them as processes at
// once, and several suites may run together), so no two share a path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace brevan::testing {

class ScopedTempDir {
 public:
  ScopedTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brevan-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    EXPECT_FALSE(dir_.empty()) << "no temporary directory could be made";
  }
  ~ScopedTempDir() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

// The same as a fixture.
class TempDirTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return temp_.Path(name); }
  const std::filesystem::path& Dir() const { return temp_.Dir(); }

 private:
  ScopedTempDir temp_;
};

}  // namespace brevan::testing
