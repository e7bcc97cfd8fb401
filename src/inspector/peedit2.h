#pragma once
// TVpe: the value cell of an inspector row. It owns the row's property
// editor, shows its value as a caption and, once the row is activated,
// covers itself with a visual editor.
#include <memory>

#include "inspector/peedit.h"

namespace brevan {

class TVpe : public TLabel {
  BREVAN_CLASS(TVpe, TLabel)
  explicit TVpe(TComponent* AOwner);
  ~TVpe() override;

  // Called once, when the row is made; the cell owns the editor from then on.
  void SetPropertyEditor(std::unique_ptr<TPropertyEditor> Editor);
  virtual void RefreshValue();
  // Makes the visual editor afresh over the cell.
  void Activate();
  // Applies a pending edit while an error can still be shown.
  void CommitPending();
  // The row's components are gone: nothing of them is read or written again.
  void Abandon();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The editor's parent may free it first (a form closing).
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TNotifyEvent OnActivate;
  TPropertyEditor* PropertyEditor() const { return propertyEditor_.get(); }
  TVisualPropertyEditor* VisualEditor() const { return visualEditor_; }

 private:
  void UpdateCaption();
  void ReleaseVisualEditor();

  std::unique_ptr<TPropertyEditor> propertyEditor_;
  TVisualPropertyEditor* visualEditor_ = nullptr;
  bool abandoned_ = false;
};

}  // namespace brevan
