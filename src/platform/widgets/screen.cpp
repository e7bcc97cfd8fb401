/*
 * Keeps the program's list of forms, the active form and control, and the screen-wide cursor. The
 * first screen made becomes the global Screen, and only its own destructor clears that. A focus
 * change enters at FocusChanged and goes through FormActivated, which moves the form to the front,
 * to SetActiveForm, which raises OnActiveFormChange only if the form differs. RemoveForm and
 * ControlFreed drop the pointers held here, so they must be told when a form or control goes.
 */
#include "platform/widgets/screen.h"

#include "platform/classes/publisher.h"
#include <algorithm>

#include "platform/user/user.h"
#include "platform/widgets/form.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TScreen)

TScreen* Screen = nullptr;

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
  if (!Screen) Screen = this;
}

TScreen::~TScreen() {
  if (Screen == this) Screen = nullptr;
}

int TScreen::Width() const {
  win::RECT r;
  win::GetClientRect(win::GetDesktopWindow(), &r);
  return r.Width();
}

int TScreen::Height() const {
  win::RECT r;
  win::GetClientRect(win::GetDesktopWindow(), &r);
  return r.Height();
}

void TScreen::SetCursor(TCursor value) {
  if (cursor_ == value) return;
  cursor_ = value;
  win::SetCursor(Cursors(value == crDefault ? TCursor(crArrow) : value));
}

win::HCURSOR TScreen::Cursors(TCursor index) const {
  // An entry in cursors_ wins over the built-in shapes; an index found in neither place gets the
  // arrow.
  if (auto it = cursors_.find(index); it != cursors_.end()) return it->second;
  win::UINT id = win::IDC_ARROW;
  switch (index) {
    case crNone: return 0;
    case crCross: id = win::IDC_CROSS; break;
    case crIBeam: id = win::IDC_IBEAM; break;
    case crSize: id = win::IDC_SIZEALL; break;
    case crSizeNESW: id = win::IDC_SIZENESW; break;
    case crSizeNS: id = win::IDC_SIZENS; break;
    case crSizeNWSE: id = win::IDC_SIZENWSE; break;
    case crSizeWE: id = win::IDC_SIZEWE; break;
    case crUpArrow: id = win::IDC_UPARROW; break;
    case crHourGlass: id = win::IDC_WAIT; break;
    case crNoDrop: id = win::IDC_NO; break;
    case crHSplit: id = win::IDC_HSPLIT; break;
    case crVSplit: id = win::IDC_VSPLIT; break;
    default: break;
  }
  return win::LoadCursor(0, id);
}

win::HCURSOR CursorHandle(TCursor cursor) {
  // A screen cursor other than crDefault overrides the one the caller asked for.
  if (Screen && Screen->Cursor() != crDefault) cursor = Screen->Cursor();
  if (Screen) return Screen->Cursors(cursor);
  return win::LoadCursor(0, win::IDC_ARROW);
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
  std::erase(forms_, form);
  if (activeForm_ == form) {
    activeForm_ = nullptr;
    // The control goes with its form, before the handler runs and could read it.
    activeControl_ = nullptr;
    if (OnActiveFormChange) OnActiveFormChange(this);
  }
}

void TScreen::SetActiveForm(TCustomForm* form) {
  if (activeForm_ == form) return;
  activeForm_ = form;
  if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::FormActivated(TCustomForm* form) {
  // Activation order, most recent first: z-order changes alone do not count.
  auto it = std::find(forms_.begin(), forms_.end(), form);
  // The others keep their order: with A, B, C, activating C gives C, A, B.
  if (it != forms_.end()) std::rotate(forms_.begin(), it, std::next(it));
  SetActiveForm(form);
}

void TScreen::FocusChanged(TCustomForm* form, TWinControl* control) {
  // Set first, so an OnActiveFormChange handler already sees the new control.
  activeControl_ = control;
  FormActivated(form);
}

void TScreen::ControlFreed(const TControl* control) {
  if (activeControl_ == control) activeControl_ = nullptr;
}

}  // namespace brevan
