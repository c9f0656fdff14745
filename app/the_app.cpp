#include "app/frame_wiring.h"
#include "app/the_app.h"

#include "app/clipboard_exchange.h"
#include "app/command_window.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/engine_startup.h"
#include "app/frame_messages.h"
#include "app/exit_panel.h"
#include "app/fatal_signals.h"
#include "app/file_actions.h"
#include "app/frame_window.h"
#include "app/show_state.h"
#include "host/os/drag_drop.h"
#include "app/font_settings.h"
#include "app/tool_bars.h"
#include "data/engine/data_layer.h"
#include "data/workarea/session_security.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/quit_messages.h"
#include "engine/interp/run_context.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/printer_object.h"
#include "engine/objects/run_escape.h"
#include "engine/services/archive_files.h"
#include "engine/services/debugger_link.h"
#include "engine/services/low_files.h"
#include "engine/services/messages.h"
#include "engine/services/device_variables.h"
#include "engine/services/program_kind.h"
#include "host/framework/wnd.h"
#include "host/os/back_end.h"
#include "host/os/clock.h"
#include "host/os/errors.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

CTheApp* theApp = nullptr;

constexpr UINT kMainFrameResource = 1100;
constexpr DWORD kIdleInterval = 100;  // ms between two idle calls
constexpr unsigned kErrorUnhandled = 260;

bool FileExists(const std::u16string& name) {
  std::string host;
  if (WindowsToHostPath(name, host) != 0) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(ResolveHostPath(host), error);
}

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The editor's search and replace texts live for one run only.
void ForgetEditorSearchTexts() {
  for (const char16_t* key : {u"TempSearchString", u"TempReplaceString"})
    if (!ReadSettingString(u"ScrivoEditor", key, u"", 81).empty()) RemoveSetting(u"ScrivoEditor", key);
}

// A settings file that is there but cannot be read (no permission, a folder
// of that name) leaves every setting at its default: said once.
void SaySettingsFileUnreadable(const std::u16string& name) {
  std::string host;
  if (name.empty() || WindowsToHostPath(name, host) != 0) return;
  host = ResolveHostPath(host);
  std::error_code error;
  if (!std::filesystem::exists(host, error)) return;
  if (!std::filesystem::is_directory(host, error) && std::ifstream(host).good()) return;
  WriteMessageLine(u"The settings file " + name + u" cannot be read: every setting keeps its default");
}

}  // namespace

CTheApp* TheApp() { return theApp; }

CTheApp::CTheApp(std::vector<std::string> arguments) : CWinApp(u"VORN"), arguments_(std::move(arguments)) {
  theApp = this;
  const char* lang = std::getenv("LANG");
  userLanguageName = Utf8ToUtf16(lang ? std::string(lang).substr(0, 3) : std::string());
  const char* exitWhenIdle = std::getenv("VORN_EXIT_WHEN_IDLE");
  exitWhenIdle_ = exitWhenIdle && std::string_view(exitWhenIdle) == "1";
  const char* fault = std::getenv("VORN_TEST_SIGSEGV");
  faultWhenIdle_ = fault && std::string_view(fault) == "1";
}

CTheApp::~CTheApp() {
  if (started) ForgetEditorSearchTexts();
  if (keys_) RegisterTypeAheadQueue(nullptr);
  DestroyTemplateBars(*this);
  DestroyDocumentTemplates(*this);
  RegisterApplicationServices(nullptr);
  if (resourceLibrary_) FreeLibrary(resourceLibrary_);
  theApp = nullptr;
}

