#pragma once
// The catalogue of component classes the user can place: palette pages in
// order of first registration, each with its classes in registration order,
// and the 24 by 24 bitmap that stands for a class on its palette button.
// The platform's registration routines reach it through the hooks this
// unit installs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/registration.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/wintypes.h"

namespace brevan {

class TRegistrationPage : public TObject {
  BREVAN_CLASS(TRegistrationPage, TObject)
  TRegistrationPage() = default;

  // The empty string while no name was given.
  std::string PageCaption() const { return name_ ? *name_ : std::string(); }
  void SetPageCaption(const std::string& name);
  int16_t Count() const { return static_cast<int16_t>(classes_.size()); }
  // Raises EListError outside the list.
  TComponentClass ComponentClass(int index) const;
  void AddClass(TComponentClass componentClass) { classes_.push_back(componentClass); }
  // A fresh bitmap for the class at index, which the caller owns; 0 when
  // neither the class nor an ancestor has one.
  win::HBITMAP Bitmap(int index) const;

 private:
  std::unique_ptr<std::string> name_;
  std::vector<TComponentClass> classes_;
};

class TRegistrationList : public TObject {
  BREVAN_CLASS(TRegistrationList, TObject)
  TRegistrationList() = default;

  int16_t PageCount() const { return static_cast<int16_t>(pages_.size()); }
  // Raises EListError outside the list.
  TRegistrationPage* Page(int index) const;
  // Names compare exactly, letter case included; null when there is none.
  TRegistrationPage* FindPage(const std::string& name) const;
  TRegistrationPage* AddPage(const std::string& name);
  void AddComponentClass(const std::string& pageName, TComponentClass componentClass);

 private:
  std::vector<std::unique_ptr<TRegistrationPage>> pages_;
};

// The one list; made by InitializeRegistrationList, freed at exit.
extern TRegistrationList* RegistrationList;

// The unit's start: a new, empty RegistrationList (freeing any earlier one)
// and the component-registration and no-icon hooks installed.
void InitializeRegistrationList();

// The bitmap resource named after the class in upper case, else after the
// nearest ancestor up to TComponent that has one; 0 when none has.
win::HBITMAP FindPaletteBitmap(TComponentClass componentClass);

// The start-up registrations: the page "Graphical Controls" and the
// design-time editors of the notebooks.
void RegisterStartupComponents();

// The settings file's section "Palette": each line "page=class, class, ..."
// registers more pages, in file order. A name that is not a registered
// component class other than a form is skipped; each such name is shown
// once in the application's exception box.
void RegisterSettingsPalettePages(const TIniFile& settings);

}  // namespace brevan
