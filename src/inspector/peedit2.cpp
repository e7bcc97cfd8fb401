/*
 * Runs the value cell through its states: a caption at rest, and a visual editor laid over it
 * while active. Activate commits and removes the previous visual editor before making another. The
 * cell owns the property editor and merely lends it to the visual one, which therefore has to go
 * first. After Abandon, the property is no longer read or written here.
 */
#include "inspector/peedit2.h"

#include "platform/classes/publisher.h"
#include "platform/widgets/application.h"

namespace brevan {

TVpe::TVpe(TComponent* AOwner) : TLabel(AOwner) {
  SetColor(TColor(0xFFFFFF));
  SetAutoSize(false);
  TLabel::SetBounds(Left(), Top(), 121, 24);
  OnClick = [this](TObject*) { Activate(); };
}

TVpe::~TVpe() {
  // A destructor never raises: an edit that cannot be applied is reported
  // the way any other error of the application is.
  try {
    CommitPending();
  } catch (const std::exception& error) {
    if (Application) Application->ShowException(error);
  }
  // Must come before the property editor is freed, since the visual editor still points to it and
  // UpdateCaption reads it.
  ReleaseVisualEditor();
  propertyEditor_.reset();
}

void TVpe::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TLabel::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (visualEditor_) visualEditor_->SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TVpe::Notification(TComponent* AComponent, TOperation Operation) {
  TLabel::Notification(AComponent, Operation);
  // Whoever is freeing the editor finishes the job; the cell just drops its pointer, so
  // ReleaseVisualEditor will not delete it again.
  if (Operation == opRemove && AComponent == visualEditor_) visualEditor_ = nullptr;
}

void TVpe::Abandon() {
  abandoned_ = true;
  if (visualEditor_) visualEditor_->SetModified(false);
}

void TVpe::UpdateCaption() {
  if (!propertyEditor_ || abandoned_) return;
  SetCaption(propertyEditor_->AllEqual() ? NiceValueName(propertyEditor_.get(), propertyEditor_->GetValue())
                                         : std::string());
}

void TVpe::SetPropertyEditor(std::unique_ptr<TPropertyEditor> Editor) {
  ReleaseVisualEditor();
  propertyEditor_ = std::move(Editor);
  if (!propertyEditor_) return;
  propertyEditor_->Initialize();
  UpdateCaption();
  Activate();
}

void TVpe::Activate() {
  if (OnActivate) OnActivate(this);
  if (!propertyEditor_ || !Parent() || abandoned_) return;
  // If the value is refused, the exception leaves here with the old visual editor still in place.
  CommitPending();
  ReleaseVisualEditor();
  propertyEditor_->Activate();
  auto* editor = new TVisualPropertyEditor(this);
  // Set before the property editor is handed over, so the unique_ptr here stays its one owner.
  editor->NotOwner = true;
  editor->SetPropertyEditor(propertyEditor_.get());
  editor->SetBounds(Left(), Top(), Width(), Height());
  editor->SetParent(Parent());
  visualEditor_ = editor;
  editor->CreateInnerEditor();
  // Components that disagree show no value, in the editor as on the cell.
  if (!propertyEditor_->AllEqual()) {
    editor->SetEditText("");
    editor->SetModified(false);
  }
}

void TVpe::RefreshValue() {
  UpdateCaption();
  if (!visualEditor_ || abandoned_) return;
  visualEditor_->RevertText();
  if (propertyEditor_ && !propertyEditor_->AllEqual()) visualEditor_->SetEditText("");
}

void TVpe::CommitPending() {
  if (visualEditor_ && !abandoned_) visualEditor_->CommitIfModified(this);
}

void TVpe::ReleaseVisualEditor() {
  if (!visualEditor_) return;
  TVisualPropertyEditor* editor = visualEditor_;
  // Cleared before defocusing and deleting, so events and notifications raised by those steps find
  // no editor on the cell.
  visualEditor_ = nullptr;
  if (TCustomForm* form = GetParentForm(editor)) form->DefocusControl(editor, true);
  delete editor;
  UpdateCaption();
}

BREVAN_CLASS_INFO(TVpe)

}  // namespace brevan
