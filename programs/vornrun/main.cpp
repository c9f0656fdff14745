// vornrun: the runtime program. It runs a built application (the file BUILD
// wrote, whose launcher starts vornrun on it) or a compiled program named on
// its command line: `vornrun myapp [argument...]`, `vornrun main.pro
// [argument...]`. A built application's start-up program and every compiled
// program it runs come from its archive first. The terminal front end: the
// program's output goes to standard output, messages to standard error; the
// run ends when the start-up program and what it queued are done. Exit
// status: 0 a normal end, 1 an error, a damaged archive or no program named.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/startup.h"
#include "engine/services/archive_files.h"
#include "engine/services/debugger_link.h"
#include "engine/services/program_kind.h"
#include "forms/startup/forms_layer.h"
#include "host/os/text.h"
#include "host/os/user_interface.h"
#include "ide/debuglink/debug_agent.h"
#include "platform/pipe_layer.h"
#include "programs/vorn/terminal_app.h"
#include "programs/vorn/terminal_keys.h"
#include "programs/vorn/terminal_run.h"
#include "resources/strings.h"
#include "runtime/page_file_system.h"

namespace {

using namespace vorn;

constexpr char kRuntimeUsage[] =
    "usage: vornrun [-C folder] [-X] [-U] application [argument...]\n"
    "Runs a built application (or a compiled program file), each argument a\n"
    "string parameter of its start-up program.\n";

// The first two words of a compiled program file.
bool IsCompiledProgramFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[4] = {};
  const bool read = std::fread(head, 1, 4, f) == 4;
  std::fclose(f);
  return read && (head[0] | head[1] << 8) == 0x163A && (head[2] | head[3] << 8) == 171;
}

// The archive lives as long as the process: programs load from it to the end.
CPageFileSystem& Archive() {
  static CPageFileSystem archive;
  return archive;
}

}  // namespace

int main(int argc, char** argv) {
  // The runtime's behaviour of shared operations is chosen before anything starts.
  SetRunningAsRuntime();
  StartupSwitches switches;
  std::vector<std::string> rest;
  switch (ParseTerminalSwitches(argc, argv, switches, rest)) {
    case CommandLine::Help:
      std::fputs(kRuntimeUsage, stdout);
      return 0;
    case CommandLine::Version:
      std::puts("VORN runtime 0.1");
      return 0;
    case CommandLine::BadUsage:
      std::fputs(kRuntimeUsage, stderr);
      return 2;
    case CommandLine::Run:
      break;
  }
  // Switches only, no application: nothing to run.
  if (rest.empty()) return 1;
  RegisterFormsLayer();
  if (const std::string refusal = UserInterfaceRefusal(); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }
  TerminalApplication app;
  app.exeName = u"vornrun";
  app.interactive = ::isatty(STDIN_FILENO) != 0;
  RegisterApplicationServices(&app);
  if (app.interactive) RegisterTerminalKeyWaiter();
  int status = 0;
  try {
    LoadPipeFunctions();
    EngineStartHooks hooks;
    hooks.afterSettingsFile = [&app] { app.ReadErrorSettings(); };
    StartEngine(switches.settingsFolder, hooks);
    // One runtime program at a time waits for a debugger from here on.
    debuglink::RegisterDebugLink(debuglink::DebugLinkMode::Runtime);
    // The application is named as the command was given, whatever folder the
    // settings chose.
    std::error_code noPath;
    const std::string application = std::filesystem::absolute(rest[0], noPath).string();
    std::u16string program;
    if (IsCompiledProgramFile(application)) {
      program = Utf8ToUtf16(application);
    } else if (Archive().Open(application) == 0) {
      RegisterArchiveFiles(&Archive());
      program = Archive().StartupEntry().name;
    } else {
      app.MessageBox(ResourceString(30056), u"vornrun", kMbOk | 0x10);
      return FinishTerminalRun(app, 1);
    }
    SetEngineRunning(true);
    app.started = true;
    CatchInterruptKey();
    std::vector<std::u16string> arguments;
    for (size_t i = 1; i < rest.size(); ++i) arguments.push_back(Utf8ToUtf16(rest[i]));
    try {
      RunStartupCommand(program, arguments);
    } catch (const CEndPromptException&) {
      DrainMessages(status);
      throw;
    }
    DrainMessages(status);
  } catch (...) {
    status = StatusOfEndedRun(app);
  }
  // A connected debugger hears that this client is done.
  DebuggerLink().FrameClosing();
  status = FinishTerminalRun(app, status);
  RegisterArchiveFiles(nullptr);
  Archive().Close();
  return status;
}
