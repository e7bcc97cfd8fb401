/*
 * Defines exceptions that carry a message, a help context and a class name readable at run time.
 * The classes form a tree under Exception, so a handler for a base also catches what derives from
 * it: one for EStreamError catches EReadError by way of EFilerError.
 */
#pragma once
// The platform's exception classes. Messages are English byte strings.
#include <exception>
#include <string>

namespace brevan {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message, int helpContext = 0)
      : Message(std::move(message)), HelpContext(helpContext) {}
  // Points into Message, so it is valid only while the exception lives and Message is unchanged.
  const char* what() const noexcept override { return Message.c_str(); }
  virtual const char* ClassName() const { return "Exception"; }

  std::string Message;
  int HelpContext;
};

// Inherits the base's constructors and overrides ClassName with the name as written; without the
// override a class would report its base's name.
#define BREVAN_EXCEPTION_CLASS(Name, Base)                       \
  class Name : public Base {                                     \
   public:                                                       \
    using Base::Base;                                            \
    const char* ClassName() const override { return #Name; }     \
  };

// The silent abort: stops an operation and is never shown.
class EAbort : public Exception {
 public:
  // Added beside the inherited constructors so that it can be thrown without a message.
  EAbort() : Exception("Operation aborted") {}
  using Exception::Exception;
  const char* ClassName() const override { return "EAbort"; }
};

BREVAN_EXCEPTION_CLASS(EConvertError, Exception)
BREVAN_EXCEPTION_CLASS(EInvalidCast, Exception)
BREVAN_EXCEPTION_CLASS(EInvalidOperation, Exception)
BREVAN_EXCEPTION_CLASS(EResNotFound, Exception)
BREVAN_EXCEPTION_CLASS(EListError, Exception)
BREVAN_EXCEPTION_CLASS(EOutOfMemory, Exception)
BREVAN_EXCEPTION_CLASS(EInOutError, Exception)
BREVAN_EXCEPTION_CLASS(EStreamError, Exception)
BREVAN_EXCEPTION_CLASS(EFCreateError, EStreamError)
BREVAN_EXCEPTION_CLASS(EFOpenError, EStreamError)
BREVAN_EXCEPTION_CLASS(EFilerError, EStreamError)
BREVAN_EXCEPTION_CLASS(EReadError, EFilerError)
BREVAN_EXCEPTION_CLASS(EWriteError, EFilerError)
BREVAN_EXCEPTION_CLASS(EClassNotFound, EFilerError)
BREVAN_EXCEPTION_CLASS(EParserError, Exception)

// Raises the silent abort.
[[noreturn]] void Abort();

}  // namespace brevan