std::u16string CTheApp::ResolveLanguageFileName(std::u16string_view pattern) {
  const size_t at = pattern.find(u"??");
  if (at == std::u16string_view::npos) return std::u16string(pattern);
  const std::u16string folder = ProgramWindowsFolder();
  auto tryCode = [&](std::u16string_view code) -> std::optional<std::u16string> {
    std::u16string name(pattern);
    name.replace(at, 2, code);
    if (FileExists(name)) return name;
    if (FileExists(folder + name)) return folder + name;
    return std::nullopt;
  };
  std::vector<std::u16string> codes;
  if (!SettingsFileName().empty()) {
    const std::u16string setting = ReadSettingString(u"CommandSettings", u"Language", u"", 8);
    if (setting.size() == 2) codes.push_back({Upper(setting[0]), Upper(setting[1])});
  }
  if (userLanguageName.size() >= 2) {
    std::u16string code{Upper(userLanguageName[0]), Upper(userLanguageName[1])};
    if (code == u"JP") code = u"JA";
    codes.push_back(code);
  }
  codes.push_back(u"EN");
  for (const std::u16string& code : codes)
    if (std::optional<std::u16string> name = tryCode(code)) {
      language = code;
      FindHelpFileOfLanguage();
      return *name;
    }
  // Any code: the first file of the program folder that matches the pattern.
  std::string hostFolder;
  if (WindowsToHostPath(folder, hostFolder) == 0) {
    std::error_code error;
    const std::u16string prefix = Utf8ToUtf16(Utf16ToUtf8(pattern.substr(0, at)));
    const std::u16string suffix(pattern.substr(at + 2));
    for (const auto& entry : std::filesystem::directory_iterator(ResolveHostPath(hostFolder), error)) {
      const std::u16string name = Utf8ToUtf16(entry.path().filename().string());
      if (name.size() != pattern.size()) continue;
      bool match = true;
      for (size_t i = 0; i < name.size() && match; ++i)
        if (i != at && i != at + 1) match = Upper(name[i]) == Upper(pattern[i]);
      if (!match) continue;
      language = {Upper(name[at]), Upper(name[at + 1])};
      FindHelpFileOfLanguage();
      return folder + name;
    }
  }
  return std::u16string(pattern);
}

std::u16string CTheApp::LoadResString(UINT id) const {
  char16_t buffer[1024];
  const int n = LoadStringW(resourceLibrary_, id, buffer, 1024);
  if (n > 0) return std::u16string(buffer, static_cast<size_t>(n));
  return std::u16string(ResourceString(id));
}

// The help file of the library's language, else the English one, else any.
void CTheApp::FindHelpFileOfLanguage() {
  if (!FindLanguageHelpFile(helpPattern, language) && language != u"EN") FindLanguageHelpFile(helpPattern, u"EN");
  FindLanguageHelpFile(helpPattern, u"??");
}

// An ErrorLogMaxSize beyond the limit keeps the default, said once.
void CTheApp::TakeErrorSettings() {
  if (!ReadErrorSettings()) WriteMessageLine(u"ErrorLogMaxSize above 2048 KB: the error log keeps 100 KB");
}

bool CTheApp::InitInstance() {
  SocketStartup();
  // The switches, then the settings file they choose.
  std::u16string line = JoinCommandLine(arguments_);
  while (!line.empty() && line.back() == u' ') line.pop_back();
  const std::u16string rest = ParseStartupSwitches(line, switches);
  {
    std::error_code error;
    exeName = HostToWindowsPath(std::filesystem::read_symlink("/proc/self/exe", error).string());
  }
  std::u16string folder = switches.settingsFolder;
  while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  InitSettingsFileName(ChooseSettingsFile(folder));
  profileName = SettingsFileName();
  SaySettingsFileUnreadable(profileName);
  // The language resource library: every text, menu and dialog comes from it.
  const std::u16string library = ResolveLanguageFileName(u"VORN_??.DLL");
  resourceLibrary_ = LoadLibraryW(library.c_str());
  const DWORD loadResult = resourceLibrary_ ? 33 : GetLastError();
  if (resourceLibrary_) SetCurrentResourceHandle(resourceLibrary_);
  TakeErrorSettings();
  errorActionMode = true;
  RegisterApplicationServices(this);
  if (!resourceLibrary_) {
    char buffer[600];
    std::snprintf(buffer, sizeof buffer, "Error (%u) loading resource file %s\nCannot start VORN.",
                  static_cast<unsigned>(loadResult), Utf16ToUtf8(library).c_str());
    const std::u16string message = Utf8ToUtf16(buffer);
    FatalStartupError(&message, true);
    return false;
  }
  // The picture while the engine starts; the main loop takes it away.
  if (SplashScreenWanted(switches.webAgent >= 0)) {
    splash_ = std::make_unique<CSplashScreen>();
    if (!splash_->LoadPicture()) splash_.reset();
  }
  UseTypeAheadQueue(std::make_unique<CMessageQue>(CMessageQue::kStartCapacity));
  StartEngineOfFrame();
  RegisterClipboardFormats();
  if (TheFrameWiring().startDdeService) TheFrameWiring().startDdeService();
  const std::u16string programFolder = ProgramWindowsFolder();
  runtimeStubValid = TestRuntimeStub(programFolder);
  // The help path names the file whether or not it is there; help that is
  // asked for needs the file.
  helpFile = HelpFileName(programFolder, helpPattern);
  helpPath = helpFile;
  helpFileInUse = FileExists(helpFile) ? helpFile : std::u16string();
  if (switches.crashProtection) InstallCrashProtection();
  ForgetEditorSearchTexts();
  const StartupCommand command =
      MakeStartupCommand(rest, ReadSettingString(u"CommandSettings", u"COMMAND", u"", 261));
  defaultTemplate_ = CreateDocumentTemplates(*this);
  if (!CreateMainFrame()) return false;
  SetEngineRunning(true);
  // With table security installed, a user who must log on and does not
  // gets no further.
  if (!data::CheckProtectLogin(mainWindow ? mainWindow->hwnd : nullptr)) return false;
  LoadCustomClassesFromIni();
  started = true;
  OpenToolWindowsAtStart();
  HandOverStartupCommand(command);
  return true;
}

