/*
 * Puts a small control in front of a property editor and carries text both ways between them. The
 * base class holds the shared state: the property editor, its attributes and the modified flag.
 * Each kind builds its control in SetPropertyEditor, after the base has stored the editor, and
 * supplies GetEditText and SetEditText. Typed text reaches the property through ApplyText, called
 * on each change, on Enter or from CommitIfModified, and the control then shows what the property
 * holds.
 */
#include "inspector/peedit.h"

#include <filesystem>

#include "platform/classes/publisher.h"
#include "platform/design/stdpropedits.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/widgets/form.h"

namespace brevan {

namespace {

// The program's full path names the message, so that two programs sharing
// the window system never mistake each other's.
std::string ProgramPath() {
  // With an error code passed, a failed read does not throw; the fixed name below then takes the
  // path's place.
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("brevan") : path.string();
}

bool IsEnumeration(const TPropertyEditor* Editor) {
  return Editor->GetPropType()->Kind == TTypeKind::Enumeration;
}

}  // namespace

win::UINT OnClickBugFixMessage() {
  // Registered on the first call; later calls return the same number from the static.
  static const win::UINT message = win::RegisterWindowMessage((ProgramPath() + ":OnClickBugFix").c_str());
  return message;
}

// Cuts at the first character outside a to z, so an underscore or digit ends the prefix too:
// "mb_Ok" gives "_Ok", where ShownEnumName gives "Ok". A null editor leaves the text as it is.
std::string NiceValueName(const TPropertyEditor* Editor, const std::string& Text) {
  if (!Editor || (!dynamic_cast<const TColorProperty*>(Editor) && !IsEnumeration(Editor))) return Text;
  // The last character is never examined: a prefix before one final capital stays.
  for (size_t i = 0; i + 1 < Text.size(); ++i)
    if (Text[i] < 'a' || Text[i] > 'z') return Text.substr(i);
  return Text;
}

// ------------------------------------------------------------ the base

TCustomVisualPropertyEditor::TCustomVisualPropertyEditor(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 24);
  SetTabStop(false);
}

TCustomVisualPropertyEditor::~TCustomVisualPropertyEditor() {
  // NotOwner must be set whenever another object owns the property editor, or it is deleted here.
  // In a destructor this call reaches the base version, not an override in a derived class.
  if (!NotOwner) FreePropertyEditor();
}

void TCustomVisualPropertyEditor::ValueChanged(TObject*) {
  // Without paAutoUpdate a change stays in the control until Enter or CommitIfModified applies it.
  if (attributes_.Contains(paAutoUpdate) && propertyEditor_) ApplyText();
}

void TCustomVisualPropertyEditor::ApplyText() {
  if (Designing() || !propertyEditor_) return;
  // Whatever the property made of the text (or refused), the control shows
  // the property's value afterwards.
  auto showActual = [this] {
    SetModified(false);
    const std::string actual = propertyEditor_->GetValue();
    // Writing just on a difference leaves the control untouched when the property took the text as
    // typed.
    if (GetEditText() != actual) SetEditText(actual);
  };
  try {
    propertyEditor_->SetValue(GetEditText());
  } catch (...) {
    // The refused text is replaced first, then the error goes on to the caller to be reported.
    showActual();
    throw;
  }
  showActual();
}

std::string TCustomVisualPropertyEditor::GetEditText() { return ""; }

void TCustomVisualPropertyEditor::SetEditText(const std::string&) {}

void TCustomVisualPropertyEditor::SetPropertyEditor(TPropertyEditor* Editor) {
  if (Designing()) return;
  // Setting the same editor again must not delete it, as it is stored once more just below.
  if (!NotOwner && propertyEditor_ != Editor) delete propertyEditor_;
  propertyEditor_ = Editor;
  // A null editor leaves the old attributes in place, so ValueChanged and EditSubProperties test
  // propertyEditor_ as well.
  if (Editor) attributes_ = Editor->GetAttributes();
  SetModified(false);
}

void TCustomVisualPropertyEditor::FreePropertyEditor() {
  if (!NotOwner) delete propertyEditor_;
  propertyEditor_ = nullptr;
}

