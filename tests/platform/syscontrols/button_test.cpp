/*
 * Drives button controls through simulated mouse and keyboard input and through messages, then
 * checks their state, the notifications their parent hears and the pixels they draw. A test adds
 * buttons to the host window, lets the driver run until idle so that queued input and painting are
 * done, and compares what the host recorded. The record is reached through static functions of the
 * host, so tests that loop over several buttons clear it before each one. Pixel tests compare
 * against system colours, converted to the byte order of the screen.
 */
#include <gtest/gtest.h>

#include "platform/display/keys.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "support/driver.h"
#include "platform/syscontrols/controlhost.h"

namespace brevan::win {
namespace {

using testing::ControlHost;
using testing::Driver;
using testing::Heard;

// The record expected for one click; where the sending window matters, the test reads lParam
// separately.
const Heard Clicked(WORD id) { return Heard{WM_COMMAND, id, BN_CLICKED, 0}; }

// Takes client coordinates and converts them, because the driver reads pixels by screen position.
uint32_t Pixel(HWND control, int x, int y, const Driver& driver) {
  const POINT p = Driver::ScreenPoint(control, x, y);
  return driver.PixelAt(p.x, p.y);
}

// A COLORREF keeps red in its lowest byte and a pixel keeps blue there, so the two are swapped:
// RGB(0, 0, 128) is 0x800000 and becomes 0x000080.
uint32_t Xrgb(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }
uint32_t Sys(int index) { return Xrgb(gdi::GetSysColor(index)); }

// How many pixels of a control's client area (or a part of it) have the colour.
int Count(HWND control, const Driver& driver, uint32_t color, RECT r = RECT{0, 0, 0, 0}) {
  // The empty default rectangle stands for the whole client area.
  if (r.IsEmpty()) GetClientRect(control, &r);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += Pixel(control, x, y, driver) == color;
  return n;
}

// Members are built in the order declared and destroyed in reverse, so the driver exists before
// the host window and outlives it.
struct ButtonTest : ::testing::Test {
  Driver driver;
  ControlHost host;
};

// Clicks notify for each kind, but the check mark moves by itself only for the automatic ones.
// From 0, a three-state box goes to 1 and then 2, a check box returns to 0, and a radio button
// stays at 1.
TEST_F(ButtonTest, EachKindClickedTwiceNotifiesAndChecksAsItsKindDoes) {
  struct Case {
    DWORD style;
    LRESULT afterOne, afterTwo;
  } cases[] = {
      {BS_PUSHBUTTON, 0, 0},           {BS_CHECKBOX, 0, 0},      {BS_AUTOCHECKBOX, 1, 0},
      {BS_3STATE, 0, 0},               {BS_AUTO3STATE, 1, 2},    {BS_RADIOBUTTON, 0, 0},
      {BS_AUTORADIOBUTTON, 1, 1},
  };
  for (const Case& c : cases) {
    const HWND b = host.Add("button", "&Go", c.style | WS_TABSTOP, RECT{10, 10, 110, 34}, 7);
    driver.RunUntilIdle();
    // Drops whatever the previous kind left in the record, so that exactly two clicks are compared
    // below.
    ControlHost::Log().clear();
    driver.ClickClient(b, 20, 12);
    driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.afterOne) << c.style;
    EXPECT_EQ(GetFocus(), b);
    // Without the pause the second press would count as a double click, for which a plain radio
    // button sends BN_DOUBLECLICKED instead of BN_CLICKED.
    driver.AdvanceTime(1000);  // no double click
    driver.ClickClient(b, 20, 12);
    driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.afterTwo) << c.style;
    const std::vector<Heard> both{Clicked(7), Clicked(7)};
    EXPECT_EQ(ControlHost::Commands(), both) << c.style;
    EXPECT_EQ(static_cast<HWND>(ControlHost::Commands().front().lParam), b);
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, PressedWhileTheMouseIsInsideAndReleasingOutsideDoesNotClick) {
  const HWND b = host.Add("BUTTON", "OK", BS_PUSHBUTTON, RECT{10, 10, 90, 34}, IDOK);
  driver.RunUntilIdle();
  // The button is 80 pixels wide, so x = 200 lies well outside it.
  const POINT inside = Driver::ScreenPoint(b, 40, 12), outside = Driver::ScreenPoint(b, 200, 12);
  driver.MoveTo(inside.x, inside.y);
  driver.Press();
  driver.RunUntilIdle();
  // The capture keeps mouse messages coming to the button while the pointer is elsewhere, which is
  // how it can lift and press again as the pointer leaves and returns.
  EXPECT_EQ(GetCapture(), b);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  driver.MoveTo(outside.x, outside.y);
  driver.RunUntilIdle();
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  driver.MoveTo(inside.x, inside.y);
  driver.RunUntilIdle();
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  driver.MoveTo(outside.x, outside.y);
  driver.Release();
  driver.RunUntilIdle();
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_TRUE(ControlHost::Commands().empty());
  // The focus gained by the press remains although no click came of it.
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_FOCUS);
}

