// What the engine needs of the application frame: its error settings, the
// error dialog, message boxes, the interrupt check, the status bar and the
// shutdown. The application registers its implementation at start-up; the
// headless default answers every dialog on the terminal without blocking.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/messages.h"

namespace vorn {

// The language's file dialog: what it is asked and what it answers. The
// file types are a types text ("prg,.wfm,xyz") or a ready filter
// ("label|pattern|..."); the name is the one the dialog proposes (a save
// dialog's default name), beside the pattern.
struct FileDialogRequest {
  std::u16string pattern, title, fileTypes, name;
  // Option bits: 1 a save dialog, 2 databases offered, 4 databases in the
  // look-in list, 8 the overwrite question's second text, 16 the look-in
  // list kept disabled, 32 the initial name put into the name field.
  uint32_t options = 0;
  int help = -1;          // the help context; -1 the mode's default
  bool prefill = false;   // the initial name shown also in an open dialog
  bool multiple = false;  // several names may be chosen
};
struct FileDialogAnswer {
  std::vector<std::u16string> names;  // in the dialog's order
  std::u16string databaseAlias;       // empty unless a database was chosen
  // A chosen name as the commands take it: ":database:table" for a table
  // of a database.
  std::u16string NameAt(size_t index) const {
    return databaseAlias.empty() ? names[index] : u":" + databaseAlias + u":" + names[index];
  }
};

// What the font dialog answers: the face, the size in points, the weight and
// the effects, and the pitch-and-family byte.
struct FontChoice {
  std::u16string face;
  int pointSize = 0;
  int weight = 0;
  bool italic = false, underline = false, strikeOut = false;
  uint8_t pitchAndFamily = 0;
  // With `withColor` the dialog offers the colour too: `color` is shown
  // first and holds the one chosen (red in the low byte).
  bool withColor = false;
  uint32_t color = 0;
};

// Choices of the error dialog.
enum class ErrorChoice { Cancel, Ignore, Fix, Suspend, Debug };

// What the error panel shows: the error number in force, the message, the
// details text, and the source position (the source file, its routine and
// line; an empty file means no position: a command typed at the prompt).
struct ErrorReport {
  bool compiling = false;
  bool interruption = false;  // the user's interrupt, not an error
  bool warning = false;       // data was lost, the command went on: no number
  unsigned number = 0;
  std::u16string_view message, details;
  std::u16string file, routine;
  uint32_t line = 0;
};
// The report as one line: "FILE(LINE): error N in ROUTINE: MESSAGE" for a
// run-time error, "FILE(LINE): error N: MESSAGE" while compiling or without a
// routine, "error N: MESSAGE" without a position; FILE is the file-name part.
// A warning reads "warning" in place of "error N".
std::u16string ErrorReportLine(const ErrorReport& report);
// Writes a line of messages to standard error. An output line still open is
// ended first and standard output flushed, so a stream that merges the two
// keeps the order in which things happened.
void WriteMessageLine(std::u16string_view text);

// An error as the web error page shows it: any of the texts after the
// message may be empty, the line 0.
struct WebErrorDetails {
  unsigned number = 0;
  std::u16string message, dateTime, programName, sourceFile, routine;
  uint32_t line = 0;
};
// The number a page of a message alone shows (no error behind it).
inline constexpr unsigned kWebErrorTextNumber = 1501;
// The page writer the data dialogs register at start-up; without one the
// page is not written.
using WebErrorPageWriter = void (*)(const WebErrorDetails& details);
void SetWebErrorPageWriter(WebErrorPageWriter writer);

struct IApplicationServices {
  virtual ~IApplicationServices() = default;
  virtual bool Ready() = 0;           // the application object exists and is set up
  virtual bool StartupFinished() = 0;
  virtual int ErrorAction() = 0;      // 0-5
  virtual std::u16string ExeName() = 0;
  virtual std::u16string ErrorLogFile() = 0;
  virtual uint32_t ErrorLogMaxSizeKb() = 0;
  // Shows the error dialog and answers the user's choice.
  virtual ErrorChoice ErrorDialog(const ErrorReport& report) = 0;
  // The application object's error settings change what the frame does
  // with errors (the action 0-5, the log's name and its limit in KB); a
  // frame without them keeps its own.
  virtual void SetErrorAction(int) {}
  virtual void SetErrorLogFile(std::u16string) {}
  virtual void SetErrorLogMaxSizeKb(uint32_t) {}
  // An outside program that is waited for runs in the foreground (RUN, !):
  // the frame gives it the keyboard as the user set it up, and takes it
  // back when the program has ended.
  virtual void OutsideProgramStarts() {}
  virtual void OutsideProgramEnded() {}
  // The message box of an error at the command level and of a fatal error
  // (no source position): by default the message in a box with the error
  // caption.
  virtual void ErrorMessageBox(const ErrorReport& report);
  // A message box; answers the button chosen (1 OK, 2 Cancel, 6 Yes, 7 No).
  virtual int MessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) = 0;
  // A message box over the window active now (MSGBOX): a frame with windows
  // of its own makes that window the box's owner; by default MessageBox.
  virtual int MessageBoxOverActiveWindow(std::u16string_view text, std::u16string_view caption, unsigned type) {
    return MessageBox(text, caption, type);
  }
  virtual void InterruptCheck() = 0;
  // True when InterruptCheck has nothing to do unless input waits (the
  // interrupt key or a queued message other than a deferred task: see
  // InputWaiting), so that the loops' interrupt points may skip it on the
  // passes where nothing waits. A frame whose check does more answers false.
  virtual bool ChecksOnlyWaitingInput() { return false; }
  // Ends the application: throws CEndApplicationException when the main loop
  // can take it, else ends the process with exit code 1.
  [[noreturn]] virtual void Shutdown() = 0;
  // An error went by without the error panel or an error message box (a
  // compile error of COMPILE, an error whose action ends the application):
  // a frame with an exit status makes the run a failure.
  virtual void NoteFailure() {}
  // The error as a web application's page on standard output (error
  // actions 1 and 3): by default through the registered page writer.
  virtual void ShowWebErrorPage(const WebErrorDetails& details);
  // A line of the compile status window (headless: standard error).
  virtual void CompileStatusText(std::u16string_view text);
  // A run-time warning (a compiled file the loader refuses, so that its
  // source compiles again): the run goes on. By default its report line on
  // standard error, as every error report.
  virtual void ReportWarning(const ErrorReport& report);
  // Runs the file dialog; false when nothing was chosen. Without a frame the
  // dialog answers cancel.
  virtual bool GetFileDialogFull(const FileDialogRequest&, FileDialogAnswer&) { return false; }
  // Whether the frame can show file dialogs at all; where it cannot, a
  // name that only a dialog could give is an error, not a cancel.
  virtual bool HasFileDialogs() { return false; }
  // The colour and font dialogs (shown only where HasFileDialogs): false
  // on cancel. The colour has red in its low byte. A font dialog asked
  // without a caption keeps the caption of the last one that had one.
  virtual bool ChooseColorDialog(const std::u16string* /*caption*/, uint32_t& /*color*/) { return false; }
  virtual bool ChooseFontDialog(const std::u16string* /*caption*/, FontChoice&) { return false; }
  // The folder dialog (shown only where HasFileDialogs), starting at the
  // folder in `path`; path becomes the folder chosen, or empty on cancel.
  virtual bool BrowseForFolder(std::u16string& path) {
    path.clear();
    return false;
  }
  // The show state of the environment's windows (5 everything shown; 1 the
  // main frame, 4 the navigator and command window, 2 hidden while forms
  // run, 8 the form-held state 9): the new state in, the old one out.
  // Without a frame the state is only kept.
  virtual int SetShellState(int state);
  virtual int ShellState();
  // The frame's status bar, the type-ahead queue and the main frame, for
  // the state a modal dialog opens and closes in (nothing until the frame
  // exists).
  // By default the registered status bar's (status_bar.h): none, nothing.
  virtual bool StatusBarInUse();
  virtual void ResetStatusText();
  virtual void ApplyActiveTemplateStatusPanes();
  virtual void DispatchQueuedKeys() {}
  // The Application object's language (the loaded resource library's code)
  // and its allowYieldOnMsg, which the frame's interrupt check follows.
  virtual std::u16string LanguageCode() { return u"EN"; }
  virtual void SetAllowYieldOnMsg(bool) {}
  virtual void BringMainFrameToFrontIfAsked() {}
  // The designers' text format bar: its window (0 while it has none),
  // whether it shows, and shown when hidden, hidden when shown. Without a
  // frame there is none.
  virtual uintptr_t FormatBarWindow() { return 0; }
  virtual bool FormatBarShown() { return false; }
  virtual void ToggleFormatBar() {}
};

