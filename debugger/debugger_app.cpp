#include "debugger/debugger_app.h"

#include <cstdio>

#include "debugger/breakpoints.h"
#include "debugger/debugger_settings.h"
#include "debugger/dialogs/debugger_dialogs.h"
#include "debugger/dialogs/msg_controls.h"
#include "debugger/language_driver.h"
#include "debugger/main_frame.h"
#include "debugger/module_doc.h"
#include "debugger/module_frame.h"
#include "debugger/substitutes.h"
#include "debugger/test_hook.h"
#include "debugger/ui_utils.h"
#include "debugger/views/module_view.h"
#include "engine/builtins/settings_store.h"
#include "host/os/drag_drop.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/profile.h"
#include "host/os/locale_info.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/locale.h"
#include "platform/pipe_layer.h"

namespace vorn::debugger {

namespace {

CDebuggerApp* theApp = nullptr;

constexpr char16_t kSettingsFileName[] = u"VORNDEBUG.INI";
constexpr char16_t kLanguageSettingsFile[] = u"VORN.INI";
constexpr char16_t kResourcePattern[] = u"VORND_??.DLL";
constexpr FileKind kProgramKind = 23;
constexpr size_t kMaxPathChars = 259, kMaxPipeChars = 20;
constexpr int kRecentFileCount = 4;
constexpr UINT kFirstRecentFile = 57616, kLastRecentFile = 57631;
constexpr UINT kCommandOpen = 8001, kCommandExit = 8005, kCommandProperties = 8151, kCommandAbout = 8165;
constexpr UINT kStringOpenTitle = 36021, kStringRecentGone = 36411, kStringFrameFailed = 36404;
constexpr UINT kMainTemplate = 2001, kModuleTemplate = 2002;

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

std::u16string HostFolderOfProgram() {
  char16_t path[1024] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, 1024);
  std::u16string folder(path, n);
  const size_t cut = folder.find_last_of(u"\\/");
  return cut == std::u16string::npos ? std::u16string() : folder.substr(0, cut + 1);
}

}  // namespace

CDebuggerApp* TheDebuggerApp() { return theApp; }

// ---- the command line ----

DebuggerCommandLine ParseDebuggerCommandLine(std::u16string_view line) {
  DebuggerCommandLine out;
  size_t at = 0;
  auto skipBlanks = [&] {
    while (at < line.size() && line[at] == u' ') ++at;
  };
  auto word = [&](size_t limit) {
    const size_t start = at;
    while (at < line.size() && line[at] != u' ') ++at;
    return std::u16string(line.substr(start, std::min(at - start, limit)));
  };
  skipBlanks();
  while (at + 1 < line.size() && line[at] == u'-') {
    const char16_t letter = UpperAscii(line[at + 1]);
    at += 2;
    if (letter == u'C') {
      out.settingsFolder = word(kMaxPathChars);
    } else if (letter == u'D') {
      out.attach = true;
      // Blanks may stand before the number; then no further switch is read.
      const bool blankFirst = at < line.size() && line[at] == u' ';
      skipBlanks();
      const std::u16string digits = word(kMaxPipeChars);
      int32_t number = 0;
      size_t i = 0;
      const bool negative = !digits.empty() && digits[0] == u'-';
      if (negative) ++i;
      for (; i < digits.size() && digits[i] >= u'0' && digits[i] <= u'9'; ++i)
        number = static_cast<int32_t>(number * 10 + (digits[i] - u'0'));
      out.pipeNumber = negative ? -number : number;
      if (blankFirst) break;
    } else if (letter == u'F') {
      out.programFile = word(kMaxPathChars);
      const size_t slash = out.programFile.find_last_of(u"\\/");
      const size_t dot = out.programFile.rfind(u'.');
      if (!out.programFile.empty() && (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)))
        out.programFile += GetFileKindExtension(kProgramKind);
    } else {
      break;
    }
    skipBlanks();
  }
  return out;
}

std::u16string DebuggerSettingsFile(const std::u16string& settingsFolder, const std::u16string& programFolder) {
  std::u16string folder = settingsFolder.empty() ? programFolder : settingsFolder;
  // A folder given without its closing separator still names the folder.
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/' && folder.back() != u':') folder += u'\\';
  return folder + kSettingsFileName;
}

// ---- the language library ----

