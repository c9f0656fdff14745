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

#include "controls/lists/grid_control.h"
#include "design/properties/properties_dialogs.h"
#include "design/dialogs/activex_chooser.h"
#include "design/dialogs/dialog_kit.h"
#include "design/security/security_dialogs.h"
#include "design/designer/design_source.h"
#include "design/experts/browse_form_builder.h"
#include "design/experts/design_schemes.h"
#include "design/experts/data_module_expert.h"
#include "design/experts/form_expert.h"
#include "design/experts/report_expert.h"
#include "design/experts/table_expert.h"
#include "design/table/table_designer.h"
#include "design/menu/menu_designer.h"
#include "design/report/report_design_command.h"
#include "design/sql/sql_designer.h"
#include "design/builders/property_builders.h"
#include "design/inspector/property_inspector.h"
#include "design/palette/field_palette.h"
#include "design/palette/palette_bar.h"
#include "design/properties/toolbars_dialog.h"
#include "design/testing/design_test_verbs.h"
#include "forms/browse/browse_form.h"
#include "forms/services/builders.h"
#include "media/ole/ole_controls.h"
#include "forms/startup/forms_layer.h"
#include "ide/debuglink/debug_agent.h"
#include "ide/explorer/html_window.h"
#include "ide/explorer/image_window.h"
#include "ide/explorer/project_explorer_wnd.h"
#include "ide/navigator/project_view.h"
#include "report/engine/report_engine.h"
#include "report/window/report_window_module.h"
#include "html/import/html_import.h"
#include "report/output/output_window.h"
#include "app/engine_startup.h"
#include "app/the_app.h"
#include "data/engine/data_layer.h"
#include "data/workarea/data_sessions.h"
#include "editor/command_wnd.h"
#include "editor/source_editor.h"
#include "editor/scrivo_global.h"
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
#include "engine/services/debugger_link.h"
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
#include "media/dde/dde_service.h"
#include "programs/vorn/terminal_app.h"
#include "programs/vorn/terminal_keys.h"
#include "programs/vorn/terminal_prompt.h"
#include "programs/vorn/terminal_run.h"
#include "resources/strings.h"

namespace {

using namespace vorn;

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
  // The command window's input pane is the source editor's.
  editor::RegisterEditorWithApplication();
  const int status = RunApplicationToEnd(app);
  editor::DestroyScrivoGlobal();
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
  RegisterOleControls();
  RegisterReportEngine();
  RegisterReportWindow();
  RegisterHtmlImport();
  debuglink::RegisterDebugLink(debuglink::DebugLinkMode::Development);
  navigator::RegisterNavigator();
  RegisterProjectExplorer();
  RegisterHtmlWindow();
  RegisterImageWindow();
  RegisterListControls();
  RegisterDialogKit();
  RegisterActiveXChooser();
  RegisterSecurityDialogs();
  RegisterDesignLayer();
  RegisterSchemeServices();
  RegisterFormExpert();
  RegisterDataModuleExpert();
  RegisterReportExperts();
  RegisterTableExpertRunner();
  RegisterTableDesigner();
  RegisterMenuDesigner();
  RegisterPropertiesDialogs();
  // The properties dialogs have the palettes rebuilt through these.
  RegisteredPaletteRefresh().controlPalettes = [](int reload) { RefreshControlPalettes(reload != 0); };
  RegisteredPaletteRefresh().fieldPalettes = RefreshFieldPalettes;
  SetComponentListChangedHook([] { RefreshControlPalettes(true); });
  RegisterFieldPaletteRefresh(RefreshFieldPalettes);
  RegisterSqlDesigner();
  RegisterReportDesigner();
  RegisterPropertyInspector();
  RegisterPalettes();
  RegisterPropertyBuilders();
  RegisterDesignTestVerbs();
  RegisterBrowseForms();
  RegisterBrowseFormBuilder();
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
    StartDdeService();
    // A web-server agent's standard output is its response: the screen
    // writes nowhere, so nothing the program shows comes before or inside
    // the content-type header.
    if (switches.webAgent >= 0) CurrentOutputWindow() = nullptr;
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
        std::vector<std::u16string> arguments;
        for (size_t i = 1; i < rest.size(); ++i) arguments.push_back(FromUtf8(rest[i]));
        RunStartupCommand(FromUtf8(rest[0]), arguments);
      } catch (const CEndPromptException&) {
        DrainMessages(status);
        throw;
      }
      DrainMessages(status);
    } else {
      RunCommandsFromInput(app.interactive, status);
    }
  } catch (...) {
    status = StatusOfEndedRun(app);
  }
  StopDdeService();
  DebuggerLink().FrameClosing();
  return FinishTerminalRun(app, status);
}
