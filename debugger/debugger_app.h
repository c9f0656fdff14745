// CDebuggerApp: the debugger program's application object. InitInstance
// loads the pipe functions and the language resource library (VORND_??.DLL,
// the language from [CommandSettings] Language of the program folder's
// VORN.INI), reads the command line (-C settings folder, -D pipe number and
// attach, -F program file), lets only one free-standing debugger run, sets
// up the settings file (VORNDEBUG.INI), the templates and the locale,
// starts the pipe server, makes the main frame and opens the named
// program's source window; with -D the first line the engine reports
// stops. OnIdle watches the connection of a held stop: when the engine has
// gone the stop is let go and the main window closes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/single_instance.h"
#include "debugger/stepping.h"
#include "debugger/zqv_comm.h"
#include "host/framework/doc_template.h"
#include "host/framework/win_app.h"

namespace vorn::debugger {

class CDebuggerModuleDoc;
class CMainFrame;

// What the command line says.
struct DebuggerCommandLine {
  std::u16string settingsFolder;  // -C
  bool attach = false;            // -D
  int32_t pipeNumber = 0;
  std::u16string programFile;     // -F, with ".prg" when it had no extension
};
// Reads the switches of the command line (after the program's name).
DebuggerCommandLine ParseDebuggerCommandLine(std::u16string_view line);
// The settings file of a -C folder (a separator added when it has none),
// or of the program folder.
std::u16string DebuggerSettingsFile(const std::u16string& settingsFolder, const std::u16string& programFolder);

// A language file by a search pattern ("VORND_??.DLL", a folder in front
// or not): the first file the pattern finds with `anyFile`, else the first
// whose two letters at `offset` of its name are `code` (either case). The
// found name takes the pattern's file-name part.
bool FindLanguageFile(const std::u16string& pathPattern, size_t offset, std::u16string_view code, bool anyFile,
                      std::u16string& found);
// One language code tried: the pattern with the code over the "??" at `at`,
// as it stands, then in `folder`; the code "??" takes any file of the
// pattern and answers the letters it has there.
bool SubstituteLanguageCode(std::u16string& found, const std::u16string& folder, size_t at, std::u16string& code,
                            const std::u16string& pattern);
// The language search for a pattern with "??": the two-letter [section]
// key of the settings file, the user's language ("JP" read as "JA"), "EN",
// then any installed language. The found file's name, or none.
struct LanguageFileSearch {
  std::u16string settingsFile;  // empty: not read
  std::u16string section, key;
  std::u16string pattern;
  std::u16string programFolder;
  std::u16string userLanguage;  // the locale's abbreviated language name
};
bool FindLanguageLibrary(const LanguageFileSearch& search, std::u16string& found, std::u16string* language = nullptr);

class CDebuggerApp : public CWinApp {
  VORN_MESSAGE_MAP()

 public:
  CDebuggerApp(std::vector<std::u16string> arguments);
  ~CDebuggerApp() override;
  // The help commands: no help file is there for the debugger.
  void OnHelp(UINT id);

  bool InitInstance() override;
  bool OnIdle(LONG count) override;
  int ExitInstance() override;

  // The resource library; false (the process ended) when none loads.
  bool LoadDebuggerResourceLibrary();
  // False when another debugger's frame was brought forward (one of this
  // process, or of another of the user's, through the marker pipe).
  bool IsFirstDebuggerInstance();
  // A string of the resource library.
  std::u16string LoadResString(UINT id) const;
  HINSTANCE ResourceLibrary() const { return resourceLibrary_; }
  void AddToRecentFiles(const std::u16string& file);
  const std::vector<std::u16string>& RecentFiles() const { return recentFiles_; }
  CMainFrame* MainFrame() const;
  std::u16string ProgramFolder() const;

  // The application's commands.
  void OnFileOpen();
  void OnRecentFile(UINT id);

  CDebuggerModuleDoc* moduleDocument = nullptr;
  std::unique_ptr<CMultiDocTemplate> moduleTemplate;
  std::unique_ptr<CMultiDocTemplate> frameTemplate;
  bool frameClassRegistered = false;
  std::unique_ptr<CZqvComm> comm;
  std::unique_ptr<CDebugSession> session;
  DebuggerCommandLine commandLine;
  std::u16string settingsFile;
  std::u16string language;
  // The arguments after the program's name, joined by blanks.
  std::u16string commandText;

 private:
  void OnExitCommand();
  void OnProperties();
  void OnAbout();


  HINSTANCE resourceLibrary_ = nullptr;
  HINSTANCE stepskin_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  std::vector<std::u16string> recentFiles_;
  SingleDebuggerInstance single_;
};

CDebuggerApp* TheDebuggerApp();

}  // namespace vorn::debugger
