// The form editor's side of the handles: where the eight handles of a single
// selected item go, the corner marks of a larger selection, and when both
// are drawn again.
#include <algorithm>

#include "designer/formeditor.h"
#include "designer/handles.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace brevan {

namespace {

// Laid out row by row, left to right.
constexpr int PlacingOrder[8] = {hpTopLeft, hpTop, hpTopRight, hpLeft,
                                 hpRight, hpBottomLeft, hpBottom, hpBottomRight};
// Each edge handle sticks out 3 pixels past the control and keeps the remaining HandleSize - 3
// inside it.
constexpr int Overhang = 3;

}  // namespace

// The loop index is the handle's identity: the same number picks its cursor here and its place in
// HandleRect. Handles[0] also serves as the sign that the set exists, which PlaceHandles and
// RefreshMarks test before they touch a handle. The form must already be there, since its window
// is asked for without a check.
void TFormEditor2::CreateHandles() {
  for (int i = 0; i < 8; ++i) Handles[i] = new TXControlHandle(HandleOwner, static_cast<uint8_t>(i));
  const win::HWND formWindow = Form()->Handle();
  for (int i = 0; i < 8; ++i) {
    Handles[i]->HandleCursor = HandleCursorTable[i];
    Handles[i]->EnsureWindow(formWindow);
  }
}

// Index runs clockwise from the top middle: 0 top, 1 top right, 2 right, 3 bottom right, 4 bottom,
// 5 bottom left, 6 left, 7 top left. Column and Row turn it into one of three x and three y
// offsets. With a HandleSize of 5 and a control 100 wide, the offsets would be -3, 47 and 98, so
// the right handle covers 98 to 103.
win::RECT TFormEditor2::HandleRect(int Index, TControl* Control) const {
  const int w = Control->Width(), h = Control->Height();
  const int right = w - (HandleSize - Overhang), bottom = h - (HandleSize - Overhang);
  const int middleX = (w - HandleSize) / 2, middleY = (h - HandleSize) / 2;
  static constexpr int Column[8] = {1, 2, 2, 2, 1, 0, 0, 0};  // 0 left, 1 middle, 2 right
  static constexpr int Row[8] = {0, 0, 1, 2, 2, 2, 1, 0};     // 0 top, 1 middle, 2 bottom
  const int xs[3] = {-Overhang, middleX, right};
  const int ys[3] = {-Overhang, middleY, bottom};
  // The control's client coordinates, through the screen, into the form's.
  const win::POINT origin = Form()->ScreenToClient(Control->ClientOrigin());
  win::RECT box{origin.x + xs[Column[Index]], origin.y + ys[Row[Index]], 0, 0};
  box.right = box.left + HandleSize;
  box.bottom = box.top + HandleSize;
  const win::RECT client = Form()->ClientRect();
  const win::RECT cut = gdi::IntersectRects(box, client);
  // A handle wholly outside the form's client area gets an all-zero rectangle, so PlaceHandles
  // gives it no size; one partly outside is cut at the edge.
  return cut.IsEmpty() ? win::RECT{} : cut;
}

void TFormEditor2::PlaceHandles(TControl* Control, bool Show) {
  if (!Form() || !Handles[0]) return;
  Control->Update();
  const win::HWND formWindow = Form()->Handle();
  for (int index : PlacingOrder) {
    const win::RECT r = HandleRect(index, Control);
    Handles[index]->SetHandleBounds(formWindow, Show, r.left, r.top, r.Width(), r.Height());
  }
  Control->Update();
}

// A single item gets the handle windows, any other case gets four squares painted straight onto a
// window. Callers must pass the same Single value for hiding as was used for showing, or the wrong
// kind of mark is taken away.
void TFormEditor2::MarkItem(TControl* Item, bool Show, bool Single) {
  if (!Form() || Item == Form()) return;
  if (Single) {
    PlaceHandles(Item, Show);
    return;
  }
  TWinControl* window;
  win::RECT r;
  if (TWinControl* windowed = As<TWinControl>(Item)) {
    window = windowed;
    r = windowed->ClientRect();
  } else {
    // An item without a window of its own is marked on its parent's window, and BoundsRect is
    // already in that parent's coordinates.
    window = Item->Parent();
    if (!window) return;
    r = Item->BoundsRect();
  }
  window->Update();
  const win::HWND hwnd = window->Handle();
  win::HDC dc = 0;
  win::HGDIOBJ oldBrush = 0;
  if (Show) {
    // Marks lie over the item's children too.
    dc = win::GetDCEx(hwnd, 0, win::DCX_CACHE);
    oldBrush = gdi::SelectObject(dc, gdi::GetStockObject(gdi::GRAY_BRUSH));
  }
  const int w = r.Width(), h = r.Height();
  // These squares lie wholly inside the rectangle, unlike the overhanging handles: at 100 by 50
  // and a HandleSize of 5 they would start at (0,0), (95,0), (0,45) and (95,45).
  const win::POINT corners[4] = {{0, 0}, {w - HandleSize, 0}, {0, h - HandleSize},
                                 {w - HandleSize, h - HandleSize}};
  for (const win::POINT& c : corners) {
    const win::RECT square{r.left + c.x, r.top + c.y, r.left + c.x + HandleSize,
                           r.top + c.y + HandleSize};
    // The marks are only paint, so hiding them means invalidating their squares, children included
    // because the paint went over those too.
    if (Show)
      gdi::PatBlt(dc, square.left, square.top, HandleSize, HandleSize, gdi::PATCOPY);
    else
      win::RedrawWindow(hwnd, &square, 0,
                        win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
  }
  if (Show) {
    gdi::SelectObject(dc, oldBrush);
    win::ReleaseDC(hwnd, dc);
  }
  window->Update();
}

// When nothing is to be shown, the handle windows are hidden first whatever the selection holds,
// so none stays behind for an empty or larger selection. The items are then marked or unmarked one
// by one, and the form is repainted at the end.
void TFormEditor2::RefreshMarks() {
  if (!Form() || !Handles[0]) return;
  const bool show = HandlesShown && HandlesCreated;
  const win::HWND formWindow = Form()->Handle();
  if (!show)
    for (TXControlHandle* handle : Handles) handle->ShowHandle(formWindow, false);
  const bool single = Selection_.size() == 1;
  for (TControl* item : Selection_) MarkItem(item, show, single);
  RepaintNow();
}

// Redraws even when the value stays the same. ClearSelection sets 0 before it empties the list,
// because RefreshMarks can only remove the marks of items still listed.
void TFormEditor2::SetHandlesShown(uint8_t Value) {
  HandlesShown = Value;
  RefreshMarks();
}

// Invalidates nothing itself; it makes the form and its children paint what is already pending.
void TFormEditor2::RepaintNow() {
  if (InDestruction || !Form() || !Form()->HandleAllocated()) return;
  win::RedrawWindow(Form()->Handle(), nullptr, 0,
                    win::RDW_UPDATENOW | win::RDW_ALLCHILDREN | win::RDW_NOERASE);
}

}  // namespace brevan
