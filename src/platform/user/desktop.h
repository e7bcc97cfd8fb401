#pragma once
// Starting the window system on a display, and the display it runs on.
#include <memory>

#include "platform/display/backend.h"

namespace brevan::win {

// Sizes the desktop window to the display's screen, and from then on reads
// input from and presents to it.
// Starting again replaces the display (tests start a fresh one each time).
void StartWindowSystem(std::unique_ptr<DisplayBackend> display);
// Modules above the window system (its control classes) add what every start
// must set up; hooks run at the end of each start, in the order added.
void AddWindowSystemStartHook(void (*hook)());
// And what every stop must undo; these run once the windows are gone.
void AddWindowSystemStopHook(void (*hook)());
// What the display's quit request (its window closed, the session ending)
// does: by default the loop is told to quit; a program that asks its user
// first hands its own. Null restores the default.
void SetDisplayQuitHandler(void (*handler)());
// Destroys every top-level window and lets the display go.
void StopWindowSystem();
// nullptr before the start.
DisplayBackend* CurrentDisplay();

}  // namespace brevan::win
