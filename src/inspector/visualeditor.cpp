// The list kind and the editor that chooses and hosts a kind.
#include "inspector/peedit.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/message.h"

namespace brevan {

// ------------------------------------------------------------ the list kind

TVisualListPropertyEditor::~TVisualListPropertyEditor() {
  // The entries of values_ carry plain pointers to the strings identifiers_ owns, so the list goes
  // before the strings.
  values_.reset();
  identifiers_.clear();
}

// Returns the identifier behind the shown name, not the name itself. It tries the selected item
// first, then an item whose name equals the text, then one whose identifier equals it apart from
// letter case.
std::string TVisualListPropertyEditor::GetEditText() {
  if (!comboBox_) return "Not initialised";
  if (Designing()) return "Design";
  TStrings* items = comboBox_->Items();
  int index = comboBox_->ItemIndex();
  // Typed text may leave no item selected, and the item is then looked up by its text.
  if (index < 0 || index >= items->Count()) {
    index = items->IndexOf(comboBox_->Text());
    // A full identifier typed picks its item too, so the row shows it the
    // way a picked value is shown (clRed as Red).
    for (int i = 0; i < items->Count() && index < 0; ++i)
      if (const auto* identifier = static_cast<const std::string*>(items->GetObject(i));
          identifier && SameText(*identifier, comboBox_->Text()))
        index = i;
    // Reading the text can thus move the selection; a later call then finds the item by its index
    // straight away.
    if (index >= 0) comboBox_->SetItemIndex(index);
  }
  // Text that matches neither a shown name nor an identifier is returned as it was typed.
  if (index < 0) return comboBox_->Text();
  const auto* identifier = static_cast<const std::string*>(items->GetObject(index));
  return identifier ? *identifier : comboBox_->Text();
}

// Shows the current value whatever it is told (nothing while the selected
// components disagree); the combo box's own click or change processing may
// still overwrite it, so it is set once more when the posted message arrives.
void TVisualListPropertyEditor::SetEditText(const std::string&) {
  if (!comboBox_ || !propertyEditor_ || Designing()) return;
  // An empty text stands for selected components with differing values, so no single component's
  // value is shown as if it were shared by them all.
  const std::string shown =
      propertyEditor_->AllEqual() ? NiceValueName(propertyEditor_, propertyEditor_->GetValue()) : std::string();
  comboBox_->SetText(shown);
  // Without a window there is nothing to post to; CreateWnd calls this method again once there is
  // one.
  if (!HandleAllocated()) return;
  // A second call before the message arrives replaces the text. The first message then sets the
  // newest text, and the next one finds nothing pending and does nothing.
  pendingText_ = std::make_unique<std::string>(shown);
  win::PostMessage(Handle(), OnClickBugFixMessage(), 0, 0);
}

void TVisualListPropertyEditor::Dispatch(TMessage& Message) {
  // The test against 0 keeps an ordinary message numbered 0 from being taken for this one while no
  // number of its own is available.
  if (Message.Msg == OnClickBugFixMessage() && OnClickBugFixMessage() != 0) {
    if (pendingText_ && comboBox_) comboBox_->SetText(*pendingText_);
    pendingText_.reset();
    return;
  }
  TCustomVisualPropertyEditor::Dispatch(Message);
}

// A message posted to the old window never arrives; the text it carried goes
// with the window, and whoever makes the window again shows the value anew.
void TVisualListPropertyEditor::DestroyWnd() {
  DropPendingText();
  TCustomVisualPropertyEditor::DestroyWnd();
}

// A window made again shows the value anew, second setting included.
void TVisualListPropertyEditor::CreateWnd() {
  // The window must exist before the value is shown, because SetEditText posts its message only
  // when a handle is allocated.
  TCustomVisualPropertyEditor::CreateWnd();
  // The empty string does not clear the row, since SetEditText ignores its argument and reads the
  // value from the property editor.
  if (comboBox_ && propertyEditor_) SetEditText("");
}

void TVisualListPropertyEditor::DropPendingText() { pendingText_.reset(); }

// Builds the combo box and its list on the first call that brings a property editor. The box's
// presence marks the work as done, so the list is filled once.
void TVisualListPropertyEditor::SetPropertyEditor(TPropertyEditor* Editor) {
  TCustomVisualPropertyEditor::SetPropertyEditor(Editor);
  if (Designing() || !Editor || comboBox_) return;
  // An editor that offers no list of values has no use for this kind and is let go before any
  // control is made.
  if (!attributes_.Contains(paValueList) && !attributes_.Contains(paSortList)) {
    FreePropertyEditor();
    return;
  }
  comboBox_ = new TComboBox(this);
  comboBox_->SetParent(this);
  comboBox_->SetBounds(0, 0, Width(), Height());
  innerControl_ = comboBox_;
  values_ = std::make_unique<TStringList>();
  // Sorting is switched on before the first value is added, so each name finds its place on entry
  // and takes its identifier pointer along.
  values_->SetSorted(attributes_.Contains(paSortList));
  Editor->GetValues([this](const std::string& value) {
    // Each string has its own allocation, so the pointers handed out stay good when the vector
    // grows and moves its elements.
    identifiers_.push_back(std::make_unique<std::string>(value));
    values_->AddObject(NiceValueName(propertyEditor_, value), identifiers_.back().get());
  });
  for (int i = 0; i < values_->Count(); ++i) comboBox_->Items()->AddObject(values_->Get(i), values_->GetObject(i));
  // The value is shown before the handlers are attached, so this first setting cannot be taken for
  // a change by the user.
  RevertText();
  comboBox_->OnChange = [this](TObject* sender) { ListChanged(sender); };
  comboBox_->OnKeyPress = [this](TObject* sender, char& key) { EditKeyPress(sender, key); };
  comboBox_->OnClick = [this](TObject* sender) { CommitIfModified(sender); };
}

// Notes that a key was pressed, which is how ListChanged tells typing from picking; the key itself
// is handled by the base class.
void TVisualListPropertyEditor::EditKeyPress(TObject* Sender, char& Key) {
  keyTyped_ = true;
  TCustomVisualPropertyEditor::EditKeyPress(Sender, Key);
}

// A value picked from the list is applied at once; typed text waits for
// Enter or for the focus leaving the row.
void TVisualListPropertyEditor::ListChanged(TObject*) {
  if (Designing()) return;
  SetModified(true);
  // The flag is taken and cleared at once, so a key press accounts for one change and a later pick
  // from the list is applied again.
  const bool typed = keyTyped_;
  keyTyped_ = false;
  if (!typed) ApplyText();
}

// A double click steps to the next value and wraps at the end. With three items, index 2 gives 3,
// which is past the end, so 0 is next; text not in the list gives -1 and also leads to 0. The new
// value is marked as modified here but not yet applied.
void TVisualListPropertyEditor::DblClickEdit() {
  if (Designing() || !comboBox_) return;
  TStrings* items = comboBox_->Items();
  if (items->Count() == 0) return;
  const int current = items->IndexOf(comboBox_->Text());
  const int next = current < 0 || current + 1 >= items->Count() ? 0 : current + 1;
  comboBox_->SetItemIndex(next);
  SetModified(true);
}

// ------------------------------------------------------------ the host

TVisualPropertyEditor::TVisualPropertyEditor(TComponent* AOwner) : TCustomVisualPropertyEditor(AOwner) {
  if (Designing()) {
    auto* edit = new TEdit(this);
    edit->SetParent(this);
    edit->SetText("DesignMode");
    valueLabel_ = edit;
  } else {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetColor(TColor(0xFFFFFF));
    // Without this the label would shrink to its text, and a click beside a short value would miss
    // it.
    label->SetAutoSize(false);
    label->SetFocusControl(this);
    label->OnClick = [this](TObject*) { FocusEditor(); };
    valueLabel_ = label;
    OnExit = [this](TObject* sender) { EditorExit(sender); };
  }
  valueLabel_->SetBounds(0, 0, Width(), Height());
  SetTabStop(false);
}

TVisualPropertyEditor::~TVisualPropertyEditor() {
  FreePropertyEditor();
  delete valueLabel_;
  valueLabel_ = nullptr;
}

// Until the row has been focused there is no inner editor, and the answer is then "Error" and not
// the value on the label.
std::string TVisualPropertyEditor::GetEditText() {
  if (Designing()) return "DesignMode";
  return innerEditor_ ? innerEditor_->GetEditText() : "Error";
}

void TVisualPropertyEditor::SetEditText(const std::string& Text) {
  if (Designing()) return;
  if (innerEditor_) innerEditor_->SetEditText(Text);
  valueLabel_->SetCaption(Text);
}

// Puts the value on the label only; the inner editor gets the property editor later, in
// CreateInnerEditor.
void TVisualPropertyEditor::SetPropertyEditor(TPropertyEditor* Editor) {
  TCustomVisualPropertyEditor::SetPropertyEditor(Editor);
  if (Designing() || !Editor) return;
  valueLabel_->SetCaption(Editor->GetValue());
  SetModified(false);
}

// The inner editor works on the same property editor, so it goes before the base class lets go of
// that.
void TVisualPropertyEditor::FreePropertyEditor() {
  delete innerEditor_;
  innerEditor_ = nullptr;
  innerControl_ = nullptr;
  TCustomVisualPropertyEditor::FreePropertyEditor();
}

void TVisualPropertyEditor::FocusEditor() {
  if (Designing()) return;
  CreateInnerEditor();
  if (innerEditor_) innerEditor_->FocusEditor();
}

void TVisualPropertyEditor::SetModified(bool Flag) {
  TCustomVisualPropertyEditor::SetModified(Flag);
  if (innerEditor_) innerEditor_->SetModified(Flag);
}

// Once there is an inner editor its flag alone decides, as that is where the user types.
bool TVisualPropertyEditor::GetModified() {
  return innerEditor_ ? innerEditor_->GetModified() : TCustomVisualPropertyEditor::GetModified();
}

void TVisualPropertyEditor::SetOnEditSubProperties(const TNotifyEvent& Event) {
  TCustomVisualPropertyEditor::SetOnEditSubProperties(Event);
  if (innerEditor_) innerEditor_->SetOnEditSubProperties(Event);
}

// Turns the row back into a label but keeps the property editor, so a later focus can make a new
// inner editor. The caption is refreshed first, since the value may have changed while the label
// was covered. The inner editor is detached before it is deleted because the host goes on using
// the property editor.
void TVisualPropertyEditor::DropInnerEditor() {
  if (!innerEditor_) return;
  if (propertyEditor_) valueLabel_->SetCaption(propertyEditor_->GetValue());
  innerEditor_->DetachPropertyEditor();
  delete innerEditor_;
  innerEditor_ = nullptr;
  innerControl_ = nullptr;
}

void TVisualPropertyEditor::EditorExit(TObject* Sender) { CommitIfModified(Sender); }

void TVisualPropertyEditor::CreateInnerEditor() {
  if (innerEditor_ || Designing() || !propertyEditor_) return;
  TCustomVisualPropertyEditor* editor;
  // The order of the tests decides when several attributes are set: a property with both
  // paValueList and paDialog gets the list, kind 1, and one with paDialog and paReadOnly gets kind
  // 2.
  if (attributes_.Contains(paValueList) || attributes_.Contains(paSortList)) {
    kind_ = 1;
    editor = new TVisualListPropertyEditor(this);
  } else if (attributes_.Contains(paDialog)) {
    kind_ = 2;
    editor = new TVisualEditOnlyPropertyEditor(this);
  } else if (attributes_.Contains(paSubProperties)) {
    kind_ = 3;
    editor = new TVisualSubPropOnlyPropertyEditor(this);
  } else if (attributes_.Contains(paReadOnly)) {
    kind_ = 4;
    editor = new TVisualLabelPropertyEditor(this);
  } else {
    kind_ = 0;
    editor = new TVisualTextPropertyEditor(this);
  }
  editor->SetParent(this);
  editor->SetBounds(0, 0, Width(), Height());
  // The property editor stays with the host, so the inner editor is marked as not its owner before
  // it receives the pointer.
  editor->NotOwner = true;
  innerControl_ = editor;
  innerEditor_ = editor;
  editor->SetPropertyEditor(propertyEditor_);
  // The event may have been set while there was no inner editor to pass it to, so it is handed
  // over here.
  editor->SetOnEditSubProperties(OnEditSubProperties);
  // Filling the new editor is not an edit by the user; this clears the flag in the host and in the
  // inner editor alike.
  SetModified(false);
}

void TVisualPropertyEditor::WMSize(TWMSize& Message) {
  TCustomVisualPropertyEditor::WMSize(Message);
  // The destructor sets the label to null, and the test covers a size message that comes while
  // there is none.
  if (valueLabel_) valueLabel_->SetBounds(0, 0, Width(), Height());
}

}  // namespace brevan
