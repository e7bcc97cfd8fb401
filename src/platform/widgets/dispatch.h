#pragma once
// Turning a message into one typed call: the handler gets its view of the
// message, and what it changed (the result, a swallowed key, a rewritten
// message) is copied back.
#include "platform/widgets/messages.h"

namespace brevan {

template <class M, class C, class H>
void DispatchTo(C* self, void (H::*handler)(M&), TMessage& message) {
  M typed;
  static_cast<TMessage&>(typed) = message;
  (self->*handler)(typed);
  message = typed;
}

}  // namespace brevan
