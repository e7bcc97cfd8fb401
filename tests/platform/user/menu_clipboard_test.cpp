// Menu tracking by keyboard and mouse, the clipboard between owners, and
// message boxes answered from the keyboard.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/keys.h"
#include "platform/rtl/globalmem.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan::win {
namespace {

using testing::Driver;
using testing::Recorder;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 101, "&New");
    // The grey item and the separator sit between the two items that can be chosen, so moving
    // through the popup has something to pass over.
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Open");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 103, "E&xit");
    const HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 201, "&Cut");
    AppendMenu(edit, MF_STRING, 202, "C&opy");
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_POPUP, edit, "&Edit");
    // Created directly and not through the recorder's helpers, because the menu bar has to be
    // passed in. The class "Recorder" must be registered by then.
    top = CreateWindowEx(0, "Recorder", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, 0, bar, 0,
                         nullptr);
    driver.RunUntilIdle();
    recorder.Watch({WM_COMMAND});
  }
  // Reduces the log to the wParam values. That gives the item ids only while WM_COMMAND is the
  // sole message watched, since a menu command has its id in the low word and zero in the high
  // word. A test that watches more would get other values mixed in.
  std::vector<WPARAM> Commands() {
    std::vector<WPARAM> ids;
    for (const auto& s : Recorder::Log()) ids.push_back(s.wParam);
    return ids;
  }
  Recorder recorder;
  Driver driver;
  HMENU bar = 0;
  HWND top = 0;
};

// Alt pressed and released alone selects the menu bar.
void TapAlt(Driver& d) {
  d.KeyDown(VK_MENU, ModAlt);
  d.KeyUp(VK_MENU);
}

TEST_F(MenuTest, KeyboardTrackingWithAltArrowsAndEnter) {
  struct Case {
    const char* name;
    std::function<void(Driver&)> keys;
    std::vector<WPARAM> commands;
  } cases[] = {
      {"Alt, Down, Enter picks the first item",
       [](Driver& d) {
         // Alt selects File on the bar, Down opens its popup with the first item already selected,
         // and Enter takes it.
         TapAlt(d);
         d.PressKey(VK_DOWN);
         d.PressKey(VK_RETURN);
       },
       {101}},
      {"Alt, Right, Down, Down, Enter goes to the second menu",
       [](Driver& d) {
         TapAlt(d);
         // Right moves along the bar to Edit while no popup is open. The first Down opens it on
         // Cut, 201, and the second goes on to Copy, 202.
         d.PressKey(VK_RIGHT);
         d.PressKey(VK_DOWN);
         d.PressKey(VK_DOWN);
         d.PressKey(VK_RETURN);
       },
       {202}},
      {"Up skips the separator and the grey item cannot be chosen",
       [](Driver& d) {
         TapAlt(d);
         // Down opens File on its first item, New. Up from there wraps round to the last item,
         // Exit, so Enter gives 103.
         d.PressKey(VK_DOWN);
         d.PressKey(VK_UP);
         d.PressKey(VK_RETURN);
       },
       {103}},
      {"Alt+F then the mnemonic x",
       [](Driver& d) {
         d.PressKey('F', ModAlt);
         // The letter after & in "E&xit" picks the item at once, with no Enter.
         d.Type("x");
       },
       {103}},
      {"Esc twice leaves without a command",
       [](Driver& d) {
         d.PressKey('E', ModAlt);
         // The first Esc closes the popup and leaves the bar selected; the second leaves the bar.
         d.PressKey(VK_ESCAPE);
         d.PressKey(VK_ESCAPE);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window and one log, so commands from the case before must go first. For
    // the same reason each case ends by checking that no popup and no capture is left over.
    recorder.Clear();
    c.keys(driver);
    // The keys are only queued until now; running the queue is what carries out the menu tracking.
    driver.RunUntilIdle();
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(OpenPopupWindow(), 0u);
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_FALSE(driver.QuitSeen());
  }
}

TEST_F(MenuTest, MouseOnTheBarOpensThePopupAndAClickChooses) {
  RECT r;
  GetWindowRect(top, &r);
  // Measured down from the window's top: 4 for the frame, 20 for the caption and 9 into the bar.
  // With the window at y = 20 this is 53, and the item is clicked at 67.
  const int barY = r.top + 4 + 20 + 9;
  driver.Click(r.left + 4 + 16, barY);  // "File"
  driver.MoveTo(r.left + 4 + 30, barY + 14);
  driver.Click(r.left + 4 + 30, barY + 14);  // its first item, just below the bar
  driver.RunUntilIdle();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{101}));
}

TEST_F(MenuTest, TrackPopupMenuAnswersTheChoiceByKeyboard) {
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "&One");
  AppendMenu(popup, MF_STRING, 2, "&Two");
  // The keys have to be queued before the call, because TrackPopupMenu returns only when tracking
  // is over and takes its input from the queue meanwhile. Nothing is selected at first, so the
  // first Down lands on One and the second on Two.
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_RETURN);
  // TPM_RETURNCMD makes the return value the id of the chosen item.
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, top, nullptr), 2);
  DestroyMenu(popup);
}

