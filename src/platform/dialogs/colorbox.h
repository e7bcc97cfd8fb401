#pragma once
// The colour box of the colour component: the basic colours and the custom
// ones in cells, the chosen one framed.
#include <vector>

#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"

namespace brevan {

class TButton;
class TColorDialog;
class TLabel;

// A grid of colour cells, one of them chosen (by click or arrow keys).
class TColorCells : public TCustomControl {
  BREVAN_CLASS(TColorCells, TCustomControl)
  TColorCells(TComponent* AOwner, std::vector<TColor> Colors, int Columns);

  const std::vector<TColor>& Colors() const { return colors_; }
  // -1 for none.
  int Selected() const { return selected_; }
  void SetSelected(int Index);

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  // The arrow keys move the choice rather than the focus.
  void Dispatch(TMessage& Message) override;

 private:
  win::RECT CellRect(int index) const;

  std::vector<TColor> colors_;
  int columns_;
  int selected_ = -1;
};

class TColorBox : public TForm {
  BREVAN_CLASS(TColorBox, TForm)
  // Built from its stored layout with the component's colours; the colour
  // it has is chosen where a cell holds it.
  TColorBox(TComponent* AOwner, TColorDialog* Dialog);

  // The chosen colour (the component's when no cell was chosen).
  TColor Color() const;

  TLabel* BasicLabel = nullptr;
  TLabel* CustomLabel = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
  TColorCells* BasicCells = nullptr;
  TColorCells* CustomCells = nullptr;

 private:
  TColor initial_;
};

// The custom colours of "ColorA=RRGGBB" lines (A to P, hexadecimal as the
// colour values are), white where a line is missing.
std::vector<TColor> CustomColorsOf(const TStrings& Lines);

}  // namespace brevan
