#pragma once
// The splash window shown while the program builds its windows, and the
// About box shown modally before anything else happens.
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/notebooks.h"

namespace brevan {

class TSplashForm : public TForm {
  BREVAN_CLASS(TSplashForm, TForm)
  // Visible and painted as soon as it is made.
  explicit TSplashForm(TComponent* AOwner);
  ~TSplashForm() override;

  TPanel* Panel1 = nullptr;
  TLabel* ProductLabel = nullptr;
  TLabel* LineLabel = nullptr;

  void FormHide(TObject* Sender);
};

// The splash window while it exists; its hide handler clears it.
extern TSplashForm* SplashForm;
// Frees the splash window if it is still there.
void FreeSplashForm();

class TAboutBox : public TForm {
  BREVAN_CLASS(TAboutBox, TForm)
  explicit TAboutBox(TComponent* AOwner);

  TTabbedNotebook* Notebook = nullptr;
  TMemo* LicenceMemo = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* BuildDate = nullptr;
  TButton* OKButton = nullptr;

  void FormCreate(TObject* Sender);
};

extern TAboutBox* AboutBox;

}  // namespace brevan
