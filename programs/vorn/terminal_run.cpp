#include "programs/vorn/terminal_run.h"

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/engine/data_layer.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/coverage.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"
#include "engine/objects/printer_object.h"
#include "engine/services/app.h"
#include "engine/services/device_variables.h"
#include "engine/services/low_files.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "engine/services/print_drivers.h"
#include "host/os/text.h"
#include "host/os/user_interface.h"

namespace vorn {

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


bool DrainMessages(int& status) {
  for (;;) {
    try {
      return DispatchMainMessages();
    } catch (const CEndPromptException&) {
      status = 1;
    }
  }
}

void RunStartupCommand(const std::u16string& program, const std::vector<std::u16string>& arguments) {
  RunContextScope quiet;
  quiet->Set(RunFlag::NoMessageEcho);
  // The command line's limit holds for the start-up command too: its words
  // with a separator each.
  size_t length = program.size() + 1;
  for (const std::u16string& word : arguments) length += word.size() + 1;
  if (length > kMaxCommandLine + 1) RaiseError(55);
  RunProgramFile(program, arguments);
}

namespace {

void ReportFinalError(uint32_t number) {
  ErrorReport report;
  report.number = number;
  const std::u16string message = ErrorMessageText(number, u"");
  report.message = message;
  WriteMessageLine(ErrorReportLine(report));
}

}  // namespace

int StatusOfEndedRun(TerminalApplication& app) {
  try {
    throw;
  } catch (const CEndApplicationException& e) {
    return e.code ? e.code : (app.failed ? 1 : 0);
  } catch (const CEndPromptException& e) {
    return e.code != kPromptCancelled ? 1 : 0;
  } catch (const RuntimeError& e) {
    // An error before the engine runs is fatal.
    const std::u16string message = ErrorMessageText(e.number, e.argument);
    ErrorReport report;
    report.number = e.number;
    report.message = message;
    WriteMessageLine(ErrorReportLine(report));
    return 1;
  } catch (const CException&) {
    return 1;
  }
}

int FinishTerminalRun(TerminalApplication& app, int status) {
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
    ReportFinalError(errno == ENOSPC ? 29 : 2);
    status = 1;
  }
  return status ? status : (app.failed ? 1 : 0);
}

}  // namespace vorn
