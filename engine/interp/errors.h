// Run-time errors: raising by number, error categories and message texts.
// RaiseError returns only for warnings (category 1, and category 3 while no
// ON ERROR command is set); every other error leaves as an exception.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/exceptions.h"

namespace vorn {

enum ErrorCategoryCode : uint32_t {
  kErrorWarning = 1,
  kErrorOrdinary = 2,
  kErrorIgnoredWithoutOnError = 3,
  kErrorFatalPrefixOnly = 4,
  kErrorFatal = 5,
  kErrorSecondCommand = 6,
};

constexpr unsigned kMaxErrorNumber = 401;

uint32_t ErrorCategory(unsigned n);

void RaiseError(unsigned n);
void RaiseErrorArg(unsigned n, std::u16string_view text);
void RaiseErrorArg(unsigned n, std::string_view asciiText);
struct VarType;
void RaiseErrorEx(unsigned n, std::u16string_view text, VarType* exceptionCell);
// Error 34 with k + 1 right-aligned in 3 characters as its argument.
void RaiseErrorNumber34(int k);
// Raises error n for a caller that cannot go on: where the raise returns (a
// warning), the error still leaves as RuntimeError.
[[noreturn]] void ThrowRuntimeError(unsigned n, std::u16string_view argument = {});
// Error 198, "not available", for what is not built: an opcode or function by
// its number, or a statement, class or facility by its name, in parentheses.
[[noreturn]] void RaiseNotAvailable(unsigned number);
[[noreturn]] void RaiseNotAvailable(std::u16string_view name);

// The message text of error n with its argument (prefix, category text, cut).
std::u16string ErrorMessageText(unsigned n, std::u16string_view argument);

// Class-library exception causes mapped to run-time errors.
enum class FileCause { None, Generic, FileNotFound, BadPath, TooManyOpenFiles, AccessDenied,
                       InvalidFile, RemoveCurrentDir, DirectoryFull, BadSeek, HardIO,
                       SharingViolation, LockViolation, DiskFull, EndOfFile };
enum class ArchiveCause { None, Generic, ReadOnly, EndOfFile, WriteOnly, BadIndex, BadClass, BadSchema };
constexpr unsigned kQuietNotFound = 0x1000;
unsigned FileErrorToRuntimeError(FileCause cause, unsigned flags);
// Raises error n about a file, naming it as this machine writes it (the host
// path, as DBF() answers), whatever form of the name the caller held.
void RaiseFileNameError(unsigned n, std::u16string_view fileName);
unsigned ArchiveErrorToRuntimeError(ArchiveCause cause);
// The run-time error of a failing automation status (352-367, 107, else 368).
unsigned OleErrorToRuntimeError(uint32_t status);
// The help file and context that the next run-time error offers for its help
// button (there is no help engine yet: nothing shows them).
void SetErrorHelp(std::u16string_view helpFile, uint32_t context);
const std::u16string& PendingErrorHelpFile();
uint32_t PendingErrorHelpContext();
unsigned LoadErrorToRuntimeError(unsigned loadFailure);

// Interpreter error state.
struct ErrorState {
  uint16_t current = 0;       // the error being handled, 0 for none
  uint16_t lastReported = 0;  // what ERROR() and MESSAGE() report
  uint16_t reraiseCounter = 0;
  std::u16string sharedArgument;
  std::u16string details;
  uint32_t helpContext = 0;
  bool logFailed = false;
  bool onErrorSet = false;  // an ON ERROR command is stored
};
// Constant-initialised and never destroyed, so that it is there for any
// static object's constructor or destructor, and reached without a guard.
union ErrorStateStorage {
  ErrorState state;
  constexpr ErrorStateStorage() : state() {}
  ~ErrorStateStorage() {}
};
extern ErrorStateStorage TheErrorState;
inline ErrorState& Errors() { return TheErrorState.state; }
void SetErrorDetails(std::u16string_view text, uint32_t helpContext);

// While the engine does not run (library use, before start-up), a raise only
// records the error and throws RuntimeError for its caller to report. Once the
// engine runs, the raise decides how the error travels: warning, mode
// exceptions, ON ERROR, TRY, the error dialog or the command prompt.
void SetEngineRunning(bool running);
bool EngineRunning();
// Ends the running program: back to the prompt (or out of a suspended program).
[[noreturn]] void AbortExecution();
void RaiseLastMessageError();

// Hooks of the error handlers that other units own.
struct ErrorHandlerHooks {
  // Starts the stored ON ERROR (kind 4: the second error command) handler; does not return.
  bool (*onErrorSet)(bool second) = nullptr;
  void (*runOnError)(bool second) = nullptr;  // does not return
  bool (*inTryBlock)() = nullptr;
  // Builds the Exception object and moves to the CATCH; does not return.
  void (*toExceptionObject)(VarType* exceptionCell) = nullptr;  // does not return
  // Told of every raise before it travels (the forms end their deferral).
  void (*errorRaised)(unsigned n) = nullptr;
  // Told before the error panel shows (the forms end a running drag, which
  // would otherwise hold the mouse behind the panel).
  void (*beforeErrorPanel)() = nullptr;
};
ErrorHandlerHooks& ErrorHooks();

// The error log: eight lines per entry ending "--", cut to the newest entries
// that fit in 90% of the maximum size when it has reached the maximum.
// Answers 0 when the entry was written, else the error that kept it out (a
// log that cannot be opened also sets the log-failed mark).
unsigned WriteErrorLog(unsigned n, std::u16string_view message, std::u16string_view dateTime,
                       std::u16string_view programName, std::u16string_view sourceFile,
                       std::u16string_view routine, uint32_t line);
std::u16string ErrorDateTimeText();
// Reports the interrupt of a command by the application's error action (web
// page, log, the error panel) and, unless the panel's answer lets it go on,
// ends the running command (AbortExecution).
void HandleRuntimeError(std::u16string_view message);
// Reports what a command did in a way the program may not expect, without
// failing (a number too wide for its field, stored as asterisks): one line
// on standard error with the program, line and routine ("FILE(LINE):
// warning in ROUTINE: MESSAGE"). A warning is no error: the run's exit
// status stays as it was.
void ReportCommandWarning(std::u16string_view message);
// The same line for changes a failing close could not keep in their table
// (they are kept aside); the run counts as failed.
void ReportDataLoss(std::u16string_view message);
// Reports an error that stops the program while it starts, by the error action.
void FatalStartupError(const std::u16string* message, bool terminate);

}  // namespace vorn
