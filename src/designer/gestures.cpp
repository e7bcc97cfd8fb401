// The mouse on a designed form: one state byte drives placing a picked
// class, selecting by click and rubber band, moving the selection, sizing
// through a handle and opening a component's editor by a double click.
#include <algorithm>
#include <memory>

#include "designer/formeditor.h"
#include "designer/gridedit.h"
#include "designer/handles.h"
#include "designer/tokens.h"
#include "designer/services.h"
#include "platform/design/compedit.h"
#include "platform/gdi/gdi.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/menus.h"

namespace brevan {

namespace {

// A drag up or to the left leaves right below left or bottom below top. Swapping makes {50, 40,
// 10, 90} into {10, 40, 50, 90}.
win::RECT Normalized(win::RECT r) {
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  return r;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap, while an empty
// band at a point inside an item does.
bool Overlap(const win::RECT& a, const win::RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the user can see the item: a control on a hidden page cannot be banded.
bool Showing(TControl* item) {
  TWinControl* parent = item->Parent();
  return item->DesignVisible() && parent && parent->HandleAllocated() &&
         win::IsWindowVisible(parent->Handle());
}

}  // namespace

// A move is reported as handled just while the state lies between msPlacing and msMoving, so this
// test depends on the order in which TMouseState declares its values.
bool TFormEditor2::DesignMouse(TControl*, TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_MOUSEMOVE:
      // A press whose button went up over another window (the first move
      // left the form) ends here, before it could start a move.
      if (MouseState == msPressed && !(Message.WParam & win::MK_LBUTTON)) EnterState(msIdle);
      // This runs before the state is tested, because the move itself can turn msPressed into
      // msMoving.
      MouseMove();
      return MouseState >= msPlacing && MouseState <= msMoving;
    case win::WM_LBUTTONDOWN: LeftButtonDown(Message.WParam); return true;
    // Entering idle is what completes a gesture: LeaveState looks at the state being left and
    // finishes it.
    case win::WM_LBUTTONUP: EnterState(msIdle); return true;
    // Nothing opens yet. The component editor comes up at the button release that follows, when
    // LeaveState finds msEditPending.
    case win::WM_LBUTTONDBLCLK: EnterState(msEditPending); return true;
    case win::WM_RBUTTONDOWN: ShowSelectionPopup(); return true;
    default: return true;
  }
}

// The old gesture is finished before the new one starts, so two gestures never hold the mouse
// capture or an outline at once.
void TFormEditor2::EnterState(TMouseState New) {
  LeaveState();
  switch (New) {
    case msIdle: LeaveState(); break;
    case msSizing: BeginSizing(); break;
    case msBanding: StartBanding(); break;
    case msPressed:
      Origin = MousePoint;
      TotalDelta = {};
      MouseState = msPressed;
      break;
    case msMoving: StartMoving(); break;
    default: MouseState = New; break;
  }
}

void TFormEditor2::LeaveState() {
  // The state is idle whatever finishing the gesture raises.
  const TMouseState finishing = MouseState;
  // Cleared before the dispatch, so a finishing step that comes back into LeaveState does not
  // finish the same gesture twice.
  MouseState = msIdle;
  switch (finishing) {
    case msPlacing: FinishPlacing(); break;
    case msSizing: FinishSizing(); break;
    case msBanding: EndBanding(); break;
    case msMoving: FinishMoving(); break;
    case msEditPending: OpenComponentEditor(); break;
    default: break;
  }
}

void TFormEditor2::LeftButtonDown(win::WPARAM Keys) {
  InsertParent = LastSender ? ContainerFor(LastSender) : Form();
  if (DesignCentre && DesignCentre->HasComponentPick()) {
    PlaceClass = DesignCentre->PickedComponentClass();
    EnterState(msArmed);
  }
  if (MouseState == msArmed) {
    StartPlacing();
    return;
  }
  // A press during another gesture, or with no item under it, changes nothing.
  if (MouseState != msIdle || !ClickedItem) return;
  // The mask leaves out the left button's own bit, so this holds for Shift alone: Keys of 0x05
  // gives 4 and toggles, while 0x0D, with Ctrl held too, gives 0x0C and counts as a plain click.
  if ((Keys & 0x1E) == win::MK_SHIFT) {
    ToggleSelection(ClickedItem);
  } else {
    // An item that is already selected keeps the whole selection, so pressing on one of several
    // drags them all.
    if (!IsSelected(ClickedItem)) SelectOnly(ClickedItem);
    if (!Selection_.empty()) EnterState(msPressed);
  }
  // A press on the form's own surface bands instead of moving. It replaces msPressed, which has
  // nothing to finish.
  if (ClickedItem == Form()) EnterState(msBanding);
}

// Outlines are drawn by inverting, so each branch that shows one draws the old outline again to
// erase it, updates the position and then draws the new one. Changing DragRect or TotalDelta
// before the erase would leave a stray frame.
void TFormEditor2::MouseMove() {
  switch (MouseState) {
    case msPlacing:
      DrawOutline(DragRect);
      {
        win::POINT corner = MousePoint;
        if (GridSettings.Snap) SnapPoint(corner);
        DragRect.right = corner.x;
        DragRect.bottom = corner.y;
      }
      DrawOutline(DragRect);
      break;
    case msBanding: BandTo(); break;
    case msPressed:
      UpdateDeltas();
      // With snapping on, small travels round to zero and the press stays a click: at a spacing of
      // 8, 3 pixels to the right give 0 and 4 give 8.
      if (TotalDelta.x == 0 && TotalDelta.y == 0) break;
      // Back to zero, so that the first outlines are drawn where the items stand and a live drag
      // gets the travel so far in its first step. Origin stays at the press, so nothing is lost.
      TotalDelta = {};
      StepDelta = {};
      EnterState(msMoving);
      break;
    case msMoving:
      if (!LiveDrag) DrawMoveOutlines();
      UpdateDeltas();
      if (LiveDrag) {
        for (TControl* item : TopSelection_)
          item->SetBounds(item->Left() + StepDelta.x, item->Top() + StepDelta.y, item->Width(),
                          item->Height());
      } else {
        DrawMoveOutlines();
      }
      break;
    case msSizing:
      if (!LiveDrag) DrawSizingOutline();
      UpdateDeltas();
      if (LiveDrag) {
        TControl* control = PrimaryControl();
        win::RECT r = SizedRect(control->BoundsRect(), StepDelta);
        // Past the opposite edge the control turns inside out and the
        // opposite handle drags on.
        static constexpr uint8_t FlipVertical[8] = {4, 3, 2, 1, 0, 7, 6, 5};
        static constexpr uint8_t FlipHorizontal[8] = {0, 7, 6, 5, 4, 3, 2, 1};
        // A right edge at 30 dragged by -25 past a left edge at 10 gives 5 to 10, and handle 2
        // becomes 6, so later steps move the left edge. A corner can flip both ways at once: 3
        // goes to 1 and then to 7.
        if (r.bottom < r.top) {
          std::swap(r.top, r.bottom);
          HandleIndex = FlipVertical[HandleIndex];
        }
        if (r.right < r.left) {
          std::swap(r.left, r.right);
          HandleIndex = FlipHorizontal[HandleIndex];
        }
        control->SetBounds(r.left, r.top, r.Width(), r.Height());
      } else {
        DrawSizingOutline();
      }
      break;
    default: break;
  }
}

// Confines the cursor to the form's client area, in screen coordinates, and sends mouse input to
// the form. Each call needs its ReleaseMouse before the next, or SavedClip would hold the form's
// area instead of the earlier one.
void TFormEditor2::CaptureMouse() {
  win::GetClipCursor(&SavedClip);
  const win::RECT client = Form()->ClientRect();
  const win::POINT tl = Form()->ClientToScreen({client.left, client.top});
  const win::POINT br = Form()->ClientToScreen({client.right, client.bottom});
  const win::RECT clip{tl.x, tl.y, br.x, br.y};
  win::ClipCursor(&clip);
  win::SetCapture(Form()->Handle());
}

void TFormEditor2::ReleaseMouse() {
  win::ReleaseCapture();
  win::ClipCursor(&SavedClip);
}

// Takes form client coordinates. The inverting pen makes a second call with the same rectangle
// restore the pixels, provided nothing was painted there in between.
void TFormEditor2::DrawOutline(win::RECT Rect) {
  TCanvas* canvas = Form()->Canvas();
  canvas->Pen()->SetMode(pmNot);
  canvas->Pen()->SetWidth(3);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(Normalized(Rect));
}

// The total is measured from Origin and rounded as a whole, and the step is the difference of two
// totals, so rounding does not build up. At a spacing of 8, travels of 3, 5 and 13 give totals 0,
// 8 and 16 and steps 0, 8 and 8. The travel is snapped, not the position: an item off the grid
// keeps its offset.
void TFormEditor2::UpdateDeltas() {
  PreviousDelta = TotalDelta;
  TotalDelta = {MousePoint.x - Origin.x, MousePoint.y - Origin.y};
  if (GridSettings.Snap) SnapPoint(TotalDelta);
  StepDelta = {TotalDelta.x - PreviousDelta.x, TotalDelta.y - PreviousDelta.y};
}

// Goes through the screen because an item may sit in a nested container, where its own bounds are
// relative to that container and not to the form.
win::RECT TFormEditor2::ItemRect(TControl* Item) const {
  const win::POINT origin = Form()->ScreenToClient(Item->ClientOrigin());
  return {origin.x, origin.y, origin.x + Item->Width(), origin.y + Item->Height()};
}

void TFormEditor2::DrawMoveOutlines() {
  for (TControl* item : Selection_) {
    win::RECT r = ItemRect(item);
    r.left += TotalDelta.x;
    r.right += TotalDelta.x;
    r.top += TotalDelta.y;
    r.bottom += TotalDelta.y;
    DrawOutline(r);
  }
}

// Moves just the edges the current handle holds. The result may be inside out; the callers swap
// the edges or draw it through DrawOutline, which normalises.
win::RECT TFormEditor2::SizedRect(win::RECT Rect, win::POINT Delta) const {
  switch (HandleIndex) {
    case hpTop: Rect.top += Delta.y; break;
    case hpTopRight: Rect.top += Delta.y; Rect.right += Delta.x; break;
    case hpRight: Rect.right += Delta.x; break;
    case hpBottomRight: Rect.right += Delta.x; Rect.bottom += Delta.y; break;
    case hpBottom: Rect.bottom += Delta.y; break;
    case hpBottomLeft: Rect.left += Delta.x; Rect.bottom += Delta.y; break;
    case hpLeft: Rect.left += Delta.x; break;
    default: Rect.left += Delta.x; Rect.top += Delta.y; break;
  }
  return Rect;
}

void TFormEditor2::DrawSizingOutline() {
  if (TControl* control = PrimaryControl()) DrawOutline(SizedRect(ItemRect(control), TotalDelta));
}

// Entered from msArmed within the same press. The rectangle starts empty at the snapped origin,
// and its first outline is the one the next move erases.
void TFormEditor2::StartPlacing() {
  MarkChanged();
  ClearSelection();
  Origin = MousePoint;
  if (GridSettings.Snap) SnapPoint(Origin);
  TotalDelta = {};
  CaptureMouse();
  EnterState(msPlacing);
  DragRect = {Origin.x, Origin.y, Origin.x, Origin.y};
  DrawOutline(DragRect);
}

void TFormEditor2::FinishPlacing() {
  // Clears the picked class on every way out, including the early returns and an exception.
  struct Release {
    ~Release() {
      if (DesignCentre) DesignCentre->ClearComponentPick();
    }
  } release;
  DrawOutline(DragRect);
  DragRect = Normalized(DragRect);
  // Released before anything is created, so a constructor that raises cannot leave the cursor
  // confined.
  ReleaseMouse();
  TCustomForm* form = Form();
  if (!InsertParent || Selection_.size() > 1) InsertParent = form;
  if (!PlaceClass || !PlaceClass->Create) return;
  // Set just for the duration of Create and cleared on both ways out. The pending tokens are made
  // after it, ahead of the TokenOf lookup below.
  MakeTokens = 1;
  std::unique_ptr<TObject> made;
  try {
    made.reset(PlaceClass->Create(form));
  } catch (...) {
    MakeTokens = 0;
    throw;
  }
  MakeTokens = 0;
  MakePendingTokens();
  TComponent* component = As<TComponent>(made.get());
  if (!component) return;
  TControl* control = As<TControl>(component);
  TControl* placed = control;
  // A component that is not a control is shown by its token, which moves to the drag's corner but
  // keeps its own size.
  if (!control) {
    TComponentHolder* token = TokenOf(component);
    if (token && token->Parent()) {
      const win::POINT p =
          token->Parent()->ScreenToClient(form->ClientToScreen({DragRect.left, DragRect.top}));
      token->SetBounds(p.x, p.y, token->Width(), token->Height());
    }
    placed = token;
  } else {
    control->SetParent(InsertParent);
    const win::POINT p = InsertParent->ScreenToClient(form->ClientToScreen({DragRect.left, DragRect.top}));
    const int w = DragRect.Width(), h = DragRect.Height();
    // A plain click leaves an empty rectangle, so the control keeps the size it was created with.
    // One short side is enough: 40 by 3 at a spacing of 8 keeps the default width too.
    if (w < GridSettings.XSpacing || h < GridSettings.YSpacing)
      control->SetBounds(p.x, p.y, control->Width(), control->Height());
    else
      control->SetBounds(p.x, p.y, w, h);
  }
  component->SetName(UniqueName(component->ClassName(), component));
  LinkPlaced(component, InsertParent);
  // Until here a failure in parenting, naming or linking deletes the new component. From here on
  // this function no longer owns it.
  made.release();
  TokensToFront();
  if (placed) SelectOnly(placed);
}

void TFormEditor2::StartBanding() {
  // Comes before the outline, as a paint between drawing and erasing would turn the erase into a
  // new frame.
  RepaintNow();
  DragRect = {MousePoint.x, MousePoint.y, MousePoint.x, MousePoint.y};
  DrawOutline(DragRect);
  CaptureMouse();
  MouseState = msBanding;
}

// The whole selection is worked out again on each move, so items the band has withdrawn from drop
// out. The band does not snap to the grid.
void TFormEditor2::BandTo() {
  DrawOutline(DragRect);
  DragRect.right = MousePoint.x;
  DragRect.bottom = MousePoint.y;
  TCustomForm* form = Form();
  const win::RECT band = Normalized(DragRect);
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* component = form->Components(i);
    TControl* item = As<TControl>(component);
    if (!item) item = TokenOf(component);
    if (!item) continue;
    const win::RECT r = ItemRect(item);
    if (!Overlap(r, band) || !Showing(item)) {
      RemoveFromSelection(item);
    } else if (!FullIntersect) {
      AddToSelection(item);
    } else {
      // The union equals one of the two just when that one contains the other. A band of 0 to 50
      // each way takes an item of 10 to 30, but not one of 40 to 60, whose union reaches 60.
      const win::RECT both = gdi::UnionRects(band, r);
      if (both == band || both == r)
        AddToSelection(item);
      else
        RemoveFromSelection(item);
    }
  }
  RepaintNow();
  DrawOutline(DragRect);
}

// The selection was already made by BandTo, so just the outline and the capture are left to undo.
void TFormEditor2::EndBanding() {
  DrawOutline(DragRect);
  ReleaseMouse();
}

// Shared start of moving and sizing. The handles are hidden before the first outline, because
// uncovering what lies beneath them repaints the form. A live drag has no outline, as the items
// themselves move.
void TFormEditor2::BeginDragOf(TMouseState State, void (TFormEditor2::*DrawOutlines)()) {
  MouseState = State;
  SetHandlesShown(0);
  if (Application) Application->CancelHint();
  if (!LiveDrag) (this->*DrawOutlines)();
  CaptureMouse();
}

// Shared end of moving and sizing. A live drag has already placed its items; otherwise the outline
// is erased and the total travel is applied once. The mouse is released on failure too, or the
// cursor would stay confined to the form.
template <class Bounds>
void TFormEditor2::EndDragOf(void (TFormEditor2::*DrawOutlines)(), Bounds NewBounds) {
  try {
    if (!LiveDrag) {
      (this->*DrawOutlines)();
      for (TControl* item : TopSelection_) item->SetBoundsRect(NewBounds(item->BoundsRect()));
    }
    Modified();
  } catch (...) {
    ReleaseMouse();
    throw;
  }
  ReleaseMouse();
  SetHandlesShown(1);
}

void TFormEditor2::StartMoving() { BeginDragOf(msMoving, &TFormEditor2::DrawMoveOutlines); }

void TFormEditor2::FinishMoving() {
  EndDragOf(&TFormEditor2::DrawMoveOutlines, [this](win::RECT r) {
    return win::RECT{r.left + TotalDelta.x, r.top + TotalDelta.y, r.right + TotalDelta.x,
                     r.bottom + TotalDelta.y};
  });
}

void TFormEditor2::StartSizing() { EnterState(msSizing); }

// Sizing starts from a handle without passing through msPressed, so the origin and travel are set
// here.
void TFormEditor2::BeginSizing() {
  Origin = MousePoint;
  TotalDelta = {};
  BeginDragOf(msSizing, &TFormEditor2::DrawSizingOutline);
}

void TFormEditor2::FinishSizing() {
  EndDragOf(&TFormEditor2::DrawSizingOutline,
            [this](win::RECT r) { return Normalized(SizedRect(r, TotalDelta)); });
}

void TFormEditor2::OpenComponentEditor() {
  if (Selection_.empty()) return;
  if (std::unique_ptr<TComponentEditor> editor = GetComponentEditor(Selection_.front(), this))
    editor->Edit();
}

bool TFormEditor2::DesignKey(win::WPARAM Key) {
  const bool plain = !(win::GetKeyState(win::VK_SHIFT) & 0x8000) &&
                     !(win::GetKeyState(win::VK_CONTROL) & 0x8000) &&
                     !(win::GetKeyState(win::VK_MENU) & 0x8000);
  if (!plain) return false;
  // Deleting waits for idle, so a gesture never loses the items it is working on.
  if (Key == win::VK_DELETE && MouseState == msIdle && !Selection_.empty()) {
    DeleteSelection();
    return true;
  }
  if (Key == win::VK_ESCAPE) {
    CancelGesture();
    if (DesignCentre) DesignCentre->ClearComponentPick();
    return true;
  }
  return false;
}

// Ends the gesture in progress without doing what its release would do.
void TFormEditor2::CancelGesture() {
  const TMouseState cancelled = MouseState;
  MouseState = msIdle;
  switch (cancelled) {
    case msPlacing:
    case msBanding:
      DrawOutline(DragRect);
      ReleaseMouse();
      break;
    case msMoving:
      if (!LiveDrag) DrawMoveOutlines();
      ReleaseMouse();
      // A live drag has already changed the bounds and they stay, so the form is marked as
      // modified. An outline drag has moved nothing.
      if (LiveDrag) Modified();
      SetHandlesShown(1);
      break;
    case msSizing:
      if (!LiveDrag) DrawSizingOutline();
      ReleaseMouse();
      if (LiveDrag) Modified();
      SetHandlesShown(1);
      break;
    default: break;
  }
}

void TFormEditor2::ShowSelectionPopup() {
  // The editor and the menu are kept as members because the verb actions reach the editor through
  // this object when clicked, so it has to outlive this call. It is replaced with each new popup.
  SelectionEditor.reset();
  delete SelectionPopup;
  SelectionPopup = new TPopupMenu(HandleOwner);
  const auto add = [this](const std::string& caption, std::function<void()> action) {
    auto* item = new TMenuItem(SelectionPopup);
    item->SetCaption(caption);
    if (action) item->OnClick = [action](TObject*) { action(); };
    SelectionPopup->Items()->Add(item);
    return item;
  };
  if (Selection_.size() == 1) {
    SelectionEditor = GetComponentEditor(Selection_.front(), this);
    const int verbs = SelectionEditor ? SelectionEditor->GetVerbCount() : 0;
    for (int i = 0; i < verbs; ++i)
      add(SelectionEditor->GetVerb(i), [this, i] {
        if (SelectionEditor && SelectionPopup)
          SelectionEditor->ExecuteVerb(i);
        else
          win::MessageBeep(0);
      })->Tag = i;
    if (verbs > 0) add("-", nullptr);
  }
  add("Align To &Grid", [this] { AlignSelectionToGrid(); });
  add("Bring to &Front", [this] { BringSelectionToFront(); });
  add("Send To &Back", [this] { SendSelectionToBack(); });
  add("-", nullptr);
  add("Grid &Spacing", [this] { TheGridEditor()->Edit(*this); });
  SelectionPopup->Popup(MouseScreenPoint.x, MouseScreenPoint.y);
}

}  // namespace brevan
