#pragma once
// The threading library's exceptions.
#include "platform/rtl/exceptions.h"

namespace brevan {

BREVAN_EXCEPTION_CLASS(EThreadError, Exception)
BREVAN_EXCEPTION_CLASS(EThreadStackError, EThreadError)

// Raised inside a thread to stop it; only an armed one is raised by Yield.
class EKillThread : public EThreadError {
 public:
  using EThreadError::EThreadError;
  const char* ClassName() const override { return "EKillThread"; }
  bool Armed = false;
};

}  // namespace brevan
