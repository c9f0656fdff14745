#include "programs/vorn/terminal_prompt.h"

#include <fcntl.h>
#include <histedit.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <utility>
#include <locale.h>
#include <optional>
#include <vector>

#include "engine/services/app.h"
#include "engine/services/keyboard.h"
#include "engine/services/messages.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "host/os/text.h"
#include "programs/vorn/terminal_keys.h"

namespace vorn {

namespace {

constexpr int kHistoryLines = 1000;

const char* PromptText(EditLine*) { return "> "; }

// How often the wait for a key looks at the interrupt key and the main loop.
constexpr int kIdleSlice = 50;

// What the prompt runs while it waits (one prompt reads at a time): the
// work, the editor to show the line again on, and what the work threw or
// asked for, which ends the read.
struct IdleState {
  TerminalPrompt::IdleWork work;
  EditLine* editor = nullptr;
  std::exception_ptr failure;
  bool end = false;
};
IdleState idle;

// Runs the idle work; false when the read is to end.
bool RunIdleWork() {
  if (!idle.work || !MainMessagesWaiting()) return true;
  IOutputDevices& output = GetOutputDevices();
  output.LineTakenOnScreen();
  try {
    idle.end = idle.work();
  } catch (...) {
    idle.failure = std::current_exception();
  }
  // What the work wrote ends its line; the line being typed comes back below it.
  if (output.OutputColumn() > 0) {
    output.EndLineForMessage();
    std::fflush(stdout);
    if (idle.editor) ::el_set(idle.editor, EL_REFRESH);
  }
  return !idle.end && !idle.failure;
}

// Reads one character of the line being edited, decoding UTF-8 from the
// terminal. A Ctrl+C breaks the read (the prompt runs its handler without
// restarting reads) and ends the edit with an error, which discards the line.
//
// A Ctrl+C that lands while the editor is between two reads interrupts no
// read, so the key is looked at before each one and the wait for input
// wakes now and then to look again; a blocking read would miss it.
int ReadCharacter(EditLine*, wchar_t* out) {
  unsigned char bytes[4];
  int have = 0, want = 1;
  while (have < want) {
    if (InterruptKeyNoted()) {
      errno = EINTR;
      return -1;
    }
    pollfd wait{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&wait, 1, kIdleSlice);
    if (ready == 0 && !RunIdleWork()) return 0;
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    ssize_t n = ::read(STDIN_FILENO, bytes + have, 1);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR && !InterruptKeyNoted()) continue;  // another signal
      return -1;
    }
    if (have == 0) {
      const unsigned b = bytes[0];
      want = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    }
    ++have;
  }
  wchar_t c = bytes[0];
  if (want > 1) {
    c = bytes[0] & (0x7F >> want);
    for (int i = 1; i < want; ++i) c = (c << 6) | (bytes[i] & 0x3F);
  }
  *out = c;
  return 1;
}

// Makes each missing folder of path with mode 0700.
bool MakeFolders(const std::string& path) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The line editor measures, shows and hands back characters by the
// character set of the thread's locale; the terminal side of the system is
// UTF-8 whatever the process locale says, so the editor runs under a UTF-8
// one (the process locale stays as it is for the rest of the system).
class Utf8Characters {
 public:
  Utf8Characters() {
    static const locale_t utf8 = [] {
      locale_t l = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
      return l ? l : ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    }();
    if (utf8) previous_ = ::uselocale(utf8);
  }
  ~Utf8Characters() {
    if (previous_) ::uselocale(previous_);
  }
  Utf8Characters(const Utf8Characters&) = delete;
  Utf8Characters& operator=(const Utf8Characters&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

void SetInterruptRestarts(bool restart) {
  struct sigaction action {};
  sigaction(SIGINT, nullptr, &action);
  if (restart)
    action.sa_flags |= SA_RESTART;
  else
    action.sa_flags &= ~SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

// Keys typed while the last command ran that it left in the type-ahead
// queue are typed into the new line: Enter ends it, Backspace erases, the
// control keys (Ctrl+D among them) and characters are typed; other keys
// have no place on a command line.
void PushTypeAhead(EditLine* editor) {
  std::u16string typed;
  while (const std::optional<int32_t> key = TakeKey()) {
    if (*key == 13) typed += u'\n';
    else if (*key > 0 && *key <= 0xFFFF) typed += static_cast<char16_t>(*key);
  }
  if (!typed.empty()) ::el_push(editor, ToUtf8(typed).c_str());
}

}  // namespace

std::string HistoryFilePath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/vorn/history";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/state/vorn/history";
  return std::string();
}

bool KeptOutOfHistory(std::string_view line) {
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t at = 0; at + 5 <= line.size(); ++at) {
    bool match = true;
    for (size_t i = 0; i < 5 && match; ++i)
      match = std::toupper(static_cast<unsigned char>(line[at + i])) == "LOGIN"[i];
    if (match && (at == 0 || !isWordChar(line[at - 1])) && (at + 5 == line.size() || !isWordChar(line[at + 5])))
      return true;
  }
  return false;
}

struct TerminalPrompt::State {
  EditLine* editor = nullptr;
  History* history = nullptr;
  HistEvent event{};
  std::string path;

