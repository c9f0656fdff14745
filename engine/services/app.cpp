/*
 * Holds the link through which the engine reaches its application frame, and supplies the
 * behaviour used when no frame is registered. Calls go through App() to the object in
 * RegisteredApplication, which starts as the headless one and changes only by
 * RegisterApplicationServices. Base-class defaults pass status bar work to the registered bar and
 * messages to standard error or the virtual MessageBox. The kept show state and the web page
 * writer are file-level variables, so implementations that don't override those methods share
 * them.
 */
#include "engine/services/app.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/services/output.h"
#include "engine/services/status_bar.h"
#include "host/os/back_end.h"
#include "host/os/modal_answers.h"
#include "resources/strings.h"

namespace vorn {

namespace {
// No application frame: dialogs are answered on the terminal without waiting
// (the error dialog cancels, questions take their default button).
struct HeadlessApplication final : IApplicationServices {
  bool Ready() override { return false; }
  bool StartupFinished() override { return true; }
  int ErrorAction() override { return 4; }
  std::u16string ExeName() override { return u"vorn"; }
  std::u16string ErrorLogFile() override { return u"VornErr.log"; }
  uint32_t ErrorLogMaxSizeKb() override { return 100; }
  ErrorChoice ErrorDialog(const ErrorReport& report) override {
    OutputText(std::u16string(report.message) + u"\n");
    return ErrorChoice::Cancel;
  }
  int MessageBox(std::u16string_view text, std::u16string_view, unsigned type) override {
    OutputText(std::u16string(text) + u"\n");
    return ScriptedMessageBoxAnswer(type);
  }
  void InterruptCheck() override { ShowOwedDisplayDrawing(); }
  // Keeps checksEveryPass false, so InterruptPoint calls InterruptCheck only on passes where
  // InputWaiting answers true.
  bool ChecksOnlyWaitingInput() override { return true; }
  [[noreturn]] void Shutdown() override { throw CEndApplicationException(0); }
};
HeadlessApplication headless;
}  // namespace

// The false must agree with the headless ChecksOnlyWaitingInput, since the flag is its negation
// and is not computed here.
ApplicationLink RegisteredApplication{&headless, false};

int DefaultButtonAnswer(unsigned type) { return DefaultMessageBoxAnswer(type); }

// The bar is looked up anew on each call, so one registered later is found without any notice to
// the application.
bool IApplicationServices::StatusBarInUse() {
  IStatusBarServices* bar = RegisteredStatusBar();
  return bar && bar->InUse();
}

void IApplicationServices::ResetStatusText() {
  if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ResetText();
}

void IApplicationServices::ApplyActiveTemplateStatusPanes() {
  if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ApplyActivePanes();
}

void StatusBarProgress(std::u16string_view label, int64_t total, int64_t current, bool throttled) {
  if (IStatusBarServices* bar = RegisteredStatusBar()) bar->Progress(label, total, current, throttled);
}

void RemoveStatusBarProgress() {
  if (IStatusBarServices* bar = RegisteredStatusBar()) bar->RemoveProgress();
}

namespace {

constexpr int64_t kLargestCount = 999999;

// The resource text with each "%s" replaced by the next number in turn.
std::u16string WithNumbers(unsigned id, std::initializer_list<int64_t> numbers) {
  std::u16string text(ResourceString(id));
  size_t from = 0;
  for (int64_t n : numbers) {
    // The search resumes behind the inserted digits, so each number takes the next placeholder.
    // Surplus numbers are dropped; surplus placeholders stay in the text as "%s".
    const size_t at = text.find(u"%s", from);
    if (at == std::u16string::npos) break;
    const std::u16string digits = FromUtf8(std::to_string(n));
    text.replace(at, 2, digits);
    from = at + digits.size();
  }
  return text;
}

}  // namespace

// The beginning wins over the end when both are set, and either wins over the number. Record 5 of
// 20 in mid-set fills text 30027 with 5 and 20; number -1 there gives no position part.
std::u16string FormatRecordStatusText(int64_t number, int64_t count, bool atBeginning, bool atEnd, bool pending) {
  std::u16string text;
  if (count == -1) {
    // No position to tell.
  } else if (count > kLargestCount) {
    // From 1000000 on the count is left out: the two ends use texts without numbers, and other
    // records show their own number alone.
    if (atBeginning)
      text = ResourceString(30030);
    else if (atEnd)
      text = ResourceString(30032);
    else if (number != -1)
      text = WithNumbers(30028, {number});
  } else if (atBeginning) {
    text = WithNumbers(30029, {count});
  } else if (atEnd) {
    text = WithNumbers(30031, {count});
  } else if (number != -1) {
    text = WithNumbers(30027, {number, count});
  }
  // The mark is independent of the position: with a count of -1 it stands alone, without the
  // comma.
  if (pending) {
    if (!text.empty()) text += u", ";
    text += ResourceString(30033);
  }
  return text;
}

namespace {
int keptShellState = 5;  // the show state where no frame has windows to show
}  // namespace

// The state is stored unchecked; the old one is returned so that a caller can restore it.
int IApplicationServices::SetShellState(int state) {
  const int old = keptShellState;
  keptShellState = state;
  return old;
}

int IApplicationServices::ShellState() { return keptShellState; }

namespace {
WebErrorPageWriter webErrorPageWriter = nullptr;
}  // namespace

void SetWebErrorPageWriter(WebErrorPageWriter writer) { webErrorPageWriter = writer; }

void IApplicationServices::ShowWebErrorPage(const WebErrorDetails& details) {
  if (webErrorPageWriter) webErrorPageWriter(details);
}

void IApplicationServices::CompileStatusText(std::u16string_view text) { WriteMessageLine(text); }

void IApplicationServices::ReportWarning(const ErrorReport& report) { WriteMessageLine(ErrorReportLine(report)); }

// MessageBox is virtual, so the registered frame shows the box; the button chosen is discarded.
void IApplicationServices::ErrorMessageBox(const ErrorReport& report) {
  MessageBox(report.message, CompilerMessage(55), kMbOk | kMbIconExclamation);
}

std::u16string ErrorReportLine(const ErrorReport& report) {
  std::u16string line;
  if (!report.file.empty()) {
    std::u16string_view file = report.file;
    size_t slash = file.find_last_of(u"/\\");
    if (slash != file.npos) file.remove_prefix(slash + 1);
    line += std::u16string(file) + u"(" + FromUtf8(std::to_string(report.line)) + u"): ";
  }
  line += report.warning ? std::u16string(u"warning") : u"error " + FromUtf8(std::to_string(report.number));
  // A warning names its routine too; only compiling, or an empty file or routine, suppresses it.
  if (!report.compiling && !report.file.empty() && !report.routine.empty()) line += u" in " + report.routine;
  return line + u": " + std::u16string(report.message);
}

void WriteMessageLine(std::u16string_view text) {
  // Must come before the write to standard error, or the message could overtake output still held
  // back.
  GetOutputDevices().EndLineForMessage();
  std::string line = ToUtf8(text);
  std::fprintf(stderr, "%s\n", line.c_str());
}

// Only the pointer is kept, so the object must outlive its registration. ChecksOnlyWaitingInput is
// asked once, here; a later change of its answer takes effect only on registering again.
void RegisterApplicationServices(IApplicationServices* app) {
  IApplicationServices* services = app ? app : &headless;
  RegisteredApplication = {services, !services->ChecksOnlyWaitingInput()};
}

// Each setting is judged by itself, so one rejected value leaves the others applied. A size of
// 4096 keeps the old limit and returns false; a negative size also keeps it but returns true.
bool ErrorSettingsApplication::ReadErrorSettings() {
  if (const int action = GetErrorHandlingErrorAction(); action >= 0 && action <= 5) errorAction = action;
  if (std::u16string file = GetErrorHandlingErrorLogFile(); !file.empty()) errorLogFile = std::move(file);
  const int size = GetErrorHandlingErrorLogMaxSize();
  if (size >= 0 && size <= 2048) errorLogMaxSizeKb = static_cast<uint32_t>(size);
  return size <= 2048;
}

void ShowErrorText(unsigned number, std::u16string_view argument) {
  ErrorReport report;
  report.number = number;
  // report.message is only a view, so this string has to live until ErrorMessageBox returns.
  const std::u16string message = ErrorMessageText(number, argument);
  report.message = message;
  App().ErrorMessageBox(report);
}

}  // namespace vorn
