#include "runtime/runtime_app.h"

#include <cstdio>
#include <cstdlib>

#include "app/command_window.h"
#include "app/engine_startup.h"
#include "app/fatal_signals.h"
#include "app/frame_messages.h"
#include "app/frame_window.h"
#include "app/frame_wiring.h"
#include "data/workarea/session_security.h"
#include "engine/builtins/settings_store.h"
#include "engine/services/program_kind.h"
#include "engine/interp/errors.h"
#include "host/framework/wnd.h"
#include "host/os/errors.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "host/os/text.h"
#include "resources/strings.h"
#include "runtime/runtime_start.h"

namespace vorn {

namespace {

constexpr unsigned kTextArchiveDamaged = 30056;
// SetErrorMode: fail critical errors, no open-file error box, and with no
// one to answer (web mode, dialogs suppressed) no fault box either.
constexpr UINT kErrorModeQuiet = 0x8003, kErrorModeUsual = 0x8001;

}  // namespace

CRuntimeApp::CRuntimeApp(const RuntimeSwitches& runtime, std::string application, std::vector<std::u16string> arguments,
                         CPageFileSystem& archive)
    : CTheApp({}),
      programNamed_(runtime.programNamed),
      application_(std::move(application)),
      arguments_(std::move(arguments)),
      archive_(archive) {
  switches = ToStartupSwitches(runtime);
  web = runtime.web;
  // With no one to answer a box, an abort ends the application quietly.
  if (std::getenv("TAZRA_SUPPRESS_STARTUP_DIALOGS")) InstallAbortSignalHandler();
}

CRuntimeApp::~CRuntimeApp() {
  archive_.Close();
  RestoreAbortSignalHandler();
}

bool CRuntimeApp::InitInstance() {
  SocketStartup();
  const bool suppress = std::getenv("TAZRA_SUPPRESS_STARTUP_DIALOGS") != nullptr;
  const UINT previousMode = SetErrorMode(web || suppress ? kErrorModeQuiet : kErrorModeUsual);
  // The application's settings file: its name with ".INI".
  archive_.SetSource(application_);
  exeName = HostToWindowsPath(application_);
  InitSettingsFileName(RuntimeSettingsFileName(switches.settingsFolder, archive_));
  profileName = SettingsFileName();
  // The runtime's language library: every text, menu and dialog comes from it.
  const std::u16string library = ResolveLanguageFileName(u"VORNR_??.DLL");
  HINSTANCE loaded = LoadLibraryW(library.c_str());
  const DWORD loadResult = loaded ? 33 : GetLastError();
  SetResourceLibrary(loaded);
  if (loaded) SetCurrentResourceHandle(loaded);
  if (!web && !suppress) SetErrorMode(previousMode);
  TakeErrorSettings();
  errorActionMode = true;
  RegisterApplicationServices(this);
  if (!loaded) {
    char buffer[600];
    std::snprintf(buffer, sizeof buffer, "Error (%u) loading resource file %s\nCannot start this application.",
                  static_cast<unsigned>(loadResult), Utf16ToUtf8(library).c_str());
    const std::u16string message = Utf8ToUtf16(buffer);
    FatalStartupError(&message, true);
    return false;
  }
  std::u16string program;
  if (OpenRuntimeApplication(archive_, application_, program, !web && programNamed_) != RuntimeOpen::Ready) {
    const std::u16string message = LoadResString(kTextArchiveDamaged);
    FatalStartupError(&message, true);
    return false;
  }
  // The archive may make the application a web one.
  web = web || archive_.WebMarked();
  SetRunningAsWebApplication(web);
  if (web) SetErrorMode(kErrorModeQuiet);
  UseTypeAheadQueue(std::make_unique<CMessageQue>(CMessageQue::kStartCapacity));
  StartEngineOfFrame();
  if (afterEngineStart) afterEngineStart();
  const std::optional<std::u16string> command = MakeRuntimeStartCommand(program, arguments_);
  if (switches.crashProtection) InstallCrashProtection();
  MakeDocumentTemplates();
  if (!CreateMainFrame()) return false;
  // The results window (the frame's output window) is open at start only
  // when [CommandWindow] Open says so, and never in a web application;
  // output written later shows it again. Closing it only hides it.
  if (web || !ReadCommandWindowSettings().open)
    if (auto* frame = dynamic_cast<CFrameWindow*>(Frame());
        frame && frame->outputWindow && TheFrameWiring().outputWindowHandle)
      SendMessageW(TheFrameWiring().outputWindowHandle(frame->outputWindow.get()), WM_CLOSE, 0, 0);
  // The application's own icon, when its archive holds one.
  if (HICON icon = archive_.LoadArchiveIcon()) SetClassLongPtrW(Frame()->hwnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
  SetEngineRunning(true);
  // With table security installed, a user who must log on and does not
  // gets no further; a web application, which cannot ask, does not start.
  if (!data::CheckProtectLogin(Frame()->hwnd)) return false;
  LoadCustomClassesFromIni();
  started = true;
  if (!command) {
    WriteMessageLine(u"An argument holds ', \" and ] at once and cannot be passed; the application was not started");
    failed = true;
    PostMessageW(Frame()->hwnd, kMsgEndApplication, 0, 0);
    return true;
  }
  PostMessageW(Frame()->hwnd, kMsgRunCommandLine, 0, reinterpret_cast<LPARAM>(new std::u16string(*command)));
  return true;
}

}  // namespace vorn
