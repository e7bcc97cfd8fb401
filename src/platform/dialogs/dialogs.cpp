/*
 * Describes the dialog components to the form streaming: which properties and events are stored,
 * under what names, and which values count as defaults. RegisterDialogClasses then makes the
 * concrete classes known, so that a stored form can create them. The defaults here have to agree
 * with the member initialisers in the header, because a property left out of a form keeps its
 * initial value on loading.
 */
#include "platform/dialogs/dialogs.h"

#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"

namespace brevan {

BREVAN_ABSTRACT_PUBLISHED(TCommonDialog) {
  p.Property<&TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D>("Ctl3D").Default(false);
  p.Property<&TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext>("HelpContext").Default(0);
}

// Files is not published, being the result of a run rather than a setting.
BREVAN_PUBLISHED(TOpenDialog) {
  p.Property<&TOpenDialog::DefaultExt>("DefaultExt");
  p.Property<&TOpenDialog::FileEditStyle>("FileEditStyle").Default(fsEdit);
  p.Property<&TOpenDialog::FileName>("FileName");
  p.Property<&TOpenDialog::Filter>("Filter");
  p.Property<&TOpenDialog::FilterIndex>("FilterIndex").Default(1);
  // The setter copies the lines into the dialog's own list, so the list passed in stays with its
  // caller.
  p.Property<&TOpenDialog::HistoryList, &TOpenDialog::SetHistoryList>("HistoryList");
  p.Property<&TOpenDialog::InitialDir>("InitialDir");
  p.Property<&TOpenDialog::Options>("Options").Default(0);
  p.Property<&TOpenDialog::Title>("Title");
}

// Publishes nothing of its own; it differs from TOpenDialog in its Execute.
BREVAN_CLASS_INFO(TSaveDialog)

BREVAN_PUBLISHED(TFontDialog) {
  p.Property<&TFontDialog::Font, &TFontDialog::SetFont>("Font");
  p.Property<&TFontDialog::Device>("Device").Default(fdScreen);
  // Written whatever their values, as the forms hold them.
  p.Property<&TFontDialog::MinFontSize>("MinFontSize");
  p.Property<&TFontDialog::MaxFontSize>("MaxFontSize");
  // The default is given as set bits and matches the member's initial {fdEffects}; a form has to
  // store the empty set explicitly to turn effects off.
  p.Property<&TFontDialog::Options>("Options").Default(TFontDialogOptions{fdEffects}.Bits);
}

BREVAN_PUBLISHED(TColorDialog) {
  p.Property<&TColorDialog::Color>("Color").Default(clBlack);
  // Held as text lines, which CustomColorsOf parses each time the colour box is built.
  p.Property<&TColorDialog::CustomColors, &TColorDialog::SetCustomColors>("CustomColors");
  p.Property<&TColorDialog::Options>("Options").Default(0);
}

BREVAN_PUBLISHED(TFindDialog) {
  p.Property<&TFindDialog::FindText>("FindText");
  // Searching downwards is the initial state, so frDown is the default here and not the empty set.
  p.Property<&TFindDialog::Options>("Options").Default(TFindOptions{frDown}.Bits);
  p.Event<&TFindDialog::OnFind>("OnFind");
}

BREVAN_PUBLISHED(TReplaceDialog) {
  p.Property<&TReplaceDialog::ReplaceText>("ReplaceText");
  p.Event<&TReplaceDialog::OnReplace>("OnReplace");
}

BREVAN_PUBLISHED(TPrintDialog) {
  p.Property<&TPrintDialog::Collate>("Collate").Default(false);
  p.Property<&TPrintDialog::Copies>("Copies").Default(0);
  p.Property<&TPrintDialog::FromPage>("FromPage").Default(0);
  p.Property<&TPrintDialog::MinPage>("MinPage").Default(0);
  p.Property<&TPrintDialog::MaxPage>("MaxPage").Default(0);
  p.Property<&TPrintDialog::Options>("Options").Default(0);
  p.Property<&TPrintDialog::PrintToFile>("PrintToFile").Default(false);
  p.Property<&TPrintDialog::PrintRange>("PrintRange").Default(prAllPages);
  p.Property<&TPrintDialog::ToPage>("ToPage").Default(0);
}

BREVAN_CLASS_INFO(TPrinterSetupDialog)

void RegisterDialogClasses() {
  // TCommonDialog is left out as it is only a base. A new dialog component has to be added to this
  // list before stored forms can create it.
  RegisterClasses({TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TFontDialog::StaticClass(),
                   TColorDialog::StaticClass(), TFindDialog::StaticClass(), TReplaceDialog::StaticClass(),
                   TPrintDialog::StaticClass(), TPrinterSetupDialog::StaticClass()});
}

}  // namespace brevan
