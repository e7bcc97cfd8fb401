// The Design Centre itself on a real X server with the SDL display, driven
// from outside as a user would: the pointer and keys through xdotool, the
// desktop's clipboard through xclip, and judged by the files it saves and
// the text it puts on the clipboard.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/process.h"
#include "e2e/xserver.h"
#include "platform/display/png.h"
#include "support/tempdir.h"

namespace brevan::e2e {
namespace {

struct Point {
  int x, y;
};

// Where things are on a 1024 x 768 desktop, read off pictures of it.
namespace at {
constexpr Point AboutCaption{400, 236};
constexpr Point BarCaption{150, 9};
constexpr Point File{20, 28}, FileNew{32, 47}, FileOpen{36, 65}, FileClose{36, 83}, FileSaveAs{48, 119},
    FileExit{30, 189};
constexpr Point Edit{63, 28}, EditCopy{76, 65}, EditPaste{76, 83};
// The palette's pages and the items of the first two.
constexpr Point StandardPage{40, 117}, LabelItem{17, 222}, PanelItem{17, 251}, ButtonItem{17, 367};
// The edit of the inspector's Caption row.
constexpr Point CaptionRow{87, 583};
// The top left corner of a new form's client area.
constexpr Point Form{212, 176};
constexpr Point InForm(int x, int y) { return {Form.x + x, Form.y + y}; }
}  // namespace at

constexpr uint32_t ActiveCaption = 0x000080;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The components of a text form, as the clipboard holds them: the form's
// children with the form's indentation taken off.
std::string Components(const std::string& textForm) {
  std::string out;
  size_t pos = textForm.find("\r\n  object ");
  if (pos == std::string::npos) return out;
  pos += 2;
  const size_t end = textForm.rfind("end\r\n");
  while (pos < end) {
    size_t next = textForm.find("\r\n", pos);
    if (next == std::string::npos) break;
    out += textForm.substr(pos + 2, next + 2 - pos - 2);
    pos = next + 2;
  }
  return out;
}

class DesignCentreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string missing = MissingProgram({"Xvfb", "xdotool", "xclip"}); !missing.empty())
      GTEST_SKIP() << missing << " is not installed";
    server_ = std::make_unique<XServer>(1024, 768);
    ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
    std::vector<std::string> env = server_->Environment();
    env.push_back("HOME=" + home_.Dir().string());
    env.push_back("TMPDIR=" + home_.Dir().string());
    program_ = std::make_unique<Process>(std::vector<std::string>{BREVAN_EXECUTABLE, "--screen", "1024x768"}, env);
    ASSERT_TRUE(server_->Xdotool("search --sync --onlyvisible --name ^Brevan$", 20000)) << "no window came";
    ASSERT_TRUE(WaitForColour(at::AboutCaption, ActiveCaption, 20000)) << "no About box";
    // The keys go to the window under the pointer.
    ASSERT_TRUE(server_->Xdotool("mousemove 512 400 key Return"));
    ASSERT_TRUE(WaitForColour(at::BarCaption, ActiveCaption, 10000)) << "no Design Centre";
  }

  void TearDown() override {
    Surface screen;
    if (HasFailure() && server_ && server_->Screenshot(screen)) {
      const std::string name = std::string("e2e_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
      if (SavePng(screen, name)) std::printf("The screen at the end: %s\n", name.c_str());
    }
    program_.reset();
    server_.reset();
  }

  bool WaitForColour(Point p, uint32_t colour, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Surface screen;
    do {
      if (server_->Screenshot(screen) && p.x < screen.Width() && p.y < screen.Height() &&
          (screen.At(p.x, p.y) & 0xFFFFFF) == colour)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  static std::string Move(Point p) { return "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y); }

  bool Click(Point p) { return server_->Xdotool(Move(p) + " click 1"); }
  bool ShiftClick(Point p) { return server_->Xdotool("keydown shift " + Move(p) + " click 1 keyup shift"); }
  bool Menu(Point title, Point item) { return Click(title) && Click(item); }
  // Pressed at one point, moved on in steps, let go at the other, at a
  // hand's pace: moves that come faster than the program takes them arrive
  // as one, and the first move of a drag only starts it.
  bool Drag(Point from, Point to) {
    Settle();
    std::string words = Move(from) + " mousedown 1";
    for (int step = 1; step <= 4; ++step)
      words += " sleep 0.03 " + Move({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
    return server_->Xdotool(words + " sleep 0.03 mouseup 1");
  }

  // Until the screen has not changed for a while: the program has done
  // what the last input asked, the inspector's rows included, which it
  // fills in while idle.
  void Settle() {
    Surface before, now;
    if (!server_->Screenshot(before)) return;
    int quiet = 0;
    for (int i = 0; i < 200 && quiet < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!server_->Screenshot(now)) return;
      quiet = Same(before, now) ? quiet + 1 : 0;
      std::swap(before, now);
    }
  }

  // Types a caption into the inspector's row for the selected component.
  bool SetCaption(const std::string& caption) {
    Settle();
    return Click(at::CaptionRow) && Key("End shift+Home") && server_->Type(caption) && Key("Return");
  }

  static bool Same(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
  }
  bool Key(const std::string& keys) { return server_->Xdotool("key " + keys); }

  // Types a file name into the file box the command opens.
  bool SaveOrOpen(Point item, const std::string& path) {
    return Menu(at::File, item) && server_->Type(path) && Key("Return");
  }

  // A file the program writes, once written: made first, it is filled in
  // one write, so its bytes are there when they stop changing.
  std::optional<std::string> Saved(const std::string& path) {
    std::string last;
    for (int i = 0; i < 500; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      std::string now = ReadFile(path);
      if (!now.empty() && now == last) return now;
      last = std::move(now);
    }
    return std::nullopt;
  }

  // The text the program puts on the desktop's clipboard when told to copy,
  // by the Edit menu or by its short cut.
  std::optional<std::string> CopySelection(bool byShortCut = false) {
    // Held from outside until then, so that a copy that did not happen
    // cannot pass for one.
    const std::string marker = "nothing copied";
    auto holder = server_->OwnClipboard(marker);
    if (!holder || !(byShortCut ? Key("ctrl+c") : Menu(at::Edit, at::EditCopy))) return std::nullopt;
    for (int i = 0; i < 250; ++i) {
      auto text = server_->ClipboardText();
      if (text && text != marker) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

  // File Exit with nothing left to save: the program's exit code.
  std::optional<int> Exit() {
    if (!Menu(at::File, at::FileExit)) return std::nullopt;
    auto status = program_->Wait(20000);
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
  }

  std::string Home(const std::string& name) const { return home_.Path(name); }

  testing::ScopedTempDir home_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<Process> program_;
};

constexpr const char* MovedAndSizedButton =
    "object Button1: TButton\r\n  Left = 80\r\n  Top = 80\r\n  Width = 115\r\n  Height = 41\r\n"
    "  Caption = 'Go ahead'\r\n  TabOrder = 0\r\nend\r\n";

constexpr const char* JourneyComponents =
    "object Label1: TLabel\r\n  Left = 48\r\n  Top = 24\r\n  Width = 38\r\n  Height = 15\r\n"
    "  Caption = 'Label1'\r\nend\r\n"
    "object Panel1: TPanel\r\n  Left = 88\r\n  Top = 128\r\n  Width = 296\r\n  Height = 200\r\n"
    "  Caption = 'Panel1'\r\n  TabOrder = 0\r\n"
    "  object Button1: TButton\r\n    Left = 80\r\n    Top = 80\r\n    Width = 115\r\n    Height = 41\r\n"
    "    Caption = 'Go ahead'\r\n    TabOrder = 0\r\n  end\r\n"
    "  object Button2: TButton\r\n    Left = 88\r\n    Top = 88\r\n    Width = 115\r\n    Height = 41\r\n"
    "    Caption = 'Go ahead'\r\n    TabOrder = 1\r\n  end\r\n"
    "  object Button3: TButton\r\n    Left = 96\r\n    Top = 96\r\n    Width = 115\r\n    Height = 41\r\n"
    "    Caption = 'Go ahead'\r\n    TabOrder = 2\r\n  end\r\n"
    "end\r\n";

TEST_F(DesignCentreTest, FirstFormMadeSavedBothWaysAndReopened) {
  ASSERT_TRUE(Menu(at::File, at::FileNew));
  // A label where clicked, a panel as large as dragged, a button in the panel.
  ASSERT_TRUE(Click(at::LabelItem) && Click(at::InForm(48, 24)));
  ASSERT_TRUE(Click(at::PanelItem) && Drag(at::InForm(88, 124), at::InForm(388, 324)));
  ASSERT_TRUE(Click(at::StandardPage) && Click(at::ButtonItem) && Click(at::InForm(128, 164)));
  // The button moved by its middle, then sized by its lower right handle.
  ASSERT_TRUE(Drag(at::InForm(166, 178), at::InForm(206, 218)));
  ASSERT_TRUE(Drag(at::InForm(243, 230), at::InForm(283, 244)));
  ASSERT_TRUE(SetCaption("Go ahead"));

  // The Design Centre's short cuts work with the edited form active.
  ASSERT_TRUE(Click(at::InForm(226, 226)));
  EXPECT_EQ(CopySelection(true), MovedAndSizedButton);
  // Pasted twice into the panel: each copy a grid step further on.
  ASSERT_TRUE(Click(at::InForm(108, 304)) && Key("ctrl+v") && Key("ctrl+v"));

  const std::string binary = Home("JOURNEY.BVX"), text = Home("JOURNEY.TXT");
  ASSERT_TRUE(SaveOrOpen(at::FileSaveAs, binary));
  auto binaryBytes = Saved(binary);
  ASSERT_TRUE(binaryBytes) << "no binary form saved";
  ASSERT_TRUE(SaveOrOpen(at::FileSaveAs, text));
  auto textBytes = Saved(text);
  ASSERT_TRUE(textBytes) << "no text form saved";
  EXPECT_EQ(Components(*textBytes), JourneyComponents);
  const std::string converted = Home("CONVERTED.TXT");
  auto conversion = RunProgram({BREVAN_EXECUTABLE, "--convert", binary, converted}, {}, 20000);
  ASSERT_TRUE(conversion && conversion->code == 0);
  EXPECT_EQ(Components(ReadFile(converted)), JourneyComponents);

  // Closed, then both files open at once, the text form above the other:
  // each shows the same components, as copying them out tells.
  ASSERT_TRUE(Menu(at::File, at::FileClose));
  ASSERT_TRUE(SaveOrOpen(at::FileOpen, binary));
  ASSERT_TRUE(SaveOrOpen(at::FileOpen, text));
  for (const char* which : {"text", "binary"}) {
    SCOPED_TRACE(std::string("reopened from the ") + which + " form");
    ASSERT_TRUE(Click(at::InForm(60, 30)) && ShiftClick(at::InForm(100, 310)));
    EXPECT_EQ(CopySelection(), JourneyComponents);
    ASSERT_TRUE(Menu(at::File, at::FileClose));
  }
  EXPECT_EQ(Exit(), 0);
}

// The desktop's clipboard holds UTF-8; the program's texts are Windows-1252.
TEST_F(DesignCentreTest, ComponentsCrossTheDesktopClipboardBothWays) {
  ASSERT_TRUE(Menu(at::File, at::FileNew));
  ASSERT_TRUE(Click(at::StandardPage) && Click(at::ButtonItem) && Click(at::InForm(40, 40)));
  // Typed in plain letters: xdotool types other characters through a key
  // it maps for a moment, which a program busy at that moment misses.
  ASSERT_TRUE(SetCaption("Order"));
  ASSERT_TRUE(Click(at::InForm(60, 52)));
  EXPECT_EQ(CopySelection(),
            "object Button1: TButton\r\n  Left = 40\r\n  Top = 40\r\n  Width = 75\r\n  Height = 25\r\n"
            "  Caption = 'Order'\r\n  TabOrder = 0\r\nend\r\n");

  // Text from another program, its lines ended as on this desktop; the
  // euro sign is one of the characters Windows-1252 has beyond Latin-1.
  const std::string desktop =
      "object Notice: TPanel\n  Left = 200\n  Top = 120\n  Width = 185\n  Height = 41\n"
      "  Caption = 'Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65'\n  TabOrder = 1\n"
      "  object Price: TButton\n    Left = 8\n    Top = 8\n    Width = 75\n    Height = 25\n"
      "    Caption = 'Prix 5 \xE2\x82\xAC'\n    TabOrder = 0\n  end\nend\n";
  auto owner = server_->OwnClipboard(desktop);
  ASSERT_TRUE(owner) << "xclip did not take the clipboard";
  ASSERT_TRUE(Click(at::InForm(400, 300)) && Menu(at::Edit, at::EditPaste));
  // The pasted panel is selected: copied out again, it is the same text,
  // but for the fresh names every pasted component gets. Kept as
  // Windows-1252 (the saved file below shows), its characters go out as
  // UTF-8 again.
  std::string expected;
  for (char c : desktop) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  expected.replace(expected.find("Notice"), 6, "Panel1");
  expected.replace(expected.find("Price"), 5, "Button2");
  EXPECT_EQ(CopySelection(), expected);

  const std::string file = Home("CLIPBOARD.TXT");
  ASSERT_TRUE(SaveOrOpen(at::FileSaveAs, file));
  auto saved = Saved(file);
  ASSERT_TRUE(saved) << "no form saved";
  EXPECT_NE(saved->find("Caption = 'Order'"), std::string::npos);
  EXPECT_NE(saved->find("Caption = 'Cr\xE8me br\xFBl\xE9\x65'"), std::string::npos);
  EXPECT_NE(saved->find("Caption = 'Prix 5 \x80'"), std::string::npos);
  EXPECT_EQ(Exit(), 0);
}

}  // namespace
}  // namespace brevan::e2e
