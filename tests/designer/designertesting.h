#pragma once
// A form editor on a headless display, with a Design Centre and an
// inspector that only record what the designer tells them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/formeditor.h"
#include "designer/services.h"
#include "platform/widgets/application.h"
#include "support/driver.h"

namespace brevan::designertest {

struct RecordingCentre : TDesignCentreLink {
  bool HasComponentPick() override { return Picked != nullptr; }
  TClass PickedComponentClass() override { return Picked; }
  void ClearComponentPick() override { Picked = nullptr; }
  void UpdateCommands() override { ++CommandUpdates; }
  std::string SettingsFileName() override { return Settings; }
  win::HWND MainWindowHandle() override { return MainWindow; }
  void ShowToolWindows(bool Visible) override { ToolsVisible = Visible; }

  TClass Picked = nullptr;
  int CommandUpdates = 0;
  std::string Settings;
  bool ToolsVisible = false;
  win::HWND MainWindow = 0;
};

struct RecordingInspector : TInspectorLink {
  void SelectionChanged(std::unique_ptr<TComponentList> List, TFormDesigner* Designer) override;
  void DesignerModified(TFormDesigner*) override { Log.push_back("modified"); }
  void FinishEditing(TFormDesigner*, bool Commit) override {
    Log.push_back(Commit ? "finish commit" : "finish");
  }
  TFormDesigner* CurrentDesigner() override { return Current; }

  TFormDesigner* Current = nullptr;
  // Names of the last list published; "none" when a form went out of view.
  std::vector<std::string> Last;
  std::vector<std::string> Log;
};

class DesignerTest : public ::testing::Test {
 protected:
  DesignerTest();
  ~DesignerTest() override;

  void Pump();
  // A designed form read from a text form, as New or Open read theirs.
  TForm* Open(const std::string& text, const std::string& name = "NoName1", int handle = -1);
  TControl* Find(const std::string& name) const;
  // Screen point of a point in the form's client area.
  win::POINT At(int x, int y) const;
  // Names in a selection list.
  static std::vector<std::string> Names(const std::vector<TControl*>& items);

  testing::Driver driver;
  TApplication* app;
  RecordingCentre centre;
  RecordingInspector inspector;
  std::unique_ptr<TFormEditor2> editor;
  TForm* form = nullptr;
};

// A form of 320 by 240 at (40, 30) holding what is given.
std::string FormText(const std::string& children);

}  // namespace brevan::designertest
