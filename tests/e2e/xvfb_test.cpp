#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/process.h"

namespace brevan::e2e {
namespace {

// An X server of our own for the test's life, found by the number it reports.
class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, true);
    auto number = server_->ReadLine(10000);
    ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";
    display_ = ":" + *number;
  }

  std::vector<std::string> Environment() const {
    // The X and SDL libraries keep caches for the process's life.
    return {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0", "SDL_VIDEODRIVER=x11"};
  }

  int Xdotool(const std::string& arguments) {
    std::string command = "DISPLAY=" + display_ + " xdotool " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
  }

  std::string display_;
  std::unique_ptr<Process> server_;
};

TEST_F(XvfbTest, RealPointerClickArrivesAtItsClientCoordinates) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Process probe({E2E_PROBE, "--scale", std::to_string(scale)}, Environment());
    auto ready = probe.WaitFor("ready", 15000);
    ASSERT_TRUE(ready) << "the probe did not show its window";
    int originX = 0, originY = 0;
    ASSERT_EQ(std::sscanf(ready->c_str(), "ready %d %d", &originX, &originY), 2);
    // The pointer goes to a point of the desktop window through the X
    // server, as a user's would. A window just mapped may miss the very
    // first click while the server settles its input, so the click is
    // offered a few times.
    std::string move = "search --sync --onlyvisible --name Brevan mousemove --window %1 --sync " +
                       std::to_string((originX + 37) * scale) + " " + std::to_string((originY + 23) * scale);
    std::optional<std::string> down;
    for (int attempt = 0; attempt < 5 && !down; ++attempt) {
      ASSERT_EQ(Xdotool(move), 0);
      ASSERT_EQ(Xdotool("click 1"), 0);
      down = probe.WaitFor("down", 2000);
    }
    ASSERT_TRUE(down) << "no click arrived";
    EXPECT_EQ(*down, "down 37 23");
    probe.WriteLine("cursors");
    EXPECT_TRUE(probe.WaitFor("cursors shown", 10000));
    probe.WriteLine("quit");
  }
}

TEST_F(XvfbTest, DesktopClipboardTextArrives) {
  Process owner({E2E_PROBE, "--set-clipboard", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC" "5"}, Environment());
  ASSERT_TRUE(owner.WaitFor("set", 15000));
  Process probe({E2E_PROBE}, Environment());
  ASSERT_TRUE(probe.WaitFor("ready", 15000));
  probe.WriteLine("clipboard");
  auto text = probe.WaitFor("clipboard", 10000);
  ASSERT_TRUE(text);
  // CF_TEXT holds Windows-1252 bytes: u umlaut FC, sharp s DF, euro 80.
  EXPECT_EQ(*text, "clipboard 4772FCDF652080" "35");
  probe.WriteLine("quit");
}

TEST_F(XvfbTest, ComboAndListBoxesUnderTheRealPointerAndKeyboard) {
  Process probe({E2E_CONTROLS_PROBE}, Environment());
  auto ready = probe.WaitFor("ready", 15000);
  ASSERT_TRUE(ready) << "the probe did not show its window";
  int buttonX = 0, buttonY = 0, itemX = 0, itemY = 0;
  ASSERT_EQ(std::sscanf(ready->c_str(), "ready %d %d %d %d", &buttonX, &buttonY, &itemX, &itemY), 4);
  auto clickAt = [&](int x, int y) {
    return Xdotool("search --sync --onlyvisible --name Brevan mousemove --window %1 --sync " + std::to_string(x) + " " +
                   std::to_string(y) + " click 1");
  };
  // The combo box's button drops its list (the first click may be lost
  // while the server settles, so it is offered a few times).
  std::optional<std::string> dropped;
  for (int attempt = 0; attempt < 5 && !dropped; ++attempt) {
    ASSERT_EQ(clickAt(buttonX, buttonY), 0);
    dropped = probe.WaitFor("dropped", 2000);
  }
  ASSERT_TRUE(dropped) << "the list did not drop";
  int listX = 0, listY = 0;
  ASSERT_EQ(std::sscanf(dropped->c_str(), "dropped %d %d", &listX, &listY), 2);
  ASSERT_EQ(clickAt(listX, listY), 0);
  std::vector<std::string> codes;
  for (auto line = probe.ReadLine(5000); line && line->rfind("text", 0) != 0; line = probe.ReadLine(5000))
    codes.push_back(*line);
  EXPECT_EQ(codes, (std::vector<std::string>{"cbn 9", "cbn 8", "cbn 1"})) << "SELENDOK, CLOSEUP, SELCHANGE";
  ASSERT_EQ(Xdotool("key Down"), 0);
  EXPECT_TRUE(probe.WaitFor("text damson", 5000)) << "the arrow key moved the selection";
  ASSERT_EQ(clickAt(itemX, itemY), 0);
  EXPECT_TRUE(probe.WaitFor("list 1", 5000));
  ASSERT_EQ(Xdotool("key End"), 0);
  EXPECT_TRUE(probe.WaitFor("list 3", 5000));
  probe.WriteLine("quit");
}

}  // namespace
}  // namespace brevan::e2e