void CTheApp::StartEngineOfFrame() {
  // The language's Application object is this object's IAppProps part.
  SetApplicationComponent(static_cast<CAppProps*>(this));
  EngineStartHooks hooks;
  hooks.settingsFileChosen = true;
  if (RunningAsRuntime()) hooks.applicationFile = exeName;
  // The locale's defaults and the fonts come before the stored SET values,
  // which are then the defaults' snapshot.
  hooks.beforeCommandSettings = [this] {
    ReadWindowsLocaleSettings(localeFacts ? localeFacts : HostLocaleFacts());
    LoadFontSettings();
  };
  StartEngine(switches.settingsFolder, hooks);
  RaiseOpenFileLimit(255);
}

void CTheApp::InstallCrashProtection() {
  std::string log;
  WindowsToHostPath(errorLogFile, log);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(log, error);
  CrashSettings crash;
  crash.errorAction = &errorAction;
  crash.logUnusable[0] = &errorLogUnusable;
  crash.logUnusable[1] = &Errors().logFailed;
  crash.webAgent = switches.webAgent >= 0;
  InstallFatalSignalHandlers(error ? log : absolute.string(), exeName, LoadResString(33400), crash);
}

void CTheApp::UseTypeAheadQueue(std::unique_ptr<CMessageQue> queue) {
  typeAhead = std::move(queue);
  typeAhead->limitSource = &GetSetState().typeAhead;
  keys_ = std::make_unique<TypeAheadKeys>(*typeAhead);
  RegisterTypeAheadQueue(keys_.get());
  // The hot loops look for input through one word: the thread's queue
  // counts what waits in it into that word, so that a typed Esc reaches
  // even a loop without statements.
  CountQueueAttentionInto(InputAttention);
}

int RunApplicationToEnd(CTheApp& app) {
  int status = 1;
  try {
    if (app.InitInstance()) status = app.Run();
  } catch (const CEndApplicationException& e) {
    // An end after a fatal error (its report written) is a failure.
    status = e.code ? e.code : (app.failed ? 1 : 0);
  }
  if (TheFrameWiring().stopDdeService) TheFrameWiring().stopDdeService();
  // A connected debugger hears that the link ends with the frame.
  DebuggerLink().FrameClosing();
  data::ShutdownDataLayer();
  FreeRecentFileList();
  LowFileCloseAll();
  ClosePrinterDevicesAtEnd();
  CPellanPrinter::ReleaseSystemBlocks();
  std::fflush(stdout);
  return status;
}

