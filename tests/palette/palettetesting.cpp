/*
 * Builds a palette over registered pages and works it with the mouse. The constructor registers
 * the classes, empties the registration list, and adds the start-up page and then the settings'
 * pages; MakePalette must follow, so that the window finds them. A click reaches OnComponentClick,
 * which takes the class from the button's Tag, and ClearComponentPick undoes the pick.
 */
#include "palettetesting.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/standardclasses.h"

namespace brevan::controlstest {

void TTestPaletteHost::OnComponentClick(TObject* Sender) {
  auto* button = As<TSpeedButton>(Sender);
  if (!button) throw Exception("Invalid class typecast");
  PickedComponentClass = reinterpret_cast<TComponentClass>(button->Tag);
  Palette->DownButton = button;
}

void TTestPaletteHost::ClearComponentPick() {
  PickedComponentClass = nullptr;
  Palette->ReleaseDownButton();
}

PaletteTest::PaletteTest(const std::string& settingsText) {
  RegisterStandardClasses();
  RegisterDialogClasses();
  InitializeRegistrationList();
  RegisterStartupComponents();
  host.Settings = std::make_unique<TIniFile>(TIniFile::FromText(settingsText));
  RegisterSettingsPalettePages(*host.Settings);
}

void PaletteTest::MakePalette() {
  palette = new TPalette(app, &host);
  host.Palette = palette;
  palette->Show();
  Pump();
}

std::vector<PaletteTest::TRow> PaletteTest::Rows(TPScrollBox* page) const {
  std::vector<TRow> rows;
  for (int i = 0; i < page->ControlCount(); ++i) {
    auto* button = As<TSpeedButton>(page->Controls(i));
    // A tab label is itself a speed button, so it has to be left out by class.
    if (!button || button->InheritsFrom(TTabLabel::StaticClass())) continue;
    std::string caption;
    // Button and caption belong together by equal Top; without a match the caption stays empty.
    for (int j = 0; j < page->ControlCount(); ++j)
      if (auto* label = As<TLabel>(page->Controls(j)); label && label->Top() == button->Top())
        caption = label->Caption();
    rows.push_back({button, caption});
  }
  return rows;
}

void PaletteTest::ClickOn(const TControl* control) {
  const win::POINT p = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
  driver.Click(p.x, p.y);
  Pump();
}

}  // namespace brevan::controlstest