TEST_F(ButtonTest, SpacePressesOnKeyDownAndClicksOnKeyUp) {
  const HWND b = host.Add("BUTTON", "Check", BS_AUTOCHECKBOX, RECT{10, 10, 110, 30}, 3);
  SetFocus(b);
  driver.KeyDown(VK_SPACE);
  driver.RunUntilIdle();
  // The whole state is compared, so this also shows that the check mark does not change until the
  // key is released.
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
  EXPECT_TRUE(ControlHost::Commands().empty());
  driver.KeyUp(VK_SPACE);
  driver.RunUntilIdle();
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);
  EXPECT_EQ(ControlHost::Commands(), std::vector<Heard>{Clicked(3)});
}

// WS_GROUP starts a group that runs up to the next control with that style, so a, b and plain form
// one group and other begins the next.
TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksOnlyItsOwnGroup) {
  const HWND a = host.Add("BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 10, 110, 30}, 1);
  const HWND b = host.Add("BUTTON", "B", BS_AUTORADIOBUTTON, RECT{10, 30, 110, 50}, 2);
  const HWND plain = host.Add("BUTTON", "C", BS_RADIOBUTTON, RECT{10, 50, 110, 70}, 3);
  const HWND other = host.Add("BUTTON", "D", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 70, 110, 90}, 4);
  // Setting the check by message leaves the neighbours alone, so a and plain can both be checked
  // before the click.
  for (HWND h : {a, plain, other}) SendMessage(h, BM_SETCHECK, BST_CHECKED, 0);
  driver.RunUntilIdle();
  driver.ClickClient(b, 5, 5);
  driver.RunUntilIdle();
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), 1);  // not automatic: its parent decides
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);
}

// For a push button the second press is simply another click, while radio and owner-drawn buttons
// report it with BN_DOUBLECLICKED.
TEST_F(ButtonTest, DoubleClicksNotifyFromRadioAndOwnerDrawnButtonsAndPressOthersAgain) {
  struct Case {
    DWORD style;
    std::vector<Heard> heard;
  } cases[] = {
      {BS_PUSHBUTTON, {Clicked(5), Clicked(5)}},
      {BS_RADIOBUTTON, {Clicked(5), Heard{WM_COMMAND, 5, BN_DOUBLECLICKED, 0}}},
      {BS_OWNERDRAW, {Clicked(5), Heard{WM_COMMAND, 5, BN_DOUBLECLICKED, 0}}},
  };
  for (const Case& c : cases) {
    const HWND b = host.Add("BUTTON", "x", c.style, RECT{10, 10, 110, 34}, 5);
    driver.RunUntilIdle();
    ControlHost::Log().clear();
    const POINT p = Driver::ScreenPoint(b, 10, 10);
    driver.DoubleClick(p.x, p.y);
    driver.RunUntilIdle();
    EXPECT_EQ(ControlHost::Commands(), c.heard) << c.style;
    DestroyWindow(b);
    // Keeps the next button's first press from joining this double click.
    driver.AdvanceTime(1000);
  }
}

