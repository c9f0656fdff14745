#include "engine/interp/errors.h"

#include <algorithm>
#include <string>

#include "engine/builtins/set_state.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/object_file.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/macro_text.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/services/app.h"
#include "engine/services/debugger_link.h"
#include "engine/services/schedule.h"
#include "engine/services/output.h"
#include "engine/services/program_kind.h"
#include "engine/services/source_editor.h"
#include "host/os/paths.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Error numbers by category; every number not listed is an ordinary error (2).
struct CategoryRow {
  uint32_t category;
  uint16_t numbers[10];
};
// clang-format off
const CategoryRow kCategoryRows[] = {
  // category                      error numbers
  {kErrorWarning,                  {17, 159, 200, 202, 203, 341}},
  {kErrorIgnoredWithoutOnError,    {158, 164}},
  {kErrorFatal,                    {146, 147, 151, 152, 260, 395}},
  {kErrorSecondCommand,            {108, 109, 110, 220, 222, 223, 224, 372, 373}},
};
// clang-format on

struct CategoryTable {
  uint32_t words[kMaxErrorNumber + 1];
  CategoryTable() {
    std::fill(std::begin(words), std::end(words), kErrorOrdinary);
    for (const CategoryRow& row : kCategoryRows)
      for (uint16_t n : row.numbers)
        if (n) words[n] = row.category;
  }
};

const CategoryTable& Categories() {
  static const CategoryTable table;
  return table;
}

std::u16string TrimRight(std::u16string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return std::u16string(s.substr(0, n));
}

}  // namespace

constinit ErrorStateStorage TheErrorState;

uint32_t ErrorCategory(unsigned n) { return n <= kMaxErrorNumber ? Categories().words[n] : kErrorOrdinary; }

void SetErrorDetails(std::u16string_view text, uint32_t helpContext) {
  Errors().details = std::u16string(text);
  Errors().helpContext = helpContext;
}

std::u16string ErrorMessageText(unsigned n, std::u16string_view argument) {
  const RunContext* rc = CurrentRunContext();
  bool compiling = rc->Has(RunFlag::Compiling);
  bool quiet = false;  // quiet formatting belongs to the compile bookkeeping
  uint32_t category = ErrorCategory(n);
  std::u16string text;
  if (n != 239 && n != 240 && n != 284) {
    if (!quiet) text += GetSetState().errorPrefix;
  }
  std::u16string arg(argument);
  if ((n == 167 || n == 190) && !arg.empty()) {
    size_t dollar = arg.find(u'$');
    if (dollar != arg.npos) arg.resize(dollar);
    if (arg.size() > 32) arg.resize(32);
  }
  switch (category) {
    case 0:
    case kErrorWarning:
      if (!quiet) text += std::u16string(CompilerMessage(30));
      (void)compiling;
      break;
    case kErrorIgnoredWithoutOnError:
      text += std::u16string(CompilerMessage(22));
      break;
    case kErrorFatalPrefixOnly:
      text += std::u16string(CompilerMessage(21));
      break;
    case kErrorFatal:
      text += std::u16string(CompilerMessage(20));
      break;
    default:
      break;
  }
  text += TrimRight(ResourceString(10000 + n));
  if (!arg.empty())
    text += u":  " + arg;
  else
    text += u".";
  if (!quiet) text += GetSetState().errorSuffix;
  // The message reaches the program (an Exception's message, MESSAGE()) and
  // standard error whole, its hint included, inside a program as at the prompt.
  return text;
}

void RaiseError(unsigned n) { RaiseErrorEx(n, std::u16string_view(), nullptr); }

void RaiseErrorArg(unsigned n, std::u16string_view text) { RaiseErrorEx(n, text, nullptr); }

void RaiseErrorArg(unsigned n, std::string_view asciiText) {
  std::u16string wide(asciiText.begin(), asciiText.end());
  RaiseErrorEx(n, wide, nullptr);
}

void ThrowRuntimeError(unsigned n, std::u16string_view argument) {
  RaiseErrorArg(n, argument);
  throw RuntimeError(static_cast<uint16_t>(n), std::u16string(argument));
}

