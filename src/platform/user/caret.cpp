// The caret, drawn by inverting its rectangle and blinking on a timer.
#include "platform/user/caret.h"

#include <algorithm>
#include <limits>

#include "platform/gdi/draw.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// The state of the one caret. The caret is visible only while hideCount is 0, and drawn tells
// whether its pixels are inverted at this moment.
struct CaretState {
  HWND hwnd = 0;
  int width = 1;
  int height = 1;
  POINT pos;
  int hideCount = 1;  // a new caret starts hidden
  bool drawn = false;  // inverted on the screen right now
  UINT blinkMs = 530;
  WPARAM timer = 0;
};

CaretState& Caret() {
  static CaretState caret;
  return caret;
}

// Inverting twice restores the pixels, so the same call draws and removes the caret, and drawn has
// to follow each inversion.
void Invert() {
  CaretState& c = Caret();
  if (!IsWindow(c.hwnd)) return;
  if (HDC dc = GetDC(c.hwnd)) {
    // A caret placed at the far edge of the coordinates reaches no further than it.
    const auto reach = [](LONG from, int extent) {
      return static_cast<LONG>(std::min<long long>(static_cast<long long>(from) + extent, std::numeric_limits<LONG>::max()));
    };
    const RECT r{c.pos.x, c.pos.y, reach(c.pos.x, c.width), reach(c.pos.y, c.height)};
    gdi::InvertRect(dc, &r);
    ReleaseDC(c.hwnd, dc);
  }
  c.drawn = !c.drawn;
}

void Blink(HWND, UINT, WPARAM, DWORD) {
  CaretState& c = Caret();
  // A caret that is drawn is still taken off when hidden, but a hidden one is never put on.
  if (c.hideCount == 0 || c.drawn) Invert();
}

void TakeOff() {
  if (Caret().drawn) Invert();
}

void StartBlinking() {
  CaretState& c = Caret();
  // Keeps a running timer, so showing the caret again does not start a second one.
  if (!c.timer) c.timer = SetTimer(0, 0, c.blinkMs, Blink);
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!FindWindowObject(hwnd)) return FALSE;
  // The old caret must leave the screen while its window, position and size are still known.
  DestroyCaret();
  CaretState& c = Caret();
  c.hwnd = hwnd;
  c.width = width > 0 ? width : 1;
  c.height = height > 0 ? height : 16;
  c.pos = POINT{0, 0};
  c.hideCount = 1;
  c.drawn = false;
  return TRUE;
}

BOOL DestroyCaret() {
  CaretState& c = Caret();
  if (!c.hwnd) return FALSE;
  TakeOff();
  if (c.timer) KillTimer(0, c.timer);
  // Everything returns to its defaults except the blink time, which outlives the caret.
  c = CaretState{0, 1, 1, POINT{}, 1, false, c.blinkMs, 0};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  CaretState& c = Caret();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hideCount == 0) return FALSE;
  // After two HideCaret calls on a visible caret the count is 2, and only the second ShowCaret
  // draws it.
  if (--c.hideCount == 0) {
    Invert();
    StartBlinking();
  }
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  CaretState& c = Caret();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  // Only the step from 0 to 1 removes the caret; the timer runs on, and Blink then draws nothing.
  if (c.hideCount++ == 0) TakeOff();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  CaretState& c = Caret();
  if (!c.hwnd) return FALSE;
  const bool wasDrawn = c.drawn;
  // Must come before the new position is stored, since the inversion has to hit the old pixels.
  TakeOff();
  c.pos = POINT{x, y};
  // A shown caret appears at once at its new place, even if it was in the dark half of a blink.
  if (wasDrawn || c.hideCount == 0) Invert();
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  if (!point || !Caret().hwnd) return FALSE;
  *point = Caret().pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return Caret().blinkMs; }

BOOL SetCaretBlinkTime(UINT ms) {
  CaretState& c = Caret();
  c.blinkMs = ms ? ms : 530;
  // A running timer is replaced so that the new interval counts at once; without one, the next
  // ShowCaret uses it.
  if (c.timer) {
    KillTimer(0, c.timer);
    c.timer = 0;
    StartBlinking();
  }
  return TRUE;
}

void HideCaretWhilePainting(HWND hwnd) {
  if (Caret().hwnd == hwnd) TakeOff();
}

void ShowCaretAfterPainting(HWND hwnd) {
  CaretState& c = Caret();
  // Testing drawn matters: a second inversion would remove the caret instead of showing it.
  if (c.hwnd == hwnd && c.hideCount == 0 && !c.drawn) Invert();
}

}  // namespace brevan::win
