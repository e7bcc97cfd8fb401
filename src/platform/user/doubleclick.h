#pragma once
// Turns a second button press into a double click when it comes soon enough,
// close enough, with the same button, on the same window.
#include "platform/rtl/wintypes.h"

namespace brevan::win {

class DoubleClickBuilder {
 public:
  // True when this press completes a double click; a double click starts
  // no new one, so a third press is a plain press again.
  bool Press(HWND hwnd, int button, POINT screen, DWORD time, bool nonClient);
  void Reset() { last_ = Click{}; }

  UINT timeMs = 500;
  int cx = 4;  // full width of the area around the first press
  int cy = 4;

 private:
  struct Click {
    HWND hwnd = 0;
    int button = 0;
    POINT pt;
    DWORD time = 0;
    bool nonClient = false;
  };
  Click last_;
};

}  // namespace brevan::win