void RaiseNotAvailable(std::u16string_view name) {
  std::u16string text = u"(";
  text += name;
  text += u')';
  ThrowRuntimeError(198, text);
}

void RaiseNotAvailable(unsigned number) { RaiseNotAvailable(IntegerText(number)); }

void RaiseErrorNumber34(int k) {
  std::u16string arg = u"   ";
  std::u16string digits;
  for (int v = k + 1; v > 0 && digits.size() < 3; v /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
  if (digits.empty()) digits = u"0";
  arg.replace(3 - digits.size(), digits.size(), digits);
  RaiseErrorArg(34, arg);
}

namespace {
bool engineRunning = false;

void ShowReport(const ErrorReport& report) {
  if (report.number || report.interruption)
    App().ErrorMessageBox(report);
  else
    App().MessageBox(report.message, CompilerMessage(55), kMbOk | kMbIconExclamation);
}

// Writes the error's log entry. A report the log cannot take (it failed now
// or before) is shown instead, after the log's own error the first time,
// unless the panel shows it anyway: a failing log never hides an error.
void LogError(const ErrorReport& report, const std::u16string& dateTime, bool shownAnyway) {
  if (!Errors().logFailed) {
    const unsigned failure =
        WriteErrorLog(report.number, report.message, dateTime, App().ExeName(), report.file, report.routine, report.line);
    if (!failure) return;
    const std::u16string message = ErrorMessageText(failure, App().ErrorLogFile());
    ErrorReport logReport;
    logReport.number = failure;
    logReport.message = message;
    ShowReport(logReport);
  }
  if (!shownAnyway) ShowReport(report);
}

void ReportByAction(int action, const ErrorReport& report, const std::u16string& dateTime, bool withBox) {
  if (action == 1 || action == 3) {
    WebErrorDetails page;
    page.number = report.number;
    page.message = report.message;
    page.dateTime = dateTime;
    page.programName = App().ExeName();
    page.sourceFile = report.file;
    page.routine = report.routine;
    page.line = report.line;
    App().ShowWebErrorPage(page);
  }
  if (action == 2 || action == 3 || action == 5) LogError(report, dateTime, action == 5);
  if (withBox && (action == 4 || action == 5)) ShowReport(report);
}

// The source position of an error: none while a command text runs; the
// position saved when an error left a nested evaluation, when asked for;
// the compiler's file and line while compiling; else the innermost frame
// with a routine name, its source file (not the compiled one) and line.
void FillSourcePosition(ErrorReport& report, bool useSaved) {
  if (CurrentRunContext()->Has(RunFlag::CommandText)) return;
  InterpreterState& in = Interp();
  if (useSaved) {
    report.file = SourceNameOf(in.savedErrorSource);
    report.routine = in.savedErrorRoutine;
    report.line = in.savedErrorLine;
  } else if (report.compiling) {
    report.file = ProgramDriver().sourceFile;
    report.line = static_cast<uint32_t>(Compiler().currentLine);
  } else {
    report.file = SourceNameOf(CurrentProgramName());
    report.routine = CurrentRoutineName();
    report.line = CurrentLineNumber();
  }
}
}  // namespace

namespace {
ErrorChoice ShowErrorPanel(IApplicationServices& app, const ErrorReport& report) {
  if (ErrorHooks().beforeErrorPanel) ErrorHooks().beforeErrorPanel();
  return app.ErrorDialog(report);
}
}  // namespace

void HandleRuntimeError(std::u16string_view message) {
  IApplicationServices& app = App();
  const int action = app.Ready() ? app.ErrorAction() : 4;
  ErrorReport report;
  report.interruption = true;
  report.message = message;
  ReportByAction(action, report, ErrorDateTimeText(), false);
  // The panel's answer; without the panel the answer is Cancel, which ends
  // the running command.
  if ((action == 4 || action == 5) && ShowErrorPanel(app, report) != ErrorChoice::Cancel) return;
  if (CurrentRunContext()->Has(RunFlag::CancelEndsApplication)) throw CEndApplicationException(0);
  AbortExecution();
}

void ReportCommandWarning(std::u16string_view message) {
  ErrorReport report;
  report.warning = true;
  report.message = message;
  FillSourcePosition(report, false);
  WriteMessageLine(ErrorReportLine(report));
}

void ReportDataLoss(std::u16string_view message) {
  ReportCommandWarning(message);
  App().NoteFailure();
}

void SetEngineRunning(bool running) { engineRunning = running; }
bool EngineRunning() { return engineRunning; }

ErrorHandlerHooks& ErrorHooks() {
  static ErrorHandlerHooks hooks;
  return hooks;
}

void AbortExecution() {
  if (CurrentRunContext()->Has(RunFlag::Suspended)) throw CEndSuspendException(3);
  ContextObjectCell().Clear();
  throw CEndPromptException(0);
}

void RaiseLastMessageError() {
  std::u16string arg = Errors().sharedArgument;
  RaiseErrorArg(Errors().current, arg);
}

void RaiseErrorEx(unsigned n, std::u16string_view text, VarType* exceptionCell) {
  // A loop of errors, one that TRY catches or that is ignored, never meets
  // another interrupt point: every raise is one.
  if (engineRunning) InterruptPoint();
  ErrorState& state = Errors();
  ErrorHandlerHooks& hooks = ErrorHooks();
  if (hooks.errorRaised) hooks.errorRaised(n);
  uint16_t reraise = state.reraiseCounter;
  state.reraiseCounter = 0;
  std::u16string details = state.details;
  state.details.clear();
  uint32_t category = ErrorCategory(n);
  bool onError = hooks.onErrorSet && hooks.onErrorSet(false);

  // Warnings are reported and return to the point of failure: a warning as
  // an error report, an error that is ignored without ON ERROR in the output.
  if (category == kErrorWarning) {
    if (!GetSetState().echo) return;
    const std::u16string message = ErrorMessageText(n, text);
    ErrorReport report;
    report.compiling = CurrentRunContext()->Has(RunFlag::Compiling);
    report.number = n;
    report.message = message;
    FillSourcePosition(report, false);
    App().ReportWarning(report);
    return;
  }
  if (category == kErrorIgnoredWithoutOnError && !onError) {
    if (GetSetState().echo) OutputText(u"\n" + ErrorMessageText(n, text) + u"\n");
    return;
  }
  // A failing macro operand of a statement that kept its text: the statement
  // runs again from its text instead.
  if (engineRunning && MacroFallbackApplies()) throw CEndIntExecException(Resumption::MacroFallback);
  state.sharedArgument = std::u16string(text);
  state.lastReported = static_cast<uint16_t>(n);
  state.current = static_cast<uint16_t>(n);
  if (!engineRunning) throw RuntimeError(static_cast<uint16_t>(n), std::u16string(text));

  IApplicationServices& app = App();
  int action = app.Ready() ? app.ErrorAction() : 0;
  std::u16string dateTime = ErrorDateTimeText();

  // Fatal errors end the application after the report.
  if (!app.StartupFinished() || category == kErrorFatalPrefixOnly || category == kErrorFatal) {
    std::u16string message = ErrorMessageText(n, text);
    ErrorReport report;
    report.number = n;
    report.message = message;
    report.details = details;
    ReportByAction(app.Ready() ? action : 4, report, dateTime, true);
    app.NoteFailure();
    app.Shutdown();
  }

  RunContext* rc = CurrentRunContext();
  // Mode exceptions.
  if (rc->Has(RunFlag::ExprEval)) throw CEndExprEvalException();
  bool nested = rc->Has(RunFlag::NestedEval);
  if (nested && (rc->Has(RunFlag::UnwindNested) || (Regs.procedureCount & kKindIgnoreContinues) == 0)) {
    // Unwind the nested evaluation, keeping the error position for the report.
    InterpreterState& in = Interp();
    in.savedErrorLine = CurrentLineNumber();
    in.savedErrorSource = CurrentProgramName();
    in.savedErrorRoutine = CurrentRoutineName();
    state.reraiseCounter = 1;
    throw CEndIntExecException(Resumption::EndNestedEvaluation);
  }
  if (rc->Has(RunFlag::ReadingForm)) throw CParsingFormException(0);
  if (rc->Has(RunFlag::EngineCallback)) throw CQuelmCBException();
  if (Regs.fp != StackTop && category != kErrorIgnoredWithoutOnError && !rc->Has(RunFlag::StatusWindow)) {
    while (Regs.sp < Regs.fp) {
      Regs.sp->Clear();
      ++Regs.sp;
    }
  }
  if (rc->Has(RunFlag::LeaveOnError)) throw CEndIntExecException(Resumption::LeaveQuietly);

  bool inTry = hooks.inTryBlock && hooks.inTryBlock();
  if (!inTry && category == kErrorSecondCommand && hooks.onErrorSet && hooks.onErrorSet(true) && hooks.runOnError)
    hooks.runOnError(true);
  // A TRY around the failure catches it: ON ERROR answers only the errors
  // that no TRY block is there for.
  if (!inTry && onError && hooks.runOnError) hooks.runOnError(false);
  if (inTry && hooks.toExceptionObject) hooks.toExceptionObject(exceptionCell);

  std::u16string message = ErrorMessageText(n, text);
  ErrorReport report;
  report.compiling = rc->Has(RunFlag::Compiling);
  report.number = n;
  report.message = message;
  report.details = details;
  if (report.compiling || !IsAtCommandLevel()) {
    // A connected debugger is shown the error first (and may change the
    // program's variables while it is stopped there); the error then takes
    // its course as without one, so that answering the stop cannot run the
    // failing statement again and again.
    // (The runtime program hands an error over only on the dialog's debug choice.)
    if (!report.compiling && !RunningAsRuntime() && DebuggerLink().Connected()) DebuggerLink().ReportRuntimeError();
    FillSourcePosition(report, reraise == 2);
    // The error action decides what is shown: the web page and the log
    // here, the panel for 4 and 5 (4 while the application is not ready);
    // without the panel the answer is Cancel.
    const int panelAction = app.Ready() ? action : 4;
    ReportByAction(panelAction, report, dateTime, false);
    ErrorChoice choice = ErrorChoice::Cancel;
    if (panelAction == 4 || panelAction == 5) {
      choice = ShowErrorPanel(app, report);
      // Fix: the environment's editor shows the source at the line; closed
      // without saving, the same error is reported again; saved, the
      // program is run again from its caller.
      while (choice == ErrorChoice::Fix && !report.compiling) {
        RuntimeErrorFixer fixer = GetRuntimeErrorFixer();
        if (!fixer) break;
        if (fixer(report.file, report.line)) {
          Interp().fixedProgramFile = report.file;
          break;
        }
        choice = ShowErrorPanel(app, report);
      }
    } else if (report.compiling)
      OutputText(u"\n" + message);
    // What the program queued for later does not outlive its error.
    GetNotifier().DiscardAll();
    switch (choice) {
      case ErrorChoice::Ignore: throw CEndIntExecException(Resumption::IgnoreError);
      case ErrorChoice::Fix:
        throw CEndIntExecException(report.compiling ? Resumption::FixCompileError : Resumption::FixError);
      case ErrorChoice::Suspend: throw CEndIntExecException(Resumption::Suspend);
      case ErrorChoice::Debug: throw CEndIntExecException(Resumption::Debug);
      case ErrorChoice::Cancel:
        if (rc->Has(RunFlag::CancelEndsApplication)) throw CEndApplicationException(0);
        AbortExecution();
    }
  }
  // At the command level the message also goes to the output, on a line of
  // its own, unless the caller shows its errors once elsewhere.
  if (!rc->Has(RunFlag::NoMessageEcho)) {
    if (GetOutputDevices().OutputColumn() > 0) OutputText(u"\n");
    OutputText(message);
  }
  if (action >= 0 && action <= 3) {
    ReportByAction(action, report, dateTime, false);
    app.NoteFailure();
    app.Shutdown();
  }
  ReportByAction(action, report, dateTime, true);
  throw CEndPromptException(0);
}

unsigned FileErrorToRuntimeError(FileCause cause, unsigned flags) {
  bool quiet = (flags & kQuietNotFound) != 0;
  switch (cause) {
    case FileCause::FileNotFound: return quiet ? 1 : 7;
    case FileCause::BadPath: return quiet ? 1 : 138;
    case FileCause::TooManyOpenFiles: return 209;
    case FileCause::AccessDenied: return 248;
    case FileCause::InvalidFile: return 185;
    case FileCause::DirectoryFull: return quiet ? 1 : 29;
    case FileCause::DiskFull:
    case FileCause::EndOfFile: return 29;
    case FileCause::BadSeek: return 6;
    case FileCause::HardIO:
    case FileCause::SharingViolation:
    case FileCause::LockViolation: return 108;
    default: return quiet ? 1 : 2;
  }
}

void RaiseFileNameError(unsigned n, std::u16string_view fileName) { RaiseErrorArg(n, HostPathText(fileName)); }

unsigned ArchiveErrorToRuntimeError(ArchiveCause cause) {
  switch (cause) {
    case ArchiveCause::ReadOnly: return 24;
    case ArchiveCause::EndOfFile:
    case ArchiveCause::BadIndex:
    case ArchiveCause::BadClass: return 279;
    case ArchiveCause::WriteOnly: return 248;
    case ArchiveCause::BadSchema: return 280;
    default: return 278;
  }
}

unsigned OleErrorToRuntimeError(uint32_t status) {
  // clang-format off
  struct Row { uint32_t status; unsigned error; };
  static constexpr Row kRows[] = {
      //  status        error    name
      {0x80020001u, 352},  // DISP_E_UNKNOWNINTERFACE
      {0x80020003u, 353},  // DISP_E_MEMBERNOTFOUND
      {0x80020004u, 354},  // DISP_E_PARAMNOTFOUND
      {0x80020005u, 355},  // DISP_E_TYPEMISMATCH
      {0x80020006u, 356},  // DISP_E_UNKNOWNNAME
      {0x80020007u, 357},  // DISP_E_NONAMEDARGS
      {0x80020008u, 358},  // DISP_E_BADVARTYPE
      {0x80020009u, 359},  // DISP_E_EXCEPTION
      {0x8002000Au, 360},  // DISP_E_OVERFLOW
      {0x8002000Bu, 361},  // DISP_E_BADINDEX
      {0x8002000Cu, 362},  // DISP_E_UNKNOWNLCID
      {0x8002000Du, 363},  // DISP_E_ARRAYISLOCKED
      {0x8002000Eu, 364},  // DISP_E_BADPARAMCOUNT
      {0x8002000Fu, 365},  // DISP_E_PARAMNOTOPTIONAL
      {0x80020010u, 366},  // DISP_E_BADCALLEE
      {0x80020011u, 367},  // DISP_E_NOTACOLLECTION
      {0x8007000Eu, 107},  // E_OUTOFMEMORY
      {0x80030008u, 107},  // STG_E_INSUFFICIENTMEMORY
  };
  // clang-format on
  for (const Row& r : kRows)
    if (r.status == status) return r.error;
  return 368;  // any other status
}

namespace {
std::u16string& ErrorHelpFile() {
  static std::u16string file;
  return file;
}
uint32_t errorHelpContext = 0;
}  // namespace

void SetErrorHelp(std::u16string_view helpFile, uint32_t context) {
  ErrorHelpFile() = std::u16string(helpFile);
  errorHelpContext = context;
}

const std::u16string& PendingErrorHelpFile() { return ErrorHelpFile(); }
uint32_t PendingErrorHelpContext() { return errorHelpContext; }

unsigned LoadErrorToRuntimeError(unsigned loadFailure) {
  switch (loadFailure) {
    case 0:
    case 8: return 107;
    case 2:
    case 3: return 7;
    case 16: return 304;
    default: return 305;
  }
}

}  // namespace vorn
