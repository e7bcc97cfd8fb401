/*
 * Raises the silent abort as an EAbort with its default message.
 */
#include "platform/rtl/exceptions.h"

namespace brevan {

void Abort() { throw EAbort(); }

}  // namespace brevan