  // The history file is rewritten whole through a private file renamed over
  // it: mode 0600 in a folder of mode 0700, as it may hold what was typed.
  void Save() {
    if (path.empty()) return;
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!MakeFolders(folder)) return;
    ::chmod(folder.c_str(), 0700);
    const std::string temporary = path + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    FILE* file = ::fdopen(fd, "w");
    if (!file) {
      ::close(fd);
      return;
    }
    const bool written = ::history(history, &event, H_SAVE_FP, file) >= 0;
    if (std::fclose(file) == 0 && written)
      std::rename(temporary.c_str(), path.c_str());
    else
      std::remove(temporary.c_str());
  }
};

TerminalPrompt::TerminalPrompt() : state_(std::make_unique<State>()) {
  const Utf8Characters characters;
  State& s = *state_;
  s.history = ::history_init();
  ::history(s.history, &s.event, H_SETSIZE, kHistoryLines);
  ::history(s.history, &s.event, H_SETUNIQUE, 1);
  s.editor = ::el_init("vorn", stdin, stderr, stderr);
  ::el_set(s.editor, EL_EDITOR, "emacs");
  ::el_set(s.editor, EL_PROMPT, &PromptText);
  ::el_set(s.editor, EL_HIST, ::history, s.history);
  ::el_set(s.editor, EL_GETCFN, &ReadCharacter);
  ::el_source(s.editor, nullptr);  // the user's ~/.editrc
  s.path = HistoryFilePath();
  if (!s.path.empty()) ::history(s.history, &s.event, H_LOAD, s.path.c_str());
}

void TerminalPrompt::SetIdleWork(IdleWork work) { idle.work = std::move(work); }

TerminalPrompt::~TerminalPrompt() {
  idle = IdleState{};
  ::el_end(state_->editor);
  ::history_end(state_->history);
}

bool TerminalPrompt::ReadLine(std::string& line) {
  State& s = *state_;
  // The prompt begins a line of its own, after what the last command wrote.
  GetOutputDevices().EndLineForMessage();
  for (;;) {
    TakeInterruptKey();  // a Ctrl+C before the prompt interrupts nothing
    int count = 0;
    SetInterruptRestarts(false);
    const char* text = nullptr;
    {
      const Utf8Characters characters;
      PushTypeAhead(s.editor);
      idle.editor = s.editor;
      text = ::el_gets(s.editor, &count);
      idle.editor = nullptr;
    }
    SetInterruptRestarts(true);
    if (idle.failure) {
      std::fputs("\n", stderr);
      std::rethrow_exception(std::exchange(idle.failure, nullptr));
    }
    if (std::exchange(idle.end, false)) {
      std::fputs("\n", stderr);
      return false;
    }
    if (text && count > 0) {
      // Enter has begun a new line on the screen that the output shares.
      GetOutputDevices().EndLineForMessage(::isatty(STDOUT_FILENO) != 0);
      line.assign(text, static_cast<size_t>(count));
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (!line.empty() && !KeptOutOfHistory(line)) {
        ::history(s.history, &s.event, H_ENTER, line.c_str());
        s.Save();
      }
      return true;
    }
    if (count < 0 && TakeInterruptKey()) {
      // Ctrl+C: the line typed so far goes, a new prompt comes.
      std::fputs("\n", stderr);
      continue;
    }
    std::fputs("\n", stderr);
    return false;
  }
}

int AskOnTerminal(std::u16string_view text, unsigned type) {
  struct Button {
    char letter;
    int id;
  };
  std::vector<Button> buttons;
  switch (type & 0x0F) {
    case kMbYesNo: buttons = {{'y', kIdYes}, {'n', kIdNo}}; break;
    case kMbYesNoCancel: buttons = {{'y', kIdYes}, {'n', kIdNo}, {'c', kIdCancel}}; break;
    case kMbOkCancel: buttons = {{'o', kIdOk}, {'c', kIdCancel}}; break;
    default: WriteMessageLine(text); return DefaultButtonAnswer(type);
  }
  const int fallback = DefaultButtonAnswer(type);
  // The answer is a line typed with echo, whatever the running command asked of the terminal.
  const KeyStreamPause lineMode;
  std::string choices = " [";
  for (const Button& b : buttons) {
    if (choices.size() > 2) choices += '/';
    choices += b.id == fallback ? static_cast<char>(std::toupper(b.letter)) : b.letter;
  }
  choices += "] ";
  for (;;) {
    GetOutputDevices().EndLineForMessage();
    std::fputs((ToUtf8(text) + choices).c_str(), stderr);
    std::fflush(stderr);
    std::string answer;
    char c;
    ssize_t n;
    while ((n = ::read(STDIN_FILENO, &c, 1)) == 1 && c != '\n') answer += c;
    if (n <= 0 && answer.empty()) {
      std::fputs("\n", stderr);
      return fallback;
    }
    size_t first = answer.find_first_not_of(" \t\r");
    if (first == answer.npos) return fallback;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[first])));
    for (const Button& b : buttons)
      if (b.letter == letter) return b.id;
  }
}

}  // namespace vorn
