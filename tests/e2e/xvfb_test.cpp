#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/process.h"
#include "e2e/xserver.h"

// Last: its macros would rename words of the headers above.
#include <X11/Xlib.h>

namespace brevan::e2e {
namespace {

// An X server of our own for the test's life.
class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string missing = MissingProgram({"Xvfb", "xdotool"}); !missing.empty())
      GTEST_SKIP() << missing << " is not installed";
    server_ = std::make_unique<XServer>(800, 600);
    ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
  }

  std::vector<std::string> Environment() const { return server_->Environment(); }
  bool Xdotool(const std::string& words) const { return server_->Xdotool(words); }

  std::unique_ptr<XServer> server_;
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
    std::string move = "search --sync --onlyvisible --name Brevan mousemove --window %1 " +
                       std::to_string((originX + 37) * scale) + " " + std::to_string((originY + 23) * scale);
    std::optional<std::string> down;
    for (int attempt = 0; attempt < 5 && !down; ++attempt) {
      ASSERT_TRUE(Xdotool(move));
      ASSERT_TRUE(Xdotool("click 1"));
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

// A program that asks for the clipboard and is gone before the answer
// reaches its window ends nothing: the owner answers the next one.
TEST_F(XvfbTest, AClipboardRequestorGoneBeforeItsAnswerEndsNothing) {
  Process owner({E2E_PROBE, "--set-clipboard", "kept"}, Environment());
  ASSERT_TRUE(owner.WaitFor("set", 15000));
  ::Display* x = XOpenDisplay(server_->Display().c_str());
  ASSERT_NE(x, nullptr);
  const ::Window requestor = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(x, XInternAtom(x, "CLIPBOARD", False), XInternAtom(x, "UTF8_STRING", False),
                    XInternAtom(x, "BREVAN_ANSWER", False), requestor, CurrentTime);
  // Gone in the same breath: the server has it before the owner answers.
  XDestroyWindow(x, requestor);
  XCloseDisplay(x);
  EXPECT_FALSE(owner.Wait(500)) << "the owner ended";
  EXPECT_EQ(server_->ClipboardText(), "kept");
  owner.WriteLine("quit");
}

TEST_F(XvfbTest, ComboAndListBoxesUnderTheRealPointerAndKeyboard) {
  Process probe({E2E_CONTROLS_PROBE}, Environment());
  auto ready = probe.WaitFor("ready", 15000);
  ASSERT_TRUE(ready) << "the probe did not show its window";
  int buttonX = 0, buttonY = 0, itemX = 0, itemY = 0;
  ASSERT_EQ(std::sscanf(ready->c_str(), "ready %d %d %d %d", &buttonX, &buttonY, &itemX, &itemY), 4);
  auto clickAt = [&](int x, int y) {
    return Xdotool("search --sync --onlyvisible --name Brevan mousemove --window %1 " + std::to_string(x) + " " +
                   std::to_string(y) + " click 1");
  };
  // The combo box's button drops its list (the first click may be lost
  // while the server settles, so it is offered a few times).
  std::optional<std::string> dropped;
  for (int attempt = 0; attempt < 5 && !dropped; ++attempt) {
    ASSERT_TRUE(clickAt(buttonX, buttonY));
    dropped = probe.WaitFor("dropped", 2000);
  }
  ASSERT_TRUE(dropped) << "the list did not drop";
  int listX = 0, listY = 0;
  ASSERT_EQ(std::sscanf(dropped->c_str(), "dropped %d %d", &listX, &listY), 2);
  ASSERT_TRUE(clickAt(listX, listY));
  std::vector<std::string> codes;
  for (auto line = probe.ReadLine(5000); line && line->rfind("text", 0) != 0; line = probe.ReadLine(5000))
    codes.push_back(*line);
  EXPECT_EQ(codes, (std::vector<std::string>{"cbn 9", "cbn 8", "cbn 1"})) << "SELENDOK, CLOSEUP, SELCHANGE";
  ASSERT_TRUE(Xdotool("key Down"));
  EXPECT_TRUE(probe.WaitFor("text damson", 5000)) << "the arrow key moved the selection";
  ASSERT_TRUE(clickAt(itemX, itemY));
  EXPECT_TRUE(probe.WaitFor("list 1", 5000));
  ASSERT_TRUE(Xdotool("key End"));
  EXPECT_TRUE(probe.WaitFor("list 3", 5000));
  probe.WriteLine("quit");
}

}  // namespace
}  // namespace brevan::e2e
