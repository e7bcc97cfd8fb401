#pragma once
// The font box of the font component: the font families fontconfig offers,
// the styles, the sizes, the effects, and a sample in the font chosen.
#include "platform/widgets/form.h"

namespace brevan {

class TButton;
class TCheckBox;
class TFontDialog;
class TLabel;
class TListBox;

class TFontBox : public TForm {
  BREVAN_CLASS(TFontBox, TForm)
  // Built from its stored layout with the component's font chosen.
  TFontBox(TComponent* AOwner, TFontDialog* Dialog);

  // The font the choices make (the sample's).
  TFont* Chosen() const;

  TListBox* FaceList = nullptr;
  TListBox* StyleList = nullptr;
  TListBox* SizeList = nullptr;
  TCheckBox* StrikeOutCheck = nullptr;
  TCheckBox* UnderlineCheck = nullptr;
  TLabel* SampleLabel = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;

  // Any choice changes the sample.
  void ChoiceChanged(TObject* Sender);

 private:
  TFontDialog* dialog_;
};

}  // namespace brevan
