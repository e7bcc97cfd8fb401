/*
 * Draws sixteen palette colours as a grid and lets the mouse or the arrow keys choose a foreground
 * and a background cell. Both choices are cell indices from 0 to 15, and the ordering only decides
 * how many columns and rows those indices are folded into, so a change of ordering keeps the
 * chosen colours. CellRect and CellAt share the same integer cell size, which keeps painting and
 * hit testing in step. Changes of index run through Choose, which clamps, repaints the two cells
 * concerned and then raises OnChange.
 */
#include "platform/widgets/colorgrid.h"

#include <algorithm>

#include "platform/display/keys.h"
#include "platform/gdi/gdi.h"
#include "platform/syscontrols/common.h"
#include "platform/user/user.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

BREVAN_PUBLISHED(TColorGrid) {
  p.Property<&TColorGrid::ClickEnablesColor, &TColorGrid::SetClickEnablesColor>("ClickEnablesColor")
      .Default(false);
  pub::Ctl3D(p);
  pub::Drag(p);
  pub::Enabled(p);
  pub::Font(p);
  p.Property<&TColorGrid::GridOrdering, &TColorGrid::SetGridOrdering>("GridOrdering").Default(go4x4);
  p.Property<&TColorGrid::ForegroundIndex, &TColorGrid::SetForegroundIndex>("ForegroundIndex").Default(0);
  p.Property<&TColorGrid::BackgroundIndex, &TColorGrid::SetBackgroundIndex>("BackgroundIndex").Default(0);
  p.Property<&TColorGrid::ForegroundEnabled, &TColorGrid::SetForegroundEnabled>("ForegroundEnabled")
      .Default(true);
  p.Property<&TColorGrid::BackgroundEnabled, &TColorGrid::SetBackgroundEnabled>("BackgroundEnabled")
      .Default(true);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, true);
  pub::Visible(p);
  p.Event<&TColorGrid::OnChange>("OnChange");
  p.Event<&TColorGrid::OnClick>("OnClick");
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  pub::FocusEvents(p);
  pub::KeyEvents(p);
  pub::MouseButtonEvents(p);
}

namespace {
// The standard palette's first eight colours, then its last eight.
constexpr TColor Palette[TColorGrid::NumPaletteEntries] = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};
struct Shape {
  int columns, rows;
};
// Indexed directly by TGridOrdering, so the rows must stay in the enum's order, and each product
// must be 16 to hold the palette.
constexpr Shape Shapes[] = {{16, 1}, {8, 2}, {4, 4}, {2, 8}, {1, 16}};
}  // namespace

// An index out of range is clamped to the nearest end: -3 gives the first colour and 20 the last.
TColor TColorGrid::PaletteColor(int index) {
  return Palette[std::clamp(index, 0, NumPaletteEntries - 1)];
}

int TColorGrid::ColorToIndex(TColor color) {
  for (int i = 0; i < NumPaletteEntries; ++i)
    if (Palette[i] == color) return i;
  return -1;
}

TColorGrid::TColorGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csCaptureMouse, csOpaque, csClickEvents, csDoubleClicks};
  SetBounds(0, 0, 100, 100);
  SetTabStop(true);
}

int TColorGrid::Columns() const { return Shapes[ordering_].columns; }
int TColorGrid::Rows() const { return Shapes[ordering_].rows; }

// With four columns, index 6 is column 2, row 1. The division drops the remainder: a client width
// of 103 gives cells 25 wide and leaves a strip of 3 pixels.
win::RECT TColorGrid::CellRect(int index) const {
  const int w = ClientWidth() / Columns(), h = ClientHeight() / Rows();
  const int column = index % Columns(), row = index / Columns();
  return {column * w, row * h, (column + 1) * w, (row + 1) * h};
}

int TColorGrid::CellAt(int X, int Y) const {
  const int w = ClientWidth() / Columns(), h = ClientHeight() / Rows();
  // A client narrower than its column count has cells of width 0, which must not reach the
  // division. Negative points are refused here because -3 / 25 is 0 and would count as the first
  // column.
  if (w <= 0 || h <= 0 || X < 0 || Y < 0) return -1;
  const int column = X / w, row = Y / h;
  // A point in the leftover strip divides to a column or row one past the last.
  if (column >= Columns() || row >= Rows()) return -1;
  return row * Columns() + column;
}

void TColorGrid::SetGridOrdering(TGridOrdering value) {
  if (ordering_ == value) return;
  ordering_ = value;
  Invalidate();
}

void TColorGrid::InvalidateCell(int index) {
  if (!HandleAllocated()) return;
  const win::RECT r = CellRect(index);
  win::InvalidateRect(Handle(), &r, false);
}

// The index is one of the two choice fields, passed by reference. The old cell is invalidated
// before the assignment and the new one after it, and Change comes last so that a handler reads
// the new choice. Choosing the same cell again raises nothing.
void TColorGrid::Choose(int& index, int value) {
  value = std::clamp(value, 0, NumPaletteEntries - 1);
  if (index == value) return;
  InvalidateCell(index);
  index = value;
  InvalidateCell(index);
  Change();
}

void TColorGrid::SetForegroundIndex(int value) { Choose(foregroundIndex_, value); }
void TColorGrid::SetBackgroundIndex(int value) { Choose(backgroundIndex_, value); }

