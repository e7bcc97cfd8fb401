// The end of the desktop session while the program waits for input: a
// signal, or the display's quit request, and the program ends at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/display/null_display.h"
#include "platform/display/wake.h"
#include "shell/script.h"
#include "shell/startup.h"

namespace brevan {
namespace {

using Clock = std::chrono::steady_clock;

// What the test sees of the display, which the window system frees at its end.
struct Waits {
  Clock::time_point start = Clock::now();
  std::atomic<int> idle{0};  // waits with no limit
  std::atomic<bool> guardFired{false};
  bool quitOnFirstIdle = false;  // the desktop session's end comes as the display's quit request
  uint32_t Elapsed() const {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  }
};

// A display that blocks in real time as a window on a screen does, with
// nothing to give past the script; a wait past the guard gives up, and the
// loop then takes the display for one with nothing left.
class BlockingDisplay final : public DisplayBackend {
 public:
  static constexpr int GuardMs = 5000;
  explicit BlockingDisplay(Waits& waits) : waits_(waits) {}

  win::SIZE ScreenSize() const override { return inner_.ScreenSize(); }
  void Present(const Surface& desktop, const std::vector<win::RECT>& dirty) override {
    inner_.Present(desktop, dirty);
  }
  bool PollEvent(DisplayEvent& event) override { return inner_.PollEvent(event); }
  bool WaitEvent(DisplayEvent& event, int timeoutMs) override {
    if (PollEvent(event)) return true;
    const int left = GuardMs - static_cast<int>(TickCount());
    if (left <= 0) {
      waits_.guardFired = true;
      return false;
    }
    if (timeoutMs < 0 && waits_.idle.fetch_add(1) == 0 && waits_.quitOnFirstIdle) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      event = DisplayEvent{};
      event.kind = DisplayEventKind::Quit;
      event.time = TickCount();
      return true;
    }
    return WaitInSlices(
        timeoutMs < 0 ? left : std::min(timeoutMs, left),
        [](int ms) {
          std::this_thread::sleep_for(std::chrono::milliseconds(ms));
          return false;
        },
        [this] { return TickCount(); });
  }
  void SetCursorShape(CursorShape) override {}
  void SetCustomCursor(const CursorImage&) override {}
  std::string ClipboardText() override { return {}; }
  void SetClipboardText(const std::string&) override {}
  void Beep() override {}
  uint32_t TickCount() const override { return waits_.Elapsed(); }

 private:
  Waits& waits_;
  NullDisplay inner_{win::SIZE{800, 600}};
};

class EndOfSession : public ::testing::TestWithParam<int> {
 protected:
  ~EndOfSession() override {
    for (int signal : {SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
  }
};

TEST_P(EndOfSession, ASignalWhileTheLoopWaitsEndsTheProgramWithoutInput) {
  InstallEndSignals();
  Waits waits;
  TStartUp startUp;
  startUp.Scripted = true;
  startUp.Script = ParseScript("key Enter\n");  // the About box
  // Once the loop waits with no limit, the signal comes from outside.
  std::thread sender([&waits, signal = GetParam()] {
    while (waits.idle.load() == 0 && waits.Elapsed() < BlockingDisplay::GuardMs)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), signal);
  });
  const int exitCode = RunDesignCentre(std::make_unique<BlockingDisplay>(waits), startUp);
  sender.join();
  EXPECT_EQ(exitCode, 0);
  EXPECT_GE(waits.idle.load(), 1) << "the loop never waited";
  EXPECT_FALSE(waits.guardFired) << "the signal did not end the wait";
  EXPECT_LT(waits.Elapsed(), static_cast<uint32_t>(BlockingDisplay::GuardMs));
  EXPECT_FALSE(DisplayWakePending());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndOfSession, ::testing::Values(SIGTERM, SIGHUP));

TEST(EndOfSessionRequest, TheDisplaysQuitRequestWhileTheLoopWaitsEndsTheProgram) {
  Waits waits;
  waits.quitOnFirstIdle = true;
  TStartUp startUp;
  startUp.Scripted = true;
  startUp.Script = ParseScript("key Enter\n");
  EXPECT_EQ(RunDesignCentre(std::make_unique<BlockingDisplay>(waits), startUp), 0);
  EXPECT_GE(waits.idle.load(), 1);
  EXPECT_FALSE(waits.guardFired) << "the request was not acted on";
}

// A script's quit posts the bar's close from inside the display's wait,
// which then ends at once instead of waiting for input that never comes.
TEST(EndOfSessionRequest, AScriptsQuitWhileTheDisplayBlocksEndsTheProgram) {
  Waits waits;
  TStartUp startUp;
  startUp.Scripted = true;
  startUp.Script = ParseScript("quit\n");
  EXPECT_EQ(RunDesignCentre(std::make_unique<BlockingDisplay>(waits), startUp), 0);
  EXPECT_LT(waits.Elapsed(), static_cast<uint32_t>(BlockingDisplay::GuardMs)) << "the quit waited for input";
  EXPECT_FALSE(DisplayWakePending());
}

}  // namespace
}  // namespace brevan