bool FindLanguageFile(const std::u16string& pathPattern, size_t offset, std::u16string_view code, bool anyFile,
                      std::u16string& found) {
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW(pathPattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool taken = false;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::u16string_view name(entry.cFileName);
    taken = anyFile || (code.size() == 2 && name.size() >= offset + 2 &&
                        UpperAscii(name[offset]) == UpperAscii(code[0]) &&
                        UpperAscii(name[offset + 1]) == UpperAscii(code[1]));
    if (taken) {
      const size_t slash = pathPattern.find_last_of(u"\\/:");
      found = (slash == std::u16string::npos ? std::u16string() : pathPattern.substr(0, slash + 1)) +
              std::u16string(name);
    }
  } while (!taken && FindNextFileW(search, &entry));
  FindClose(search);
  return taken;
}

bool SubstituteLanguageCode(std::u16string& found, const std::u16string& folder, size_t at, std::u16string& code,
                            const std::u16string& pattern) {
  const bool anyFile = code == u"??";
  std::u16string name = pattern;
  if (!anyFile) name.replace(at, 2, code);
  for (const std::u16string& path : {name, folder + name})
    if (FindLanguageFile(path, at, code, anyFile, found)) {
      if (anyFile) {
        const size_t slash = found.find_last_of(u"\\/:");
        const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
        code = {UpperAscii(found[start + at]), UpperAscii(found[start + at + 1])};
      }
      return true;
    }
  return false;
}

bool FindLanguageLibrary(const LanguageFileSearch& search, std::u16string& found, std::u16string* language) {
  found = search.pattern;
  const size_t at = search.pattern.find(u"??");
  if (at == std::u16string::npos) return false;
  auto tryCode = [&](std::u16string code) {
    if (!SubstituteLanguageCode(found, search.programFolder, at, code, search.pattern)) return false;
    if (language) *language = code;
    return true;
  };
  if (!search.settingsFile.empty()) {
    char16_t buffer[4] = {};
    const std::u16string section = search.section, key = search.key, file = search.settingsFile;
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", buffer, 4, file.c_str());
    if (n == 2 && tryCode(std::u16string{UpperAscii(buffer[0]), UpperAscii(buffer[1])})) return true;
  }
  if (search.userLanguage.size() >= 2) {
    std::u16string code{UpperAscii(search.userLanguage[0]), UpperAscii(search.userLanguage[1])};
    if (code == u"JP") code = u"JA";
    if (tryCode(code)) return true;
  }
  // Then English, then any installed language.
  if (tryCode(u"EN") || tryCode(u"??")) return true;
  found = search.pattern;
  return false;
}

// ---- the application ----

const MessageMapEntry CDebuggerApp::messageEntries[] = {
    VORN_COMMAND(kCommandOpen, CDebuggerApp::OnFileOpen),
    VORN_COMMAND(kCommandExit, CDebuggerApp::OnExitCommand),
    VORN_COMMAND(kCommandProperties, CDebuggerApp::OnProperties),
    VORN_COMMAND(kCommandAbout, CDebuggerApp::OnAbout),
    VORN_COMMAND_RANGE(kFirstRecentFile, kLastRecentFile, CDebuggerApp::OnRecentFile),
    VORN_COMMAND_RANGE(2301, 2301, CDebuggerApp::OnHelp),
    VORN_COMMAND_RANGE(8162, 8164, CDebuggerApp::OnHelp),
    VORN_COMMAND_RANGE(57668, 57668, CDebuggerApp::OnHelp),
};
const MessageMap CDebuggerApp::messageMap{"CDebuggerApp", &CWinApp::messageMap, CDebuggerApp::messageEntries};

CDebuggerApp::CDebuggerApp(std::vector<std::u16string> arguments) : CWinApp(std::u16string(kDebuggerTitle)) {
  for (const std::u16string& a : arguments) commandText += (commandText.empty() ? u"" : u" ") + a;
  theApp = this;
}

CDebuggerApp::~CDebuggerApp() {
  // The server threads go before the windows they hand notices to.
  comm.reset();
  single_.Stop();
  session.reset();
  frame_.reset();
  if (resourceLibrary_) {
    SetCurrentResourceHandle(nullptr);
    FreeLibrary(resourceLibrary_);
  }
  if (theApp == this) theApp = nullptr;
}

std::u16string CDebuggerApp::ProgramFolder() const { return HostFolderOfProgram(); }

std::u16string CDebuggerApp::LoadResString(UINT id) const { return DebuggerString(id); }

CMainFrame* CDebuggerApp::MainFrame() const { return frame_.get(); }

