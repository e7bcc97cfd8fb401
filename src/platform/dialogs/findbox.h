#pragma once
// The find and replace boxes: modeless, each keeping its component told of
// the text, the options and the button pressed through its events.
#include "platform/widgets/form.h"

namespace brevan {

class TButton;
class TCheckBox;
class TEdit;
class TFindDialog;
class TRadioButton;
class TReplaceDialog;

class TFindBox : public TForm {
  BREVAN_CLASS(TFindBox, TForm)
  TFindBox(TComponent* AOwner, TFindDialog* Dialog);

  // Shows the component's text and options again.
  void Reload();

  TEdit* FindEdit = nullptr;
  TCheckBox* WholeWordCheck = nullptr;
  TCheckBox* MatchCaseCheck = nullptr;
  TRadioButton* UpRadio = nullptr;
  TRadioButton* DownRadio = nullptr;
  TButton* FindNextButton = nullptr;
  TButton* CancelButton = nullptr;

  void FindNextButtonClick(TObject* Sender);
  void CancelButtonClick(TObject* Sender);

 protected:
  // For a box of a class of its own (the replace box): its own layout.
  TFindBox(TComponent* AOwner, TFindDialog* Dialog, bool ReadOwnLayout);
  // The options the controls say, with the button's flag.
  void StoreOptions(int Button);
  void SetUp();
  TFindDialog* dialog_;
};

class TReplaceBox : public TFindBox {
  BREVAN_CLASS(TReplaceBox, TFindBox)
  TReplaceBox(TComponent* AOwner, TReplaceDialog* Dialog);

  TEdit* ReplaceEdit = nullptr;
  TButton* ReplaceButton = nullptr;
  TButton* ReplaceAllButton = nullptr;

  void ReplaceButtonClick(TObject* Sender);
  void ReplaceAllButtonClick(TObject* Sender);
};

}  // namespace brevan
