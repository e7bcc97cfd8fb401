#pragma once
// The window tree and each parent's z-order stack of children.
#include <vector>

#include "platform/user/windowobject.h"

namespace brevan::win {

// Puts w into its parent's children: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or after a sibling. Topmost top-level windows stay above
// the others.
void LinkWindow(Window* w, HWND insertAfter);
void UnlinkWindow(Window* w);
// Moves w within its parent's stack; true when the order changed.
bool Restack(Window* w, HWND insertAfter);

// The first visible child whose rectangle holds a point in the parent's
// client coordinates, or nullptr.
Window* ChildAtPoint(Window* parent, POINT local);
// A child's place, size, style or order changed: its parent's boxes are stale.
inline void MarkHitBoxesStale(Window* w) {
  if (w->parent) w->parent->hitBoxesStale = true;
}

// True when w is the top of its stack (of its group, for top-level windows).
bool IsAtTop(const Window* w);

// Handles, so that callbacks may change the tree while they run.
std::vector<HWND> ChildHandles(const Window* parent);
// Every descendant, parents before their children, top of each stack first.
void CollectDescendants(const Window* parent, std::vector<HWND>& out);

}  // namespace brevan::win