void TCustomVisualPropertyEditor::EditKeyPress(TObject*, char& Key) {
  if (Designing() || !propertyEditor_) return;
  if (!attributes_.Contains(paReadOnly)) {
    // Set for any key, Enter included, so Enter applies the text even when nothing was typed
    // before it.
    SetModified(true);
    if (Key == '\r') {
      Key = 0;
      CommitIfModified(this);
    }
    return;
  }
  // Read-only from here on: the key is kept in a copy because zeroing Key stops the control from
  // taking it. Enter opens the property's own dialog, and other keys beep.
  const char key = Key;
  Key = 0;
  if (key == '\r') {
    propertyEditor_->Edit();
  } else {
    win::MessageBeep(0);
  }
}

void TCustomVisualPropertyEditor::DblClickEdit() {
  if (!Designing() && propertyEditor_) EditProperty();
}

void TCustomVisualPropertyEditor::EditSubProperties(TObject*) {
  if (Designing()) return;
  if (attributes_.Contains(paSubProperties) && OnEditSubProperties && propertyEditor_)
    OnEditSubProperties(this);
}

// Forgets the property editor without deleting it, even when this control is its owner; whoever
// detaches it must see to its release.
void TCustomVisualPropertyEditor::DetachPropertyEditor() { propertyEditor_ = nullptr; }

void TCustomVisualPropertyEditor::FocusEditor() {
  if (Designing()) return;
  // An inner control that is no TWinControl fails the cast, and the focus stays where it was.
  if (auto* control = dynamic_cast<TWinControl*>(innerControl_); control && control->CanFocus())
    control->SetFocus();
}

void TCustomVisualPropertyEditor::SetModified(bool Flag) { modified_ = Flag; }

bool TCustomVisualPropertyEditor::GetModified() { return modified_; }

void TCustomVisualPropertyEditor::EditProperty() {
  if (Designing() || !propertyEditor_) return;
  propertyEditor_->Edit();
  // Called after each Edit that returns, whether or not the dialog changed the value; an exception
  // from Edit skips it.
  propertyEditor_->Modified();
}

void TCustomVisualPropertyEditor::RevertText() {
  if (!Designing() && propertyEditor_) {
    const std::string actual = propertyEditor_->GetValue();
    if (GetEditText() != actual) SetEditText(actual);
  }
  // Typed text has been discarded by now, so a later CommitIfModified must find nothing to apply.
  SetModified(false);
}

void TCustomVisualPropertyEditor::SetOnEditSubProperties(const TNotifyEvent& Event) {
  OnEditSubProperties = Event;
}

void TCustomVisualPropertyEditor::CommitIfModified(TObject*) {
  // Asks the virtual GetModified rather than modified_, so an overriding class can answer for
  // itself.
  if (!Designing() && GetModified() && propertyEditor_) ApplyText();
}

void TCustomVisualPropertyEditor::WMSize(TWMSize& Message) {
  TWinControl::WMSize(Message);
  // The base handles the message first, so the inner control is sized after it; a resize may also
  // come before that control exists.
  if (innerControl_) innerControl_->SetBounds(0, 0, Width(), Height());
}

void TCustomVisualPropertyEditor::WMLButtonDblClk(TWMMouse& Message) {
  if (propertyEditor_) {
    DblClickEdit();
  } else {
    TWinControl::WMLButtonDblClk(Message);
  }
}

// ------------------------------------------------------------ the plain kinds

namespace {

// The control of a kind: owned by the editor and filling it.
template <class C>
C* MakeFilling(TCustomVisualPropertyEditor* editor) {
  auto* control = new C(editor);
  control->SetParent(editor);
  control->SetBounds(0, 0, editor->Width(), editor->Height());
  return control;
}

}  // namespace

std::string TVisualTextPropertyEditor::GetEditText() { return edit_ ? edit_->Text() : "Not initialised"; }

void TVisualTextPropertyEditor::SetEditText(const std::string& Text) {
  if (!edit_) return;
  // Shown text is not typed text: applying it at once would give every
  // selected component the empty text shown when their values differ.
  showingValue_ = true;
  // Setting the text can fire OnChange, whose handler does nothing while showingValue_ is true.
  edit_->SetText(Text);
  showingValue_ = false;
}

