/*
 * Starts the window system on a null display with an application on top, and takes both down in
 * reverse order.
 */
#include "shell/headlesssession.h"

#include "platform/dialogs/dialogs.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "platform/widgets/standardclasses.h"

namespace brevan {

THeadlessSession::THeadlessSession(win::SIZE desktop) {
  RegisterStandardClasses();
  RegisterDialogClasses();
  auto display = CreateNullDisplay(desktop);
  // The window system takes the display over, so this pointer is good only until StopWindowSystem.
  display_ = display.get();
  win::StartWindowSystem(std::move(display));
  app_ = std::make_unique<TApplication>(nullptr);
}

THeadlessSession::~THeadlessSession() {
  // Left to the member's own destruction, the application would outlive the window system.
  app_.reset();
  win::StopWindowSystem();
}

void THeadlessSession::Settle() {
  app_->ProcessMessages();
  win::MSG msg;
  win::PeekMessage(&msg, 0, 0, 0, win::PM_NOREMOVE);  // presents the frame when idle
}

}  // namespace brevan
