#include "programs/vorn/terminal_app.h"

#include <csignal>

#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/quit_messages.h"
#include "engine/objects/run_escape.h"
#include "engine/services/messages.h"
#include "host/os/modal_answers.h"
#include "programs/vorn/terminal_keys.h"
#include "programs/vorn/terminal_prompt.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kTextInterrupted = 20549;
constexpr unsigned kErrorNeedsExclusive = 110, kTextExclusiveWays = 20558;

extern "C" void OnInterruptKey(int) { NoteInterruptKey(); }
}  // namespace

ErrorChoice TerminalApplication::ErrorDialog(const ErrorReport& report) {
  Report(report);
  return ErrorChoice::Cancel;
}

void TerminalApplication::ErrorMessageBox(const ErrorReport& report) { Report(report); }

// A question is asked on the terminal when there is one to answer it.
// Otherwise it takes the answer of VORN_ANSWERS, else its default button,
// and says so in one line: the question, the answer and where it came from,
// and whether the command was left undone. A command left undone by an
// answer nobody gave makes the run a failure.
int TerminalApplication::MessageBox(std::u16string_view text, std::u16string_view, unsigned type) {
  if (interactive) return AskOnTerminal(text, type);
  if ((type & 0x0F) == kMbOk) {
    WriteMessageLine(text);
    return ScriptedMessageBoxAnswer(type);
  }
  bool scripted = false;
  const int answer = ScriptedMessageBoxAnswer(type, scripted);
  std::u16string line = std::u16string(text) + u" -> " + std::u16string(ButtonName(answer)) +
                        (scripted ? u" (VORN_ANSWERS)" : u" (no terminal)");
  const bool undone = (type & kMbCancelsCommand) && answer != kIdYes && answer != kIdOk;
  if (undone) line += u": the command was not carried out";
  WriteMessageLine(line);
  if (undone && !scripted) failed = true;
  return answer;
}

void TerminalApplication::InterruptCheck() {
  HandleQuitDuringRun();
  if (TakeKeyInput()) ServeKeyStream();
  if (!TakeInterruptKey() || !GetSetState().switches[kSwitchEscape]) return;
  const bool running = IsProgramExecuting();
  try {
    ReturnToPrompt(6, 1);
  } catch (const CEndPromptException&) {
    if (running) WriteMessageLine(ResourceString(kTextInterrupted));
    failed = true;
    throw;
  }
}

void TerminalApplication::OutsideProgramStarts() { PauseKeyStream(); }
void TerminalApplication::OutsideProgramEnded() { ResumeKeyStream(); }

void TerminalApplication::Shutdown() { throw CEndApplicationException(failed ? 1 : 0); }

// The report line; the further lines of a message of several lines and the
// details text follow indented, so they read as part of the report.
void TerminalApplication::Report(const ErrorReport& report) {
  failed = true;
  // An interrupt: the answer is always to end the command.
  if (report.interruption) return WriteMessageLine(ResourceString(kTextInterrupted));
  std::u16string text = ErrorReportLine(report);
  if (!report.details.empty()) text += u"\n" + std::u16string(report.details);
  // A command that needs the table alone says how to have it so.
  if (report.number == kErrorNeedsExclusive && !report.warning) text += u"\n" + std::u16string(ResourceString(kTextExclusiveWays));
  for (size_t at = 0; (at = text.find(u'\n', at)) != text.npos; at += 3) text.insert(at + 1, u"  ");
  WriteMessageLine(text);
}

void CatchInterruptKey() {
  struct sigaction action {};
  action.sa_handler = OnInterruptKey;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace vorn