RECT DefaultFrameRect(int screenWidth, int screenHeight) {
  const int width = screenWidth * 9 / 10, height = screenHeight * 8 / 10;
  const int left = (screenWidth - width) / 2, top = (screenHeight - height) / 2;
  return {left, top, left + width, top + height};
}

bool CTheApp::CreateMainFrame() {
  auto frame = std::make_unique<CFrameWindow>();
  if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN)) {
    const std::u16string message = LoadResString(10121) + LoadResString(10265);
    FatalStartupError(&message, true);
    return false;
  }
  if (RunningAsRuntime()) {
    // The application's own frame: its name as caption (a fixed window's
    // caption for a web-server agent), no dropped files, and hidden until
    // the shell shows it.
    IArchiveFiles* archive = RegisteredArchiveFiles();
    const std::u16string name = archive ? archive->ApplicationName() : std::u16string();
    frame->SetWindowText(switches.webAgent >= 0 ? CFrameWindow::Caption(switches.webAgent)
                                                : name.empty() ? std::u16string(u"VORN") : name);
    if (switches.webAgent >= 0) frame->KeepOnlyCloseInSystemMenu();
    if (GetDesktopMaximized()) TheShell().rememberMaximized = 1;
  } else {
    const std::u16string caption = CFrameWindow::Caption(switches.webAgent);
    frame->SetWindowText(caption.empty() ? std::u16string(u"VORN") : caption);
    if (switches.webAgent >= 0) frame->KeepOnlyCloseInSystemMenu();
    DragAcceptFiles(frame->hwnd, true);
    ShowWindow(frame->hwnd, GetDesktopMaximized() ? SW_SHOWMAXIMIZED : SW_SHOW);
    UpdateWindow(frame->hwnd);
  }
  mainWindow = frame.get();
  typeAhead->mainFrame = frame->hwnd;
  frame_ = std::move(frame);
  return true;
}

// The tool windows that were open when the environment last ended open
// again (the navigator is not there yet): the command window, in the state
// it was left in, and it becomes the active window.
void CTheApp::OpenToolWindowsAtStart() {
  if (ReadCommandWindowSettings().open) OpenCommandWindow();
  // The navigator opens again when the environment ended with it open.
  if (TheFrameWiring().showNavigator && ReadSettingInt(u"Navigator", u"Open", 0)) TheFrameWiring().showNavigator();
}

void CTheApp::HandOverStartupCommand(const StartupCommand& command) {
  if (command.refused) {
    WriteMessageLine(u"The start-up command holds ', \" and ] in one word and was not run");
    return;
  }
  if (!command.text.empty()) {
    PostMessageW(frame_->hwnd, command.isFile ? kMsgOpenStartupFile : kMsgRunCommandLine, 0,
                 reinterpret_cast<LPARAM>(new std::u16string(command.text)));
    return;
  }
  if (!ReadSettingInt(u"Desktop", u"OrbeskStart", 1)) return;
  // The Orbesk tool: its form file through the source aliases.
  for (const char16_t* name : {u":Orbesk:Orbesk.wfo", u":Orbesk:Orbesk.wfm"}) {
    std::u16string file;
    if (!ResolveSourceAlias(name, file)) file = name;
    if (!FileExists(file)) continue;
    const std::optional<std::u16string> quoted = QuoteQelWord(file);
    if (!quoted) return;
    PostMessageW(frame_->hwnd, kMsgRunCommandLine, 0, reinterpret_cast<LPARAM>(new std::u16string(u"DO (" + *quoted + u")")));
    return;
  }
  MessageBox(LoadResString(10007) + u" :Orbesk:Orbesk.wfo", u"VORN", MB_OK);
}

// ---- the main loop ----

