// The parent's alignment of its children.
#include <algorithm>
#include <vector>

#include "platform/widgets/wincontrol.h"

namespace brevan {

namespace {

// Whether control goes before other among the children of one alignment:
// the one nearer the edge it is aligned to comes first. On a tie a control
// with no extent (none, or less than none, as a file may give it) goes
// first: only that order lays the two out at one edge, so a layout read
// back from a file is the one it was saved from. Distances count from the edge.
bool Nearer(int distance, int otherDistance, int extent, int otherExtent) {
  return distance < otherDistance || (distance == otherDistance && extent <= 0 && otherExtent > 0);
}

bool InsertBefore(const TControl* control, const TControl* other, TAlign align) {
  const int height = control->Height(), otherHeight = other->Height();
  const int width = control->Width(), otherWidth = other->Width();
  switch (align) {
    case alTop: return Nearer(control->Top(), other->Top(), height, otherHeight);
    case alBottom: return Nearer(-(control->Top() + height), -(other->Top() + otherHeight), height, otherHeight);
    case alLeft: return Nearer(control->Left(), other->Left(), width, otherWidth);
    case alRight: return Nearer(-(control->Left() + width), -(other->Left() + otherWidth), width, otherWidth);
    default: return false;
  }
}

// A control keeps the extent it has, even one less than none, but takes no
// room from the ones after it for that.
void PlaceControl(TControl* control, TAlign align, win::RECT& rect) {
  int x = rect.left, y = rect.top;
  int w = rect.Width(), h = rect.Height();
  switch (align) {
    case alTop:
      h = control->Height();
      rect.top += std::max(h, 0);
      break;
    case alBottom:
      h = control->Height();
      y = rect.bottom - h;
      rect.bottom -= std::max(h, 0);
      break;
    case alLeft:
      w = control->Width();
      rect.left += std::max(w, 0);
      break;
    case alRight:
      w = control->Width();
      x = rect.right - w;
      rect.right -= std::max(w, 0);
      break;
    default: break;
  }
  control->SetBounds(x, y, w, h);
}

}  // namespace

void TWinControl::AlignControls(TControl* AControl, win::RECT& Rect) {
  static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  bool anyAligned = false;
  for (int i = 0; i < ControlCount() && !anyAligned; ++i) anyAligned = Controls(i)->Align() != alNone;
  if (!anyAligned) return;
  std::vector<TControl*> list;
  for (TAlign align : order) {
    list.clear();
    if (AControl && AControl->Align() == align && AControl->DesignVisible()) list.push_back(AControl);
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (c == AControl || c->Align() != align || !c->DesignVisible()) continue;
      auto at = std::find_if(list.begin(), list.end(),
                             [&](TControl* placed) { return InsertBefore(c, placed, align); });
      list.insert(at, c);
    }
    // Placing a child re-enters AlignControl; the level keeps that out.
    for (TControl* c : list) PlaceControl(c, align, Rect);
  }
}

void TWinControl::AlignAll(TControl* AControl) {
  win::RECT rect = ClientRect();
  DisableAlign();
  try {
    AlignControls(AControl, rect);
  } catch (...) {
    --alignLevel_;
    throw;
  }
  --alignLevel_;
  ControlState.Exclude(csAlignmentNeeded);
}

void TWinControl::AlignControl(TControl* AControl) {
  if (ComponentState().Contains(csDestroying)) return;
  if (alignLevel_ > 0 || ComponentState().Contains(csLoading)) {
    ControlState.Include(csAlignmentNeeded);
    return;
  }
  AlignAll(AControl);
}

void TWinControl::EnableAlign() {
  if (alignLevel_ > 0) --alignLevel_;
  if (alignLevel_ == 0 && ControlState.Contains(csAlignmentNeeded)) Realign();
}

}  // namespace brevan
