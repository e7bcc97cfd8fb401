/*
 * Runs modeless find and replace boxes that exchange their state with a dialog component. Execute
 * creates a box or reloads the one still alive, filling the controls from the component's text and
 * options. A click on a find or replace button writes the controls back to the component and then
 * calls its event, so handlers read everything from the component. The box holds a plain pointer
 * to the component, while the component watches the box through a life guard, as either may go
 * first.
 */
#include "platform/dialogs/findbox.h"

#include <memory>

#include "platform/classes/publisher.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"

namespace brevan {

BREVAN_ABSTRACT_PUBLISHED(TFindBox) {
  p.Property<&TFindBox::FindEdit>("FindEdit").Stored(false);
  p.Property<&TFindBox::WholeWordCheck>("WholeWordCheck").Stored(false);
  p.Property<&TFindBox::MatchCaseCheck>("MatchCaseCheck").Stored(false);
  p.Property<&TFindBox::UpRadio>("UpRadio").Stored(false);
  p.Property<&TFindBox::DownRadio>("DownRadio").Stored(false);
  p.Property<&TFindBox::FindNextButton>("FindNextButton").Stored(false);
  p.Property<&TFindBox::CancelButton>("CancelButton").Stored(false);
  p.Method<&TFindBox::FindNextButtonClick>("FindNextButtonClick");
  p.Method<&TFindBox::CancelButtonClick>("CancelButtonClick");
}

BREVAN_ABSTRACT_PUBLISHED(TReplaceBox) {
  p.Property<&TReplaceBox::ReplaceEdit>("ReplaceEdit").Stored(false);
  p.Property<&TReplaceBox::ReplaceButton>("ReplaceButton").Stored(false);
  p.Property<&TReplaceBox::ReplaceAllButton>("ReplaceAllButton").Stored(false);
  p.Method<&TReplaceBox::ReplaceButtonClick>("ReplaceButtonClick");
  p.Method<&TReplaceBox::ReplaceAllButtonClick>("ReplaceAllButtonClick");
}

TFindBox::TFindBox(TComponent* AOwner, TFindDialog* Dialog) : TFindBox(AOwner, Dialog, true) {
  // The control pointers are null until the layout is read, and SetUp uses them without a check,
  // so this order must stay.
  ReadLayout();
  SetUp();
}

// The unnamed bool only selects this overload, which leaves reading the layout to the constructor
// that calls it.
TFindBox::TFindBox(TComponent* AOwner, TFindDialog* Dialog, bool) : TForm(AOwner), dialog_(Dialog) {}

// The hide and disable flags are applied here, once for each box. Reload doesn't look at them, so
// a change made while the box exists shows only in a new one.
void TFindBox::SetUp() {
  const TFindOptions options = dialog_->Options;
  WholeWordCheck->SetVisible(!options.Contains(frHideWholeWord));
  WholeWordCheck->SetEnabled(!options.Contains(frDisableWholeWord));
  MatchCaseCheck->SetVisible(!options.Contains(frHideMatchCase));
  MatchCaseCheck->SetEnabled(!options.Contains(frDisableMatchCase));
  UpRadio->SetVisible(!options.Contains(frHideUpDown));
  DownRadio->SetVisible(!options.Contains(frHideUpDown));
  UpRadio->SetEnabled(!options.Contains(frDisableUpDown));
  DownRadio->SetEnabled(!options.Contains(frDisableUpDown));
  Reload();
}

void TFindBox::Reload() {
  const TFindOptions options = dialog_->Options;
  FindEdit->SetText(dialog_->FindText);
  WholeWordCheck->SetChecked(options.Contains(frWholeWord));
  MatchCaseCheck->SetChecked(options.Contains(frMatchCase));
  DownRadio->SetChecked(options.Contains(frDown));
  UpRadio->SetChecked(!options.Contains(frDown));
  // The cast fails for a plain find box. Where it succeeds the component is a TReplaceDialog,
  // since the constructor of TReplaceBox takes no other.
  if (auto* replace = dynamic_cast<TReplaceBox*>(this))
    replace->ReplaceEdit->SetText(static_cast<TReplaceDialog*>(dialog_)->ReplaceText);
  SetActiveControl(FindEdit);
}

void TFindBox::StoreOptions(int Button) {
  TFindOptions options = dialog_->Options;
  // The flags of earlier clicks are cleared so that one button flag remains: Find Next after
  // Replace drops frReplace and sets frFindNext. The other options, such as the hide flags, pass
  // through unchanged.
  for (TFindOption flag : {frFindNext, frReplace, frReplaceAll}) options.Exclude(flag);
  options.Include(static_cast<TFindOption>(Button));
  auto set = [&options](TFindOption flag, bool on) { on ? options.Include(flag) : options.Exclude(flag); };
  set(frWholeWord, WholeWordCheck->Checked());
  set(frMatchCase, MatchCaseCheck->Checked());
  set(frDown, !UpRadio->Checked());
  dialog_->Options = options;
  dialog_->FindText = FindEdit->Text();
  if (auto* replace = dynamic_cast<TReplaceBox*>(this))
    static_cast<TReplaceDialog*>(dialog_)->ReplaceText = replace->ReplaceEdit->Text();
}

void TFindBox::FindNextButtonClick(TObject*) {
  // Stored before the event, because the handler is given the component and not the box.
  StoreOptions(frFindNext);
  if (dialog_->OnFind) dialog_->OnFind(dialog_);
}

void TFindBox::CancelButtonClick(TObject*) { Close(); }

// The protected base constructor is used because during TFindBox's own constructor the object
// isn't yet a TReplaceBox. The dynamic_cast in Reload would fail there and the replace text would
// not be shown.
TReplaceBox::TReplaceBox(TComponent* AOwner, TReplaceDialog* Dialog) : TFindBox(AOwner, Dialog, true) {
  ReadLayout();
  SetUp();
}

void TReplaceBox::ReplaceButtonClick(TObject*) {
  // Both replace buttons call OnReplace; the handler tells them apart by frReplace and
  // frReplaceAll.
  StoreOptions(frReplace);
  auto* dialog = static_cast<TReplaceDialog*>(dialog_);
  if (dialog->OnReplace) dialog->OnReplace(dialog);
}

void TReplaceBox::ReplaceAllButtonClick(TObject*) {
  StoreOptions(frReplaceAll);
  auto* dialog = static_cast<TReplaceDialog*>(dialog_);
  if (dialog->OnReplace) dialog->OnReplace(dialog);
}

// The box must not outlive the component it points to. Box gives null when it is already gone, and
// deleting null does nothing.
TFindDialog::~TFindDialog() { delete Box(); }

// box_ is tested first because boxLife_ is empty until the first Execute. After the box is
// destroyed box_ still holds its old address, so other methods should go through Box.
TFindBox* TFindDialog::Box() const { return box_ && !boxLife_->Gone() ? box_ : nullptr; }

bool TFindDialog::Execute() {
  if (TFindBox* box = Box()) {
    box->Reload();
  } else {
    box_ = NewBox();
    // The guard is renewed with the box, since the old one speaks for the box before it.
    boxLife_ = std::make_unique<TLifeGuard>(box_->Guard());
  }
  box_->SetHelpContext(HelpContext());
  box_->Show();
  // True says that the box is shown; the call doesn't wait for the user.
  return true;
}

void TFindDialog::CloseDialog() {
  if (TFindBox* box = Box()) box->Close();
}

// The application owns the box, so that it is never written with the form holding the component.
TFindBox* TFindDialog::NewBox() { return new TFindBox(Application, this); }

TFindBox* TReplaceDialog::NewBox() { return new TReplaceBox(Application, this); }

}  // namespace brevan