BOOL MessageQueueGet(MSG* msg) {
  CTheApp* app = TheApp();
  if (!app || !app->typeAhead) return GetMessageW(msg, nullptr, 0, 0);
  CMessageQue& queue = *app->typeAhead;
  const bool hold = queue.HoldsTypedKeys();
  if (queue.Count() == 0) {
    const BOOL got = GetMessageW(msg, nullptr, 0, 0);
    if (!got) return got;
    // Messages the loop takes at once need no stop in the buffer.
    queue.lastFlags = CMessageQue::Classify(hold, msg->message);
    queue.lastFlags2 = 0;
    if (!hold || !(queue.lastFlags & kQueTyped)) return got;
    queue.Add(*msg, queue.lastFlags);
  }
  if (hold ? queue.Search(nullptr, 0, 0, kQueOther, true, msg) : queue.TakeHead(msg, nullptr)) {
    if (HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_MOUSEBUTTON | QS_KEY))) {
      MSG next;
      if (GetMessageW(&next, nullptr, 0, 0)) queue.Add(next, CMessageQue::Classify(hold, next.message));
    }
    return 1;
  }
  // Only typed keys wait while they are held: the caller gets a null message.
  *msg = MSG{};
  queue.lastFlags = queue.lastFlags2 = 0;
  MSG next;
  if (GetMessageW(&next, nullptr, 0, 0)) queue.Add(next, CMessageQue::Classify(hold, next.message));
  return 1;
}

BOOL MessageQueuePeek(MSG* msg, HWND window, UINT first, UINT last, UINT flags) {
  CTheApp* app = TheApp();
  if (!app || !app->typeAhead) return PeekMessageW(msg, window, first, last, flags);
  CMessageQue& queue = *app->typeAhead;
  const bool hold = queue.HoldsTypedKeys();
  if (queue.Count() > 0 &&
      queue.Search(window, first, last, hold ? kQueOther : kQueOther | kQueTyped, (flags & PM_REMOVE) != 0, msg))
    return 1;
  if (hold) {
    if (!PeekMessageW(msg, window, first, last, PM_NOREMOVE)) return 0;
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_DEADCHAR) return 0;
    if (flags & PM_REMOVE) PeekMessageW(msg, window, msg->message, msg->message, flags);
  } else if (!PeekMessageW(msg, window, first, last, flags)) {
    return 0;
  }
  queue.lastFlags = CMessageQue::Classify(false, msg->message);
  queue.lastFlags2 = 0;
  return 1;
}

namespace {

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYDOWN && message <= 0x0108; }

// While a key message is handled, Shift, Ctrl, Alt and Caps Lock read as
// they were when the key was typed or stuffed; afterwards each key that the
// handler left as it was applied gets its real state back.
class KeyStateOverride {
 public:
  explicit KeyStateOverride(BYTE flags) {
    BYTE state[256];
    GetKeyboardState(state);
    for (int i = 0; i < 4; ++i) {
      saved_[i] = state[kKeys[i]];
      const BYTE on = kKeys[i] == VK_CAPITAL ? 0x01 : 0x80;
      applied_[i] = (flags & kBits[i]) ? static_cast<BYTE>(saved_[i] | on) : static_cast<BYTE>(saved_[i] & ~on);
      state[kKeys[i]] = applied_[i];
    }
    SetKeyboardState(state);
  }
  ~KeyStateOverride() {
    BYTE state[256];
    GetKeyboardState(state);
    for (int i = 0; i < 4; ++i)
      if (state[kKeys[i]] == applied_[i]) state[kKeys[i]] = saved_[i];
    SetKeyboardState(state);
  }

 private:
  static constexpr int kKeys[4] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_CAPITAL};
  static constexpr BYTE kBits[4] = {kQueShift, kQueCtrl, kQueAlt, kQueCapsLock};
  BYTE saved_[4], applied_[4];
};

void TranslateAndDispatch(MSG* msg, CMessageQue* queue) {
  CWinApp* app = CurrentWinApp();
  if (app && app->PreTranslateMessage(msg)) return;
  if (TranslateMessage(msg) && queue && queue->Count() > 0) {
    // The character of the key is the next message served, before the keys
    // that wait behind it in the buffer.
    MSG character;
    if (PeekMessageW(&character, msg->hwnd, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD) ||
        PeekMessageW(&character, msg->hwnd, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD))
      queue->Add(character, queue->lastFlags, true);
  }
  DispatchMessageW(msg);
}

}  // namespace