TEST(ClipboardTest, OneOwnerAtATimeAndTextReachesTheDesktop) {
  Driver driver;
  Recorder recorder;
  const HWND a = recorder.CreateTop("A", WS_POPUP, RECT{0, 0, 10, 10});
  const HWND b = recorder.CreateTop("B", WS_POPUP, RECT{0, 0, 10, 10});
  ASSERT_TRUE(OpenClipboard(a));
  EXPECT_FALSE(OpenClipboard(b));  // "Clipboard is locked by another application"
  // Emptying makes the window that opened the clipboard its owner, which the owner checks below
  // depend on.
  EmptyClipboard();
  const char text[] = "Caption = 'Caf\xE9'";
  // The size includes the terminating zero, which CF_TEXT needs to mark its end. A moveable block
  // has to be locked to get a pointer to it.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  // From here the block belongs to the clipboard, so the test must not free it.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  CloseClipboard();
  // Programs see cp1252 and the desktop sees UTF-8, so the single byte E9 comes out as C3 A9.
  EXPECT_EQ(driver.Display().ClipboardText(), "Caption = 'Caf\xC3\xA9'");
  EXPECT_EQ(GetClipboardOwner(), a);

  recorder.Watch({WM_DESTROYCLIPBOARD});
  ASSERT_TRUE(OpenClipboard(b));
  EmptyClipboard();
  EXPECT_EQ(Recorder::Log().size(), 1u);  // the old owner hears of it
  CloseClipboard();

  driver.Display().SetExternalClipboardText("from a text editor \xE2\x82\xAC");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(a));
  // The handle remains the clipboard's property: it is locked, read and unlocked, but not freed.
  // The euro sign's three UTF-8 bytes have become the cp1252 byte 0x80.
  const HGLOBAL pasted = GetClipboardData(CF_TEXT);
  ASSERT_NE(pasted, 0u);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(pasted)), "from a text editor \x80");
  GlobalUnlock(pasted);
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);  // only while open
}

TEST(ClipboardTest, WhatTheDesktopsTextLostIsKeptUntilTheBoardChanges) {
  Driver driver;
  Recorder recorder;
  const HWND a = recorder.CreateTop("A", WS_POPUP, RECT{0, 0, 10, 10});
  driver.Display().SetExternalClipboardText("Caption = 'Z\xC5\x82oty'");
  ASSERT_TRUE(OpenClipboard(a));
  const HGLOBAL pasted = GetClipboardData(CF_TEXT);
  ASSERT_NE(pasted, 0u);
  // U+0142 has no place in cp1252, so its two UTF-8 bytes become one question mark.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(pasted)), "Caption = 'Z?oty'");
  GlobalUnlock(pasted);
  // The offset counts from zero: "Caption = '" fills 0 to 10, Z is at 11 and the lost letter at
  // 12.
  EXPECT_EQ(GetClipboardTextLoss().offset, 12u);
  EXPECT_EQ(GetClipboardTextLoss().codePoint, U'\u0142');
  EmptyClipboard();
  EXPECT_FALSE(GetClipboardTextLoss().Lost());
  CloseClipboard();
  // The e acute exists in cp1252, so this new text converts whole and no loss is reported.
  driver.Display().SetExternalClipboardText("Caption = 'Caf\xC3\xA9'");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(GetClipboardTextLoss().Lost());
}

TEST_F(MenuTest, SubmenusOpenWithRightAndCloseWithLeft) {
  const HMENU popup = CreatePopupMenu();
  const HMENU align = CreatePopupMenu();
  AppendMenu(align, MF_STRING, 11, "&Left");
  AppendMenu(align, MF_STRING, 12, "&Right");
  AppendMenu(popup, MF_POPUP, align, "&Align");
  AppendMenu(popup, MF_STRING, 2, "&Bring to front");
  // The field chosen is an item id, or 0 for none. Right opens the submenu on Left, 11, so one
  // Down reaches 12. Left goes back to Align in the outer popup, from where Down reaches 2. Enter
  // on Align opens the submenu instead of choosing, so it takes one Esc to close that and another
  // to close the popup.
  struct Case {
    std::vector<int> keys;
    BOOL chosen;
  } cases[] = {
      {{VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, 12},
      {{VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, 2},
      {{VK_DOWN, VK_RETURN, VK_ESCAPE, VK_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    for (int key : c.keys) driver.PressKey(key);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, top, nullptr), c.chosen);
    EXPECT_EQ(OpenPopupWindow(), 0u);
  }
  DestroyMenu(popup);
  EXPECT_FALSE(IsMenu(align));  // popups go with the menu holding them
}

TEST_F(MenuTest, ARightClickMenuChosenWithTheMouse) {
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "&One");
  AppendMenu(popup, MF_STRING, 2, "&Two");
  // The popup opens at (100, 100); its second item lies one item height lower.
  driver.MoveTo(120, 100 + 1 + 18 + 9);
  // The right button is pressed and let go over the second item, at y = 128: 1 for the border, 18
  // for the first item and 9 into the next. Both events wait in the queue until the menu is
  // tracked.
  driver.Press(ButtonRight);
  driver.Release(ButtonRight);
  // Without TPM_RETURNCMD the result only says that the call succeeded. The choice comes as
  // WM_COMMAND, which is why the queue is run before the ids are read.
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 100, 100, 0, top, nullptr), TRUE);
  driver.RunUntilIdle();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{2}));
  DestroyMenu(popup);
}

}  // namespace
}  // namespace brevan::win
