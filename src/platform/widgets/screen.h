#pragma once
// TScreen: the program's forms in activation order (most recently active
// first), the active form and control, the screen's size and the cursors.
#include <map>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/identtypes.h"
#include "platform/rtl/wintypes.h"

namespace brevan {

class TCustomForm;
class TControl;
class TWinControl;

class TScreen : public TComponent {
  BREVAN_CLASS(TScreen, TComponent)
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  int FormCount() const { return static_cast<int>(forms_.size()); }
  // Most recently active first; sending a window behind others changes nothing here.
  TCustomForm* Forms(int index) const { return forms_.at(index); }
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const { return activeControl_; }
  TNotifyEvent OnActiveFormChange;

  int Width() const;
  int Height() const;
  int PixelsPerInch() const { return 96; }

  // A cursor other than crDefault stands for every control's own.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  // The window system's cursor of a cursor constant; positive ones are the
  // program's own, set here.
  win::HCURSOR Cursors(TCursor index) const;
  void SetCursors(TCursor index, win::HCURSOR handle) { cursors_[index] = handle; }

  // From the forms.
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void FormActivated(TCustomForm* form);
  void FocusChanged(TCustomForm* form, TWinControl* control);
  void ControlFreed(const TControl* control);

 private:
  void SetActiveForm(TCustomForm* form);

  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  TCursor cursor_ = crDefault;
  std::map<int32_t, win::HCURSOR> cursors_;
};

extern TScreen* Screen;

// The cursor a control shows: the screen's when it sets one.
win::HCURSOR CursorHandle(TCursor cursor);

}  // namespace brevan
