#pragma once
// Hints: "Short|Long" texts of controls, and the small window that shows
// the short part under the mouse.
#include <string>
#include <string_view>

#include "platform/widgets/customcontrol.h"

namespace brevan {

// The part before the bar, and the part after it (the whole text without one).
std::string GetShortHint(std::string_view hint);
std::string GetLongHint(std::string_view hint);

// What the application's OnShowHint may change before a hint shows.
struct THintInfo {
  TControl* HintControl = nullptr;
  win::POINT HintPos;      // screen position of the hint window
  int HintMaxWidth = 0;    // the window wraps its text to this width
  TColor HintColor = clWindow;
  win::POINT CursorPos;    // in the hint control's client coordinates
};

class THintWindow : public TCustomControl {
  BREVAN_CLASS(THintWindow, TCustomControl)
  explicit THintWindow(TComponent* AOwner);

  // Shows the text in rect (screen coordinates) without taking the focus.
  void ActivateHint(const win::RECT& rect, const std::string& hint);
  // The window's size for the text wrapped to maxWidth.
  win::RECT CalcHintRect(int maxWidth, const std::string& hint);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Dispatch(TMessage& Message) override;
};

}  // namespace brevan