void TVisualTextPropertyEditor::SetPropertyEditor(TPropertyEditor* Editor) {
  TCustomVisualPropertyEditor::SetPropertyEditor(Editor);
  // The box is built once; a later property editor reuses it and its handlers, which reach the
  // editor through propertyEditor_.
  if (Designing() || !Editor || edit_) return;
  edit_ = MakeFilling<TEdit>(this);
  innerControl_ = edit_;
  // Filled before the handlers are attached, so the first value cannot come back as an edit.
  RevertText();
  edit_->OnChange = [this](TObject* sender) {
    if (!showingValue_) ValueChanged(sender);
  };
  edit_->OnKeyPress = [this](TObject* sender, char& key) { EditKeyPress(sender, key); };
}

std::string TVisualEditOnlyPropertyEditor::GetEditText() {
  return button_ ? button_->Caption() : "Not initialised";
}

// The button names the property, whatever value it is told to show.
void TVisualEditOnlyPropertyEditor::SetEditText(const std::string&) {
  if (button_ && propertyEditor_) button_->SetCaption("Edit " + propertyEditor_->GetName());
}

void TVisualEditOnlyPropertyEditor::SetPropertyEditor(TPropertyEditor* Editor) {
  TCustomVisualPropertyEditor::SetPropertyEditor(Editor);
  if (Designing() || !Editor || button_) return;
  button_ = MakeFilling<TButton>(this);
  innerControl_ = button_;
  RevertText();
  // RevertText skips the caption when it already equals the value, so it is set here in any case.
  // A property named Font gives "Edit Font"; the empty argument is ignored.
  SetEditText("");
  button_->OnClick = [this](TObject*) { EditProperty(); };
}

std::string TVisualSubPropOnlyPropertyEditor::GetEditText() {
  return button_ ? button_->Caption() : "Not initialised";
}

void TVisualSubPropOnlyPropertyEditor::SetEditText(const std::string& Text) {
  if (button_) button_->SetCaption(Text);
}

void TVisualSubPropOnlyPropertyEditor::SetPropertyEditor(TPropertyEditor* Editor) {
  TCustomVisualPropertyEditor::SetPropertyEditor(Editor);
  if (Designing() || !Editor || button_) return;
  button_ = MakeFilling<TButton>(this);
  innerControl_ = button_;
  RevertText();
  // The click only asks: EditSubProperties calls the handler if the property has sub-properties
  // and a handler is set.
  button_->OnClick = [this](TObject* sender) { EditSubProperties(sender); };
}

std::string TVisualLabelPropertyEditor::GetEditText() {
  return label_ ? label_->Caption() : "Not initialised";
}

void TVisualLabelPropertyEditor::SetEditText(const std::string& Text) {
  if (label_) label_->SetCaption(Text);
}

void TVisualLabelPropertyEditor::SetPropertyEditor(TPropertyEditor* Editor) {
  TCustomVisualPropertyEditor::SetPropertyEditor(Editor);
  if (Designing() || !Editor || label_) return;
  label_ = MakeFilling<TLabel>(this);
  label_->SetAutoSize(false);
  // MakeFilling sized the label before auto-size was turned off, so the bounds are set again to
  // fill the editor.
  label_->SetBounds(0, 0, Width(), Height());
  innerControl_ = label_;
  RevertText();
}

}  // namespace brevan

namespace brevan {
BREVAN_CLASS_INFO(TCustomVisualPropertyEditor)
BREVAN_CLASS_INFO(TVisualTextPropertyEditor)
BREVAN_CLASS_INFO(TVisualEditOnlyPropertyEditor)
BREVAN_CLASS_INFO(TVisualSubPropOnlyPropertyEditor)
BREVAN_CLASS_INFO(TVisualLabelPropertyEditor)
BREVAN_CLASS_INFO(TVisualListPropertyEditor)
BREVAN_CLASS_INFO(TVisualPropertyEditor)
}  // namespace brevan
