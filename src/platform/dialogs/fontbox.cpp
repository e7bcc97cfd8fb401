/*
 * Lets the user choose a font in a modal box whose sample label holds the working copy. The
 * constructor fills the lists and gives the sample the component's font; ChoiceChanged then
 * rebuilds the sample's font from the selections. Execute copies that font to the component after
 * OK, so cancelling leaves the component's font as it was.
 */
#include "platform/dialogs/fontbox.h"

#include <memory>

#include "platform/classes/publisher.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/systemlists.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"

namespace brevan {

BREVAN_ABSTRACT_PUBLISHED(TFontBox) {
  p.Property<&TFontBox::FaceList>("FaceList").Stored(false);
  p.Property<&TFontBox::StyleList>("StyleList").Stored(false);
  p.Property<&TFontBox::SizeList>("SizeList").Stored(false);
  p.Property<&TFontBox::StrikeOutCheck>("StrikeOutCheck").Stored(false);
  p.Property<&TFontBox::UnderlineCheck>("UnderlineCheck").Stored(false);
  p.Property<&TFontBox::SampleLabel>("SampleLabel").Stored(false);
  p.Property<&TFontBox::OKButton>("OKButton").Stored(false);
  p.Property<&TFontBox::CancelButton>("CancelButton").Stored(false);
  p.Method<&TFontBox::ChoiceChanged>("ChoiceChanged");
}

namespace {

// The order follows StyleIndex: italic adds 1 and bold adds 2, so "Bold Italic" has to be entry 3.
// ChoiceChanged takes the same two bits apart again.
constexpr const char* styleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

int StyleIndex(TFontStyles style) { return (style.Contains(fsItalic) ? 1 : 0) + (style.Contains(fsBold) ? 2 : 0); }

}  // namespace

TFontBox::TFontBox(TComponent* AOwner, TFontDialog* Dialog) : TForm(AOwner), dialog_(Dialog) {
  ReadLayout();
  const TFont* font = Dialog->Font();
  std::vector<std::string> families = FontFamilies();
  // A face the forms name but the system lacks (a stand-in draws it) stays choosable.
  bool known = false;
  for (const std::string& family : families) known = known || SameText(family, font->Name());
  if (!known) families.push_back(font->Name());
  FaceList->SetSorted(true);
  for (const std::string& family : families) FaceList->Items()->Add(family);
  // The row is looked up by name, because the sorted list may place a face elsewhere than in
  // families.
  FaceList->SetItemIndex(FaceList->Items()->IndexOf(font->Name()));
  for (const char* name : styleNames) StyleList->Items()->Add(name);
  StyleList->SetItemIndex(StyleIndex(font->Style()));
  // The bounds count only with fdLimitSize, and a bound of 0 is open: a minimum of 10 and a
  // maximum of 0 leave the sizes 10 to 72.
  const bool limit = Dialog->Options.Contains(fdLimitSize);
  for (int size : sizes)
    if (!limit || ((Dialog->MinFontSize == 0 || size >= Dialog->MinFontSize) &&
                   (Dialog->MaxFontSize == 0 || size <= Dialog->MaxFontSize)))
      SizeList->Items()->Add(IntToStr(size));
  // The font's size may be missing from the list, as 13 is. ChoiceChanged leaves the size alone
  // while no row is selected.
  SizeList->SetItemIndex(SizeList->Items()->IndexOf(IntToStr(font->Size())));
  const bool effects = Dialog->Options.Contains(fdEffects);
  StrikeOutCheck->SetVisible(effects);
  UnderlineCheck->SetVisible(effects);
  // Set even when the boxes are hidden, because ChoiceChanged reads them in any case and would
  // otherwise drop the font's effects.
  StrikeOutCheck->SetChecked(font->Style().Contains(fsStrikeOut));
  UnderlineCheck->SetChecked(font->Style().Contains(fsUnderline));
  FaceList->SetEnabled(!Dialog->Options.Contains(fdNoFaceSel));
  StyleList->SetEnabled(!Dialog->Options.Contains(fdNoStyleSel));
  SizeList->SetEnabled(!Dialog->Options.Contains(fdNoSizeSel));
  // The sample needs a font of its own, apart from the form's, before the component's font is
  // copied into it.
  SampleLabel->SetParentFont(false);
  SampleLabel->Font()->Assign(font);
  SetActiveControl(FaceList);
}

// The font belongs to the sample label, so the caller must copy it before the box is freed.
TFont* TFontBox::Chosen() const { return SampleLabel->Font(); }

void TFontBox::ChoiceChanged(TObject*) {
  TFont* font = SampleLabel->Font();
  if (FaceList->ItemIndex() >= 0) font->SetName(FaceList->Items()->Get(FaceList->ItemIndex()));
  if (SizeList->ItemIndex() >= 0) font->SetSize(StrToInt(SizeList->Items()->Get(SizeList->ItemIndex())));
  TFontStyles style;
  // With no style row selected, the sample's present bold and italic are kept. The style set
  // starts empty, so whatever isn't included below is switched off.
  const int index = StyleList->ItemIndex() < 0 ? StyleIndex(font->Style()) : StyleList->ItemIndex();
  if (index & 1) style.Include(fsItalic);
  if (index & 2) style.Include(fsBold);
  if (StrikeOutCheck->Checked()) style.Include(fsStrikeOut);
  if (UnderlineCheck->Checked()) style.Include(fsUnderline);
  font->SetStyle(style);
}

bool TFontDialog::Execute() {
  // Application is the owner, but the box is freed here after each use rather than kept until the
  // program ends.
  std::unique_ptr<TFontBox> box(new TFontBox(Application, this));
  box->SetHelpContext(HelpContext());
  if (box->ShowModal() != mrOk) return false;
  Font()->Assign(box->Chosen());
  return true;
}

}  // namespace brevan
