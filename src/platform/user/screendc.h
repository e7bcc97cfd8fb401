#pragma once
// DCs of the whole screen: they draw straight onto the composed frame, over
// every window, and no window remembers what they drew, so whatever is
// composed there later (a window repainting, moving or going) paints over it.
#include <vector>

#include "platform/gdi/compositor.h"

namespace brevan::win {

// 0 before the window system has a display.
HDC OpenScreenDC();
// False when dc is not an open screen DC.
bool ReleaseScreenDC(HDC dc);
// Before a present: what open screen DCs may have drawn is shown with it.
void ShowScreenDrawing();
void ScreenDCsResized(SIZE size);
// The window system stops: open screen DCs lose their frame.
void CloseScreenDCs();

// Display (desktop.cpp): the compositor, nullptr before the start, and the
// layers it composes now.
gdi::Compositor* ScreenCompositor();
std::vector<gdi::Layer> DesktopLayers();

}  // namespace brevan::win
