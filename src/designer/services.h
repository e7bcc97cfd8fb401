#pragma once
// What the form designer needs of the Design Centre and of the inspector.
// Both live in higher modules, which implement these and install them; with
// none installed the designer works on its own (a form checked or rendered
// without the Design Centre, tests).
#include <memory>
#include <string>

#include "platform/classes/object.h"
#include "platform/design/designintf.h"
#include "platform/rtl/wintypes.h"

namespace brevan {

class TDesignCentreLink {
 public:
  virtual ~TDesignCentreLink() = default;
  // The palette pick.
  virtual bool HasComponentPick() = 0;
  virtual TClass PickedComponentClass() = 0;
  virtual void ClearComponentPick() = 0;
  // The Save button and its kin follow the current form's state.
  virtual void UpdateCommands() = 0;
  virtual std::string SettingsFileName() = 0;
  // Receives "WM_CLOSE_EDIT".
  virtual win::HWND MainWindowHandle() = 0;
  // The inspector and the palette windows.
  virtual void ShowToolWindows(bool Visible) = 0;
};

class TInspectorLink {
 public:
  virtual ~TInspectorLink() = default;
  // Designer's selection is now List (owned by the inspector from then on);
  // no list means Designer's form goes out of view.
  virtual void SelectionChanged(std::unique_ptr<TComponentList> List, TFormDesigner* Designer) = 0;
  virtual void DesignerModified(TFormDesigner* Designer) = 0;
  virtual void FinishEditing(TFormDesigner* Designer, bool Commit) = 0;
  virtual TFormDesigner* CurrentDesigner() = 0;
};

extern TDesignCentreLink* DesignCentre;
extern TInspectorLink* Inspector;

}  // namespace brevan
