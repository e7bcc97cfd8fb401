#pragma once
// Speed buttons, and what they share with bitmap buttons: the face of a
// button, and a glyph of up to four images (up, disabled, pressed, held
// down) laid out beside the caption.
#include <cstdint>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/widgets/customcontrol.h"

namespace brevan {

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
BREVAN_ENUM_TYPE(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")
// The look of a button face: chosen by the system's version, the 3.1 look
// (rounded black frame) or the new look (square, a thicker bevel).
enum TButtonStyle : uint8_t { bsAutoDetect, bsWin31, bsNew };
BREVAN_ENUM_TYPE(TButtonStyle, "bsAutoDetect", "bsWin31", "bsNew")
// Which image of a glyph shows.
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// Draws a button's frame and face and returns the rectangle inside them.
win::RECT DrawButtonFace(TCanvas* Canvas, const win::RECT& Client, int BevelWidth, TButtonStyle Style,
                         bool IsRounded, bool IsDown, bool IsFocused);

// The glyph of a button. Its transparent colour is the bottom-left pixel;
// a glyph with fewer images than asked for shows its first image instead,
// and an embossed copy of it when disabled.
class TButtonGlyph {
 public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  TBitmap* Glyph() const { return original_.get(); }
  // A copy of value; a strip of square images sets the number of images.
  void SetGlyph(const TBitmap* value);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);

  // The size of one image, 0 by 0 without a glyph.
  win::SIZE ImageSize() const;
  // Draws glyph and caption inside Client (shifted by Offset when pressed)
  // and returns where the caption went.
  win::RECT Draw(TCanvas* Canvas, const win::RECT& Client, win::POINT Offset, const std::string& Caption,
                 TButtonLayout Layout, int Margin, int Spacing, TButtonState State);

  // After the glyph or the number of images changed.
  std::function<void()> OnChange;

 private:
  void Changed();
  TBitmap* DisabledImage();
  void DrawImage(TCanvas* Canvas, win::POINT At, TButtonState State);

  std::unique_ptr<TBitmap> original_;
  std::unique_ptr<TBitmap> disabled_;
  int numGlyphs_ = 1;
};

class TSpeedButton : public TGraphicControl {
  BREVAN_CLASS(TSpeedButton, TGraphicControl)
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  // Buttons of one parent with the same group index other than 0 are down
  // one at a time; with AllowAllUp, a second click puts the down one up.
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool Down() const { return down_; }
  void SetDown(bool value);
  TBitmap* Glyph() const { return glyph_.Glyph(); }
  void SetGlyph(TBitmap* value) { glyph_.SetGlyph(value); }
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int value) { glyph_.SetNumGlyphs(value); }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  // From the edge to the glyph; -1 centres glyph and caption together.
  int Margin() const { return margin_; }
  void SetMargin(int value);
  // Between glyph and caption; -1 puts the caption in the middle of the rest.
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);

  TButtonState State() const { return state_; }

  void Click() override;
  void Loaded() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMLButtonDblClk(TWMMouse& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

 private:
  void UpdateExclusive();
  void ButtonPressed(TMessage& Message);
  bool Inside(int X, int Y) const;

  TButtonGlyph glyph_;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  bool dragging_ = false;
  TButtonState state_ = bsUp;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
};

}  // namespace brevan
