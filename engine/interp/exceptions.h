// The exception classes that carry failures and control transfers through the
// engine. Every class can throw itself again (Rethrow), so code that must clean
// up can catch a base reference, clean up and pass the exact object on.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

class CException {
 public:
  virtual ~CException() = default;
  [[noreturn]] virtual void Rethrow() const = 0;
};

#define VORN_RETHROWABLE(Class) \
  [[noreturn]] void Rethrow() const override { throw Class(*this); }

// A numbered run-time error on its way to the execution loop's handling.
class RuntimeError : public CException {
 public:
  RuntimeError(uint16_t n, std::u16string a) : number(n), argument(std::move(a)) {}
  VORN_RETHROWABLE(RuntimeError)
  uint16_t number;
  std::u16string argument;
};

// The class library's user exception and the interpreter's control transfers.
class CUserException : public CException {
 public:
  VORN_RETHROWABLE(CUserException)
};

class CodedUserException : public CUserException {
 public:
  explicit CodedUserException(uint16_t c = 0) : code(c) {}
  uint16_t code;
};

#define VORN_CODED_EXCEPTION(Class)                              \
  class Class : public CodedUserException {                      \
   public:                                                       \
    explicit Class(uint16_t c = 0) : CodedUserException(c) {}    \
    VORN_RETHROWABLE(Class)                                      \
  };

VORN_CODED_EXCEPTION(CEndIntExecException)      // ends or redirects the running loop
VORN_CODED_EXCEPTION(CEndPromptException)       // back to the command prompt
VORN_CODED_EXCEPTION(CEndSuspendException)      // ends a suspended program
VORN_CODED_EXCEPTION(CEndParsingException)      // restarts or ends a statement's compile
VORN_CODED_EXCEPTION(CEndApplicationException)  // ends the application
VORN_CODED_EXCEPTION(CParsingFormException)     // code: the form-file line being read

class CEndExprEvalException : public CUserException {
 public:
  VORN_RETHROWABLE(CEndExprEvalException)
};

class CQuelmCBException : public CUserException {
 public:
  VORN_RETHROWABLE(CQuelmCBException)
};

}  // namespace vorn
