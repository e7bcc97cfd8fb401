/*
 * Checks the layers beneath the widgets: pixel surfaces, their PNG files, the display that runs
 * without a screen and the start of the SDL one. The null display is driven as a script: events
 * are pushed, then taken by polling or waiting, and its clock moves only through waits, event
 * times and explicit steps. Order therefore matters in those tests, because each expected time
 * builds on the calls before it. The PNG test writes into the build directory and removes its
 * files again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display/null_display.h"
#include "platform/display/png.h"
#include "platform/display/sdl_display.h"

namespace brevan {
namespace {

// At four bytes a pixel, a width of 1024 makes rows of exactly 4096 bytes, so the pitch must be
// larger than the width there. It also stays a multiple of 16 pixels.
TEST(Surface, PitchAvoidsPageMultiplesAndKeepsPixelsOnResize) {
  for (int width : {1, 16, 640, 1024, 1280, 2048}) {
    int pitch = Surface::PitchFor(width);
    EXPECT_GE(pitch, width);
    EXPECT_EQ(pitch % 16, 0);
    EXPECT_NE((pitch * 4) % 4096, 0) << width;
  }
  Surface s(3, 2);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(s.Pixels()) % 4096, 0u);
  // Row takes y and At takes x first, so this is pixel (2, 1). Growing to 5 by 5 must keep it in
  // place although the pitch may change, and the new area reads as zero.
  s.Row(1)[2] = 0x123456;
  s.Resize(5, 5);
  EXPECT_EQ(s.At(2, 1), 0x123456u);
  EXPECT_EQ(s.At(4, 4), 0u);
}

TEST(Png, SavesAndLoadsExactly) {
  Surface s(7, 3);
  // Gives each pixel a value built from its position, so swapped axes or channels would show. The
  // largest, at (6, 2), is 0xDE0000 + 0x6600 + 12 = 0xDE660C, which still fits in 24 bits.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) s.Row(y)[x] = static_cast<uint32_t>(x * 0x250000 + y * 0x3300 + x * y);
  std::string path = std::string(BREVAN_BINARY_DIR) + "/tests/display_test.png";
  ASSERT_TRUE(SavePng(s, path));
  Surface back;
  ASSERT_TRUE(LoadPng(path, back));
  ASSERT_EQ(back.Width(), 7);
  ASSERT_EQ(back.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.At(x, y), s.At(x, y));
  std::remove(path.c_str());

  std::string error;
  EXPECT_FALSE(LoadPng("/nonexistent/x.png", back, &error));
  EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);
  std::string notPng = std::string(BREVAN_BINARY_DIR) + "/tests/display_not.png";
  FILE* f = std::fopen(notPng.c_str(), "wb");
  // The file begins with a valid PNG signature, so loading has to fail on what follows it, not on
  // the first bytes.
  std::fputs("\x89PNG\r\n\x1a\n garbage", f);
  std::fclose(f);
  EXPECT_FALSE(LoadPng(notPng, back, &error));
  std::remove(notPng.c_str());
  EXPECT_FALSE(SavePng(s, "/nonexistent/dir/x.png", &error));
}

TEST(NullDisplay, ScriptedEventsAndVirtualClock) {
  auto display = CreateNullDisplay({100, 80});
  EXPECT_EQ(display->ScreenSize(), (win::SIZE{100, 80}));
  DisplayEvent e;
  EXPECT_FALSE(display->PollEvent(e));
  // Nothing is queued, so the wait times out and returns false without taking real time.
  EXPECT_FALSE(display->WaitEvent(e, 250));
  EXPECT_EQ(display->TickCount(), 250u);  // the wait passed in virtual time
  DisplayEvent down;
  down.kind = DisplayEventKind::MouseDown;
  down.pos = {10, 20};
  down.button = ButtonLeft;
  // Pushed without a time, the event comes back stamped with the current clock, 250.
  display->PushEvent(down);
  down.time = 1000;
  display->PushEvent(down);
  ASSERT_TRUE(display->WaitEvent(e, 0));
  EXPECT_EQ(e.time, 250u);
  EXPECT_EQ(e.pos, (win::POINT{10, 20}));
  ASSERT_TRUE(display->PollEvent(e));
  EXPECT_EQ(display->TickCount(), 1000u);  // taking a later event moves the clock there
  // Steps the clock on from the 1000 that the last event left.
  display->AdvanceTime(5);
  EXPECT_EQ(display->TickCount(), 1005u);

  // Text from outside is announced through the queue like any other event, and the bytes are
  // UTF-8.
  display->SetExternalClipboardText("caf\xC3\xA9");
  ASSERT_TRUE(display->PollEvent(e));
  EXPECT_EQ(e.kind, DisplayEventKind::ClipboardChanged);
  EXPECT_EQ(display->ClipboardText(), "caf\xC3\xA9");
  display->SetCursorShape(CursorShape::SizeNS);
  EXPECT_EQ(display->Cursor(), CursorShape::SizeNS);
  display->Beep();
  EXPECT_EQ(display->BeepCount(), 1);

  DisplayEvent resize;
  resize.kind = DisplayEventKind::Resize;
  resize.size = {50, 40};
  display->PushEvent(resize);
  EXPECT_EQ(display->ScreenSize(), (win::SIZE{100, 80}));  // not before it is taken
  ASSERT_TRUE(display->PollEvent(e));
  EXPECT_EQ(display->ScreenSize(), (win::SIZE{50, 40}));
  EXPECT_EQ(display->LastFrame().Width(), 50);
}

TEST(NullDisplay, PresentCopiesOnlyDirtyRectangles) {
  auto display = CreateNullDisplay({4, 2});
  Surface desktop(4, 2);
  desktop.Fill(0xABCDEF);
  // Rectangles are left, top, right, bottom, with the last two exclusive: the first covers x 1 and
  // 2 of row 0, so (3, 0) stays black. The second lies wholly outside, and the third is clipped to
  // the single pixel (3, 1).
  display->Present(desktop, {{1, 0, 3, 1}, {-5, -5, 0, 0}, {3, 1, 99, 99}});
  const Surface& f = display->LastFrame();
  EXPECT_EQ(f.At(0, 0), 0u);
  EXPECT_EQ(f.At(1, 0), 0xABCDEFu);
  EXPECT_EQ(f.At(3, 0), 0u);
  EXPECT_EQ(f.At(3, 1), 0xABCDEFu);
}

TEST(SdlOptions, ParseScreenAndScale) {
  win::SIZE size;
  EXPECT_TRUE(ParseScreenSize("1024x768", size));
  EXPECT_EQ(size, (win::SIZE{1024, 768}));
  // Both numbers must be present, positive and within a limit, with nothing after them. "0x10" is
  // a width of zero here, not a hexadecimal number.
  for (const char* bad : {"", "1024", "x768", "0x10", "10x-3", "99999x10", "12x12x", "axb"})
    EXPECT_FALSE(ParseScreenSize(bad, size)) << bad;
  int scale = 0;
  EXPECT_TRUE(ParseScale("2", scale));
  EXPECT_EQ(scale, 2);
  // Zero and nine lie just outside the accepted range, and trailing text is refused as well.
  for (const char* bad : {"", "0", "-1", "9", "2x"}) EXPECT_FALSE(ParseScale(bad, scale)) << bad;
}

TEST(SdlDisplay, WithoutADisplayItSaysSo) {
  // Removes the variables through which SDL would find a display or be told which driver to use.
  // The change lasts for the rest of the process.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  try {
    CreateSdlDisplay(SdlOptions{});
    // FAIL records the failure and returns, so it does not end up in the handler below.
    FAIL() << "a display opened without one";
  } catch (const DisplayUnavailable& e) {
    EXPECT_NE(std::string(e.what()).find("No display"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace brevan
