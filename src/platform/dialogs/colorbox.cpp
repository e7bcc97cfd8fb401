/*
 * Lets the user choose one colour from two grids of cells in a modal form. TColorDialog::Execute
 * builds the form, whose constructor loads the stored layout, places the grids under their labels
 * and selects the cell holding the component's colour. Mouse and arrow keys then change a grid's
 * selected index, and Color turns that index back into a colour once the form has closed with OK.
 * The dialog component is read during construction and written back by Execute, so cancelling
 * leaves it as it was.
 */
#include "platform/dialogs/colorbox.h"

#include <algorithm>
#include <memory>

#include "platform/classes/publisher.h"
#include "platform/dialogs/dialogs.h"
#include "platform/display/keys.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/labels.h"

namespace brevan {

// The constructor uses BasicLabel and CustomLabel straight after ReadLayout, so the stored layout
// has to supply labels under these names.
BREVAN_ABSTRACT_PUBLISHED(TColorBox) {
  p.Property<&TColorBox::BasicLabel>("BasicLabel").Stored(false);
  p.Property<&TColorBox::CustomLabel>("CustomLabel").Stored(false);
  p.Property<&TColorBox::OKButton>("OKButton").Stored(false);
  p.Property<&TColorBox::CancelButton>("CancelButton").Stored(false);
}

BREVAN_ABSTRACT_CLASS_INFO(TColorCells)

namespace {

constexpr int CellSize = 20;
constexpr int CellGap = 4;

// Swaps the red and blue bytes, since a TColor holds red in the low byte: 0xFF8040 becomes
// 0x4080FF.
constexpr TColor Rgb(uint32_t rgb) {
  return static_cast<int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The basic colours, eight to a row.
const std::vector<TColor>& BasicColors() {
  // Built on the first call and shared afterwards; each grid takes its own copy.
  static const std::vector<TColor> colors = [] {
    constexpr uint32_t rgb[] = {
        0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
        0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
        0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
        0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
        0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
        0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
    };
    std::vector<TColor> list;
    for (uint32_t c : rgb) list.push_back(Rgb(c));
    return list;
  }();
  return colors;
}

// Compares the raw 32-bit values and gives the first match. 0x400040 stands in the basic table at
// 38 and 46, so looking it up gives 38.
int IndexOf(const std::vector<TColor>& colors, TColor color) {
  auto it = std::find_if(colors.begin(), colors.end(), [color](TColor c) { return int32_t(c) == int32_t(color); });
  return it == colors.end() ? -1 : static_cast<int>(it - colors.begin());
}

}  // namespace

std::vector<TColor> CustomColorsOf(const TStrings& Lines) {
  // A missing, empty or unparsable entry keeps its white, so the result has 16 colours whatever
  // the lines hold.
  std::vector<TColor> colors(16, clWhite);
  for (int i = 0; i < 16; ++i) {
    const std::string value = Lines.Values(std::string("Color") + static_cast<char>('A' + i));
    int32_t color = 0;
    // The "$" makes the number hexadecimal. The value is already in TColor byte order and skips
    // Rgb: "ColorA=FF0000" is blue, not red.
    if (!value.empty() && TryStrToInt("$" + value, color)) colors[i] = color;
  }
  return colors;
}

// At least one column is forced because the row count and CellRect divide by it. The body reads
// colors_, as the parameter has been moved from.
TColorCells::TColorCells(TComponent* AOwner, std::vector<TColor> Colors, int Columns)
    : TCustomControl(AOwner), colors_(std::move(Colors)), columns_(std::max(Columns, 1)) {
  // Rounds up so that a part-filled last row gets its height: 48 colours in 8 columns give 6 rows,
  // a control of 192 by 144 pixels.
  const int rows = (static_cast<int>(colors_.size()) + columns_ - 1) / columns_;
  SetBounds(0, 0, columns_ * (CellSize + CellGap), rows * (CellSize + CellGap));
  SetTabStop(true);
}

// Half the gap lies on each side of a cell. With 8 columns, index 10 is column 2 of row 1, so its
// square runs from (50, 26) to (70, 46).
win::RECT TColorCells::CellRect(int index) const {
  const int x = (index % columns_) * (CellSize + CellGap) + CellGap / 2;
  const int y = (index / columns_) * (CellSize + CellGap) + CellGap / 2;
  return {x, y, x + CellSize, y + CellSize};
}

// An index out of range is ignored, and -1 clears the choice. It raises no event, which lets the
// OnClick handlers of the two grids clear each other without looping.
void TColorCells::SetSelected(int Index) {
  if (Index < -1 || Index >= static_cast<int>(colors_.size()) || Index == selected_) return;
  selected_ = Index;
  Invalidate();
}

void TColorCells::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(ClientRect());
  for (int i = 0; i < static_cast<int>(colors_.size()); ++i) {
    const win::RECT r = CellRect(i);
    canvas->Pen()->SetColor(i == selected_ ? clWindowText : clBtnShadow);
    canvas->Brush()->SetColor(colors_[i]);
    canvas->Rectangle(r);
    if (i == selected_) {
      canvas->Brush()->SetColor(clWindowText);
      // The frame lies 2 pixels outside the cell, just filling the margin CellRect leaves, so it
      // does not run into the neighbouring cells.
      canvas->FrameRect({r.left - 2, r.top - 2, r.right + 2, r.bottom + 2});
    }
  }
}

void TColorCells::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    for (int i = 0; i < static_cast<int>(colors_.size()); ++i) {
      const win::RECT r = CellRect(i);
      // Right and bottom are exclusive, and a click in a gap matches no cell and leaves the choice
      // alone.
      if (X >= r.left && X < r.right && Y >= r.top && Y < r.bottom) SetSelected(i);
    }
    if (CanFocus()) SetFocus();
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TColorCells::KeyDown(win::WORD& Key, TShiftState Shift) {
  const int count = static_cast<int>(colors_.size());
  int next = selected_ < 0 ? 0 : selected_;
  switch (Key) {
    case win::VK_LEFT: next -= 1; break;
    case win::VK_RIGHT: next += 1; break;
    case win::VK_UP: next -= columns_; break;
    case win::VK_DOWN: next += columns_; break;
    default: TCustomControl::KeyDown(Key, Shift); return;
  }
  // A step beyond either end is dropped rather than wrapped, so Up from index 3 stays there, while
  // Left from index 8 goes to 7, the end of the row above.
  if (next >= 0 && next < count) SetSelected(next);
  // Zero marks the key as handled, even when the step was dropped.
  Key = 0;
}

void TColorCells::Dispatch(TMessage& Message) {
  // Without this answer the dialog's keyboard handling would take the arrows and KeyDown would not
  // see them. Tab is not claimed, so it still leaves the grid.
  if (Message.Msg == win::WM_GETDLGCODE) {
    Message.Result = win::DLGC_WANTARROWS;
    return;
  }
  TCustomControl::Dispatch(Message);
}

TColorBox::TColorBox(TComponent* AOwner, TColorDialog* Dialog) : TForm(AOwner), initial_(Dialog->Color) {
  // Has to come first, as the grids are placed from the labels it loads.
  ReadLayout();
  BasicCells = new TColorCells(this, BasicColors(), 8);
  BasicCells->SetBounds(BasicLabel->Left(), BasicLabel->Top() + BasicLabel->Height() + 4, BasicCells->Width(),
                        BasicCells->Height());
  BasicCells->SetParent(this);
  CustomCells = new TColorCells(this, CustomColorsOf(*Dialog->CustomColors()), 8);
  // The label moves below the basic grid before the custom grid is placed from it, so the layout
  // follows the grid's real height.
  CustomLabel->SetTop(BasicCells->Top() + BasicCells->Height() + 8);
  CustomCells->SetBounds(CustomLabel->Left(), CustomLabel->Top() + CustomLabel->Height() + 4, CustomCells->Width(),
                         CustomCells->Height());
  CustomCells->SetParent(this);
  // Choosing in one grid clears the other's choice.
  BasicCells->OnClick = [this](TObject*) { if (BasicCells->Selected() >= 0) CustomCells->SetSelected(-1); };
  CustomCells->OnClick = [this](TObject*) { if (CustomCells->Selected() >= 0) BasicCells->SetSelected(-1); };
  const int basic = IndexOf(BasicCells->Colors(), initial_);
  // The basic grid is tried first. When neither grid holds the colour, IndexOf gives -1, nothing
  // is selected and Color falls back to initial_.
  if (basic >= 0) BasicCells->SetSelected(basic);
  else CustomCells->SetSelected(IndexOf(CustomCells->Colors(), initial_));
  SetClientHeight(CustomCells->Top() + CustomCells->Height() + 8);
  SetActiveControl(BasicCells);
}

TColor TColorBox::Color() const {
  if (BasicCells->Selected() >= 0) return BasicCells->Colors()[BasicCells->Selected()];
  if (CustomCells->Selected() >= 0) return CustomCells->Colors()[CustomCells->Selected()];
  return initial_;
}

bool TColorDialog::Execute() {
  std::unique_ptr<TColorBox> box(new TColorBox(Application, this));
  box->SetHelpContext(HelpContext());
  // Closing the box with a result other than mrOk leaves the component's Color untouched.
  if (box->ShowModal() != mrOk) return false;
  Color = box->Color();
  return true;
}

}  // namespace brevan
