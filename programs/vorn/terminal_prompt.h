// The interactive side of the terminal, used only when standard input is a
// terminal: the prompt "> " with line editing and history (libedit), the
// history file, and questions answered by a letter. The prompt and what the
// user types go to standard error, so standard output keeps only what the
// programs write.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vorn {

class TerminalPrompt {
 public:
  TerminalPrompt();
  ~TerminalPrompt();
  TerminalPrompt(const TerminalPrompt&) = delete;
  TerminalPrompt& operator=(const TerminalPrompt&) = delete;

  // Reads one command line; false at the end of input (Ctrl+D on an empty
  // line) or when the idle work asks to end. Ctrl+C discards the line being
  // typed and prompts again.
  bool ReadLine(std::string& line);
  // What runs while the prompt waits, whenever the main loop has work (a
  // timer due, a message queued), as the frame's main loop runs it: the
  // line being typed is shown again after it; its answer true ends the
  // prompt. An exception it throws ends the read and passes on from ReadLine.
  using IdleWork = std::function<bool()>;
  void SetIdleWork(IdleWork work);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The history file: $XDG_STATE_HOME/vorn/history, by default
// ~/.local/state/vorn/history; empty when neither variable is set.
std::string HistoryFilePath();
// A line that holds the word LOGIN (which can carry a password) is kept out
// of the history.
bool KeptOutOfHistory(std::string_view line);

// Asks a question of a message box with several buttons on the terminal:
// the text, then the buttons' letters with the default in capitals
// ("[y/N]"); Enter or the end of input takes the default. Answers the
// button's id.
int AskOnTerminal(std::u16string_view text, unsigned type);

}  // namespace vorn