bool CDebuggerApp::LoadDebuggerResourceLibrary() {
  const UINT oldMode = SetErrorMode(1);
  LanguageFileSearch search;
  search.programFolder = ProgramFolder();
  search.settingsFile = search.programFolder + kLanguageSettingsFile;
  search.section = u"CommandSettings";
  search.key = u"Language";
  search.pattern = kResourcePattern;
  char16_t name[16] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, name, 16) > 0) search.userLanguage = name;
  std::u16string file;
  const bool found = FindLanguageLibrary(search, file, &language);
  SetErrorMode(oldMode);
  if (!found) {
    ShowDebuggerFatalError(u"Couldn't find resource file " + std::u16string(kResourcePattern) +
                               u".\nCannot start Tazra Vorn Debugger.",
                           true);
    return false;
  }
  resourceLibrary_ = LoadLibraryW(file.c_str());
  if (!resourceLibrary_) {
    const std::string text = "Error (" + std::to_string(GetLastError()) + ") loading resource file " +
                             Utf16ToUtf8(file) + "\nCannot start Tazra Vorn Debugger.";
    ShowDebuggerFatalError(Utf8ToUtf16(text), true);
    return false;
  }
  SetCurrentResourceHandle(resourceLibrary_);
  SetFatalErrorLibrary(resourceLibrary_);
  return true;
}

bool CDebuggerApp::IsFirstDebuggerInstance() {
  const HWND other = FindWindowW(kMainFrameClass, nullptr);
  if (!other) return single_.Claim([this] { return frame_ ? frame_->GetSafeHwnd() : nullptr; }, true);
  HWND popup = GetLastActivePopup(other);
  if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
  SetForegroundWindow(popup ? popup : other);
  return false;
}

bool CDebuggerApp::InitInstance() {
  // 1-3: the pipe functions, the resource library, the locale.
  LoadPipeFunctions();
  if (!LoadDebuggerResourceLibrary()) return false;
  // The bitmap buttons' class (the About box's picture), from the program's
  // own folder by its full name: a bare name would search the loader's path.
  stepskin_ = LoadLibraryW((ProgramFolder() + u"stepskin.so").c_str());
  const LocaleStartupResult locale = InitLanguageDriverAndLocale();
  auto loadString = [this](UINT id) { return LoadResString(id); };
  if (!locale.fatal.empty()) ShowDebuggerFatalError(LanguageStartupFailureText(locale.error, loadString), true);
  // With a working locale the shared code's conditions are checked.
  InstallDebuggerSubstitutes();
  // 4: the command line.
  commandLine = ParseDebuggerCommandLine(commandText);
  if (!commandLine.programFile.empty()) {
    if (!FileExists(commandLine.programFile)) ShowDebuggerFatalError(u"Invalid file name specified.", true);
  }
  settingsFile = DebuggerSettingsFile(commandLine.settingsFolder, ProgramFolder());
  // 5: one free-standing debugger; one the engine started marks its place
  // too, when no other does.
  if (!commandLine.attach && !IsFirstDebuggerInstance()) return false;
  if (commandLine.attach) single_.Claim([this] { return frame_ ? frame_->GetSafeHwnd() : nullptr; }, false);
  // 6: settings, recent files, templates.
  InitSettingsFileName(settingsFile);
  ForgetDebuggerSettings();
  // The driver of the settings, or of the engine's registry settings.
  if (const int32_t error = ApplyDebuggerLanguageDriver(GetCommandSettingsLDriver()))
    ShowDebuggerFatalError(LanguageStartupFailureText(error, loadString), true);
  profileName = settingsFile;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const std::u16string entry = GetProfileString(u"Recent File List", u"File" + Utf8ToUtf16(std::to_string(i)));
    if (!entry.empty()) recentFiles_.push_back(entry);
  }
  frameTemplate = std::make_unique<CMultiDocTemplate>(kMainTemplate, VORN_RUNTIME_CLASS(CDebuggerDoc),
                                                      VORN_RUNTIME_CLASS(CMainFrame), VORN_RUNTIME_CLASS(CView));
  moduleTemplate = std::make_unique<CMultiDocTemplate>(kModuleTemplate, VORN_RUNTIME_CLASS(CDebuggerModuleDoc),
                                                       VORN_RUNTIME_CLASS(CDebuggerModuleFrame),
                                                       VORN_RUNTIME_CLASS(CDebuggerModuleView));
  if (!commandLine.programFile.empty()) commandLine.programFile = CDebugSession::ModuleName(commandLine.programFile);
  // 8: the pipe server.
  comm = std::make_unique<CZqvComm>();
  frame_ = std::make_unique<CMainFrame>();
  session = std::make_unique<CDebugSession>(*comm, *frame_);
  session->state.shownModule = commandLine.programFile;
  frame_->ConnectBreakpointStore(session->breakpoints, *comm);
  if (GetBreakpointsSaveBreakpoints()) LoadBreakpointList(session->breakpoints);
  if (!comm->Start(commandLine.attach, commandLine.pipeNumber)) return false;
  // 9: the main frame.
  if (!frame_->LoadFrame(kMainTemplate, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL)) {
    ShowDebuggerFatalError(LoadResString(kStringFrameFailed), true);
    return false;
  }
  mainWindow = frame_.get();
  // 10: dropped files, the program's source window, the window shown.
  DragAcceptFiles(frame_->mdiClient, true);
  if (!session->state.shownModule.empty()) frame_->OpenSourceWindow();
  frame_->ShowWindow(GetDesktopMaximized() ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(frame_->GetSafeHwnd());
  frame_->ShowToolWindows();
  frame_->OnUpdateFrameTitle(true);
  // 12: the engine that started the debugger stops at its first line.
  if (commandLine.attach) session->state.breakAtNextLine = true;
  TheDebuggerTestHook().Start(frame_->GetSafeHwnd(), &session->state);
  return true;
}

