// vornrun: the runtime program. It runs a built application (the file BUILD
// wrote, whose launcher starts vornrun on it) or a compiled program named on
// its command line: `vornrun myapp [argument...]`, `vornrun main.pro
// [argument...]`. A built application's start-up program and every compiled
// program it runs come from its archive first. The front end comes from
// VORN_UI: the terminal one (unset or "terminal") sends the program's output
// to standard output and messages to standard error and ends when the
// start-up program and what it queued are done; "headless" and "x11" run
// the application frame, which ends when the application's last form
// closes. Exit status: 0 a normal end, 1 an error, a damaged archive or no
// program named.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_startup.h"
#include "app/the_app.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/startup.h"
#include "engine/services/archive_files.h"
#include "engine/services/debugger_link.h"
#include "engine/services/program_kind.h"
#include "engine/builtins/settings_store.h"
#include "controls/lists/grid_control.h"
#include "design/dialogs/dialog_kit.h"
#include "design/security/security_dialogs.h"
#include "design/experts/browse_form_builder.h"
#include "forms/browse/browse_form.h"
#include "media/ole/ole_controls.h"
#include "forms/startup/forms_layer.h"
#include "host/os/back_end.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/user_interface.h"
#include "ide/debuglink/debug_agent.h"
#include "platform/pipe_layer.h"
#include "media/dde/dde_service.h"
#include "programs/vorn/terminal_app.h"
#include "programs/vorn/terminal_keys.h"
#include "programs/vorn/terminal_run.h"
#include "report/engine/report_engine.h"
#include "report/window/report_window_module.h"
#include "html/import/html_import.h"
#include "resources/strings.h"
#include "runtime/page_file_system.h"
#include "runtime/runtime_app.h"
#include "runtime/runtime_command_line.h"
#include "runtime/runtime_start.h"

namespace {

using namespace vorn;

constexpr char kRuntimeUsage[] =
    "usage: vornrun [-Cfolder] [-X] [-U] [-W] [-P{N|W|R}n] application [argument...]\n"
    "Runs a built application (or a compiled program file), each argument a\n"
    "string parameter of its start-up program.\n";

// The archive lives as long as the process: programs load from it to the end.
CPageFileSystem& Archive() {
  static CPageFileSystem archive;
  return archive;
}

// The application frame: the runtime's start, its main loop, its end.
int RunRuntimeFrame(const RuntimeSwitches& switches, const std::string& application,
                    std::vector<std::u16string> arguments) {
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  CRuntimeApp app(switches, application, std::move(arguments), Archive());
  // One runtime program at a time waits for a debugger once the engine runs.
  app.afterEngineStart = [] { debuglink::RegisterDebugLink(debuglink::DebugLinkMode::Runtime); };
  return RunApplicationToEnd(app);
}

int RunOnTerminal(const RuntimeSwitches& switches, const std::string& application,
                  const std::vector<std::u16string>& arguments) {
  TerminalApplication app;
  app.exeName = u"vornrun";
  app.interactive = ::isatty(STDIN_FILENO) != 0;
  RegisterApplicationServices(&app);
  if (app.interactive) RegisterTerminalKeyWaiter();
  int status = 0;
  try {
    LoadPipeFunctions();
    // The application's settings file: its name with ".INI".
    Archive().SetSource(application);
    InitSettingsFileName(RuntimeSettingsFileName(switches.settingsFolder, Archive()));
    EngineStartHooks hooks;
    hooks.settingsFileChosen = true;
    hooks.applicationFile = HostToWindowsPath(application);
    hooks.afterSettingsFile = [&app] { app.ReadErrorSettings(); };
    StartEngine(switches.settingsFolder, hooks);
    StartDdeService();
    // One runtime program at a time waits for a debugger from here on.
    debuglink::RegisterDebugLink(debuglink::DebugLinkMode::Runtime);
    std::u16string program;
    if (OpenRuntimeApplication(Archive(), application, program, !switches.web && switches.programNamed) !=
        RuntimeOpen::Ready) {
      app.MessageBox(ResourceString(30056), Archive().AppName(), kMbOk | 0x10);
      RegisterArchiveFiles(nullptr);
      Archive().Close();
      return FinishTerminalRun(app, 1);
    }
    SetRunningAsWebApplication(switches.web || Archive().WebMarked());
    SetEngineRunning(true);
    app.started = true;
    CatchInterruptKey();
    // The launcher hears that the application runs.
    Archive().NotifyLauncher();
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
  StopDdeService();
  DebuggerLink().FrameClosing();
  status = FinishTerminalRun(app, status);
  RegisterArchiveFiles(nullptr);
  Archive().Close();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The runtime's behaviour of shared operations is chosen before anything starts.
  SetRunningAsRuntime();
  std::vector<std::u16string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help") return std::fputs(kRuntimeUsage, stdout), 0;
    if (word == "--version") return std::puts("VORN runtime 0.1"), 0;
    words.push_back(Utf8ToUtf16(word));
  }
  // The line the words make, read as the runtime's command line; the
  // arguments stay the words they were given as.
  const CommandWords line(words);
  RuntimeSwitches switches;
  const size_t rest = ParseRuntimeStartupSwitches(line.line, switches);
  const std::string application = RuntimeApplicationPath(switches, Archive());
  // Neither a launcher nor a program: nothing to run, silently.
  if (application.empty()) return 1;
  std::vector<std::u16string> arguments = line.From(rest);
  RegisterFormsLayer();
  RegisterOleControls();
  RegisterReportEngine();
  RegisterReportWindow();
  RegisterHtmlImport();
  RegisterListControls();
  RegisterDialogKit();
  RegisterSecurityDialogs();
  RegisterBrowseForms();
  RegisterBrowseFormBuilder();
  if (const std::string refusal = UserInterfaceRefusal(); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }
  if (const UserInterface ui = ChosenUserInterface(); ui == UserInterface::Headless || ui == UserInterface::X11)
    return RunRuntimeFrame(switches, application, std::move(arguments));
  return RunOnTerminal(switches, application, arguments);
}
