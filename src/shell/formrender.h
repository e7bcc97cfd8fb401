#pragma once
// Pictures of forms: a form file opened as a run-time form on the headless
// display, and its window (frame and caption included) as a PNG.
#include <string>

#include "platform/display/surface.h"
#include "platform/user/user.h"

namespace brevan {

// The desktop a form is rendered on when no size is given: the classic
// super-VGA screen, large enough for the forms of that time.
constexpr win::SIZE DefaultRenderDesktop{800, 600};

// The part of a presented screen a top-level window covers, cut at the
// screen's edges; empty when nothing of it is on the screen.
Surface WindowPicture(const Surface& frame, win::HWND hwnd);

// Opens the form file as a run-time form on a headless desktop of the given
// size, shows it, and saves the picture of its window. Raises the reader's
// errors, and EWriteError when the picture cannot be saved.
void RenderFormFile(const std::string& formFile, const std::string& pngFile, win::SIZE desktop);

// The command line's --render: 0, or the message on stderr and 1.
int RenderCommand(const std::string& formFile, const std::string& pngFile, win::SIZE desktop);

}  // namespace brevan