// The error settings of [ErrorHandling] that a front end keeps: the action
// 0-5, the log's name and its limit in KB (their defaults until read).
struct ErrorSettingsApplication : IApplicationServices {
  int ErrorAction() override { return errorAction; }
  std::u16string ErrorLogFile() override { return errorLogFile; }
  uint32_t ErrorLogMaxSizeKb() override { return errorLogMaxSizeKb; }
  void SetErrorAction(int action) override { errorAction = action; }
  void SetErrorLogFile(std::u16string file) override { errorLogFile = std::move(file); }
  void SetErrorLogMaxSizeKb(uint32_t size) override { errorLogMaxSizeKb = size; }
  // Takes them from the settings file: an action outside 0 to 5 and a size
  // above 2,048 KB are ignored, an empty log name keeps "VornErr.log".
  // False when the size was above 2,048 KB.
  bool ReadErrorSettings();
  int errorAction = 4;
  std::u16string errorLogFile = u"VornErr.log";
  uint32_t errorLogMaxSizeKb = 100;
};

// The registered application, read at every interrupt point.
struct ApplicationLink {
  IApplicationServices* services;
  bool checksEveryPass;  // !services->ChecksOnlyWaitingInput()
};
extern ApplicationLink RegisteredApplication;

inline IApplicationServices& App() { return *RegisteredApplication.services; }
// A run-time error's message in the error box, without raising it.
void ShowErrorText(unsigned number, std::u16string_view argument);
void RegisterApplicationServices(IApplicationServices* app);  // null restores the default

