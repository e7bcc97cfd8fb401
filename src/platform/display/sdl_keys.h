#pragma once
// The host's key symbols as virtual-key codes.
#include <SDL.h>

namespace brevan {

// 0 for keys the window system has no code for.
int VirtualKeyFor(SDL_Keycode key);

}  // namespace brevan
