#pragma once
// The print and print setup boxes: the printers the system knows, or the
// word that none is installed; they never print anything.
#include "platform/widgets/form.h"

namespace brevan {

class TButton;
class TComboBox;
class TEdit;
class TLabel;

class TPrintBox : public TForm {
  BREVAN_CLASS(TPrintBox, TForm)
  // Setup: the print setup box (no copies); Copies the number shown first.
  TPrintBox(TComponent* AOwner, bool Setup, int Copies);

  // The copies typed (at least 1).
  int Copies() const;

  TLabel* PrinterLabel = nullptr;
  TComboBox* PrinterCombo = nullptr;
  TLabel* NoPrinterLabel = nullptr;
  TLabel* CopiesLabel = nullptr;
  TEdit* CopiesEdit = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
};

}  // namespace brevan
