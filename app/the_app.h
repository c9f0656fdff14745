// CTheApp: the environment's one application object when it runs with a
// frame (VORN_UI=headless or x11). InitInstance reads the command line,
// chooses the settings file and the language resource library, takes the
// error settings, starts the engine, makes the type-ahead queue and the
// main frame (a plain frame of resource 1100 with an MDI client) and hands
// the start-up file (message 5054) or command (4029) to the frame. Run is
// the one top-level loop: messages through the type-ahead queue, idle work
// at most once per 100 ms and never while a message waits, and the
// outermost catch of the language's control exceptions. DoMessageBox puts
// every framework box under the error action. The object also answers the
// engine's application services, and it is the component of the language's
// Application object (_app): its IAppProps part answers the frame's own
// properties from the frame, the rest as the engine's component does.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/document_templates.h"
#include "app/frame_messages.h"
#include "app/help_file.h"
#include "app/locale_defaults.h"
#include "app/message_que.h"
#include "app/splash_screen.h"
#include "app/type_ahead_keys.h"
#include "engine/objects/application_object.h"
#include "engine/services/app.h"
#include "host/framework/win_app.h"

namespace vorn {

class CWnd;


class CTheApp : public CWinApp, public ErrorSettingsApplication, public CAppProps {
 public:
  // The program's arguments after its name.
  explicit CTheApp(std::vector<std::string> arguments);
  ~CTheApp() override;

  bool InitInstance() override;
  int Run() override;
  bool PumpMessage() override;
  bool OnIdle(LONG count) override;
  int DoMessageBox(const std::u16string& prompt, UINT type, UINT helpId) override;

  // The language resource library's file for the pattern "VORN_??.DLL":
  // the [CommandSettings] Language code when it has exactly two letters,
  // the user's language, "EN", then any code; the current folder first,
  // then the program folder. The pattern itself when none is found.
  std::u16string ResolveLanguageFileName(std::u16string_view pattern);
  // The text of a string of the language library, owned by the caller.
  std::u16string LoadResString(UINT id) const;

  // Runs a typed line as the command window does; without text, the line
  // left pending (pendingCommandLine), if any.
  virtual void ExecuteCommandLine(std::u16string_view text = {});
  // A line run as if typed (tools, designers, file actions). While a line
  // waits to run, it runs nested, the waiting one kept aside and put back
  // on every way out; a command that waits for the user, runs a program or
  // opens a designer is refused then with string 20577.
  void RunCommand(std::u16string_view text);
  void RunCommandString(const std::u16string& command) { RunCommand(command); }
  // Whether a line is refused while another waits.
  static bool RefusedWhileNested(std::u16string_view text);
  // The line an ON command left for the loop to run after its return to the
  // prompt (CEndPromptException code 1 or 2).
  std::u16string pendingCommandLine;

  // IApplicationServices
  bool Ready() override { return true; }
  bool StartupFinished() override { return started; }
  std::u16string ExeName() override { return exeName; }
  ErrorChoice ErrorDialog(const ErrorReport& report) override;
  int MessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) override;
  int MessageBoxOverActiveWindow(std::u16string_view text, std::u16string_view caption, unsigned type) override;
  // Every 250 ms, while allowYieldOnMsg is set and input waits, one
  // paint or close message; every 300 ms, with SET ESCAPE ON, the typed
  // keys into the buffer and a typed Esc honoured.
  void InterruptCheck() override;
  [[noreturn]] void Shutdown() override;
  void NoteFailure() override { failed = true; }
  std::u16string LanguageCode() override { return language.empty() ? std::u16string(u"EN") : language; }
  void SetAllowYieldOnMsg(bool allow) override { allowYieldOnMsg = allow; }

  // IAppProps: the language loaded and the program's name as start-up
  // found them; the frame's bars and caption through the frame's services.
  void Language(AccessorValue& value, bool set) override;
  void ExeName(AccessorValue& value, bool set) override;
  void DispatchQueuedKeys() override {
    if (typeAhead) typeAhead->DispatchQueued(false);
  }
  // The language's dialogs and the show state (language_dialogs.cpp); the
  // dialogs over the focused dialog or the main frame.
  bool GetFileDialogFull(const FileDialogRequest& request, FileDialogAnswer& answer) override;
  bool HasFileDialogs() override { return true; }
  uintptr_t FormatBarWindow() override;
  bool FormatBarShown() override;
  void ToggleFormatBar() override;
  bool ChooseColorDialog(const std::u16string* caption, uint32_t& color) override;
  bool BrowseForFolder(std::u16string& path) override;
  bool ChooseFontDialog(const std::u16string* caption, FontChoice& font) override;
  // The show state of the environment's windows (show_state.h).
  int SetShellState(int state) override;
  int ShellState() override;

