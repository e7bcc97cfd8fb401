#pragma once
// The visual property editors: small controls that show one property through
// its property editor and turn keys, clicks and focus changes into its calls.
// TVisualPropertyEditor picks one of the five kinds from the attributes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/design/propedit.h"
#include "platform/rtl/lists.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"

namespace brevan {

// The message the list editor posts to itself to set its text once more,
// registered under the program's full path followed by ":OnClickBugFix".
win::UINT OnClickBugFixMessage();

// The value text without its lower-case type prefix (alClient -> Client), for
// colours and enumerations; other texts unchanged.
std::string NiceValueName(const TPropertyEditor* Editor, const std::string& Text);

class TCustomVisualPropertyEditor : public TWinControl {
  BREVAN_CLASS(TCustomVisualPropertyEditor, TWinControl)
  explicit TCustomVisualPropertyEditor(TComponent* AOwner);
  ~TCustomVisualPropertyEditor() override;

  virtual void ValueChanged(TObject* Sender);
  virtual void ApplyText();
  virtual std::string GetEditText();
  virtual void SetEditText(const std::string& Text);
  virtual void SetPropertyEditor(TPropertyEditor* Editor);
  virtual void FreePropertyEditor();
  virtual void EditKeyPress(TObject* Sender, char& Key);
  virtual void DblClickEdit();
  virtual void EditSubProperties(TObject* Sender);
  virtual void DetachPropertyEditor();
  virtual void FocusEditor();
  virtual void SetModified(bool Flag);
  virtual bool GetModified();
  virtual void EditProperty();
  virtual void RevertText();
  virtual void SetOnEditSubProperties(const TNotifyEvent& Event);
  virtual void CommitIfModified(TObject* Sender);

  TPropertyEditor* PropertyEditor() const { return propertyEditor_; }
  TPropertyAttributes Attributes() const { return attributes_; }
  TControl* InnerControl() const { return innerControl_; }
  bool NotOwner = false;
  TNotifyEvent OnEditSubProperties;

 protected:
  bool Designing() const { return ComponentState().Contains(csDesigning); }
  void WMSize(TWMSize& Message) override;
  void WMLButtonDblClk(TWMMouse& Message) override;

  bool modified_ = false;
  TPropertyEditor* propertyEditor_ = nullptr;
  TPropertyAttributes attributes_;
  TControl* innerControl_ = nullptr;
};

// Free text in an edit box.
class TVisualTextPropertyEditor : public TCustomVisualPropertyEditor {
  BREVAN_CLASS(TVisualTextPropertyEditor, TCustomVisualPropertyEditor)
  using TCustomVisualPropertyEditor::TCustomVisualPropertyEditor;
  std::string GetEditText() override;
  void SetEditText(const std::string& Text) override;
  void SetPropertyEditor(TPropertyEditor* Editor) override;

 private:
  TEdit* edit_ = nullptr;
  bool showingValue_ = false;
};

// A button opening the property's dialog, captioned "Edit <name>".
class TVisualEditOnlyPropertyEditor : public TCustomVisualPropertyEditor {
  BREVAN_CLASS(TVisualEditOnlyPropertyEditor, TCustomVisualPropertyEditor)
  using TCustomVisualPropertyEditor::TCustomVisualPropertyEditor;
  std::string GetEditText() override;
  void SetEditText(const std::string& Text) override;
  void SetPropertyEditor(TPropertyEditor* Editor) override;

 private:
  TButton* button_ = nullptr;
};

// A button asking for the property's sub-properties, captioned with the value.
class TVisualSubPropOnlyPropertyEditor : public TCustomVisualPropertyEditor {
  BREVAN_CLASS(TVisualSubPropOnlyPropertyEditor, TCustomVisualPropertyEditor)
  using TCustomVisualPropertyEditor::TCustomVisualPropertyEditor;
  std::string GetEditText() override;
  void SetEditText(const std::string& Text) override;
  void SetPropertyEditor(TPropertyEditor* Editor) override;

 private:
  TButton* button_ = nullptr;
};

// Read-only text.
class TVisualLabelPropertyEditor : public TCustomVisualPropertyEditor {
  BREVAN_CLASS(TVisualLabelPropertyEditor, TCustomVisualPropertyEditor)
  using TCustomVisualPropertyEditor::TCustomVisualPropertyEditor;
  std::string GetEditText() override;
  void SetEditText(const std::string& Text) override;
  void SetPropertyEditor(TPropertyEditor* Editor) override;

 private:
  TLabel* label_ = nullptr;
};

// A drop-down list of the property's values, shown by their nice names.
class TVisualListPropertyEditor : public TCustomVisualPropertyEditor {
  BREVAN_CLASS(TVisualListPropertyEditor, TCustomVisualPropertyEditor)
  using TCustomVisualPropertyEditor::TCustomVisualPropertyEditor;
  ~TVisualListPropertyEditor() override;
  std::string GetEditText() override;
  void SetEditText(const std::string& Text) override;
  void SetPropertyEditor(TPropertyEditor* Editor) override;
  void EditKeyPress(TObject* Sender, char& Key) override;
  void DblClickEdit() override;

  TComboBox* ComboBox() const { return comboBox_; }
  const TStringList* Values() const { return values_.get(); }

 protected:
  void Dispatch(TMessage& Message) override;
  void CreateWnd() override;
  void DestroyWnd() override;

 private:
  void ListChanged(TObject* Sender);
  void DropPendingText();

  bool keyTyped_ = false;
  std::unique_ptr<TStringList> values_;
  // The identifiers the items of Values point at.
  std::vector<std::unique_ptr<std::string>> identifiers_;
  TComboBox* comboBox_ = nullptr;
  // The text posted for the second setting, until it arrives or the window goes.
  std::unique_ptr<std::string> pendingText_;
};

class TVisualPropertyEditor : public TCustomVisualPropertyEditor {
  BREVAN_CLASS(TVisualPropertyEditor, TCustomVisualPropertyEditor)
  explicit TVisualPropertyEditor(TComponent* AOwner);
  ~TVisualPropertyEditor() override;

  std::string GetEditText() override;
  void SetEditText(const std::string& Text) override;
  void SetPropertyEditor(TPropertyEditor* Editor) override;
  void FreePropertyEditor() override;
  void FocusEditor() override;
  void SetModified(bool Flag) override;
  bool GetModified() override;
  void SetOnEditSubProperties(const TNotifyEvent& Event) override;

  virtual void DropInnerEditor();
  virtual void EditorExit(TObject* Sender);
  virtual void CreateInnerEditor();

  TCustomVisualPropertyEditor* InnerEditor() const { return innerEditor_; }
  int Kind() const { return kind_; }
  TControl* ValueLabel() const { return valueLabel_; }

 protected:
  void WMSize(TWMSize& Message) override;

 private:
  TControl* valueLabel_ = nullptr;
  uint8_t kind_ = 0;
  TCustomVisualPropertyEditor* innerEditor_ = nullptr;
};

}  // namespace brevan
