#pragma once
// The palette window: the registered component classes as buttons, one page
// at a time, from which the user picks the class the next click on an
// edited form places. The pick itself is kept by the Design Centre.
#include <string>

#include "controls/lofsplitter.h"
#include "controls/newtabs.h"
#include "controls/pscrollbox.h"
#include "palette/registration.h"
#include "platform/widgets/form.h"
#include "platform/widgets/speedbutton.h"

namespace brevan {

// What the palette needs of the Design Centre.
class TPaletteHost {
 public:
  virtual ~TPaletteHost() = default;
  // A palette button was clicked: the Design Centre takes the button's
  // class as its pick and gives the button to the palette's DownButton.
  virtual void OnComponentClick(TObject* Sender) = 0;
  // The settings file the hints are read from; null when there is none.
  virtual const TIniFile* SettingsFile() const = 0;
};

class TPalette : public TForm {
  BREVAN_CLASS(TPalette, TForm)
  // Builds itself from its stored layout and the registration list.
  TPalette(TComponent* AOwner, TPaletteHost* Host);

  TNewtabs* TabSet = nullptr;
  TLofSplitter* LofSplitter2 = nullptr;
  TPScrollBox* _PaletteArea = nullptr;

  // The page box shown; null only while there is no page.
  TPScrollBox* CurrentPage = nullptr;
  // The button whose class is picked, until the pick is cleared.
  TSpeedButton* DownButton = nullptr;

  // The first hint of the class or an ancestor in the settings file's
  // section "PaletteHints"; empty when none has one.
  std::string FindPaletteHint(TComponentClass ComponentClass) const;
  // Puts the down button up and forgets it.
  void ReleaseDownButton();

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void TabSetClick(TObject* Sender);
  void _PaletteAreaAlignControls(TObject* Sender);

 private:
  void BuildPage(TRegistrationPage* page);
  void TabLabelClick(TObject* Sender);
  void PaletteButtonClick(TObject* Sender);

  TPaletteHost* host_;
};

}  // namespace brevan