  StartupSwitches switches;
  std::u16string exeName;
  std::u16string language;  // the two letters of the loaded library
  bool errorActionMode = false;  // set once the error settings are read
  bool errorLogUnusable = false;
  bool started = false;
  bool failed = false;
  // Web mode (the runtime's "-W", or a built application marked as a web
  // application): no launcher notice at the start, no bars.
  bool web = false;
  // The help file's name for the loaded language ("??" while none is
  // known), its full name, and that name while the file exists.
  std::u16string helpPattern = kHelpFilePattern;
  std::u16string helpFile, helpFileInUse;
  int runtimeStubValid = 0;  // BUILD can make executables from the stub
  std::unique_ptr<CMessageQue> typeAhead;
  // Not 0 while a command line runs through ExecuteCommandLine.
  int runningCommand = 0;
  // Makes the queue the engine's type-ahead queue, its limit the SET state's.
  void UseTypeAheadQueue(std::unique_ptr<CMessageQue> queue);
  // The user's language name, as the locale gives it (tests replace it).
  std::u16string userLanguageName;
  // The locale's facts for the SET defaults (unset: the host's).
  LocaleFactSource localeFacts;

 protected:
  // The start-up steps after the engine runs: the frame and the start-up
  // command. The runtime's frame gets the application's name as caption and
  // stays hidden until a form shows it.
  bool CreateMainFrame();
  void OpenToolWindowsAtStart();
  void HandOverStartupCommand(const StartupCommand& command);
  void TakeErrorSettings();
  void FindHelpFileOfLanguage();
  CWnd* Frame() const { return frame_.get(); }
  void SetResourceLibrary(HINSTANCE library) { resourceLibrary_ = library; }
  void MakeDocumentTemplates() { defaultTemplate_ = CreateDocumentTemplates(*this); }
  // The engine's start with the frame's hooks (the locale's defaults and
  // the fonts before the stored SET values), this object the language's
  // Application object.
  void StartEngineOfFrame();
  // The handlers of fatal signals, reporting by the error action.
  void InstallCrashProtection();

 private:
  std::vector<std::string> arguments_;
  std::unique_ptr<TypeAheadKeys> keys_;
  std::unique_ptr<CEnvironmentTemplate> defaultTemplate_;  // resource 1100, not registered
  std::unique_ptr<CSplashScreen> splash_;  // while start-up shows it
  std::unique_ptr<CWnd> frame_;
  HINSTANCE resourceLibrary_ = nullptr;
  enum LoopAction { kNothing = 0, kLeave = 1, kRunPending = 2, kErrorShown = 3 };
  int loopAction_ = kNothing;
  bool exitWhenIdle_ = false;
  bool faultWhenIdle_ = false;  // VORN_TEST_SIGSEGV=1
};

// Lines run for the user (RunCommand) go through the command window while
// it sets a hook here: the window shows the line in its history and runs
// it (true); false leaves the line to ExecuteCommandLine.
using CommandEcho = bool (*)(std::u16string_view text);
void SetCommandEcho(CommandEcho echo);

// The application's start, its main loop and its end (the tables, the
// low-level files and the printer closed): the process's exit status.
int RunApplicationToEnd(CTheApp& app);

// Where the main frame opens when no Desktop position is stored: nine
// tenths of the screen's width and eight tenths of its height, centred.
RECT DefaultFrameRect(int screenWidth, int screenHeight);

// The one application object while it runs (null on a terminal).
CTheApp* TheApp();

// Run when the main loop has ended, before the frame goes (the forms
// close every form window there); null: nothing.
void SetEndOfLoopAction(void (*action)());

// The loops' view of the type-ahead queue: GetMessage and PeekMessage
// that serve the buffer first, and the translate-and-dispatch step that
// throws again an exception a window procedure left pending.
BOOL MessageQueueGet(MSG* msg);
BOOL MessageQueuePeek(MSG* msg, HWND window, UINT first, UINT last, UINT flags);
void TranslateKeyMessage(MSG* msg, bool skipOnKey);
// Messages through the type-ahead queue until `done` is set or the
// application ends (its main loop then sees the quit again). When nothing
// waits the frame's idle work runs; with `idleEnds` a headless run that
// ends when idle ends here too, else being idle waits for the user.
void PumpEnvironmentMessages(const bool& done, bool idleEnds);

}  // namespace vorn