void TColorGrid::SetForegroundEnabled(bool value) {
  if (foregroundEnabled_ == value) return;
  foregroundEnabled_ = value;
  // The index survives being switched off, so only its mark has to be redrawn; OnChange is not
  // raised.
  InvalidateCell(foregroundIndex_);
}

void TColorGrid::SetBackgroundEnabled(bool value) {
  if (backgroundEnabled_ == value) return;
  backgroundEnabled_ = value;
  InvalidateCell(backgroundIndex_);
}

void TColorGrid::Change() {
  if (OnChange) OnChange(this);
}

void TColorGrid::Paint() {
  TCanvas* canvas = Canvas();
  // The part below and right of the cells, left when the size does not divide.
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(ClientRect());
  canvas->SetFont(Font());
  for (int i = 0; i < NumPaletteEntries; ++i) {
    win::RECT r = CellRect(i);
    canvas->Brush()->SetColor(Palette[i]);
    if (Ctl3D()) {
      canvas->Pen()->SetColor(clBtnFace);
      canvas->Rectangle(r);
      // Steps inside the one-pixel outline so that the bevel does not draw over it.
      r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 2);
    } else {
      canvas->Pen()->SetColor(clBlack);
      canvas->Rectangle(r);
    }
    const bool fg = foregroundEnabled_ && i == foregroundIndex_;
    const bool bg = backgroundEnabled_ && i == backgroundIndex_;
    if (!fg && !bg) continue;
    const char* mark = fg && bg ? "FB" : fg ? "FG" : "BG";
    // The mark in white on the dark colours, in black on the light ones.
    const TColor c = Palette[i];
    // Red is the low byte and the weights add up to 100. Pure green, 255, gives 255 * 59 / 100 =
    // 150 and a black mark; pure red gives 76 and a white one.
    const int luminance = ((c & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + ((c >> 16) & 0xFF) * 11) / 100;
    canvas->Font()->SetColor(luminance < 0x80 ? clWhite : clBlack);
    // A clear brush keeps the text from painting a box over the colour; the next cell's Rectangle
    // needs the solid one again.
    canvas->Brush()->SetStyle(bsClear);
    win::RECT text = CellRect(i);
    gdi::DrawText(canvas->Handle(), mark, &text, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    canvas->Brush()->SetStyle(bsSolid);
  }
  if (Focused()) {
    win::RECT focus = CellRect(foregroundIndex_);
    focus = {focus.left + 1, focus.top + 1, focus.right - 1, focus.bottom - 1};
    win::DrawFocusRect(canvas->Handle(), &focus);
  }
}

void TColorGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The inherited call can run a handler that frees the grid, so no member is touched until the
  // guard has been asked.
  TLifeGuard guard = Guard();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (guard.Gone()) return;
  const int cell = CellAt(X, Y);
  if (cell < 0) return;
  if (CanFocus()) SetFocus();
  if (Button == mbLeft) {
    // Switching the choice on first lets the next test pass, so one click both enables it and
    // moves it to the cell.
    if (!foregroundEnabled_ && clickEnablesColor_) SetForegroundEnabled(true);
    if (foregroundEnabled_) SetForegroundIndex(cell);
  } else if (Button == mbRight) {
    if (!backgroundEnabled_ && clickEnablesColor_) SetBackgroundEnabled(true);
    if (backgroundEnabled_) SetBackgroundIndex(cell);
  }
}

// The arrows move the foreground choice through the cells.
void TColorGrid::KeyDown(win::WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (!foregroundEnabled_) return;
  // The tests on column and row stop the choice at the edges. With four columns, Left on index 4
  // does nothing instead of jumping to 3 at the end of the row above.
  const int column = foregroundIndex_ % Columns(), row = foregroundIndex_ / Columns();
  switch (Key) {
    case win::VK_LEFT:
      if (column > 0) SetForegroundIndex(foregroundIndex_ - 1);
      break;
    case win::VK_RIGHT:
      if (column + 1 < Columns()) SetForegroundIndex(foregroundIndex_ + 1);
      break;
    case win::VK_UP:
      if (row > 0) SetForegroundIndex(foregroundIndex_ - Columns());
      break;
    case win::VK_DOWN:
      if (row + 1 < Rows()) SetForegroundIndex(foregroundIndex_ + Columns());
      break;
    default:
      break;
  }
}

// Without this answer a dialog would use the arrows to move between controls and KeyDown would not
// get them.
void TColorGrid::WMGetDlgCode(TMessage& Message) { Message.Result = win::DLGC_WANTARROWS; }

void TColorGrid::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  Invalidate();
}

void TColorGrid::CMCtl3DChanged(TMessage& Message) {
  TCustomControl::CMCtl3DChanged(Message);
  Invalidate();
}

void TColorGrid::WMSize(TWMSize& Message) {
  TLifeGuard guard = Guard();
  TCustomControl::WMSize(Message);
  if (!guard.Gone()) Invalidate();
}

void TColorGrid::Dispatch(TMessage& Message) {
  if (Message.Msg == win::WM_GETDLGCODE) return WMGetDlgCode(Message);
  // The focus rectangle comes or goes with these messages. Invalidating only marks the area, so
  // the painting that follows sees the settled focus.
  if (Message.Msg == win::WM_SETFOCUS || Message.Msg == win::WM_KILLFOCUS) Invalidate();
  TCustomControl::Dispatch(Message);
}

}  // namespace brevan
