#pragma once
// The seeded soak: the whole Design Centre headless (bar, inspector,
// palette) editing three forms kept in files, driven by random but valid
// user actions. After every action the designer's rules are checked on
// every edited form, and the inspector's rows against the current form's
// selection; after every save the file is read back and written again.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "designer/formeditor.h"
#include "platform/rtl/msgbox.h"
#include "platform/widgets/application.h"
#include "shell/mainform.h"
#include "support/driver.h"
#include "support/tempdir.h"

namespace brevan::soak {

class Soak : public ::testing::Test {
 protected:
  Soak();
  ~Soak() override;
  void TearDown() override;

  // The Design Centre past its About box, with the three forms opened
  // from their files.
  void Start();
  // One random action; its description goes to the log.
  void Act();
  // The rules after an action; a broken one fails the test with the seed
  // and the step.
  void CheckAll();

  void Pump();
  // Pumps until the inspector's loader has nothing left to do.
  void Settle();
  std::string Where() const;
  void Log(const std::string& what);

  // Random choices.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool Chance(int percent) { return Pick(100) < percent; }
  template <class T>
  const T& PickOf(const std::vector<T>& items) {
    return items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
  }

  // Editors and forms.
  TFormEditor2* CurrentEditor() const;
  TForm* CurrentForm() const;
  // The editor whose file is the form's file; null when it is not open.
  TFormEditor2* EditorOfFile(const std::string& file) const;
  // A point of the form's client area that shows the form (or one of its
  // controls) on the screen, near the wanted one; false when none is.
  bool Visible(TForm* form, win::POINT client, win::POINT& screen) const;
  bool RandomPoint(TForm* form, win::POINT& screen);
  // Every control the form holds at any depth, tokens included.
  static void Controls(TWinControl* parent, std::vector<TControl*>& out);

  // Actions (soakactions.cpp).
  void ClickSomewhere();
  void ClickComponent();
  void DragSomewhere();
  void MoveSelection();
  void SizeThroughHandle();
  void PickFromPalette();
  void PlaceOnForm();
  void EditInInspector();
  void MenuCommand();
  void SelectAnotherForm();
  void ClipboardRoundTrip();
  void Save();
  void ToggleOption();
  void PressKeyOnForm();

  // Checks (soakchecks.cpp).
  void CheckEditor(TFormEditor2* editor);
  void CheckInspector();
  // The saved file, reopened and saved again, in both formats.
  void CheckSavedFile(const std::string& file);
  // Closes the file's form if it is open, and opens it for editing.
  TFormEditor2* Reopen(const std::string& file);
  void SavedAgain(TFormEditor2* editor);
  void CheckBoxes();

  testing::ScopedTempDir dir;
  testing::Driver driver;
  TApplication* app = nullptr;
  TBrevanMainForm_Vusk* main = nullptr;
  std::vector<std::string> files;
  MessageBoxHandler previousBox;

  std::mt19937 rng;
  uint32_t seed = 0;
  int step = 0;
  std::deque<std::string> recent;  // the last actions, shown on a failure
  // Message boxes by text, counted; new ones since the last check.
  std::map<std::string, int> boxes;
  std::vector<std::string> newBoxes;
  bool typed = false;  // the last action typed into the inspector
  std::map<std::string, int> actions;
  int saves = 0;
};

// BREVAN_SOAK_ACTIONS and BREVAN_SOAK_SEED, or the defaults.
int SoakActions(int fallback);
uint32_t SoakSeed(uint32_t fallback);

}  // namespace brevan::soak
