/*
 * Declares components that keep their data in public fields and record some of the calls made to
 * them. A control owns its font, string list and icon, while its menu, parent and child controls
 * are plain pointers that it does not delete. Loaded, along with the form's Notification and
 * PanelClick, leaves traces in public members that can be read back afterwards.
 */
#pragma once
// Small component classes with every kind of property, for the streaming tests.
#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/identtypes.h"
#include "platform/classes/publisher.h"

namespace brevan::testing_classes {

enum TTestAlign { alNone, alTop, alBottom, alClient };
enum TTestFontStyle { fsBold, fsItalic, fsUnderline };
}  // namespace brevan::testing_classes

namespace brevan {
// The strings follow the order of the enumerators: alNone is 0 and comes first, alClient is 3 and
// comes last. A new enumerator needs its string in the same position.
BREVAN_ENUM_TYPE(testing_classes::TTestAlign, "alNone", "alTop", "alBottom", "alClient")
BREVAN_ENUM_TYPE(testing_classes::TTestFontStyle, "fsBold", "fsItalic", "fsUnderline")
BREVAN_SET_TYPE(TTestFontStyles, testing_classes::TTestFontStyle)
}  // namespace brevan

namespace brevan::testing_classes {

class TTestFont : public TPersistent {
  BREVAN_CLASS(TTestFont, TPersistent)
  TColor Color = clWindowText;
  int32_t Height = -11;
  std::string Name = "MS Sans Serif";
  TTestFontStyles Style;
  void Assign(const TPersistent* source) override;
};

// Binary data through a defined property, as pictures and icons keep theirs.
class TTestIcon : public TPersistent {
  BREVAN_CLASS(TTestIcon, TPersistent)
  std::string Data;
  // Data is not published as a property, so this override is what offers it to a filer.
  void DefineProperties(TFiler& filer) override;
};

class TTestMenu : public TComponent {
  BREVAN_CLASS(TTestMenu, TComponent)
  using TComponent::TComponent;
  bool AutoPopup = true;
};

class TTestControl : public TComponent {
  BREVAN_CLASS(TTestControl, TComponent)
  explicit TTestControl(TComponent* owner) : TComponent(owner) {}
  ~TTestControl() override;

  int32_t Left = 0, Top = 0;
  int16_t Width = 0;
  std::string Caption;
  bool Enabled = true;
  TTestAlign Align = alNone;
  TCursor Cursor = crDefault;
  TModalResult ModalResult = mrNone;
  char Accel = 0;
  long double Ratio = 0;
  // Not owned. Notification resets it to null when the menu is reported as removed.
  TTestMenu* PopupMenu = nullptr;
  TNotifyEvent OnClick;
  // These three return borrowed pointers, valid as long as the control. The objects are created
  // with it and have no setter, so callers change their contents rather than replace them.
  TTestFont* Font() const { return font_.get(); }
  TPersistentStrings* Items() const { return items_.get(); }
  TTestIcon* Icon() const { return icon_.get(); }

  // Change this through SetParentComponent. Assigning it directly leaves the Controls lists out of
  // step, and the destructor relies on them matching.
  TTestControl* Parent = nullptr;
  std::vector<TTestControl*> Controls;
  int LoadedCalls = 0;
  // Holds what the latest Loaded call saw, so a menu assigned afterwards does not change it.
  bool PopupMenuSeenLoaded = false;

  bool HasParent() const override { return Parent != nullptr; }
  TComponent* GetParentComponent() const override { return Parent; }
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

 private:
  std::unique_ptr<TTestFont> font_ = std::make_unique<TTestFont>();
  std::unique_ptr<TPersistentStrings> items_ = std::make_unique<TPersistentStrings>();
  std::unique_ptr<TTestIcon> icon_ = std::make_unique<TTestIcon>();
};

// A root: its controls first, then its components without a parent.
class TTestForm : public TTestControl {
  BREVAN_CLASS(TTestForm, TTestControl)
  using TTestControl::TTestControl;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void Notification(TComponent* component, TOperation operation) override;
  std::vector<std::pair<TComponent*, TOperation>> Notifications;
  // Handlers that stored layouts may name.
  void PanelClick(TObject* sender) { Clicked.push_back(sender); }
  void KeyPressed(TObject*, char) {}
  std::vector<TObject*> Clicked;
};

void RegisterTestClasses();

}  // namespace brevan::testing_classes
