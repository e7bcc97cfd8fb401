// The test driver.
#include "support/driver.h"

#include <cctype>

#include "platform/display/keys.h"
#include "platform/display/png.h"
#include "platform/gdi/region.h"

namespace brevan::testing {
namespace {

DisplayEvent MouseEvent(DisplayEventKind kind, win::POINT pos, uint8_t modifiers, int button = ButtonNone) {
  DisplayEvent e;
  e.kind = kind;
  e.pos = pos;
  e.button = button;
  e.modifiers = modifiers;
  return e;
}

DisplayEvent KeyEvent(DisplayEventKind kind, int vk, uint8_t modifiers) {
  DisplayEvent e;
  e.kind = kind;
  e.key = vk;
  e.modifiers = modifiers;
  return e;
}

}  // namespace

Driver::Driver(win::SIZE screen) {
  auto display = CreateNullDisplay(screen);
  // Taken before the move, because display gives its ownership away there and is null afterwards.
  display_ = display.get();
  win::StartWindowSystem(std::move(display));
}

Driver::~Driver() { win::StopWindowSystem(); }

// Stamps the event with the display's clock at this moment, so the time between two events comes
// from AdvanceTime. No message is dispatched here; that waits for RunUntilIdle or RunFor.
void Driver::Push(DisplayEvent event) {
  event.time = display_->TickCount();
  display_->PushEvent(event);
}

void Driver::MoveTo(int x, int y, uint8_t modifiers) {
  // Press, Release and Wheel take no position of their own and use the last one stored here.
  pointer_ = win::POINT{x, y};
  Push(MouseEvent(DisplayEventKind::MouseMove, pointer_, modifiers));
}

void Driver::Press(int button, uint8_t modifiers) {
  Push(MouseEvent(DisplayEventKind::MouseDown, pointer_, modifiers, button));
}

void Driver::Release(int button, uint8_t modifiers) {
  Push(MouseEvent(DisplayEventKind::MouseUp, pointer_, modifiers, button));
}

void Driver::Click(int x, int y, int button, uint8_t modifiers) {
  MoveTo(x, y, modifiers);
  Press(button, modifiers);
  Release(button, modifiers);
}

void Driver::DoubleClick(int x, int y, int button, uint8_t modifiers) {
  Click(x, y, button, modifiers);
  // The second press follows with no move and no AdvanceTime, which keeps it close to the first in
  // place and time.
  Press(button, modifiers);
  Release(button, modifiers);
}

void Driver::Drag(win::POINT from, win::POINT to, int steps, uint8_t modifiers) {
  MoveTo(from.x, from.y, modifiers);
  Press(ButtonLeft, modifiers);
  // Multiplying before dividing makes the last move land exactly on the target: x from 10 to 20 in
  // 4 steps gives 12, 15, 17, 20. With 0 steps nothing moves and the release falls at the starting
  // point.
  for (int i = 1; i <= steps; ++i)
    MoveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, modifiers);
  Release(ButtonLeft, modifiers);
}

void Driver::Wheel(int delta) {
  DisplayEvent e = MouseEvent(DisplayEventKind::MouseWheel, pointer_, 0);
  e.wheelDelta = delta;
  Push(e);
}

win::POINT Driver::ScreenPoint(win::HWND hwnd, int clientX, int clientY) {
  win::POINT p{clientX, clientY};
  win::ClientToScreen(hwnd, &p);
  return p;
}

void Driver::ClickClient(win::HWND hwnd, int x, int y, int button, uint8_t modifiers) {
  const win::POINT p = ScreenPoint(hwnd, x, y);
  Click(p.x, p.y, button, modifiers);
}

void Driver::KeyDown(int vk, uint8_t modifiers) {
  Push(KeyEvent(DisplayEventKind::KeyDown, vk, modifiers));
}

void Driver::KeyUp(int vk, uint8_t modifiers) {
  Push(KeyEvent(DisplayEventKind::KeyUp, vk, modifiers));
}

void Driver::PressKey(int vk, uint8_t modifiers) {
  KeyDown(vk, modifiers);
  KeyUp(vk, modifiers);
}

void Driver::Type(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    // The lead byte tells the length of a UTF-8 character: 0xC3 gives 2, 0xE2 gives 3. A stray
    // continuation byte such as 0xA9 counts as 1, so the loop still moves on.
    size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    const std::string ch = utf8.substr(i, length);
    // Letters of either case press the upper-case code, so a and A both give 0x41 with no shift
    // modifier. A character without a key here, such as a comma, sends its text alone.
    const int vk = length == 1 && std::isalnum(lead) ? std::toupper(lead) : (lead == ' ' ? win::VK_SPACE : 0);
    if (vk) KeyDown(vk);
    DisplayEvent e;
    e.kind = DisplayEventKind::Text;
    e.text = ch;
    Push(e);
    if (vk) KeyUp(vk);
    i += length;
  }
}

int Driver::RunUntilIdle(int limit) {
  int count = 0;
  win::MSG msg;
  while (count < limit && win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) {
    // WM_QUIT is taken from the queue but neither dispatched nor counted, and quitSeen_ stays set
    // from then on.
    if (msg.message == win::WM_QUIT) {
      quitSeen_ = true;
      break;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
    ++count;
  }
  win::PeekMessage(&msg, 0, 0, 0, win::PM_NOREMOVE);  // presents the frame when idle
  return count;
}

void Driver::RunFor(uint32_t ms, uint32_t step) {
  // Time moves in whole steps, so 25 ms in steps of 10 moves the clock by 30. The step must be
  // above 0, or t stands still.
  for (uint32_t t = 0; t < ms; t += step) {
    RunUntilIdle();
    AdvanceTime(step);
  }
  RunUntilIdle();
}

bool Driver::SnapshotDesktop(const std::string& path) const { return SavePng(Frame(), path); }

bool Driver::SnapshotWindow(win::HWND hwnd, const std::string& path) const {
  win::RECT r;
  if (!win::GetWindowRect(hwnd, &r)) return false;
  const Surface& frame = Frame();
  // A window partly off the screen gives a smaller picture; one wholly outside gives false and no
  // file.
  r = gdi::IntersectRects(r, win::RECT{0, 0, frame.Width(), frame.Height()});
  if (r.IsEmpty()) return false;
  Surface crop(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) crop.Row(y)[x] = frame.At(r.left + x, r.top + y);
  return SavePng(crop, path);
}

}  // namespace brevan::testing
