// vorn: the development environment's program entry. On a terminal it runs
// the program named on the command line: compiles it when its compiled file
// is missing or older, loads it and runs it; program output goes to standard
// output, dialogs and messages to standard error. Without a program it runs
// each line of standard input as a command. Calls that the engine queued
// for later (events, deferred tasks) run after each command and at the end
// of the program, as the main message loop would run them.
#include <cctype>
#include <cerrno>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms/startup/forms_layer.h"
#include "app/engine_startup.h"
#include "app/the_app.h"
#include "data/engine/data_layer.h"
#include "data/workarea/data_sessions.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/builtins/function_keys.h"
#include "engine/builtins/stored_settings.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/coverage.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"
#include "engine/objects/application_object.h"
#include "engine/objects/printer_object.h"
#include "engine/services/app.h"
#include "engine/services/low_files.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"
#include "engine/services/print_drivers.h"
#include "engine/services/workareas.h"
#include "host/os/back_end.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/user_interface.h"
#include "html/web/html.h"
#include "platform/pipe_layer.h"
#include "programs/vorn/terminal_app.h"
#include "programs/vorn/terminal_keys.h"
#include "programs/vorn/terminal_prompt.h"
#include "resources/strings.h"

namespace {

using namespace vorn;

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

// Reads the switches (StartupSwitches) in front of the program name: GNU-style --help and
// --version, then -C, -X, -U and -P (any case); any other "-" letter ends
// the switches and begins the program's part. `rest` gets the program name
// and its arguments, each as the shell split them.
CommandLine ParseTerminalSwitches(int argc, char** argv, StartupSwitches& switches, std::vector<std::string>& rest) {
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
      if (std::filesystem::is_directory(folder)) switches.settingsFolder = Utf8ToUtf16(folder);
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

// Runs one command line as typed into the command window; an error goes
// back to the prompt. True when the application is to end.
bool RunOneCommand(const std::string& line, bool typed, int& status) {
  TakeInterruptKey();  // a Ctrl+C at the prompt interrupts nothing
  try {
    std::optional<KeyStreamScope> keys;
    if (typed) keys.emplace();
    // A command shows its error once, on standard error, typed or piped:
    // the output keeps only what the commands wrote.
    RunContextScope context;
    context->Set(RunFlag::NoMessageEcho);
    RunCommandLine(FromUtf8(line));
    // The prompt waits next: the tables' files show the tables as they are.
    if (typed) WorkAreas().SettleTableFiles();
  } catch (const CEndPromptException& e) {
    // CANCEL ends a program on purpose: no failure.
    if (e.code != kPromptCancelled) status = 1;
  }
  return DrainMessages(status);
}

// Commands from standard input, one a line: from a terminal through the
// prompt, otherwise line by line without a prompt.
void RunCommandsFromInput(bool interactive, int& status) {
  std::string line;
  if (interactive) {
    TerminalPrompt prompt;
    // Timers tick and queued work runs while the prompt waits for a line.
    prompt.SetIdleWork([&status] { return DrainMessages(status); });
    while (prompt.ReadLine(line))
      if (RunOneCommand(line, true, status)) break;
    return;
  }
  for (int c; (c = std::getchar()) != EOF || !line.empty();) {
    if (c != EOF && c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (RunOneCommand(line, false, status) || c == EOF) break;
    line.clear();
  }
}

// The application frame: its start-up and its main loop.
int RunApplicationFrame(int argc, char** argv) {
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  CTheApp app(std::vector<std::string>(argv + 1, argv + argc));
  int status = 1;
  try {
    if (app.InitInstance()) status = app.Run();
  } catch (const CEndApplicationException& e) {
    // An end after a fatal error (its report written) is a failure.
    status = e.code ? e.code : (app.failed ? 1 : 0);
  }
  data::ShutdownDataLayer();
  FreeRecentFileList();
  LowFileCloseAll();
  ClosePrinterDevicesAtEnd();
  CPellanPrinter::ReleaseSystemBlocks();
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  StartupSwitches switches;
  std::vector<std::string> rest;
  switch (ParseTerminalSwitches(argc, argv, switches, rest)) {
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
  // The forms and controls register what the engine asks of them before
  // the engine binds its built-in routines; the buttons' class comes from
  // the library beside the program.
  LoadBitmapButtonLibrary();
  RegisterFormsLayer();
  // The front end comes from VORN_UI; only the terminal one is built.
  if (const std::string refusal = UserInterfaceRefusal(); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }
  if (const UserInterface ui = ChosenUserInterface(); ui == UserInterface::Headless || ui == UserInterface::X11)
    return RunApplicationFrame(argc, argv);
  TerminalApplication app;
  app.interactive = ::isatty(STDIN_FILENO) != 0;
  RegisterApplicationServices(&app);
  // On a terminal the output window's key wait reads the keyboard.
  if (app.interactive) RegisterTerminalKeyWaiter();
  int status = 0;
  try {
    LoadPipeFunctions();  // the file and pipe entries the pipe layer forwards to
    // The renderer serves no web request, so the request channel stays unattached.
    if (switches.sharedRenderer) GetHtmlRenderer()->AttachRequestChannel();
    std::error_code noFolder;
    std::filesystem::path startFolder;
    EngineStartHooks hooks;
    hooks.afterSettingsFile = [&app] { app.ReadErrorSettings(); };
    hooks.beforeCommandSettings = [&] { startFolder = std::filesystem::current_path(noFolder); };
    StartEngine(switches.settingsFolder, hooks);
    // The program named on the command line is the one in the folder the
    // command was given in, also when the settings chose another folder.
    if (!rest.empty() && !noFolder && std::filesystem::current_path(noFolder) != startFolder &&
        std::filesystem::path(rest[0]).is_relative() && rest[0].find(':') == std::string::npos &&
        rest[0].find('\\') == std::string::npos)
      rest[0] = (startFolder / rest[0]).string();
    SetEngineRunning(true);
    app.started = true;
    CatchInterruptKey();
    if (!rest.empty()) {
      try {
        std::optional<KeyStreamScope> keys;
        if (app.interactive) keys.emplace();
        RunStartupCommand(rest);
      } catch (const CEndPromptException&) {
        DrainMessages(status);
        throw;
      }
      DrainMessages(status);
    } else {
      RunCommandsFromInput(app.interactive, status);
    }
  } catch (const CEndApplicationException& e) {
    status = e.code ? e.code : (app.failed ? 1 : 0);
  } catch (const CEndPromptException& e) {
    if (e.code != kPromptCancelled) status = 1;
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
  // The coverage counts of the programs still loaded go to their files.
  try {
    SaveAllCoverage();
  } catch (...) {
  }
  data::ShutdownDataLayer();
  FreeRecentFileList();
  // Low-level files a program left open are closed with the application,
  // and the printer finishes its document.
  LowFileCloseAll();
  // So are the printer's file and the alternate file (with its end-of-file
  // mark), before the terminal ends its last line (which is the terminal's
  // and not the file's): a file that could not be written is an error,
  // reported here once (the engine is done and reports no more).
  SetEngineRunning(false);
  for (DeviceVariable* device : {&DeviceVariables().PrinterDevice, &DeviceVariables().AlternateDevice}) {
    try {
      ClosePrintDriver(*device);
    } catch (const RuntimeError& e) {
      ErrorReport report;
      report.number = e.number;
      const std::u16string message = ErrorMessageText(e.number, e.argument);
      report.message = message;
      WriteMessageLine(ErrorReportLine(report));
      status = 1;
    } catch (const CException&) {
      status = 1;
    }
  }
  ClosePrinterDevicesAtEnd();
  CPellanPrinter::ReleaseSystemBlocks();
  // The terminal ends the last output line, as the output window would show it.
  if (GetOutputDevices().OutputColumn() > 0) OutputText(u"\n");
  // Output that never reached standard output (a full disk, a closed
  // stream) makes the run a failure, said once on standard error.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    ErrorReport report;
    report.number = errno == ENOSPC ? 29 : 2;
    const std::u16string message = ErrorMessageText(report.number, u"");
    report.message = message;
    WriteMessageLine(ErrorReportLine(report));
    status = 1;
  }
  return status ? status : (app.failed ? 1 : 0);
}