TEST_F(ButtonTest, ProgramChangesNotifyNothingAndKeepToTheKind) {
  const HWND check = host.Add("BUTTON", "two", BS_CHECKBOX, RECT{10, 10, 110, 30}, 1);
  const HWND three = host.Add("BUTTON", "three", BS_3STATE, RECT{10, 30, 110, 50}, 2);
  SendMessage(check, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessage(three, BM_SETCHECK, BST_INDETERMINATE, 0);
  // A two-state box has no third state and stores BST_INDETERMINATE as checked.
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  // BM_SETSTATE changes just the pressed look; the check mark stays.
  SendMessage(check, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(SendMessage(check, BM_GETSTATE, 0, 0), BST_CHECKED | BST_PUSHED);
  SendMessage(check, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
  EXPECT_EQ(GetWindowLong(check, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_AUTOCHECKBOX));
  // BM_CLICK acts like the user's click: the box, automatic since the style change, goes from
  // checked to unchecked and notifies.
  SendMessage(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(ControlHost::Commands(), std::vector<Heard>{Clicked(1)});  // only the click
}

TEST_F(ButtonTest, ADisabledButtonTakesNoInput) {
  const HWND b = host.Add("BUTTON", "Off", BS_AUTOCHECKBOX | WS_DISABLED, RECT{10, 10, 110, 30}, 1);
  driver.RunUntilIdle();
  driver.ClickClient(b, 5, 5);
  // BM_CLICK is tried as well as the mouse, since it reaches the button without going through
  // input.
  SendMessage(b, BM_CLICK, 0, 0);
  driver.RunUntilIdle();
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_TRUE(ControlHost::Commands().empty());
}

// The dialog manager uses these codes to find the default push button and to move among radio
// buttons; a group box answers as static, not as a button.
TEST_F(ButtonTest, DialogCodesSayWhatEachKindIs) {
  struct Case {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},                      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    const HWND b = host.Add("BUTTON", "x", c.style, RECT{0, 0, 50, 20}, 1);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, DrawsTheDefaultFrameTheFocusRectangleAndGreyText) {
  const HWND plain = host.Add("BUTTON", "OK", BS_PUSHBUTTON, RECT{10, 10, 90, 34}, 1);
  const HWND def = host.Add("BUTTON", "OK", BS_DEFPUSHBUTTON, RECT{100, 10, 180, 34}, 2);
  const HWND off = host.Add("BUTTON", "OK", BS_PUSHBUTTON | WS_DISABLED, RECT{190, 10, 270, 34}, 3);
  driver.RunUntilIdle();
  const uint32_t frame = Sys(gdi::COLOR_WINDOWFRAME);
  // The plain frame is one pixel thick, so (1, 1) already lies inside it, while the default
  // button's second line covers that point.
  EXPECT_EQ(Pixel(plain, 0, 0, driver), Sys(gdi::COLOR_WINDOW));  // the corner is left out
  EXPECT_EQ(Pixel(plain, 1, 0, driver), frame);
  EXPECT_NE(Pixel(plain, 1, 1, driver), frame);
  EXPECT_EQ(Pixel(def, 1, 1, driver), frame);
  // Leaves out four pixels along each edge of the 80 by 24 button, so the counts take in the
  // caption and not the frame.
  const RECT face{4, 4, 76, 20};
  EXPECT_GT(Count(plain, driver, Sys(gdi::COLOR_BTNTEXT), face), 20);
  EXPECT_EQ(Count(off, driver, Sys(gdi::COLOR_BTNTEXT), face), 0);
  EXPECT_GT(Count(off, driver, Sys(gdi::COLOR_GRAYTEXT), face), 20);

  // Counted before the focus arrives; the drop afterwards is the number of face pixels the focus
  // rectangle changed.
  const int faceBefore = Count(plain, driver, Sys(gdi::COLOR_BTNFACE));
  SetFocus(plain);
  driver.RunUntilIdle();
  // The dotted rectangle inverts every other pixel of its edges.
  EXPECT_GT(faceBefore - Count(plain, driver, Sys(gdi::COLOR_BTNFACE)), 20);
}

TEST_F(ButtonTest, CheckBoxesAskTheirParentForColoursAndShowTheirCheck) {
  // Set before the box is created, so that its first painting already asks for these colours.
  host.AnswerColours(RGB(0, 0, 128));
  const HWND box = host.Add("BUTTON", "Visible", BS_AUTOCHECKBOX, RECT{10, 10, 110, 30}, 1);
  driver.RunUntilIdle();
  // A point to the right of the caption, where just the parent's background shows.
  EXPECT_EQ(Pixel(box, 90, 2, driver), 0x000080u);
  EXPECT_GT(Count(box, driver, 0xFFFFFFu), 30);  // the parent's text colour, and the box
  const int ink = Count(box, driver, Sys(gdi::COLOR_WINDOWTEXT));
  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  driver.RunUntilIdle();
  EXPECT_GT(Count(box, driver, Sys(gdi::COLOR_WINDOWTEXT)), ink + 10);  // the cross
}

TEST_F(ButtonTest, DrawsWithTheFontItIsGiven) {
  const HWND b = host.Add("BUTTON", "Snap to Grid", BS_CHECKBOX, RECT{10, 10, 210, 30}, 1);
  driver.RunUntilIdle();
  const int systemInk = Count(b, driver, Sys(gdi::COLOR_WINDOWTEXT));
  // A font of 0 means that the button draws with the system font.
  EXPECT_EQ(SendMessage(b, WM_GETFONT, 0, 0), 0);
  const HFONT small = gdi::CreateFont(-8, 0, 0, 0, gdi::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SendMessage(b, WM_SETFONT, static_cast<WPARAM>(small), TRUE);
  driver.RunUntilIdle();
  EXPECT_EQ(static_cast<HFONT>(SendMessage(b, WM_GETFONT, 0, 0)), small);
  // The smaller font must leave clearly less ink, under two thirds, so a small difference in
  // drawing does not pass for a change of font.
  EXPECT_LT(Count(b, driver, Sys(gdi::COLOR_WINDOWTEXT)), systemInk * 2 / 3);
  // The window goes first, so that it never holds a font that has been deleted.
  DestroyWindow(b);
  gdi::DeleteObject(small);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAreDrawnByTheParentWithTheirState) {
  const HWND b = host.Add("BUTTON", "", BS_OWNERDRAW, RECT{10, 10, 90, 34}, 9);
  driver.RunUntilIdle();
  const POINT p = Driver::ScreenPoint(b, 5, 5);
  driver.MoveTo(p.x, p.y);
  driver.Press();
  driver.RunUntilIdle();
  std::vector<UINT> states;
  for (const Heard& h : ControlHost::Log())
    if (h.message == WM_DRAWITEM && h.id == 9 && h.code == ODT_BUTTON) states.push_back(h.drawState);
  // Calling front or back on an empty vector is undefined, so the test must stop here if nothing
  // was drawn.
  ASSERT_FALSE(states.empty());
  // The record was not cleared after creation, so the first entry is the unpressed painting and
  // the last the one made while the button is held down.
  EXPECT_EQ(states.front(), 0u);
  EXPECT_EQ(states.back(), ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(Pixel(b, 5, 5, driver), Sys(gdi::COLOR_HIGHLIGHT));
  driver.Release();
  driver.RunUntilIdle();
}

}  // namespace
}  // namespace brevan::win
