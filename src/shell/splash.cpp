/*
 * Builds the splash window and the About box and keeps the global pointer to the splash window
 * current. Both forms publish their fields by name and call ReadLayout while being constructed.
 * SplashForm is set by the splash constructor and cleared by hiding, FreeSplashForm or
 * destruction, whichever comes first. FormCreate fills in the About box's icon, version, build
 * date and licence text.
 */
#include "shell/splash.h"

#include "platform/classes/publisher.h"
#include "platform/rtl/resources.h"

namespace brevan {

TSplashForm* SplashForm = nullptr;
TAboutBox* AboutBox = nullptr;

BREVAN_ABSTRACT_PUBLISHED(TSplashForm) {
  p.Property<&TSplashForm::Panel1>("Panel1").Stored(false);
  p.Property<&TSplashForm::ProductLabel>("ProductLabel").Stored(false);
  p.Property<&TSplashForm::LineLabel>("LineLabel").Stored(false);
  p.Method<&TSplashForm::FormHide>("FormHide");
}

TSplashForm::TSplashForm(TComponent* AOwner) : TForm(AOwner) {
  ReadLayout();
  SplashForm = this;
  Update();
}

TSplashForm::~TSplashForm() {
  // The window hides as the form goes, when this part of it is gone already.
  OnHide = nullptr;
  // A splash form made later may have taken over the global, and destroying the older one must not
  // clear it.
  if (SplashForm == this) SplashForm = nullptr;
}

void TSplashForm::FormHide(TObject*) { SplashForm = nullptr; }

void FreeSplashForm() {
  // The global is cleared before the delete, so code running during destruction finds null instead
  // of a dying form. Once FormHide has run, there is nothing to delete here.
  TSplashForm* splash = SplashForm;
  SplashForm = nullptr;
  delete splash;
}

BREVAN_ABSTRACT_PUBLISHED(TAboutBox) {
  p.Property<&TAboutBox::Notebook>("Notebook").Stored(false);
  p.Property<&TAboutBox::LicenceMemo>("LicenceMemo").Stored(false);
  p.Property<&TAboutBox::ProgramIcon>("ProgramIcon").Stored(false);
  p.Property<&TAboutBox::ProductName>("ProductName").Stored(false);
  p.Property<&TAboutBox::Version>("Version").Stored(false);
  p.Property<&TAboutBox::BuildDate>("BuildDate").Stored(false);
  p.Property<&TAboutBox::OKButton>("OKButton").Stored(false);
  p.Method<&TAboutBox::FormCreate>("FormCreate");
}

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) { ReadLayout(); }

void TAboutBox::FormCreate(TObject*) {
  // A missing icon leaves the image empty.
  if (FindResource(ResourceType::Icon, "APPICON")) ProgramIcon->Picture()->Icon()->LoadFromResourceName("APPICON");
  Version->SetCaption(std::string("Version ") + BREVAN_VERSION);
  BuildDate->SetCaption(std::string("Built ") + __DATE__);
  if (const ResourceEntry* licence = FindResource(ResourceType::RCData, "LICENSE")) {
    // The licence is kept with Unix line ends; the memo takes lines as typed.
    std::string text;
    // Each \n gets a \r in front, so "a\nb" becomes "a\r\nb".
    for (size_t i = 0; i < licence->size; ++i) {
      const char c = static_cast<char>(licence->data[i]);
      if (c == '\n') text += '\r';
      text += c;
    }
    LicenceMemo->SetText(text);
  }
}

}  // namespace brevan
