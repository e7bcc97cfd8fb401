#pragma once
// Pens, brushes and fonts: the drawing system's objects as persistent
// objects with published properties. Each makes its drawing handle when one
// is asked for and tells its owner (OnChange) whenever a value changes, so
// that a canvas selects it anew and a control repaints.
#include <cstdint>
#include <string>

#include "platform/classes/identtypes.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/wintypes.h"

namespace brevan {

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// How the pen's colour meets the screen, as the drawing system's raster modes.
enum TPenMode : uint8_t {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor,
};
enum TBrushStyle : uint8_t {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross,
};
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

BREVAN_ENUM_TYPE(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                 "psInsideFrame")
BREVAN_ENUM_TYPE(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                 "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
                 "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor")
BREVAN_ENUM_TYPE(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                 "bsBDiagonal", "bsCross", "bsDiagCross")
BREVAN_ENUM_TYPE(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
BREVAN_ENUM_TYPE(TFontPitch, "fpDefault", "fpVariable", "fpFixed")
BREVAN_SET_TYPE(TFontStyles, TFontStyle)

// A font's face name: a string property of its own type, so that the
// inspector can offer the installed faces.
extern const TTypeInfo TypeInfoFontName;

// The raster mode (R2_) of a pen mode.
int PenModeToRop2(TPenMode mode);

// Multiplies and divides with rounding to the nearest, halves away from
// zero, without overflow; -1 when c is 0, as the classic routine answers.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The screen's resolution that font sizes in points are worked out with.
constexpr int ScreenPixelsPerInch = 96;

class TGraphicsObject : public TPersistent {
  BREVAN_CLASS(TGraphicsObject, TPersistent)
  TGraphicsObject() = default;
  TGraphicsObject(const TGraphicsObject&) = delete;
  TGraphicsObject& operator=(const TGraphicsObject&) = delete;

  // Called after every change, with the object as Sender.
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
};

class TPen : public TGraphicsObject {
  BREVAN_CLASS(TPen, TGraphicsObject)
  TPen() = default;
  ~TPen() override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);

  // Shared with every pen of the same colour, width and style.
  win::HPEN Handle() const;

  void Assign(const TPersistent* source) override;

 private:
  void ReleaseHandle() const;
  TColor color_ = clBlack;
  int32_t width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  mutable win::HPEN handle_ = 0;
};

class TBrush : public TGraphicsObject {
  BREVAN_CLASS(TBrush, TGraphicsObject)
  TBrush() = default;
  ~TBrush() override;

  TColor Color() const { return color_; }
  // A colour makes a clear brush solid again.
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);

  win::HBRUSH Handle() const;

  void Assign(const TPersistent* source) override;

 private:
  void ReleaseHandle() const;
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  mutable win::HBRUSH handle_ = 0;
};

class TFont : public TGraphicsObject {
  BREVAN_CLASS(TFont, TGraphicsObject)
  TFont() = default;
  ~TFont() override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // Negative: the character height in pixels; positive: the cell height.
  int32_t Height() const { return height_; }
  void SetHeight(int32_t height);
  // In points at PixelsPerInch; setting it sets a negative Height.
  int32_t Size() const;
  void SetSize(int32_t size);
  // Cut to the drawing system's 31 characters.
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);

  // Size <-> Height; assigning a font keeps this font's own resolution, so
  // the size in points stays and the height follows.
  int PixelsPerInch = ScreenPixelsPerInch;

  // Shared with every font of the same face, height, style and pitch; the
  // colour is not part of it (a canvas sets it as the text colour).
  win::HFONT Handle() const;

  void Assign(const TPersistent* source) override;

 private:
  void HandleChanged();
  void ReleaseHandle() const;
  TColor color_ = clWindowText;
  int32_t height_ = -11;
  std::string name_ = "MS Sans Serif";
  TFontStyles style_;
  TFontPitch pitch_ = fpDefault;
  mutable win::HFONT handle_ = 0;
};

}  // namespace brevan
