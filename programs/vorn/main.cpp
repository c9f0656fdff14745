// vorn: the development environment's program entry. On a terminal it runs
// the program named on the command line: compiles it when its compiled file
// is missing or older, loads it and runs it; program output goes to standard
// output, dialogs and messages to standard error. Without a program it runs
// each line of standard input as a command. Calls that the engine queued
// for later (events, deferred tasks) run after each command and at the end
// of the program, as the main message loop would run them.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/engine/data_layer.h"
#include "engine/builtins/set_state.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/quit_messages.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"
#include "engine/objects/run_escape.h"
#include "engine/services/app.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "resources/strings.h"

namespace {

using namespace vorn;

// The terminal's application frame. It stands in for the error panel: an
// error is reported as one line on standard error (file, line, number,
// routine and message, then the details indented) and the choice is always
// Cancel; message boxes print their text and take the default button.
struct TerminalApplication final : IApplicationServices {
  bool Ready() override { return true; }
  bool StartupFinished() override { return started; }
  int ErrorAction() override { return 4; }
  std::u16string ExeName() override { return u"vorn"; }
  std::u16string ErrorLogFile() override { return u"vorn.err"; }
  uint32_t ErrorLogMaxSizeKb() override { return 100; }
  ErrorChoice ErrorDialog(const ErrorReport& report) override {
    Report(report);
    return ErrorChoice::Cancel;
  }
  void ErrorMessageBox(const ErrorReport& report) override { Report(report); }
  int MessageBox(std::u16string_view text, std::u16string_view, unsigned type) override {
    WriteMessageLine(text);
    return DefaultButtonAnswer(type);
  }
  // Ctrl+C is the terminal's interrupt key: with SET ESCAPE ON it ends the
  // running program back at the prompt (or runs ON ESCAPE), saying so.
  void InterruptCheck() override {
    HandleQuitDuringRun();
    if (!TakeInterruptKey() || !GetSetState().switches[kSwitchEscape]) return;
    const bool running = IsProgramExecuting();
    try {
      ReturnToPrompt(6, 1);
    } catch (const CEndPromptException&) {
      if (running) WriteMessageLine(ResourceString(kTextInterrupted));
      failed = true;
      throw;
    }
  }
  bool ChecksOnlyWaitingInput() override { return true; }
  [[noreturn]] void Shutdown() override { throw CEndApplicationException(failed ? 1 : 0); }
  bool started = false;
  bool failed = false;

 private:
  static constexpr unsigned kTextInterrupted = 20549;
  // The report line; the further lines of a message of several lines and
  // the details text follow indented, so they read as part of the report.
  void Report(const ErrorReport& report) {
    std::u16string text = ErrorReportLine(report);
    if (!report.details.empty()) text += u"\n" + std::u16string(report.details);
    for (size_t at = 0; (at = text.find(u'\n', at)) != text.npos; at += 3) text.insert(at + 1, u"  ");
    WriteMessageLine(text);
    failed = true;
  }
};

// Runs what the main window's queue holds (deferred tasks one per message);
// an error in a task goes back to the prompt like an error in a command.
// True when a WM_QUIT came out: the application ends.
bool DrainMessages(int& status) {
  for (;;) {
    try {
      return DispatchMainMessages();
    } catch (const CEndPromptException&) {
      status = 1;
    }
  }
}

extern "C" void OnInterruptKey(int) { NoteInterruptKey(); }

void CatchInterruptKey() {
  struct sigaction action {};
  action.sa_handler = OnInterruptKey;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

int Usage() {
  std::fputs("usage: vorn [program]   (without a program: commands from standard input)\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("VORN 0.1");
    return 0;
  }
  if (argc > 2) return Usage();
  TerminalApplication app;
  RegisterApplicationServices(&app);
  int status = 0;
  try {
    InitInterpreter();
    InitCompiler();
    data::InitDataLayer();
    GetSetState().switches[kSwitchDevelopment] = 1;
    SetEngineRunning(true);
    app.started = true;
    CatchInterruptKey();
    if (argc == 2) {
      // The start-up command shows its errors once, on standard error.
      RunContextScope quiet;
      quiet->Set(RunFlag::NoMessageEcho);
      try {
        RunProgramFile(FromUtf8(argv[1]));
      } catch (const CEndPromptException&) {
        DrainMessages(status);
        throw;
      }
      DrainMessages(status);
    } else {
      // No program: each line of standard input is a command, as typed into
      // the command window; an error goes back to the prompt, the next line.
      std::string line;
      for (int c; (c = std::getchar()) != EOF || !line.empty();) {
        if (c != EOF && c != '\n') {
          line += static_cast<char>(c);
          continue;
        }
        TakeInterruptKey();  // a Ctrl+C at the prompt interrupts nothing
        try {
          RunCommandLine(FromUtf8(line));
        } catch (const CEndPromptException&) {
          status = 1;
        }
        line.clear();
        if (DrainMessages(status) || c == EOF) break;
      }
    }
  } catch (const CEndApplicationException& e) {
    status = e.code ? e.code : (app.failed ? 1 : 0);
  } catch (const CEndPromptException&) {
    status = 1;
  } catch (const RuntimeError& e) {
    WriteMessageLine(ErrorMessageText(e.number, e.argument));
    status = 1;
  } catch (const CException&) {
    status = 1;
  }
  data::ShutdownDataLayer();
  // The terminal ends the last output line, as the output window would show it.
  if (GetOutputDevices().OutputColumn() > 0) OutputText(u"\n");
  std::fflush(stdout);
  return status ? status : (app.failed ? 1 : 0);
}
