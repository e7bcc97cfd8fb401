#pragma once
// Shared pieces of the threading tests: a fixture that gives every test a
// freshly started library and catches message boxes, one that also frees
// room for carved stacks, and a thread whose body is a lambda.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/msgbox.h"
#include "threads/companion.h"
#include "threads/fibrel.h"

namespace brevan::testing {

struct ShownBox {
  std::string Text;
  std::string Caption;
  unsigned Flags;
};

class ThreadLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHandler_ = SetPlatformMessageBoxHandler([this](const std::string& text, const std::string& caption,
                                                           unsigned flags) {
      Boxes.push_back({text, caption, flags});
      return 1;
    });
    ExitThreadLibrary();
    SetCompanionLibraryDirectory(CompanionDirectory());
    StartThreadLibrary();
  }
  void TearDown() override {
    EXPECT_EQ(ThreadCount(), 1) << "a test left threads running";
    ExitThreadLibrary();
    SetCompanionLibraryDirectory("");
    SetPlatformMessageBoxHandler(previousHandler_);
  }
  // No companion library unless a test asks for one.
  virtual std::string CompanionDirectory() const { return BREVAN_BINARY_DIR "/tests/companion/none"; }

  std::vector<ShownBox> Boxes;

 private:
  MessageBoxHandler previousHandler_;
};

// For tests that carve stacks: the application thread's stack top is moved
// down once, so that the same room below it is free in every test.
class CarvedStacksTest : public ThreadLibraryTest {
 protected:
  void SetUp() override {
    ThreadLibraryTest::SetUp();
    SetRootStackTop(RootStackBottom() - 17000 * StackScale);
  }
};

// Roomy enough for test bodies under the sanitizers.
constexpr uint32_t TestStackSize = 256 * 1024;

class TLambdaThread : public TThread {
 public:
  using Body = std::function<void(TLambdaThread&)>;
  explicit TLambdaThread(Body body, uint32_t position = GlobalBlockStack, uint32_t size = TestStackSize,
                         int32_t timeSlice = 0)
      : TThread(timeSlice, position, size), body_(std::move(body)) {}
  void Execute() override { body_(*this); }

 private:
  Body body_;
};

}  // namespace brevan::testing
