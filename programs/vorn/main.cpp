// vorn: the development environment's program entry. On a terminal it runs
// the program named on the command line: compiles it when its compiled file
// is missing or older, loads it and runs it; program output goes to standard
// output, dialogs and messages to standard error. Without a program it runs
// each line of standard input as a command. Calls that the engine queued
// for later (events, deferred tasks) run after each command and at the end
// of the program, as the main message loop would run them.
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
    failed = true;
    // An interrupt: the answer is always to end the command.
    if (report.interruption) return WriteMessageLine(ResourceString(kTextInterrupted));
    std::u16string text = ErrorReportLine(report);
    if (!report.details.empty()) text += u"\n" + std::u16string(report.details);
    for (size_t at = 0; (at = text.find(u'\n', at)) != text.npos; at += 3) text.insert(at + 1, u"  ");
    WriteMessageLine(text);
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

// The switches of the command line; what they set is kept for the parts of
// the system that read it (the settings file, the web application server).
struct StartupSwitches {
  std::string settingsFolder;  // -C: the folder of VORN.INI
  bool crashProtection = true; // -X turns it off
  int statusPipe = 0;          // -PN: the web application server's status pipe
  int webAgent = -1;           // -PW: the agent number (any other value than -1: agent mode)
  bool sharedRenderer = false; // -PR
};

constexpr char kUsage[] =
    "usage: vorn [-C folder] [-X] [-U] [-P{N|W|R}n] [program [argument...]]\n"
    "Runs the program (a name with a \".\" names its file), each argument a string\n"
    "parameter; without one, runs each line of standard input as a command (on a\n"
    "terminal with a prompt, line editing and history).\n"
    "  -C folder  read the settings file VORN.INI from that folder (also -Cfolder)\n"
    "  -X         no fatal-signal handler\n"
    "  -U         accepted, no effect\n"
    "  -PNn, -PWn, -PRn  for the web application server: status pipe, agent, renderer\n"
    "  --help, --version\n"
    "Exit status: 0 normal end (also QUIT), 1 an error was reported or the run\n"
    "was interrupted, 2 bad usage.\n";

enum class CommandLine { Run, Help, Version, BadUsage };

// Reads the switches in front of the program name: GNU-style --help and
// --version, then -C, -X, -U and -P (any case); any other "-" letter ends
// the switches and begins the program's part. `rest` gets the program name
// and its arguments, each as the shell split them.
CommandLine ParseStartupSwitches(int argc, char** argv, StartupSwitches& switches, std::vector<std::string>& rest) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") return CommandLine::Help;
    if (arg == "--version") return CommandLine::Version;
    if (arg.size() < 2 || arg[1] == '-') return CommandLine::BadUsage;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[1])));
    if (letter == 'C') {
      std::string folder = arg.substr(2);
      if (folder.empty()) {
        if (++i == argc) return CommandLine::BadUsage;
        folder = argv[i];
      }
      // A folder that does not exist is ignored.
      if (std::filesystem::is_directory(folder)) switches.settingsFolder = folder;
    } else if (letter == 'X') {
      switches.crashProtection = false;
    } else if (letter == 'U') {
    } else if (letter == 'P') {
      const char kind = arg.size() > 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(arg[2]))) : 0;
      if (kind != 'N' && kind != 'W' && kind != 'R') {
        // Three characters are passed over; what follows begins the rest.
        if (arg.size() > 3) {
          rest.push_back(arg.substr(3));
          ++i;
          break;
        }
        continue;
      }
      // The number follows the two letters (none gives 0).
      const int number = std::atoi(arg.c_str() + 3);
      if (kind == 'N') switches.statusPipe = number;
      if (kind == 'W') switches.webAgent = number;
      if (kind == 'R') switches.sharedRenderer = true;
    } else {
      break;
    }
  }
  for (; i < argc; ++i) rest.push_back(argv[i]);
  return CommandLine::Run;
}

// The start-up command: DO of the file or program the command line names,
// each argument passed as a value, never as command text.
void RunStartupCommand(const std::vector<std::string>& rest) {
  // The start-up command shows its errors once, on standard error.
  RunContextScope quiet;
  quiet->Set(RunFlag::NoMessageEcho);
  std::vector<std::u16string> arguments;
  // The command line's limit holds for the start-up command too: its words
  // with a separator each.
  size_t length = 0;
  for (const std::string& word : rest) length += FromUtf8(word).size() + 1;
  if (length > kMaxCommandLine + 1) RaiseError(55);
  for (size_t i = 1; i < rest.size(); ++i) arguments.push_back(FromUtf8(rest[i]));
  RunProgramFile(FromUtf8(rest[0]), arguments);
}

// Commands from standard input, one a line, as typed into the command
// window; an error goes back to the prompt, the next line. False when a
// line failed.
bool RunCommandsFromInput(int& status) {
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
  return status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  StartupSwitches switches;
  std::vector<std::string> rest;
  switch (ParseStartupSwitches(argc, argv, switches, rest)) {
    case CommandLine::Help:
      std::fputs(kUsage, stdout);
      return 0;
    case CommandLine::Version:
      std::puts("VORN 0.1");
      return 0;
    case CommandLine::BadUsage:
      std::fputs(kUsage, stderr);
      return 2;
    case CommandLine::Run:
      break;
  }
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
    if (!rest.empty()) {
      try {
        RunStartupCommand(rest);
      } catch (const CEndPromptException&) {
        DrainMessages(status);
        throw;
      }
      DrainMessages(status);
    } else {
      RunCommandsFromInput(status);
    }
  } catch (const CEndApplicationException& e) {
    status = e.code ? e.code : (app.failed ? 1 : 0);
  } catch (const CEndPromptException&) {
    status = 1;
  } catch (const RuntimeError& e) {
    // An error before the engine runs is fatal.
    const std::u16string message = ErrorMessageText(e.number, e.argument);
    ErrorReport report;
    report.number = e.number;
    report.message = message;
    WriteMessageLine(ErrorReportLine(report));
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
