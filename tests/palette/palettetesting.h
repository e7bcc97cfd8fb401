#pragma once
// The palette with a Design Centre of the tests' own: the pick kept as the
// Design Centre keeps it, the settings file given as text or as a file.
#include <memory>

#include "controlstesting.h"
#include "controls/tablabel.h"
#include "palette/palette.h"

namespace brevan::controlstest {

class TTestPaletteHost : public TPaletteHost {
 public:
  // The Design Centre's handler: the button's class is picked.
  void OnComponentClick(TObject* Sender) override;
  // After a placement: the pick goes, the button comes up.
  void ClearComponentPick();
  const TIniFile* SettingsFile() const override { return Settings.get(); }

  TPalette* Palette = nullptr;
  TComponentClass PickedComponentClass = nullptr;
  std::unique_ptr<TIniFile> Settings;
};

class PaletteTest : public ControlsTest {
 protected:
  // The start-up registrations, then those of the settings file's "Palette" section.
  explicit PaletteTest(const std::string& settingsText = "");
  void MakePalette();
  // The rows of the page shown: each button with the caption beside it.
  struct TRow {
    TSpeedButton* Button;
    std::string Caption;
  };
  std::vector<TRow> Rows(TPScrollBox* page) const;
  void ClickOn(const TControl* control);

  TTestPaletteHost host;
  TPalette* palette = nullptr;
};

}  // namespace brevan::controlstest
