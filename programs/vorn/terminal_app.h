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

struct TerminalApplication final : ErrorSettingsApplication {
  bool Ready() override { return true; }
  bool StartupFinished() override { return started; }
  std::u16string ExeName() override { return exeName; }
  ErrorChoice ErrorDialog(const ErrorReport& report) override;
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

  std::u16string exeName = u"vorn";
  bool started = false;
  bool failed = false;       // an error was reported or the run interrupted
  bool interactive = false;  // standard input is a terminal

 private:
  void Report(const ErrorReport& report);
};

// Notes Ctrl+C as the interrupt key (reads restart after it).
void CatchInterruptKey();

}  // namespace vorn