void TranslateKeyMessage(MSG* msg, bool skipOnKey) {
  CTheApp* app = TheApp();
  CMessageQue* queue = app ? app->typeAhead.get() : nullptr;
  if (queue && IsKeyboardMessage(msg->message)) {
    if (skipOnKey || !queue->CheckOnKey(*msg)) {
      const BYTE flags = queue->lastFlags;
      {
        KeyStateOverride override(flags);
        TranslateAndDispatch(msg, queue);
      }
      if (msg->message == WM_SYSKEYUP && (flags & kQueStuffed)) {
        // Typed keys wait until the menu that the stuffed Alt key opened has started.
        queue->hold = 1;
        PostMessageW(queue->mainFrame, kMsgReleaseHold, 0, 0);
      }
    }
  } else {
    TranslateAndDispatch(msg, queue);
  }
  if (std::exception_ptr pending = TakePendingWindowException()) std::rethrow_exception(pending);
}

bool CTheApp::PumpMessage() {
  if (!MessageQueueGet(&currentMessage)) return false;
  if (currentMessage.message != WM_KICKIDLE) TranslateKeyMessage(&currentMessage, false);
  return true;
}

void PumpEnvironmentMessages(const bool& done, bool idleEnds) {
  CTheApp* app = TheApp();
  LONG idleCount = 0;
  while (!done) {
    MSG peek;
    if (app != nullptr && !MessageQueuePeek(&peek, nullptr, 0, 0, PM_NOREMOVE) &&
        !(idleEnds ? app->OnIdle(idleCount++) : app->CWinApp::OnIdle(idleCount++)))
      idleCount = 0;
    MSG msg;
    if (!MessageQueueGet(&msg)) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    if (msg.message != WM_KICKIDLE) TranslateKeyMessage(&msg, false);
  }
}

bool CTheApp::OnIdle(LONG count) {
  // Test support: a fault as a crash would make one.
  if (faultWhenIdle_) std::raise(SIGSEGV);
  const bool more = CWinApp::OnIdle(count);
  MSG waiting;
  if (exitWhenIdle_ && !MessageQueuePeek(&waiting, nullptr, 0, 0, PM_NOREMOVE) &&
      PendingMainMessages() == 0)
    PostQuitMessage(0);
  return more;
}

namespace {
void (*&EndOfLoopAction())() {
  static void (*action)() = nullptr;
  return action;
}
}  // namespace

void SetEndOfLoopAction(void (*action)()) { EndOfLoopAction() = action; }

namespace {
// While set, the one-shot wake-up for idle work that was not yet due.
UINT_PTR idleTimer = 0;
void EndIdleTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (idleTimer) KillTimer(nullptr, idleTimer);
  idleTimer = 0;
}
}  // namespace

