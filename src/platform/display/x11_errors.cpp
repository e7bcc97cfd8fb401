#include "platform/display/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace brevan {
namespace {

XErrorHandler nextHandler = nullptr;

int SkipVanishedRequestors(Display* display, XErrorEvent* error) {
  // The answer is the property written on the requestor's window and the
  // event sent to it.
  if (error->error_code == BadWindow &&
      (error->request_code == X_ChangeProperty || error->request_code == X_SendEvent))
    return 0;
  return nextHandler ? nextHandler(display, error) : 0;
}

}  // namespace

void SurviveVanishedClipboardRequestors() {
  const XErrorHandler previous = XSetErrorHandler(&SkipVanishedRequestors);
  if (previous != &SkipVanishedRequestors) nextHandler = previous;
}

}  // namespace brevan
