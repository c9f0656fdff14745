#include "engine/services/app.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/builtins/settings_store.h"
#include "engine/interp/exceptions.h"
#include "engine/services/output.h"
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
  void InterruptCheck() override {}
  bool ChecksOnlyWaitingInput() override { return true; }
  [[noreturn]] void Shutdown() override { throw CEndApplicationException(0); }
};
HeadlessApplication headless;
}  // namespace

ApplicationLink RegisteredApplication{&headless, false};

int DefaultButtonAnswer(unsigned type) { return DefaultMessageBoxAnswer(type); }

namespace {
int keptShellState = 5;  // the show state where no frame has windows to show
}  // namespace

int IApplicationServices::SetShellState(int state) {
  const int old = keptShellState;
  keptShellState = state;
  return old;
}

int IApplicationServices::ShellState() { return keptShellState; }

void IApplicationServices::CompileStatusText(std::u16string_view text) { WriteMessageLine(text); }

void IApplicationServices::ReportWarning(const ErrorReport& report) { WriteMessageLine(ErrorReportLine(report)); }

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
  if (!report.compiling && !report.file.empty() && !report.routine.empty()) line += u" in " + report.routine;
  return line + u": " + std::u16string(report.message);
}

void WriteMessageLine(std::u16string_view text) {
  GetOutputDevices().EndLineForMessage();
  std::string line = ToUtf8(text);
  std::fprintf(stderr, "%s\n", line.c_str());
}

void RegisterApplicationServices(IApplicationServices* app) {
  IApplicationServices* services = app ? app : &headless;
  RegisteredApplication = {services, !services->ChecksOnlyWaitingInput()};
}

bool ErrorSettingsApplication::ReadErrorSettings() {
  if (const int action = GetErrorHandlingErrorAction(); action >= 0 && action <= 5) errorAction = action;
  if (std::u16string file = GetErrorHandlingErrorLogFile(); !file.empty()) errorLogFile = std::move(file);
  const int size = GetErrorHandlingErrorLogMaxSize();
  if (size >= 0 && size <= 2048) errorLogMaxSizeKb = static_cast<uint32_t>(size);
  return size <= 2048;
}

}  // namespace vorn