int CTheApp::Run() {
  splash_.reset();
  for (;;) {
    try {
      const bool runPending = loopAction_ == kRunPending;
      loopAction_ = kNothing;
      if (runPending) ExecuteCommandLine();
      LONG idleCount = 0;
      DWORD lastIdle = 0;
      bool idle = true;
      for (;;) {
        const DWORD now = GetTickCount();
        MSG peek;
        if (idle && !MessageQueuePeek(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
          // A frame that ends when idle runs its idle pass (which posts the
          // quit) as soon as the queue is empty: no interval to wait out.
          if (exitWhenIdle_ || now - lastIdle > kIdleInterval) {
            EndIdleTimer(nullptr, 0, 0, 0);
            if (!OnIdle(idleCount++)) idle = false;
            lastIdle = now;
          } else if (!idleTimer) {
            // Too soon for the idle work: a timer wakes the loop when it is
            // due, so that an empty queue never leaves it waiting.
            idleTimer = SetTimer(nullptr, 0, kIdleInterval - (now - lastIdle) + 1, EndIdleTimer);
          }
        }
        do {
          if (!PumpMessage()) {
            loopAction_ = kLeave;
            break;
          }
          if (IsIdleMessage(&currentMessage)) {
            idle = true;
            idleCount = 0;
          }
          MSG quit;
          if (MessageQueuePeek(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) || currentMessage.message == WM_QUIT)
            throw CEndApplicationException(0);
        } while (MessageQueuePeek(&peek, nullptr, 0, 0, PM_NOREMOVE));
        if (loopAction_ == kLeave) break;
      }
    } catch (const CEndApplicationException&) {
      loopAction_ = kLeave;
    } catch (const CEndPromptException& e) {
      loopAction_ = e.code == 1 || e.code == 2 ? kRunPending : kNothing;
      // A built application has no prompt to go back to: a program ended by
      // an error (answered with Cancel) or aborted ends the application,
      // its forms closed, and the run has failed.
      if (RunningAsRuntime() && e.code == 0 && frame_ && frame_->hwnd) {
        failed = true;
        PostMessageW(frame_->hwnd, kMsgEndApplication, kEndWhateverIsOpen, 0);
      }
    } catch (const CException&) {
      // An exception no handler took: said, and the run fails (its exit
      // status is 1 however it ends).
      DoMessageBox(ErrorMessageText(kErrorUnhandled, u""), MB_OK, 0);
      failed = true;
      loopAction_ = kErrorShown;
    }
    if (loopAction_ == kLeave) break;
  }
  if (EndOfLoopAction()) EndOfLoopAction()();
  if (frame_ && frame_->hwnd) {
    ShowWindow(frame_->hwnd, SW_HIDE);
    frame_->DestroyWindow();
  }
  return failed ? 1 : ExitInstance();
}

void CTheApp::ExecuteCommandLine(std::u16string_view text) {
  struct Running {
    int& mark;
    explicit Running(int& m) : mark(m) { ++mark; }
    ~Running() { --mark; }
  } running(runningCommand);
  if (!text.empty()) return RunCommandLine(text);
  if (pendingCommandLine.empty()) return;
  const std::u16string line = std::move(pendingCommandLine);
  pendingCommandLine.clear();
  RunCommandLine(line);
}

namespace {

constexpr unsigned kTextRefusedNested = 20577;

// The word at `at` upper-cased, and the position after it.
std::u16string WordAt(std::u16string_view text, size_t& at) {
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  std::u16string word;
  for (; at < text.size() && ((text[at] >= u'a' && text[at] <= u'z') || (text[at] >= u'A' && text[at] <= u'Z')); ++at)
    word += Upper(text[at]);
  return word;
}

// A keyword as the language takes it: whole, or cut to four letters or more.
bool IsKeyword(const std::u16string& word, std::u16string_view keyword) {
  return word == keyword || (word.size() >= 4 && keyword.starts_with(word));
}

}  // namespace

bool CTheApp::RefusedWhileNested(std::u16string_view text) {
  size_t at = 0;
  const std::u16string first = WordAt(text, at);
  for (std::u16string_view keyword : {u"ACCEPT", u"INPUT", u"WAIT", u"SUSPEND", u"DO", u"BUILD", u"COMPILE", u"DEBUG"})
    if (IsKeyword(first, keyword)) return true;
  const bool create = IsKeyword(first, u"CREATE");
  if (!create && !IsKeyword(first, u"MODIFY")) return false;
  const std::u16string second = WordAt(text, at);
  if (create && IsKeyword(second, u"SESSION")) return true;
  for (std::u16string_view designer : {u"FORM", u"LABEL", u"MENU", u"REPORT"})
    if (IsKeyword(second, designer)) return true;
  return false;
}

namespace {
CommandEcho commandEcho = nullptr;
}  // namespace
void SetCommandEcho(CommandEcho echo) { commandEcho = echo; }

void CTheApp::RunCommand(std::u16string_view text) {
  if (text.empty()) return;
  if (pendingCommandLine.empty()) {
    if (commandEcho != nullptr && commandEcho(text)) return;
    return ExecuteCommandLine(text);
  }
  if (RefusedWhileNested(text)) {
    MessageBox(LoadResString(kTextRefusedNested), u"VORN", MB_OK | MB_ICONEXCLAMATION);
    throw CEndPromptException(0);
  }
  // The waiting line is kept aside while this one runs, and put back on every way out.
  struct KeepAside {
    std::u16string& slot;
    std::u16string saved;
    explicit KeepAside(std::u16string& s) : slot(s), saved(std::move(s)) { slot.clear(); }
    ~KeepAside() { slot = std::move(saved); }
  } keep(pendingCommandLine);
  ExecuteCommandLine(text);
}

int CTheApp::DoMessageBox(const std::u16string& prompt, UINT type, UINT helpId) {
  if (!errorActionMode) return CWinApp::DoMessageBox(prompt, type, helpId);
  const std::u16string dateTime = ErrorDateTimeText();
  const bool log = errorAction == 2 || errorAction == 3 || errorAction == 5;
  if (log && !errorLogUnusable && WriteErrorLog(0, prompt, dateTime, exeName, u"", u"", 0) != 0)
    errorLogUnusable = true;
  if (errorAction == 1 || errorAction == 3) {
    WebErrorDetails page;
    page.message = prompt;
    page.dateTime = dateTime;
    page.programName = exeName;
    ShowWebErrorPage(page);
  }
  if (errorAction <= 3) Shutdown();
  return CWinApp::DoMessageBox(prompt, type, helpId);
}

// The engine has written the log and the web page as the error action
// says; the panel's answer decides the way on.
ErrorChoice CTheApp::ErrorDialog(const ErrorReport& report) {
  // A web-server agent has nobody to answer a panel: the error ends the
  // program, its line on standard error.
  if (switches.webAgent >= 0) {
    WriteMessageLine(ErrorReportLine(report));
    failed = true;
    return ErrorChoice::Cancel;
  }
  const ErrorChoice choice = ErrorChoiceOfButton(RunExitPanel(report, mainWindow));
  if (choice == ErrorChoice::Cancel) failed = true;
  return choice;
}

int CTheApp::MessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) {
  const std::u16string body(text), title(caption);
  return MessageBoxW(mainWindow ? mainWindow->hwnd : nullptr, body.c_str(), title.c_str(), type);
}