// Whether the application's interrupt check has something to do: it asks to
// run at every pass, or input waits. Inline at every use, also where
// link-time optimisation finds the caller large.
[[gnu::always_inline]] inline bool InterruptCheckDue() {
  return RegisteredApplication.checksEveryPass || InputWaiting();
}

// The interrupt point of the hot loops (FOR tests, statement starts): the
// application's interrupt check, skipped when it would have nothing to do.
inline void InterruptPoint() {
  if (InterruptCheckDue()) RegisteredApplication.services->InterruptCheck();
}

// A jump within a code block that goes back may close a loop of its own (one
// of damaged code among them): it looks for waiting input, as the
// conditional jumps do. One that goes forward ends somewhere that does.
inline void JumpPoint(const uint16_t* from, const uint16_t* to) {
  if (to <= from && InputWaiting()) RegisteredApplication.services->InterruptCheck();
}

// The Application object's insert property: typing inserts (on at start)
// or overwrites. The insert-mode indicator of the status bar shows it.
bool ApplicationInsertMode();
// The Insert key of an output window or an edit turns it over.
void SetApplicationInsertMode(bool on);

// The record position text of the status bar and of the table driver:
// record `number` (-1 none) of `count` (-1: no position part; above
// 999999 too large to count), at the beginning or the end of the set, and
// the mark of a new record not saved yet.
std::u16string FormatRecordStatusText(int64_t number, int64_t count, bool atBeginning, bool atEnd, bool pending);

// The progress bar of long work in the frame's status bar, nothing
// without a frame. The engine's reports give percentages (total 100, not
// throttled); commands that walk a table give the record count and the
// running count, throttled, so that only the first record, every SET
// ODOMETER records and the last set the position. At the total, or by
// RemoveStatusBarProgress, the bar goes away; a total of 0 shows an empty bar.
void StatusBarProgress(std::u16string_view label, int64_t total, int64_t current, bool throttled);
void RemoveStatusBarProgress();

// Message-box types and answers (the platform's values).
enum : unsigned {
  kMbOk = 0x00, kMbOkCancel = 0x01, kMbYesNoCancel = 0x03, kMbYesNo = 0x04,
  kMbIconQuestion = 0x20, kMbIconExclamation = 0x30, kMbIconInformation = 0x40, kMbDefButton2 = 0x100,
  // Ours, beside the platform's bits: an answer other than Yes or OK leaves
  // the command undone (the SET SAFETY questions), which an unattended run
  // says and counts as a failure.
  kMbCancelsCommand = 0x40000000,
};
enum : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

// The answer of a message box of `type` that takes its default button.
int DefaultButtonAnswer(unsigned type);

}  // namespace vorn
