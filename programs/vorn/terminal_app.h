// The terminal's application frame: the terminal stands in for the error
// panel, the message boxes and the interrupt key of the application. An
// error is reported by the error action: 4 (the default) one line on
// standard error (file, line, number, routine and message, further lines
// indented), 2 an entry in the error log only, 5 both, 0 nothing; the
// panel's choice is always Cancel. Questions are asked on the terminal when
// standard input is one, else they take their default button.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/app.h"

namespace vorn {

struct TerminalApplication final : IApplicationServices {
  bool Ready() override { return true; }
  bool StartupFinished() override { return started; }
  int ErrorAction() override { return errorAction; }
  std::u16string ExeName() override { return u"vorn"; }
  std::u16string ErrorLogFile() override { return errorLogFile; }
  uint32_t ErrorLogMaxSizeKb() override { return errorLogMaxSizeKb; }
  ErrorChoice ErrorDialog(const ErrorReport& report) override;
  void SetErrorAction(int action) override { errorAction = action; }
  void SetErrorLogFile(std::u16string file) override { errorLogFile = std::move(file); }
  void SetErrorLogMaxSizeKb(uint32_t size) override { errorLogMaxSizeKb = size; }
  // The key stream pauses while an outside program has the terminal.
  void OutsideProgramStarts() override;
  void OutsideProgramEnded() override;
  void ErrorMessageBox(const ErrorReport& report) override;
  int MessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) override;
  // Ctrl+C is the terminal's interrupt key: with SET ESCAPE ON it ends the
  // running program back at the prompt (or runs ON ESCAPE), saying so.
  void InterruptCheck() override;
  bool ChecksOnlyWaitingInput() override { return true; }
  [[noreturn]] void Shutdown() override;
  void NoteFailure() override { failed = true; }

  // The settings of [ErrorHandling] (their defaults until the settings file is read).
  // Takes them from the settings file: an action outside 0 to 5 and a size
  // above 2,048 KB are ignored, an empty log name keeps "VornErr.log".
  void ReadErrorSettings();
  int errorAction = 4;
  std::u16string errorLogFile = u"VornErr.log";
  uint32_t errorLogMaxSizeKb = 100;
  bool started = false;
  bool failed = false;       // an error was reported or the run interrupted
  bool interactive = false;  // standard input is a terminal

 private:
  void Report(const ErrorReport& report);
};

// Notes Ctrl+C as the interrupt key (reads restart after it).
void CatchInterruptKey();

}  // namespace vorn