// The active window owns the box (a top-level form over the main frame
// keeps it over itself); without one that can take it, the main frame.
int CTheApp::MessageBoxOverActiveWindow(std::u16string_view text, std::u16string_view caption, unsigned type) {
  HWND active = GetActiveWindow();
  if (!active || !IsWindowVisible(active) || !IsWindowEnabled(active)) return MessageBox(text, caption, type);
  const std::u16string body(text), title(caption);
  return MessageBoxW(active, body.c_str(), title.c_str(), type);
}

// Each period's time is stamped before its work, so that a check nested in
// a message that the work dispatches does not do the same period's work again.
void CTheApp::InterruptCheck() {
  // A display update held back just before the program went busy.
  ShowOwedDisplayDrawing();
  CMessageQue* queue = typeAhead.get();
  if (!queue) return HandleQuitDuringRun();
  const DWORD now = CoarseTickCount();
  if (now - queue->lastYield > queue->yieldInterval) {
    queue->lastYield = now;
    if (allowYieldOnMsg && (HIWORD(GetQueueStatus(0xFF)) || queue->Count() > 0)) HandleQuitDuringRun();
  }
  if (now - queue->lastEscapeCheck > queue->escapeInterval) {
    queue->lastEscapeCheck = now;
    if (GetSetState().switches[kSwitchEscape]) {
      if (HIWORD(GetQueueStatus(QS_KEY))) queue->PumpKeys();
      if (queue->TypedCount() > 0 && queue->HasEscape()) {
        // The Esc leaves the buffer before the interrupt runs.
        queue->Flush();
        ReturnToPrompt(6, 1);
      }
    }
  }
  // ON KEY, on every call while the table has entries and keys may queue.
  if (OnKeyEntryCount() > 0 && queue->Limit() > 1) {
    if (HIWORD(GetQueueStatus(QS_KEY))) queue->PumpKeys();
    if (queue->TypedCount() > 0) {
      const int entry = queue->TakeOnKeyEntry();
      if (entry >= 0) {
        if (IsProgramExecuting()) JumpToOnKeyEntry(entry);
        RunOnKeyEntry(entry);
      }
    }
  }
}

void CTheApp::Shutdown() { ShutdownIdeWindows(); }

void CTheApp::Language(AccessorValue& value, bool) { value.text = LanguageCode(); }

void CTheApp::ExeName(AccessorValue& value, bool set) {
  if (exeName.empty()) return CAppProps::ExeName(value, set);
  value.text = exeName;
}

}  // namespace vorn
