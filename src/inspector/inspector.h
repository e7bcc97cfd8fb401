#pragma once
// The object inspector: one tool window showing the properties of the
// current form's selection by tab, each row editing its property in place.
// The rows are made in the background by the loader (inspector/loader.h).
#include <memory>
#include <string>
#include <vector>

#include "controls/lofsplitter.h"
#include "controls/newtabs.h"
#include "controls/pscrollbox.h"
#include "designer/services.h"
#include "platform/rtl/inifiles.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/labels.h"
#include "platform/design/propedit.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/stdctrls.h"

namespace brevan {

class TVpe;

// What the inspector needs of the Design Centre.
class TInspectorHost {
 public:
  virtual ~TInspectorHost() = default;
  // The Design Centre's commands follow the inspector's form (null: none).
  virtual void SetCurrentForm(TForm* Form) = 0;
  // The settings file whose class sections shape the list; null when there is none.
  virtual const TIniFile* SettingsFile() const = 0;
};

class TInspector : public TForm, public TInspectorLink {
  BREVAN_CLASS(TInspector, TForm)
  TInspector(TComponent* AOwner, TInspectorHost* Host);
  ~TInspector() override;

  TPanel* Panel3 = nullptr;
  TCheckBox* CBOnTop = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* LCurrentForm = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* LCurrentControl = nullptr;
  TNewtabs* NewTabs = nullptr;
  TLofSplitter* LofSplitter1 = nullptr;
  TPanel* PropertyPanel = nullptr;

  TPScrollBox* CurrentPage = nullptr;
  TFormDesigner* CurrentDesignerField = nullptr;
  TStringList TabMap;
  TStringList HintMap;
  std::string CurrentTabName;

  // TInspectorLink
  void SelectionChanged(std::unique_ptr<TComponentList> List, TFormDesigner* Designer) override;
  void DesignerModified(TFormDesigner* Designer) override;
  void FinishEditing(TFormDesigner* Designer, bool Commit) override;
  TFormDesigner* CurrentDesigner() override { return CurrentDesignerField; }

  TForm* CurrentForm() const;
  void ShowFormCaption(TForm* Form);
  // Brings the first other designed, plain, not minimised form to the front.
  void RaiseOtherDesignedForm(TForm* DyingForm);

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void CBOnTopClick(TObject* Sender);
  void NewTabsClick(TObject* Sender);
  void NameLabelClick(TObject* Sender);
  void StretchRows(TObject* Sender);

  // The loader's steps on this window.
  void ClearRows();
  void BuildTabs(const TComponentList& List);
  void MergeClassSection(const TStrings& Section);
  void AddPropertyRow(std::unique_ptr<TPropertyEditor> Editor);
  void PlaceRow(TPScrollBox* Page, TLabel* Label, TVpe* Cell);
  void FinishLoad();
  // Every value shown read again; yields after each component.
  void RefreshRows();
  // The page of tab Index.
  TPScrollBox* TabPage(int Index) const;

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Commits the focused row's pending text where an error can be shown.
  void CommitFocusedRow();
  void ShowControlLine(const TComponentList& List);
  // Rows whose components the designer freed go without touching them.
  void DropRowsOfFreedComponents();
  void DestroyPage(TPScrollBox* Page);

  TInspectorHost* host_;
  // The components the rows edit; compared by address only.
  std::vector<TComponent*> shown_;
  bool destroying_ = false;
};

}  // namespace brevan
