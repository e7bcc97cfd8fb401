#pragma once
// TBitBtn: a push button that draws its face itself, with a glyph beside
// its caption. A kind other than bkCustom gives the button the caption,
// glyph, modal result and Default or Cancel of that kind, and then none of
// them is stored.
#include <cstdint>

#include "platform/syscontrols/controls.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/speedbutton.h"

namespace brevan {

enum TBitBtnKind : uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
BREVAN_ENUM_TYPE(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                 "bkRetry", "bkIgnore", "bkAll")

class TBitBtn : public TButton {
  BREVAN_CLASS(TBitBtn, TButton)
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  TBitmap* Glyph() const { return glyph_.Glyph(); }
  void SetGlyph(TBitmap* value);
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int value) { glyph_.SetNumGlyphs(value); }
  // bkCustom again as soon as what the kind gave is changed.
  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  TButtonStyle Style() const { return style_; }
  void SetStyle(TButtonStyle value);

  bool IsCustom() const { return Kind() == bkCustom; }
  bool IsCustomCaption() const;

  // A Close button closes its form; a Help button opens the help of the
  // nearest control with a help context.
  void Click() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;

 private:
  void DrawItem(const win::DRAWITEMSTRUCT& item);

  TButtonGlyph glyph_;
  mutable TBitBtnKind kind_ = bkCustom;
  bool modifiedGlyph_ = false;
  bool settingKind_ = false;
  bool defaultLook_ = false;  // drawn as the button Enter presses
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  TButtonStyle style_ = bsAutoDetect;
};

}  // namespace brevan
