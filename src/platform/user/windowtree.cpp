// The window tree and the z-order of siblings.
#include "platform/user/windowtree.h"

#include <algorithm>

namespace brevan::win {

namespace {

bool IsTopmost(const Window* w) { return w->IsTopLevel() && (w->exStyle & WS_EX_TOPMOST); }

// Where the non-topmost part of a stack begins.
std::vector<Window*>::iterator FirstNonTopmost(std::vector<Window*>& stack) {
  // Topmost windows form the front of a stack, so this is begin() when there are none, as among
  // child windows, and end() when all are topmost.
  return std::find_if(stack.begin(), stack.end(), [](const Window* s) { return !IsTopmost(s); });
}

}  // namespace

Window* ChildAtPoint(Window* parent, POINT local) {
  // The boxes are copies of each child's rectangle and style, rebuilt only on the next lookup, so
  // a change to either goes unseen here until MarkHitBoxesStale is called.
  if (parent->hitBoxesStale) {
    parent->hitBoxes.clear();
    parent->hitBoxes.reserve(parent->children.size());
    for (Window* c : parent->children) parent->hitBoxes.push_back(HitBox{c->rect, c->style, c});
    parent->hitBoxesStale = false;
  }
  for (const HitBox& box : parent->hitBoxes)
    if ((box.style & WS_VISIBLE) && box.rect.Contains(local)) return box.window;
  return nullptr;
}

void LinkWindow(Window* w, HWND insertAfter) {
  MarkHitBoxesStale(w);
  auto& stack = w->parent->children;
  if (w->IsTopLevel()) {
    if (insertAfter == HWND_TOPMOST) {
      w->exStyle |= WS_EX_TOPMOST;
      insertAfter = HWND_TOP;
    } else if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM) {
      // Going to the bottom also gives up the topmost style; otherwise push_back would leave a
      // topmost window below ordinary ones.
      w->exStyle &= ~WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) insertAfter = HWND_TOP;
    }
  } else if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    insertAfter = HWND_TOP;
  }
  if (insertAfter == HWND_TOP) {
    stack.insert(IsTopmost(w) ? stack.begin() : FirstNonTopmost(stack), w);
    return;
  }
  if (insertAfter == HWND_BOTTOM) {
    stack.push_back(w);
    return;
  }
  auto after = std::find_if(stack.begin(), stack.end(), [&](const Window* s) { return s->handle == insertAfter; });
  // A handle that is not a sibling's is treated like HWND_TOP.
  if (after == stack.end()) {
    stack.insert(IsTopmost(w) ? stack.begin() : FirstNonTopmost(stack), w);
    return;
  }
  // With topmost T1, T2 above A, an ordinary w asked to follow T1 gets index 1, raised to 2, and
  // lands between T2 and A.
  auto at = after + 1;
  // A non-topmost window cannot go among the topmost ones.
  if (!IsTopmost(w)) at = std::max(at, FirstNonTopmost(stack));
  stack.insert(at, w);
}

void UnlinkWindow(Window* w) {
  MarkHitBoxesStale(w);
  auto& stack = w->parent->children;
  // w must be in its parent's stack: erasing end() is undefined.
  stack.erase(std::find(stack.begin(), stack.end(), w));
}

bool Restack(Window* w, HWND insertAfter) {
  // Once unlinked, w could not be found as its own predecessor and would jump to the top of its
  // group.
  if (insertAfter == w->handle) return false;
  const std::vector<Window*> before = w->parent->children;
  const DWORD exStyle = w->exStyle;
  UnlinkWindow(w);
  LinkWindow(w, insertAfter);
  // The style is compared too, since a lone window can turn topmost without changing the order.
  return before != w->parent->children || exStyle != w->exStyle;
}

bool IsAtTop(const Window* w) {
  auto& stack = w->parent->children;
  if (IsTopmost(w)) return stack.front() == w;
  const auto first = FirstNonTopmost(stack);
  return first != stack.end() && *first == w;
}

std::vector<HWND> ChildHandles(const Window* parent) {
  std::vector<HWND> handles;
  handles.reserve(parent->children.size());
  for (const Window* c : parent->children) handles.push_back(c->handle);
  return handles;
}

void CollectDescendants(const Window* parent, std::vector<HWND>& out) {
  for (const Window* c : parent->children) {
    out.push_back(c->handle);
    CollectDescendants(c, out);
  }
}

}  // namespace brevan::win

namespace brevan::win {

POINT WindowOrigin(const Window* w) {
  POINT p{0, 0};
  // Each rectangle is relative to the parent's client area, so that area's offset is added at
  // every level: a child at left 10, in a top-level window at left 100 with client.left 4, starts
  // at 114 if the desktop's client.left is 0.
  for (; !w->IsDesktop(); w = w->parent) {
    p.x += w->rect.left + w->parent->client.left;
    p.y += w->rect.top + w->parent->client.top;
  }
  return p;
}

POINT ClientOrigin(const Window* w) {
  const POINT p = WindowOrigin(w);
  return POINT{p.x + w->client.left, p.y + w->client.top};
}

RECT ScreenWindowRect(const Window* w) {
  const POINT p = WindowOrigin(w);
  return RECT{p.x, p.y, p.x + w->rect.Width(), p.y + w->rect.Height()};
}

RECT ScreenClientRect(const Window* w) {
  const POINT p = ClientOrigin(w);
  return RECT{p.x, p.y, p.x + w->client.Width(), p.y + w->client.Height()};
}

Window* TopLevelOf(Window* w) {
  while (!w->IsDesktop() && !w->IsTopLevel()) w = w->parent;
  return w;
}

bool IsReallyVisible(const Window* w) {
  // The walk includes the desktop, so it needs WS_VISIBLE as well.
  for (; w; w = w->parent)
    if (!w->IsVisible()) return false;
  return true;
}

}  // namespace brevan::win
