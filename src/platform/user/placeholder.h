#pragma once
// A stand-in desktop session until the Design Centre runs: one top-level
// window that can be moved, sized, minimised, restored and closed.
#include <memory>

#include "platform/display/backend.h"

namespace brevan::win {

// Runs until the window is closed (or the display quits); answers the exit code.
int RunPlaceholderDesktop(std::unique_ptr<DisplayBackend> display);

}  // namespace brevan::win