bool CDebuggerApp::OnIdle(LONG count) {
  const bool more = CWinApp::OnIdle(count);
  if (comm && comm->HasConnection() && !comm->Poll()) {
    // The engine went away while the debugger held it.
    comm->AcknowledgeSessionEnd();
    if (frame_ && frame_->GetSafeHwnd()) frame_->SendMessage(WM_CLOSE);
    return false;
  }
  return more;
}

int CDebuggerApp::ExitInstance() {
  if (session && GetBreakpointsSaveBreakpoints()) SaveBreakpointList(session->breakpoints);
  if (frameClassRegistered) UnregisterClassW(kMainFrameClass, nullptr);
  if (stepskin_) FreeLibrary(stepskin_);
  return CWinApp::ExitInstance();
}

void CDebuggerApp::AddToRecentFiles(const std::u16string& file) {
  std::erase_if(recentFiles_, [&](const std::u16string& f) { return StrCollate(LowerText(f), LowerText(file)) == 0; });
  recentFiles_.insert(recentFiles_.begin(), file);
  if (recentFiles_.size() > kRecentFileCount) recentFiles_.resize(kRecentFileCount);
  for (size_t i = 0; i < recentFiles_.size(); ++i)
    WriteProfileString(u"Recent File List", u"File" + Utf8ToUtf16(std::to_string(i + 1)), recentFiles_[i]);
}

// With a source window the module document's form: the shown module is
// put aside while the dialog asks, and kept when it is cancelled.
void CDebuggerApp::OnFileOpen() {
  if (!session || !frame_) return;
  const std::u16string kept = moduleDocument ? session->state.shownModule : std::u16string();
  if (moduleDocument) session->state.shownModule.clear();
  if (session->state.shownModule.empty()) {
    std::u16string path, name;
    if (RunDebuggerFileDialog(u"", static_cast<int>(kStringOpenTitle), path, name) == IDOK)
      session->state.shownModule = CDebugSession::ModuleName(path);
    else
      session->state.shownModule = kept;
  }
  if (!session->state.shownModule.empty()) frame_->OpenSourceWindow();
}

void CDebuggerApp::OnRecentFile(UINT id) {
  const size_t index = id - kFirstRecentFile;
  if (index >= recentFiles_.size() || !session || !frame_) return;
  const std::u16string file = recentFiles_[index];
  if (!FileExists(file)) {
    std::u16string text = LoadResString(kStringRecentGone);
    const size_t mark = text.find(u"%s");
    if (mark != std::u16string::npos) text.replace(mark, 2, file);
    AppInfoBox(text);
    return;
  }
  session->state.shownModule = CDebugSession::ModuleName(file);
  frame_->OpenSourceWindow();
}

void CDebuggerApp::OnExitCommand() {
  if (frame_ && frame_->GetSafeHwnd()) frame_->SendMessage(WM_CLOSE);
}

// The options and about dialogs come with the debugger's dialogs.
void CDebuggerApp::OnProperties() {
  if (CMainFrame* frame = MainFrame()) frame->RunOptionsDialog();
}
void CDebuggerApp::OnAbout() {
  CAboutDlg dialog(resourceLibrary_, frame_.get());
  dialog.DoModal();
}
// The help program is not on this system.
void CDebuggerApp::OnHelp(UINT) {
  MessageBoxW(frame_ ? frame_->GetSafeHwnd() : nullptr, u"Help is not available on this system.", u"Debugger",
              MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace vorn::debugger
