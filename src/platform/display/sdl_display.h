#pragma once
// The desktop shown in one resizable SDL window on the host's screen.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/display/backend.h"

namespace brevan {

struct SdlOptions {
  win::SIZE screen;  // 0 x 0: fit the host's usable screen
  int scale = 1;     // whole host pixels per desktop pixel
  std::string title = "Brevan";
};

// Thrown when there is no display to show the desktop on.
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::unique_ptr<DisplayBackend> CreateSdlDisplay(const SdlOptions& options);

// Option values: "--screen 1024x768", "--scale 2". False for bad text.
bool ParseScreenSize(std::string_view text, win::SIZE& size);
bool ParseScale(std::string_view text, int& scale);

}  // namespace brevan
