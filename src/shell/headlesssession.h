#pragma once
// The window system on the headless display with an application and the
// standard classes registered: what the command-line tools read forms into.
#include <memory>

#include "platform/display/null_display.h"
#include "platform/widgets/application.h"

namespace brevan {

class THeadlessSession {
 public:
  explicit THeadlessSession(win::SIZE desktop);
  ~THeadlessSession();
  THeadlessSession(const THeadlessSession&) = delete;
  THeadlessSession& operator=(const THeadlessSession&) = delete;

  NullDisplay& Display() { return *display_; }
  TApplication* App() { return app_.get(); }
  // Handles every waiting message and presents the frame.
  void Settle();

 private:
  NullDisplay* display_ = nullptr;
  std::unique_ptr<TApplication> app_;
};

}  // namespace brevan
