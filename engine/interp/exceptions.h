// The exception classes that carry failures and control transfers through the
// engine. Every class can throw itself again (Rethrow), so code that must clean
// up can catch a base reference, clean up and pass the exact object on.
#pragma once
#include <cstdint>
#include <string>

#include "host/framework/exceptions.h"

namespace vorn {

// A numbered run-time error on its way to the execution loop's handling.
class RuntimeError : public CException {
 public:
  RuntimeError(uint16_t n, std::u16string a) : number(n), argument(std::move(a)) {}
  VORN_RETHROWABLE(RuntimeError)
  uint16_t number;
  std::u16string argument;
};

// The interpreter's control transfers derive from the framework's user exception.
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

// What the execution loop that catches a CEndIntExecException does next. The
// numbers are the codes the exception has always carried.
enum class Resumption : uint16_t {
  FixError = 1,            // error dialog, fix: pass unwinding on, else go on as IgnoreError
  RestartStatement = 2,    // run the statement again from the restart point
  IgnoreError = 3,         // error dialog, ignore: go on after the next statement start
  MacroFallback = 7,       // a macro operand failed: run the recorded statement again from its text
  UnwoundToLoop = 8,       // the thrower moved past its instruction: go on at the program counter
  EndLoop = 9,             // Execute returns
  EndNestedEvaluation = 10,// leave this loop's frames, then Execute returns
  FixCompileError = 12,    // error dialog, fix while compiling: restart the statement
  Debug = 13,              // error dialog, debug: restart the statement
  UnwindLevels = 14,       // pass outward while nested loops are still to be left
  Suspend = 15,            // error dialog, suspend: then go on as IgnoreError
  LeaveQuietly = 16,       // an error under a quiet run context: leave this loop's frames, pass outward
  RaiseCurrentError = 17,  // the loop raises the current error number (after a native failure)
  PassFixOutward = 18,     // leave this loop's frames, pass outward
  ReportedParseError = 19, // a compile error went to the status window: go on with the next line
  ContinueAtCatch = 20,    // the TRY run time moved the program counter to a CATCH
  DebuggerTookOver = 21,   // the debugger moved the program counter: go on there
};

// Ends or redirects the running loop.
class CEndIntExecException : public CUserException {
 public:
  explicit CEndIntExecException(Resumption c) : code(c) {}
  VORN_RETHROWABLE(CEndIntExecException)
  Resumption code;
};

VORN_CODED_EXCEPTION(CEndPromptException)       // back to the command prompt
VORN_CODED_EXCEPTION(CEndSuspendException)      // ends a suspended program
VORN_CODED_EXCEPTION(CEndApplicationException)  // ends the application
VORN_CODED_EXCEPTION(CParsingFormException)     // code: the form-file line being read

// What the compile of a statement does after a CEndParsingException. The
// numbers are the codes the exception has always carried.
enum class ParseRestart : uint16_t {
  AsText = 1,          // a macro piece stands in it: the statement is kept as text for run time
  NextBlock = 2,       // the object file's code block is full: compile it again in the next block
  BufferGrown = 5,     // the code buffer grew: compile the statement again
  GuardedError = 6,    // an error in a guarded compile: the caller reads the error number
};

// Restarts or ends a statement's compile.
class CEndParsingException : public CUserException {
 public:
  explicit CEndParsingException(ParseRestart c) : code(c) {}
  VORN_RETHROWABLE(CEndParsingException)
  ParseRestart code;
};

class CEndExprEvalException : public CUserException {
 public:
  VORN_RETHROWABLE(CEndExprEvalException)
};

class CQuelmCBException : public CUserException {
 public:
  VORN_RETHROWABLE(CQuelmCBException)
};

}  // namespace vorn
