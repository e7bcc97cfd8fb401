#pragma once
// TColorGrid: the 16 colours of the standard palette as a grid of cells,
// from which the left button chooses a foreground and the right button a
// background colour. The chosen cells are marked FG, BG (or FB for both).
#include <cstdint>

#include "platform/widgets/customcontrol.h"

namespace brevan {

enum TGridOrdering : uint8_t { go16x1, go8x2, go4x4, go2x8, go1x16 };
BREVAN_ENUM_TYPE(TGridOrdering, "go16x1", "go8x2", "go4x4", "go2x8", "go1x16")

class TColorGrid : public TCustomControl {
  BREVAN_CLASS(TColorGrid, TCustomControl)
  explicit TColorGrid(TComponent* AOwner);

  static constexpr int NumPaletteEntries = 16;
  // The colour of cell index (0 to 15).
  static TColor PaletteColor(int index);

  // A click on a colour whose choice is off turns the choice on.
  bool ClickEnablesColor() const { return clickEnablesColor_; }
  void SetClickEnablesColor(bool value) { clickEnablesColor_ = value; }
  TGridOrdering GridOrdering() const { return ordering_; }
  void SetGridOrdering(TGridOrdering value);
  int ForegroundIndex() const { return foregroundIndex_; }
  void SetForegroundIndex(int value);
  int BackgroundIndex() const { return backgroundIndex_; }
  void SetBackgroundIndex(int value);
  bool ForegroundEnabled() const { return foregroundEnabled_; }
  void SetForegroundEnabled(bool value);
  bool BackgroundEnabled() const { return backgroundEnabled_; }
  void SetBackgroundEnabled(bool value);
  TColor ForegroundColor() const { return PaletteColor(foregroundIndex_); }
  TColor BackgroundColor() const { return PaletteColor(backgroundIndex_); }
  // The cell of a colour, -1 when it is none of them.
  static int ColorToIndex(TColor color);

  int Columns() const;
  int Rows() const;
  // The cell under a client point, -1 outside the cells.
  int CellAt(int X, int Y) const;
  win::RECT CellRect(int index) const;

  // After the foreground or the background choice changed.
  TNotifyEvent OnChange;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message);
  void CMFontChanged(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  void WMSize(TWMSize& Message) override;
  void Dispatch(TMessage& Message) override;
  virtual void Change();

 private:
  void InvalidateCell(int index);
  void Choose(int& index, int value);

  TGridOrdering ordering_ = go4x4;
  int foregroundIndex_ = 0;
  int backgroundIndex_ = 0;
  bool foregroundEnabled_ = true;
  bool backgroundEnabled_ = true;
  bool clickEnablesColor_ = false;
};

}  // namespace brevan
