/*
 * Shows one modal box in two forms, for printing and for print setup. The constructor lists the
 * installed printers and hides what the chosen form doesn't need. The print dialog takes the
 * number of copies back after OK, while the setup dialog reports only whether OK was pressed.
 */
#include "platform/dialogs/printbox.h"

#include <algorithm>
#include <memory>

#include "platform/classes/publisher.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/systemlists.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"

namespace brevan {

BREVAN_ABSTRACT_PUBLISHED(TPrintBox) {
  p.Property<&TPrintBox::PrinterLabel>("PrinterLabel").Stored(false);
  p.Property<&TPrintBox::PrinterCombo>("PrinterCombo").Stored(false);
  p.Property<&TPrintBox::NoPrinterLabel>("NoPrinterLabel").Stored(false);
  p.Property<&TPrintBox::CopiesLabel>("CopiesLabel").Stored(false);
  p.Property<&TPrintBox::CopiesEdit>("CopiesEdit").Stored(false);
  p.Property<&TPrintBox::OKButton>("OKButton").Stored(false);
  p.Property<&TPrintBox::CancelButton>("CancelButton").Stored(false);
}

TPrintBox::TPrintBox(TComponent* AOwner, bool Setup, int Copies) : TForm(AOwner) {
  ReadLayout();
  if (Setup) SetCaption("Print Setup");
  const std::vector<std::string> printers = InstalledPrinters();
  for (const std::string& printer : printers) PrinterCombo->Items()->Add(printer);
  // Without printers the label takes the place of the list and OK is disabled, so the box can't be
  // confirmed with that button.
  const bool none = printers.empty();
  PrinterCombo->SetVisible(!none);
  NoPrinterLabel->SetVisible(none);
  OKButton->SetEnabled(!none);
  if (!none) PrinterCombo->SetItemIndex(0);
  CopiesLabel->SetVisible(!Setup);
  CopiesEdit->SetVisible(!Setup);
  CopiesEdit->SetText(IntToStr(std::max(Copies, 1)));
  // The focus goes to Cancel when the list is hidden. The cast gives both branches of the
  // conditional a common pointer type.
  SetActiveControl(none ? static_cast<TWinControl*>(CancelButton) : PrinterCombo);
}

int TPrintBox::Copies() const {
  int32_t copies = 1;
  // Text that isn't a number counts as 1, and so do zero and negative numbers: " 3 " gives 3, "0"
  // and "x" give 1.
  return TryStrToInt(Trim(CopiesEdit->Text()), copies) ? std::max<int32_t>(copies, 1) : 1;
}

bool TPrintDialog::Execute() {
  std::unique_ptr<TPrintBox> box(new TPrintBox(Application, false, Copies));
  box->SetHelpContext(HelpContext());
  // Leaves Copies untouched unless OK was pressed.
  if (box->ShowModal() != mrOk) return false;
  Copies = box->Copies();
  return true;
}

bool TPrinterSetupDialog::Execute() {
  // The 1 only fills the hidden copies field, which isn't read back here.
  std::unique_ptr<TPrintBox> box(new TPrintBox(Application, true, 1));
  box->SetHelpContext(HelpContext());
  return box->ShowModal() == mrOk;
}

}  // namespace brevan
